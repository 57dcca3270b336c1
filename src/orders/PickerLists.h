#pragma once
// The lists of the article picker, read once when it opens and then kept in memory: the principal's
// price lists ("Listino Base", "Listino 1" .. "Listino 4"), the articles the client has ordered most
// from the principal, and the client's last ten orders with the principal.
//
// Every list is an in-memory dataset whose editable columns (the quantity and the three discounts the
// order row will receive) are the user's corrections; nothing of them goes back to the database.
//
// Prices of a price list follow the one price rule (principals/PriceRule.h, PriceUse::OrderPicker):
// the list price and the excise times QtaConfezione when FlagMoltiplicatore is "S"; the offer price as
// stored while the offer runs (both days included), else 0; discounts shown as the list has them.
//
//   auto lists = loadPriceLists(db, idMand, settings.priceListsInUse(), clock.today());
//   auto moved = loadMostMoved(db, idMand, idCli, settings.pickerShowsLastPrice(), clock.today());
//   std::vector<PastOrder> past = loadLastOrders(db, idMand, idCli);

#include "db/Dataset.h"
#include "principals/PriceRule.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace orders {

// The price lists of the principal, ordered by code (then season): index 0 is "Listino Base", 1..4 the
// lists 1..4; a list beyond `listsInUse` (P_Num06, 1..5) is not loaded (nullptr). The prices follow the
// price rule for `use` (the order picker's, or the invoice picker's, which leaves the excise per piece).
std::array<std::unique_ptr<db::Dataset>, principals::kPriceLists> loadPriceLists(
    db::Database& db, qint64 idMand, int listsInUse, const QDate& today,
    principals::PriceUse use = principals::PriceUse::OrderPicker);

// The principal's articles, read once, from which each price list is filled as loadPriceLists fills it:
// for a window that fills a list only when it first shows it.
class PriceListSource {
public:
    PriceListSource(db::Database& db, qint64 idMand, const QDate& today, principals::PriceUse use = principals::PriceUse::OrderPicker);
    ~PriceListSource();
    PriceListSource(const PriceListSource&) = delete;
    PriceListSource& operator=(const PriceListSource&) = delete;

    // An empty list with the fields of `list`.
    static std::unique_ptr<db::Dataset> open(principals::PriceList list);
    // Adds every article to `target` (opened for `list`) at the prices of `list`; on its first row.
    void fill(db::Dataset& target, principals::PriceList list) const;

private:
    struct Articles;
    std::unique_ptr<Articles> articles_;
    QDate today_;
    principals::PriceUse use_;
};

// The client's articles with the principal, most ordered first: the work table Appo_UltProd is emptied
// and refilled (one row per code: the client's last line of it and the sum of its quantities, orders
// and quotations alike, every season together), then joined with the articles by code and principal,
// so a code in several seasons gives one row per season. UltPrezzo is the PrzUn of that last line when
// `lastPrice` (P_Bool05 "F"), else the article's stored base price.
std::unique_ptr<db::Dataset> loadMostMoved(db::Database& db, qint64 idMand, qint64 idCli, bool lastPrice, const QDate& today);

// One of the client's last orders with the principal and its lines whose article still exists.
struct PastOrder {
    int position = 0;    // 1 = the client's most recent order, .. 10
    qint64 codOrd = 0;
    qint64 number = 0;   // NOrd_Ditta
    QDate date;          // DataOrd
    std::unique_ptr<db::Dataset> lines;

    // "Ord. 12 - 15/03/2019"
    QString caption() const;
};

// The client's ten most recent orders (not quotations) with the principal that have lines, newest
// first, ties of date by the higher number; those numbered 0 and those whose lines all name articles
// no longer in the price list are left out.
std::vector<PastOrder> loadLastOrders(db::Database& db, qint64 idMand, qint64 idCli);

// The seasons of the principal's articles, in alphabetical order.
QStringList principalSeasons(db::Database& db, qint64 idMand);
// The season of the principal's last stored order row; "" when none.
QString lastOrderedSeason(db::Database& db, qint64 idMand);

} // namespace orders
