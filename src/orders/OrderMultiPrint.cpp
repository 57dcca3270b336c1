/*
 * Prints a batch of orders, or writes it to PDF, with a single OrderDocuments that loads each
 * order in turn into the report the layout chooses. The print kind is set once in the constructor,
 * so every order in the batch prints as a plain order. toPdf and toPrinter give runBatch one step
 * per order. A step that fails fills in the error and stops the batch.
 */
#include "orders/OrderMultiPrint.h"

#include "platform/Printing.h"
#include "reports/ReportOutput.h"

#include <QtCore/QDir>
#include <QtPrintSupport/QPrinter>

namespace orders {

OrderMultiPrint::OrderMultiPrint(db::Database& db, QString supportPhone, MultiLayout layout)
    : documents_(db, std::move(supportPhone)), layout_(layout)
{
    // A batch prints the plain order with prices.
    documents_.setKind(PrintKind::order());
}

reports::Report& OrderMultiPrint::report()
{
    // Standard, and any layout not listed, falls through to Rep_Ordini.
    switch (layout_) {
    case MultiLayout::SizesWithVat:
        return documents_.Rep_Ord_TGC;
    case MultiLayout::SizesWithoutVat:
        return documents_.Rep_Ord_TGC2;
    case MultiLayout::Standard:
        break;
    }
    return documents_.Rep_Ordini;
}

std::optional<QString> OrderMultiPrint::load(qint64 codOrd)
{
    documents_.setOrder(codOrd);
    // Only the size/colour layouts build the grid. A refusal from building it stops the batch at
    // that order.
    if (layout_ == MultiLayout::Standard)
        return std::nullopt;
    return documents_.buildSizeColourGrid();
}

BatchOutcome OrderMultiPrint::toPdf(const std::vector<BatchOrder>& orders, const QString& folder, const BatchProgress& progress,
                                    QStringList* written)
{
    // File names are worked out for the whole batch up front and picked by the order's index.
    const QStringList names = batchPdfNames(orders);
    const QDir dir(folder);
    return runBatch(orders, progress, [&](size_t i, QString& error) {
        if (const std::optional<QString> refusal = load(orders[i].codOrd)) {
            error = *refusal;
            return StepResult::Stop;
        }
        const QString path = dir.filePath(names.at(qsizetype(i)));
        const reports::OutputResult result = reports::writePdf(report(), path);
        if (!result.ok) {
            error = result.error;
            return StepResult::Stop;
        }
        if (written)
            *written << path;
        return StepResult::Done;
    });
}

BatchOutcome OrderMultiPrint::toPrinter(const std::vector<BatchOrder>& orders, platform::Printing& printing, QPrinter& printer,
                                        QWidget* parent, const BatchProgress& progress)
{
    // Only the first order opens the print dialog. Later orders go straight to the printer chosen
    // there, so one choice serves the whole batch.
    bool first = true;
    QString chosenPrinter;
    return runBatch(orders, progress, [&](size_t i, QString& error) {
        if (const std::optional<QString> refusal = load(orders[i].codOrd)) {
            error = *refusal;
            return StepResult::Stop;
        }
        reports::PrintResult result;
        if (first) {
            result = reports::print(report(), printing, printer, parent);
            // Cancelling that dialog stops the batch without setting an error.
            if (result.cancelled)
                return StepResult::Stop;
            first = false;
            chosenPrinter = result.printerName;
        } else {
            // Later orders print on the printer chosen first.
            result = reports::printOn(report(), printer, chosenPrinter);
        }
        if (!result.error.isEmpty()) {
            error = result.error;
            return StepResult::Stop;
        }
        return StepResult::Done;
    });
}

} // namespace orders
