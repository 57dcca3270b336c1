#pragma once
// The values of orders that lists, statistics and rankings sum, written once as SQL over
// "TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd".

#include <QtCore/QString>

namespace masterdata {

// The ordered amount of a row: the goods value net of excise, after the order's three client
// discounts in cascade when the row's FlagSC is "S"; no financial discount. Sum it for a total.
QString totaliArticoliRowSql();

} // namespace masterdata
