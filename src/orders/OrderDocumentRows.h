#pragma once
// The rows the order documents print, in memory, refilled by each preparation (OrderDocuments.cpp).

#include "db/Dataset.h"
#include "orders/OrderDocuments.h"
#include "orders/SizeColourMatrix.h"

#include <vector>

namespace orders {

// The order sheet: the order's rows (Sezione 1; one empty row with Vuota for an order without rows, so
// that its totals still print) followed by the excise list (Sezione 2).
std::vector<db::FieldDef> orderSheetFields();
// The rows of the documents with commissions and with VAT-inclusive costs.
std::vector<db::FieldDef> plainRowFields();
// The lines of the size/colour matrix (MemAppoTGColFinale).
std::vector<db::FieldDef> gridFields();

struct OrderDocuments::Rows {
    db::Dataset ordini{orderSheetFields()};
    db::Dataset provv{plainRowFields()};
    db::Dataset ivato{plainRowFields()};
    db::Dataset tgc{gridFields()};
    db::Dataset tgc2{gridFields()};
};

// Empties `rows` and appends one record per entry of `values`.
void refill(db::Dataset& rows, const std::vector<QVariantHash>& values);

} // namespace orders
