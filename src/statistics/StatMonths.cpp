/*
 * Reads the monthly ordered value and order count, fills the compare months up with zero rows,
 * stores the compare months in Appo_Conf, and writes the lines of the monthly charts' titles. The
 * totals of the titles are taken from the months of the result.
 */
#include "statistics/StatMonths.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/MonthBucket.h"
#include "statistics/StatPictures.h"

#include <algorithm>

namespace statistics {

core::Money MonthlyOrders::total() const
{
    core::Money sum;
    for (const StatMonth& m : months)
        sum += m.fatMensile;
    // The sum is rounded only once, at the end.
    return core::roundHalfAwayFromZero(sum, 2);
}

int MonthlyOrders::orders() const
{
    int n = 0;
    for (const StatMonth& m : months)
        n += m.nrOrdini;
    return n;
}

MonthlyOrders monthlyOrders(db::Database& db, const FiltroStatOrdini& filtro, const StatPeriod& period)
{
    const StatSql q = filtro.monthlyQuery(period);
    MonthlyOrders result;
    for (const QVariantList& row : db.query(q.sql, q.params).rows)
        result.months.push_back({row.at(0).toString(), row.at(2).toInt(), core::Money::fromDb(row.at(1)), row.at(3).toInt(), row.at(4).toInt()});
    return result;
}

std::vector<StatMonth> completeCompare(const std::vector<StatMonth>& current, std::vector<StatMonth> compare,
                                       const StatPeriod& comparePeriod)
{
    for (const StatMonth& m : current) {
        const auto has = [&m](const StatMonth& c) { return c.numMese == m.numMese; };
        // Months the compare period already has are left as they are.
        if (std::any_of(compare.begin(), compare.end(), has))
            continue;
        // The first time the month comes in the compare period.
        QDate day(comparePeriod.start.year(), m.numMese, 1);
        // A month before the compare period's first month falls in the following year: with a
        // start of 01/07/2018, March gives 01/03/2018, which is moved to 01/03/2019 and labelled
        // with that date.
        if (day < QDate(comparePeriod.start.year(), comparePeriod.start.month(), 1))
            day = day.addYears(1);
        compare.push_back({db::monthBucketLabel(day), m.numMese, core::Money(), 0, day.year()});
    }
    // The months added at the end are put back in time order.
    std::sort(compare.begin(), compare.end(), timeOrder<StatMonth>);
    return compare;
}

void storeCompareMonths(db::Database& db, const std::vector<StatMonth>& compare)
{
    // The DELETE and every INSERT are committed together; on failure the table keeps its previous
    // rows.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM Appo_Conf"));
    for (const StatMonth& m : compare)
        db.exec(QStringLiteral("INSERT INTO Appo_Conf (NumMese, Mese, FatMensile) VALUES (?, ?, ?)"), {m.numMese, m.mese, m.fatMensile.toDb()});
    tx.commit();
}

QStringList titleLines(const StatOrdiniOptions& o, const QString& start, const QString& end, core::Money total, int orders)
{
    QStringList lines;
    if (o.singlePrincipal)
        lines << QStringLiteral("Ditta : ") + o.principalName;
    if (o.singleClient)
        lines << QStringLiteral("Cliente : ") + o.clientName;
    lines << QStringLiteral("Periodo : ") + start + QStringLiteral(" - ") + end + QStringLiteral(" Tot. Ordinato : ")
                 + statPicture(Picture::Total, total.toDouble()) + QStringLiteral(" (Nr. Ordini : ") + QString::number(orders)
                 + QStringLiteral(" )");
    if (o.season)
        lines << QStringLiteral("Stagione : ") + *o.season;
    return lines;
}

QStringList titleLines(const StatOrdiniOptions& o, const StatPeriod& p, const MonthlyOrders& r)
{
    return titleLines(o, core::fmt::date(p.start), core::fmt::date(p.end), r.total(), r.orders());
}

QStringList compareTitleLines(const StatOrdiniOptions& o, const StatPeriod& p, const MonthlyOrders& r)
{
    // The compare period's dates are written by compareLabel rather than as dates.
    return titleLines(o, compareLabel(p.start), compareLabel(p.end), r.total(), r.orders());
}

} // namespace statistics
