#include "statistics/StatPickLists.h"

#include "commissions/VelinaRowQuery.h"
#include "db/Database.h"
#include "db/DistinctValues.h"
#include "db/Statement.h"

#include <QtCore/QSet>
#include <algorithm>

namespace statistics {

QStringList seasonItems(db::Database& db)
{
    QStringList items{kTutte};
    for (const QVariant& season : db::distinctValues(db, QStringLiteral("Articoli"), QStringLiteral("Stagione"))) {
        if (!season.toString().trimmed().isEmpty())
            items << season.toString();
    }
    return items;
}

QStringList zoneItems(db::Database& db)
{
    return QStringList{kTutte} + commissions::clientZones(db);
}

QStringList subAgentItems(db::Database& db)
{
    QStringList items = commissions::subAgentComboItems(db);
    items.insert(2, commissions::kComboAgenteESubRivova);
    return items;
}

QList<int> orderYears(db::Database& db)
{
    // From the oldest date, each year's first date through the index of dates: a look-up per year, not a
    // reading of every document. A date that is no date counts as year 0 and is stepped over alone.
    const QString next = QStringLiteral("SELECT DataOrd, CAST(strftime('%Y', DataOrd) AS INTEGER) FROM TestaOrdine WHERE DataOrd %1 "
                                        "ORDER BY DataOrd LIMIT 1");
    db::Statement first(db.handle(), next.arg(QStringLiteral("IS NOT NULL")));
    db::Statement nextYear(db.handle(), next.arg(QStringLiteral(">= ?")));
    db::Statement nextValue(db.handle(), next.arg(QStringLiteral("> ?")));
    QSet<int> found;
    for (db::Statement* st = &first; st->step();) {
        const QVariant date = st->value(0);
        const bool isDate = !st->isNull(1);
        const int year = isDate ? st->value(1).toInt() : 0;
        found.insert(year);
        // Every ISO date of a year sorts before "YYYY-" of the next year (a text that no number reads, so
        // that the dates' numeric affinity leaves it a text).
        st = isDate ? &nextYear : &nextValue;
        st->reset();
        st->bind(1, isDate ? QVariant(QStringLiteral("%1-").arg(year + 1, 4, 10, QLatin1Char('0'))) : date);
    }
    QList<int> years(found.begin(), found.end());
    std::sort(years.begin(), years.end());
    return years;
}

} // namespace statistics
