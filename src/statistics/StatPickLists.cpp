#include "statistics/StatPickLists.h"

#include "commissions/VelinaRowQuery.h"
#include "db/Database.h"

namespace statistics {

QStringList seasonItems(db::Database& db)
{
    QStringList items{kTutte};
    for (const QVariantList& row :
         db.query(QStringLiteral("SELECT DISTINCT Stagione FROM Articoli WHERE TRIM(IFNULL(Stagione, '')) <> '' ORDER BY Stagione")).rows)
        items << row.at(0).toString();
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
    QList<int> years;
    for (const QVariantList& row :
         db.query(QStringLiteral("SELECT DISTINCT CAST(strftime('%Y', DataOrd) AS INTEGER) AS Anni FROM TestaOrdine "
                                 "WHERE DataOrd IS NOT NULL ORDER BY Anni")).rows)
        years << row.at(0).toInt();
    return years;
}

} // namespace statistics
