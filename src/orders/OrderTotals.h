#pragma once
// The totals of one order that its window shows under its row grids, from the rows' stored totals
// and the saved header (the value of an order is never stored): the net total, the VAT-inclusive
// total with the transport, the quantity and the commission.
//
// The size and colour grid shows the same net total as the detail grid: the excise is never
// discounted, whichever grid shows the order.

#include "core/Money.h"

namespace db {
class Database;
}

namespace orders {

struct OrderTotals {
    core::Money netto;     // TotaleNettoOrdine rounded to the unit-price decimals (TCOSART)
    core::Money ivato;     // its VAT-inclusive twin rounded likewise, plus CostoTrasportoIvato (TCOSART1)
    double quantity = 0;   // the sum of Qta rounded to the unit-price decimals (TQTA)
    core::Money provv;     // the sum of TotProvv rounded to cents (TProvv); TotProvvAge is not added
};

// `priceDecimals`: app::ParametriVex::unitPriceDecimals. An order without rows has zero totals and
// its transport alone as VAT-inclusive total.
OrderTotals orderTotals(db::Database& db, qint64 codOrd, int priceDecimals);

} // namespace orders
