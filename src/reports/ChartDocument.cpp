#include "reports/ChartDocument.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtWidgets/QGraphicsLayout>
#include <QtWidgets/QGraphicsScene>

namespace reports {

namespace {

constexpr qreal kMargin = 28;       // points around the printable area
constexpr qreal kHeading = 28;      // points of the heading line
constexpr qreal kPixelsPerPoint = 96.0 / 72.0;   // the chart is laid out as on a screen of 96 dpi

// The names of the bar sets that tell series apart (a chart of one series coloured bar by bar has
// several sets of one name).
QStringList seriesNames(QChart& chart)
{
    QStringList names;
    for (QAbstractSeries* series : chart.series()) {
        if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
            for (QBarSet* set : bars->barSets()) {
                if (!names.contains(set->label()))
                    names << set->label();
            }
        }
    }
    return names;
}

// The chart laid out for the page while it is recorded, without animation, with the legend of its
// series at the top when it has several; everything as it was afterwards.
class PrintLayout {
public:
    PrintLayout(QChart& chart, const QSizeF& size)
        : chart_(chart), geometry_(chart.geometry()), animation_(chart.animationOptions()), legend_(chart.legend()->isVisible()),
          alignment_(chart.legend()->alignment())
    {
        chart.setAnimationOptions(QChart::NoAnimation);
        if (!legend_ && seriesNames(chart).size() > 1) {
            QStringList seen;
            for (QLegendMarker* marker : chart.legend()->markers()) {
                marker->setVisible(!seen.contains(marker->label()));
                seen << marker->label();
            }
            chart.legend()->setAlignment(Qt::AlignTop);
            chart.legend()->show();
        }
        chart.setGeometry(QRectF(geometry_.topLeft(), size));
        activate();
    }
    ~PrintLayout()
    {
        chart_.legend()->setVisible(legend_);
        chart_.legend()->setAlignment(alignment_);
        chart_.setGeometry(geometry_);
        activate();
        chart_.setAnimationOptions(animation_);
    }
    PrintLayout(const PrintLayout&) = delete;
    PrintLayout& operator=(const PrintLayout&) = delete;

private:
    void activate()
    {
        if (chart_.layout())
            chart_.layout()->activate();
        // The legend shows or hides its entries as it lays them out, in a layout of its own that its show
        // and hide leave to the event loop: laid out now, the page has the entries the legend has (else
        // a hide delivered since the last print leaves them hidden in the room of the shown legend).
        if (chart_.legend()->layout())
            chart_.legend()->layout()->activate();
    }

    QChart& chart_;
    QRectF geometry_;
    QChart::AnimationOptions animation_;
    bool legend_;
    Qt::Alignment alignment_;
};

} // namespace

ChartDocument::ChartDocument(QChart* chart, QString documentName, QPageLayout::Orientation orientation)
    : chart_(chart), name_(std::move(documentName)), orientation_(orientation)
{
}

void ChartDocument::paintPage(QPainter& painter, int index) const
{
    if (index != 0 || !chart_ || !chart_->scene() || !painter.device())
        return;
    const QSizeF page = pageLayout().fullRect(QPageLayout::Point).size();
    QRectF area(kMargin, kMargin, page.width() - 2 * kMargin, page.height() - 2 * kMargin);   // points
    const qreal devicePerPoint = painter.device()->logicalDpiY() / 72.0;
    if (chart_->title().isEmpty() && !name_.isEmpty()) {
        painter.save();
        QFont heading = painter.font();
        heading.setPointSizeF(14);
        heading.setBold(true);
        painter.setFont(heading);
        painter.setPen(Qt::black);
        const QRectF line(area.left() * devicePerPoint, area.top() * devicePerPoint, area.width() * devicePerPoint, kHeading * devicePerPoint);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, name_);
        painter.restore();
        area.setTop(area.top() + kHeading);
    }

    // Recorded as a picture at the resolution the chart was laid out for; a picture replays its texts
    // and lines at the same size relative to each other on any device.
    QPicture picture;
    QRectF source;
    {
        const PrintLayout layout(*chart_, area.size() * kPixelsPerPoint);
        source = chart_->sceneBoundingRect();
        if (source.isEmpty())
            return;
        QPainter recorder(&picture);
        recorder.setRenderHint(QPainter::Antialiasing);
        chart_->scene()->render(&recorder, QRectF(QPointF(0, 0), source.size()), source);
    }
    QSizeF size = source.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const qreal picturePerPoint = picture.logicalDpiY() / 72.0;
    painter.save();
    painter.translate((area.left() + (area.width() - size.width()) / 2) * devicePerPoint, area.top() * devicePerPoint);
    const qreal factor = size.width() * picturePerPoint / source.width();
    painter.scale(factor, factor);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

} // namespace reports
