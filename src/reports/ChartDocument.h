#pragma once
// A chart as a printable document: one A4 page in the document's orientation (landscape unless asked)
// with the chart as it is shown (its page of categories, its marks and series), drawn in vectors and
// laid out again for the page, so that it fills the printable area instead of keeping the shape of its
// window. A chart without a title of its own is headed by the document's name; a chart of several
// series prints their legend. Preview it with showPreview(), titled "Anteprima di stampa", or write it
// with writePdf().

#include "reports/Document.h"

#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace reports {

class ChartDocument final : public Document {
public:
    explicit ChartDocument(QChart* chart, QString documentName = QStringLiteral("Grafico"),
                           QPageLayout::Orientation orientation = QPageLayout::Landscape);

    QString documentName() const override { return name_; }
    QPageLayout::Orientation orientation() const override { return orientation_; }
    void prepare() override {}
    int pageCount() const override { return 1; }
    void paintPage(QPainter& painter, int index) const override;

private:
    QPointer<QChart> chart_;
    QString name_;
    QPageLayout::Orientation orientation_;
};

} // namespace reports
