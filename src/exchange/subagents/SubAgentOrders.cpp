/*
 * Builds the SQL for a sub-agent order line's value less the client's discount, sums one order's
 * lines into three footers rounded to cents, and picks the colour mark of a line's price. The
 * footers pass both TotArt and TotArtIvato through subAgentLineValueSql with its default aliases r
 * and t, the aliases their own query gives the two tables.
 */
#include "exchange/subagents/SubAgentOrders.h"

#include "db/Database.h"

namespace exchange::subagents {

namespace {

bool flagIs(const QVariant& flag, QLatin1Char letter)
{
    // Trimmed and case-insensitive, so " o" matches 'O'.
    return flag.toString().trimmed().compare(QString(letter), Qt::CaseInsensitive) == 0;
}

core::Money cents(const QVariant& sum)
{
    return core::Money::fromDb(sum).roundedHalfAwayFromZero(2);
}

} // namespace

QString subAgentLineValueSql(const QString& amount, const QString& line, const QString& header)
{
    // A null amount or discount counts as 0, and 100.0 keeps the division decimal: TotArt 200,
    // ScontoCli 10 and FlagSC 'S' give 200 - 20 = 180.
    const QString value = QStringLiteral("coalesce(%1.%2, 0)").arg(line, amount);
    return QStringLiteral("(%1 - CASE WHEN %2.FlagSC = 'S' THEN %1 * coalesce(%3.ScontoCli, 0) / 100.0 ELSE 0 END)").arg(value, line, header);
}

SubAgentOrderFooters subAgentOrderFooters(db::Database& db, const QString& codAgente, qint64 codOrd)
{
    // An aggregate without GROUP BY yields one row even for an order with no lines, so front()
    // below has a row to read.
    const db::QueryResult r = db.query(QStringLiteral("SELECT sum(%1), sum(%2), sum(r.TotProvv) FROM CA_RigheOrdine r "
                                                      "JOIN CA_TestaOrdine t ON t.CodAgente = r.CodAgente AND t.CodOrd = r.CodOrd "
                                                      "WHERE r.CodOrd = ? AND r.CodAgente = ?")
                                           .arg(subAgentLineValueSql(QStringLiteral("TotArt")), subAgentLineValueSql(QStringLiteral("TotArtIvato"))),
                                       {codOrd, codAgente});
    const QVariantList& row = r.rows.front();
    return {cents(row[0]), cents(row[1]), cents(row[2])};
}

PriceMark priceMark(const QVariant& flagOfferta, const QVariant& przOfferta, const QVariant& przUn, const QVariant& przListino,
                    const QVariant& flagSC)
{
    // Each later test overwrites the mark: offer 5, price 6, list 6 and FlagSC "N" give Offer,
    // kept because 6 is the list price, then NoClientDiscount.
    PriceMark mark = PriceMark::None;
    const core::Money offer = core::Money::fromDb(przOfferta);
    const core::Money price = core::Money::fromDb(przUn);
    if (flagIs(flagOfferta, QLatin1Char('O')) && offer > core::Money())
        mark = PriceMark::Offer;
    if (price != offer && price != core::Money::fromDb(przListino))
        mark = PriceMark::OffList;
    if (flagIs(flagSC, QLatin1Char('N')))
        mark = PriceMark::NoClientDiscount;
    return mark;
}

} // namespace exchange::subagents
