#pragma once
// Printing many orders in one go, one document per order: the order sheet with prices, or the
// size/colour matrix with or without VAT. To a printer (the print dialog once, for the first order;
// cancelling it stops the batch with nothing printed; the later orders go to the printer chosen) or to
// one PDF file per order in a folder.
//
//   OrderMultiPrint batch(db, supportPhone, MultiLayout::Standard);
//   const BatchOutcome out = batch.toPdf(orders, folder, progress);
//   if (!out.error.isEmpty()) show(out.error);

#include "orders/OrderBatch.h"
#include "orders/OrderDocuments.h"

class QPrinter;
class QWidget;

namespace db {
class Database;
}
namespace platform {
class Printing;
}

namespace orders {

enum class MultiLayout { Standard, SizesWithVat, SizesWithoutVat };

class OrderMultiPrint {
public:
    OrderMultiPrint(db::Database& db, QString supportPhone, MultiLayout layout);

    // One PDF per order in `folder`, named by batchPdfNames; the paths written.
    BatchOutcome toPdf(const std::vector<BatchOrder>& orders, const QString& folder, const BatchProgress& progress,
                       QStringList* written = nullptr);
    // Every order on one printer, chosen in the print dialog shown for the first.
    BatchOutcome toPrinter(const std::vector<BatchOrder>& orders, platform::Printing& printing, QPrinter& printer, QWidget* parent,
                           const BatchProgress& progress);

    OrderDocuments& documents() { return documents_; }

private:
    // The document of the order, ready to print; the refusal of a matrix that cannot be built.
    std::optional<QString> load(qint64 codOrd);
    reports::Report& report();

    OrderDocuments documents_;
    MultiLayout layout_;
};

} // namespace orders
