#include "reports/ChartStyle.h"

#include <QtCore/QLocale>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtGui/QPixmap>
#include <QtGui/QTextDocument>
#include <QtGui/QTextOption>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QGraphicsLayout>

#include <algorithm>
#include <cmath>

namespace reports {

void setUpChart(QChart& chart)
{
    chart.setTheme(QChart::ChartThemeLight);
    chart.setLocalizeNumbers(true);
    chart.setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    chart.setAnimationOptions(QChart::NoAnimation);
    chart.legend()->hide();   // the views show their own legend with check boxes
    // Narrow edges: in a low chart (two charts one over the other) the room goes to the bars and their
    // labels, which Qt would otherwise cut to "...".
    chart.setMargins(QMargins(6, 4, 6, 4));
    chart.setBackgroundRoundness(0);
    if (chart.layout())
        chart.layout()->setContentsMargins(2, 2, 2, 2);
}

void clearChart(QChart& chart)
{
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        axis->hide();
        chart.removeAxis(axis);
        delete axis;
    }
}

void setChartTitle(QChart& chart, const QString& title)
{
    chart.setTitle(title);
    // The chart lays its title out (later, as it is sized) as wide as its longest line, every line from
    // the left: its texts centre their lines instead (a text of one line is as wide as its line anyway).
    for (QGraphicsItem* child : chart.childItems()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(child)) {
            QTextOption option = text->document()->defaultTextOption();
            option.setAlignment(Qt::AlignHCenter);
            text->document()->setDefaultTextOption(option);
        }
    }
}

QColor paletteColor(int index)
{
    static const QColor colors[] = {QColor(0x20, 0x9f, 0xdf), QColor(0x99, 0xca, 0x53), QColor(0xf6, 0xa6, 0x25),
                                    QColor(0x6d, 0x5f, 0xd5), QColor(0xbf, 0x59, 0x3e), QColor(0x2e, 0x8b, 0x57),
                                    QColor(0xd6, 0x33, 0x84), QColor(0x70, 0x70, 0x70)};
    const int n = int(sizeof colors / sizeof colors[0]);
    index = std::max(index, 0);
    if (index < n)
        return colors[index];
    // Past the fixed colours, hues a golden angle apart in three shades, so that no two slices of a pie
    // or bars of a chart share a colour.
    const int k = index - n;
    const int hue = int(std::lround(15 + k * 137.508)) % 360;
    static const int shades[][2] = {{200, 215}, {120, 235}, {230, 160}};
    return QColor::fromHsv(hue, shades[k % 3][0], shades[k % 3][1]);
}

QIcon colorIcon(const QColor& color)
{
    QPixmap square(12, 12);
    square.fill(color);
    return QIcon(square);
}

} // namespace reports
