#pragma once
// The change of an order row's price: the row's list price, its offer price, the price it already
// carries, or the price the same client paid for the same article in its last other order or quotation
// of the same principal, with that row's discounts; and whether the client's discounts apply.
//
//   const std::optional<LastPrice> last = lastPrice(db, codOrd, idMand, idCli, codArt);
//   if (priceChoiceAvailable(PriceChoice::LastOrder, row, last))
//       applyPriceChoice(row, PriceChoice::LastOrder, last, /*keepClientDiscount=*/true);

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <optional>

namespace db {
class Database;
}

namespace orders {

class Record;

// The last earlier row of the article: the latest DataOrd among the client's other orders and
// quotations of the principal (on the same date, the latest order and row).
struct LastPrice {
    core::Money przUn;
    double sc1 = 0;
    double sc2 = 0;
    double sc3 = 0;
    double sc4 = 0;   // read, never applied
    double scontoProv = 0;
    double diffProvv = 0;
    QDate dataOrd;
};

// None when the client never had the article from the principal in another order, or that row has no
// price. The order `codOrd` itself is left out.
std::optional<LastPrice> lastPrice(db::Database& db, qint64 codOrd, qint64 idMand, qint64 idCli, const QString& codArt);

// "Prezzo Listino", "Prezzo Offerta", "Prezzo in Ordine", "Prezzo ultimo Ord.", in this order.
enum class PriceChoice { List = 0, Offer = 1, InOrder = 2, LastOrder = 3 };
QString priceChoiceText(PriceChoice choice);

// A choice is offered only when it has a price to give: the offer needs the row's PrzOfferta above 0,
// the last order needs a last row. (Either would otherwise set the price to 0.)
bool priceChoiceAvailable(PriceChoice choice, const Record& row, const std::optional<LastPrice>& last);

// Sets the chosen price into the row being edited: PrzUn and FlagOfferta ("O" for the offer, else
// "N"), with the last row's Sc1..Sc3, ScontoProv and DiffProvv for the last order; then FlagSC "S" when
// the client's discounts are kept, else "N". The row is not saved.
void applyPriceChoice(Record& row, PriceChoice choice, const std::optional<LastPrice>& last, bool keepClientDiscount);

} // namespace orders
