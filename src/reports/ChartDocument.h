#pragma once
// A chart as a printable document: one A4 landscape page with the chart as it is shown (its page of
// categories, its marks and series), drawn in vectors. Preview it with showPreview(), titled
// "Anteprima di stampa", or write it with writePdf().

#include "reports/Document.h"

#include <QtCore/QPointer>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace reports {

class ChartDocument final : public Document {
public:
    explicit ChartDocument(QChart* chart, QString documentName = QStringLiteral("Grafico"));

    QString documentName() const override { return name_; }
    QPageLayout::Orientation orientation() const override { return QPageLayout::Landscape; }
    void prepare() override {}
    int pageCount() const override { return 1; }
    void paintPage(QPainter& painter, int index) const override;

private:
    QPointer<QChart> chart_;
    QString name_;
};

} // namespace reports
