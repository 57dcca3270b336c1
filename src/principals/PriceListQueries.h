#pragma once
// The data of the printed price lists, every price from the price rule (PriceRule.h):
//
//  - PriceListQuery: one list of a principal ("Listino Base" or "Listino 1".."Listino 4") in code
//    order, all its articles or those of one season. Besides the article's columns it carries the
//    rule's results as fields: Espr1 (the current price), FlagOff (the offer is active), Sc1..Sc3 (the
//    list's three discounts), Sconto4, TF1..TF4 (the cascade), PrzIvato (TF4 with VAT), Espr2 (the day).
//    The direct print prices with PriceUse::PrintedList (pack multiplier applied), the season choice with
//    PriceUse::PrintedSeasonList (the price of one piece).
//  - AllListsQuery: the five list prices of every article side by side (PriceUse::AllLists: no offer,
//    no discount, pack multiplier applied), as PrzBase, PrzL1..PrzL4.
//
//   PriceListQuery lis(db, PriceList::L2);
//   lis.run({idMand, PriceUse::PrintedList, clock.today()});
//   lis.dataset().field("TF4").value();

#include "db/Dataset.h"
#include "principals/PriceRule.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

namespace principals {

// The first choice of the season dialog: every season.
QString allSeasonsChoice();   // "Tutte"
// "Tutte", then every season that any principal's articles carry, in the database's order.
QStringList seasonChoices(db::Database& db);

struct PriceListRequest {
    qint64 idMand = 0;
    PriceUse use = PriceUse::PrintedList;
    QDate today;
    std::optional<QString> season;   // none: every season
};

class PriceListQuery {
public:
    PriceListQuery(db::Database& db, PriceList list);

    PriceList list() const { return list_; }
    db::Dataset& dataset() { return query_; }
    // Reads the list again for the request.
    void run(const PriceListRequest& request);

private:
    PriceList list_;
    db::Dataset query_;
    PriceUse use_ = PriceUse::PrintedList;
    QDate today_;
};

class AllListsQuery {
public:
    explicit AllListsQuery(db::Database& db);

    db::Dataset& dataset() { return query_; }
    // The price field of a list in this query: PrzBase, PrzL1 .. PrzL4.
    static QString priceColumn(PriceList list);
    void run(qint64 idMand);

private:
    db::Dataset query_;
};

} // namespace principals
