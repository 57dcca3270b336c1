#pragma once
// What every chart of the program shares: a flat look, Italian numbers, a fixed palette (a series keeps
// its colour when others are hidden), and the small colour square of a legend entry.

#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtCore/QString>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace reports {

void setUpChart(QChart& chart);
// Removes and deletes the chart's series and axes, before a chart is drawn anew. An axis' lines and
// labels hang on the chart itself and go only when the event loop deletes them later, which a window's
// own loop does not do for an axis removed before it ran: each axis is hidden first, so that nothing of
// it stays drawn over the new one.
void clearChart(QChart& chart);
// Sets the chart's title (HTML: lines parted by <br>), each line centred on the others.
void setChartTitle(QChart& chart, const QString& title);
// A colour for each index: eight fixed ones, then as many more as are asked, none repeated.
QColor paletteColor(int index);
QIcon colorIcon(const QColor& color);

} // namespace reports
