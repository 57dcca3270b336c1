#include "reports/ChartDocument.h"

#include "reports/PageModel.h"

#include <QtCharts/QChart>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtWidgets/QGraphicsScene>

namespace reports {

ChartDocument::ChartDocument(QChart* chart, QString documentName)
    : chart_(chart), name_(std::move(documentName))
{
}

void ChartDocument::paintPage(QPainter& painter, int index) const
{
    if (index != 0 || !chart_ || !chart_->scene() || !painter.device())
        return;
    const QRectF source = chart_->sceneBoundingRect();
    if (source.isEmpty())
        return;
    // Recorded as a picture at the resolution the chart was laid out for; a picture replays its texts
    // and lines at the same size relative to each other on any device.
    QPicture picture;
    {
        QPainter recorder(&picture);
        recorder.setRenderHint(QPainter::Antialiasing);
        chart_->scene()->render(&recorder, QRectF(QPointF(0, 0), source.size()), source);
    }
    const QSizeF page = a4Layout(orientation()).fullRect(QPageLayout::Point).size();
    const QRectF area(28, 28, page.width() - 56, page.height() - 56);   // points
    QSizeF size = source.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    const qreal devicePerPoint = painter.device()->logicalDpiY() / 72.0;
    const qreal picturePerPoint = picture.logicalDpiY() / 72.0;
    painter.save();
    painter.translate((area.left() + (area.width() - size.width()) / 2) * devicePerPoint, area.top() * devicePerPoint);
    const qreal factor = size.width() * picturePerPoint / source.width();
    painter.scale(factor, factor);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

} // namespace reports
