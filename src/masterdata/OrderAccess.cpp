/*
 * Reads orders for other windows. orderByKey queries one TestaOrdine row together with its
 * principal's and client's names. currentOrder feeds it the key of an order window's current
 * header, positionOnOrder moves that dataset by key, and openOrderWindow finds the open TOrdini
 * window through the data module's windows.
 */
#include "masterdata/OrderAccess.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "db/Database.h"
#include "db/Dataset.h"

#include <QtWidgets/QDialog>

namespace masterdata {

std::optional<OrderRef> orderByKey(db::Database& db, qint64 codOrd)
{
    // The left joins keep an order whose principal or client row is missing; the missing name
    // comes back null and becomes an empty text below.
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT TestaOrdine.CodOrd, TestaOrdine.IdMand, TestaOrdine.IdCli, Mandante.RagioneSociale AS Ditta, "
                       "Cliente.RagioneSociale AS Cli, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, TestaOrdine.FlagPreventivo "
                       "FROM TestaOrdine LEFT JOIN Mandante ON Mandante.Idmand = TestaOrdine.IdMand "
                       "LEFT JOIN Cliente ON Cliente.IdCliente = TestaOrdine.IdCli WHERE TestaOrdine.CodOrd = ?"),
        {codOrd});
    if (r.isEmpty())
        return std::nullopt;
    OrderRef o;
    o.codOrd = r.first(QStringLiteral("CodOrd")).toLongLong();
    o.idMand = r.first(QStringLiteral("IdMand")).toLongLong();
    o.idCli = r.first(QStringLiteral("IdCli")).toLongLong();
    o.principalName = r.first(QStringLiteral("Ditta")).toString();
    o.clientName = r.first(QStringLiteral("Cli")).toString();
    o.number = r.first(QStringLiteral("NOrd_Ditta")).toInt();
    // Only the first ten characters, the ISO year-month-day part, are parsed, so a stored time
    // after them is ignored; an unreadable value gives an invalid date.
    o.date = QDate::fromString(r.first(QStringLiteral("DataOrd")).toString().left(10), Qt::ISODate);
    o.quotation = r.first(QStringLiteral("FlagPreventivo")).toString() == QLatin1String("P");
    return o;
}

std::optional<OrderRef> currentOrder(db::Database& db, db::Dataset& headers)
{
    // A header being inserted has no stored CodOrd yet, so it yields none, just like an inactive
    // or empty dataset.
    if (!headers.isActive() || headers.isEmpty() || headers.state() == db::DatasetState::Insert)
        return std::nullopt;
    return orderByKey(db, headers.field(QStringLiteral("CodOrd")).asInteger());
}

bool positionOnOrder(db::Dataset& headers, qint64 codOrd)
{
    return headers.locate(QStringLiteral("CodOrd"), codOrd);
}

OrderWindowView* openOrderWindow(app::TDM_Tarsello& dm)
{
    return dynamic_cast<OrderWindowView*>(dm.windows().instance(QStringLiteral("TOrdini")));
}

} // namespace masterdata
