#pragma once
// An article saved in the principals window that the order window opened, offered to the open order:
// the row it becomes, appended through the order's row sink, which numbers and totals it.
//
// The row takes the article's base list as it is stored: the offer price while the offer runs today,
// by the one price rule (PriceRule.h, PriceUse::OrderInsertion: both days included, so an offer still
// applies on its last day), the list's four discounts also on an offer, the minimum quantity, no pack
// multiplier; the commission split with the order's sub-agent; the article's own season, so that the
// row always names its article. The stock is left as it is.

#include "masterdata/OrderRowSink.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <optional>

namespace principals {

// The row of the article whose Articoli fields `article` gives, for an order whose sub-agent's rate at
// the principal is `provvSubAge` (none without a sub-agent).
masterdata::NewOrderRow articleOrderRow(const std::function<QVariant(const QString&)>& article, std::optional<double> provvSubAge,
                                        const QDate& today);

// "Confermi l'inserimento dell'articolo \r\n< description > \r\nnell'Ordine corrente ? "
QString articleIntoOrderQuestion(const QString& desArticolo);
// "Imposibile inserire Articolo <code >", as the program always wrote it.
QString articleIntoOrderFailure(const QString& codiceArticolo);

} // namespace principals
