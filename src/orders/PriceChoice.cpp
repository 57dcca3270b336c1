/*
 * Looks up the client's last earlier row of an article, then turns a price choice into its label,
 * whether it is offered, and its effect on the row being edited. lastPrice reads the database
 * once. priceChoiceAvailable and applyPriceChoice take that result as it is, so a caller checks
 * availability with the same LastPrice it later applies.
 */
#include "orders/PriceChoice.h"

#include "db/Database.h"
#include "orders/OrderRecord.h"

namespace orders {

std::optional<LastPrice> lastPrice(db::Database& db, qint64 codOrd, qint64 idMand, qint64 idCli, const QString& codArt)
{
    // The sort keys break ties: the newest date first, then the highest CodOrd on that date, then
    // the highest PrgRiga in that order. LIMIT 1 keeps only that row.
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT t.DataOrd, r.PrzUn, r.Sc1, r.Sc2, r.Sc3, r.Sc4, r.ScontoProv, r.DiffProvv "
                       "FROM TestaOrdine t INNER JOIN RigheOrdine r ON t.CodOrd = r.CodOrd "
                       "WHERE t.CodOrd <> ? AND t.IdMand = ? AND t.IdCli = ? AND r.CodArt = ? "
                       "ORDER BY t.DataOrd DESC, t.CodOrd DESC, r.PrgRiga DESC LIMIT 1"),
        {codOrd, idMand, idCli, codArt});
    // A matching row with a null PrzUn counts as no last price, so LastOrder is not offered for
    // it.
    if (r.isEmpty() || r.first(QStringLiteral("PrzUn")).isNull())
        return std::nullopt;
    const auto number = [&r](const char* field) { return r.first(QString::fromUtf8(field)).toDouble(); };
    LastPrice last;
    last.przUn = core::Money::fromDb(r.first(QStringLiteral("PrzUn")));
    last.sc1 = number("Sc1");
    last.sc2 = number("Sc2");
    last.sc3 = number("Sc3");
    last.sc4 = number("Sc4");
    last.scontoProv = number("ScontoProv");
    last.diffProvv = number("DiffProvv");
    // Only the date part is parsed, so "2019-03-15 00:00:00" becomes "2019-03-15". Text that is
    // not an ISO date gives an invalid QDate.
    last.dataOrd = QDate::fromString(r.first(QStringLiteral("DataOrd")).toString().left(10), Qt::ISODate);
    return last;
}

QString priceChoiceText(PriceChoice choice)
{
    switch (choice) {
    case PriceChoice::List:
        return QStringLiteral("Prezzo Listino");
    case PriceChoice::Offer:
        return QStringLiteral("Prezzo Offerta");
    case PriceChoice::InOrder:
        return QStringLiteral("Prezzo in Ordine");
    case PriceChoice::LastOrder:
        // LastOrder, and any value outside the four enumerators, falls through to the text below.
        break;
    }
    return QStringLiteral("Prezzo ultimo Ord.");
}

bool priceChoiceAvailable(PriceChoice choice, const Record& row, const std::optional<LastPrice>& last)
{
    if (choice == PriceChoice::Offer)
        return core::Money::fromDb(row.value(QStringLiteral("PrzOfferta"))) > core::Money();
    if (choice == PriceChoice::LastOrder)
        return last.has_value();
    return true;
}

void applyPriceChoice(Record& row, PriceChoice choice, const std::optional<LastPrice>& last, bool keepClientDiscount)
{
    const QString przUn = QStringLiteral("PrzUn");
    switch (choice) {
    case PriceChoice::List:
        row.setValue(przUn, row.value(QStringLiteral("PrzListino")));
        break;
    case PriceChoice::Offer:
        row.setValue(przUn, row.value(QStringLiteral("PrzOfferta")));
        break;
    case PriceChoice::InOrder:
        break;
    case PriceChoice::LastOrder: {
        // Without a last row the defaults apply, so the price and discounts become 0.
        const LastPrice l = last.value_or(LastPrice{});
        row.setValue(przUn, l.przUn.toDb());
        row.setValue(QStringLiteral("Sc1"), l.sc1);
        row.setValue(QStringLiteral("Sc2"), l.sc2);
        row.setValue(QStringLiteral("Sc3"), l.sc3);
        row.setValue(QStringLiteral("ScontoProv"), l.scontoProv);
        row.setValue(QStringLiteral("DiffProvv"), l.diffProvv);
        break;
    }
    }
    // This is set for every choice, so choosing List or InOrder on a row marked "O" turns it back
    // to "N".
    row.setValue(QStringLiteral("FlagOfferta"), choice == PriceChoice::Offer ? QStringLiteral("O") : QStringLiteral("N"));
    row.setValue(QStringLiteral("FlagSC"), keepClientDiscount ? QStringLiteral("S") : QStringLiteral("N"));
}

} // namespace orders
