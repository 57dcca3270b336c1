/*
 * Builds the SQL and bound values behind each client list, and refills the two work tables that
 * the compact lists print from. Every list statement starts from the shared client select and ends
 * with orderBy or the by-name order. Each builder returns the text and a parameter list whose
 * order follows the placeholders from left to right. fillLastOrders and fillYearComparison first
 * read the orders, then empty and rewrite their table inside one transaction, numbering rows from
 * 1. lastOrdersQuery and yearComparisonQuery then select those tables for printing.
 */
#include "masterdata/ClientLists.h"

#include "db/Database.h"
#include "db/NoSubAgent.h"
#include "masterdata/OrderValues.h"

#include <QtCore/QHash>

namespace masterdata::lists {

namespace {

// Fourteen columns shared by every list. byActivity reuses them without the FROM clause so it can
// add its own computed column after them.
const QString kClientColumns = QStringLiteral(
    "Cliente.IdCliente, Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Località, Cliente.Cap, Cliente.Prov, "
    "Cliente.Tel, Cliente.Cell, Cliente.EMail, Cliente.Zona, Cliente.PEC, SubRivova.SubAgente, Cliente.CodCli, "
    "Cliente.PartitaIva");
// A left join, so a client whose CodSubAge matches no SubRivova row is still listed, with a null
// SubAgente.
const QString kClientSelect = QStringLiteral("SELECT ") + kClientColumns
    + QStringLiteral(" FROM Cliente LEFT JOIN SubRivova ON Cliente.CodSubAge = SubRivova.CodSubAgente");
const QString kByName = QStringLiteral(" ORDER BY Cliente.RagioneSociale");

// Maps a sort key to the qualified column of `table`. None gives an empty string, which orderBy
// never asks for.
QString column(SortKey key, const QString& table)
{
    switch (key) {
    case SortKey::Cap:
        return table + QStringLiteral(".Cap");
    case SortKey::Zona:
        return table + QStringLiteral(".Zona");
    case SortKey::Provincia:
        return table + QStringLiteral(".Prov");
    case SortKey::None:
        break;
    }
    return {};
}

// The condition on a sub-agent column: the agent's own (no sub-agent) or one sub-agent's.
QString whoSql(const QString& codColumn, const QString& codSubAgente, QVariantList& params)
{
    // A blank or all-space code selects the agent's own clients through db::noSubAgentSql and adds
    // no parameter. Otherwise the code is appended to `params` where its placeholder appears, so
    // callers must build conditions in their textual order.
    if (codSubAgente.trimmed().isEmpty())
        return db::noSubAgentSql(codColumn);
    params << codSubAgente;
    return codColumn + QStringLiteral(" = ?");
}

// Dates are bound as ISO text for the BETWEEN comparisons on TestaOrdine.DataOrd.
QString iso(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

// The orders (not quotations) in a period, summed per client with the given value.
QString activitySql(const QString& value, const ActivityFilter& filter, QVariantList& params)
{
    // Parameters go in placeholder order: the period's two ends, then the lower bound, then the
    // upper bound when a range is set. The inner join on TipoCliente keeps only clients whose type
    // exists there.
    params << iso(filter.from) << iso(filter.to);
    QString sql = QStringLiteral(
                      "SELECT Cliente.IdCliente FROM Cliente "
                      "INNER JOIN TipoCliente ON TipoCliente.IdTipoCliente = Cliente.IdTipoCliente "
                      "INNER JOIN TestaOrdine ON TestaOrdine.IdCli = Cliente.IdCliente "
                      "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                      "WHERE TestaOrdine.DataOrd BETWEEN ? AND ? AND TestaOrdine.FlagPreventivo = 'O' "
                      "GROUP BY Cliente.IdCliente HAVING Sum(")
        + value + QStringLiteral(") >= ?");
    // A range counts as set when either end is above zero. Traces: 0..0 binds only Sum >= 0;
    // 0..500 binds >= 0 and <= 500; 100..300 binds >= 100 and <= 300.
    const bool range = filter.minimum > core::Money() || filter.maximum > core::Money();
    params << (range ? filter.minimum.toDouble() : 0.0);
    if (range) {
        sql += QStringLiteral(" AND Sum(") + value + QStringLiteral(") <= ?");
        params << filter.maximum.toDouble();
    }
    return sql;
}

} // namespace

// None keys and a repeated second key are dropped, and the name always closes the list. For
// example, orderBy(Zona, Zona) gives " ORDER BY Cliente.Zona, Cliente.RagioneSociale", and
// orderBy(None, Cap) gives " ORDER BY Cliente.Cap, Cliente.RagioneSociale".
QString orderBy(SortKey first, SortKey second, const QString& table)
{
    QStringList keys;
    if (first != SortKey::None)
        keys << column(first, table);
    if (second != SortKey::None && second != first)
        keys << column(second, table);
    keys << table + QStringLiteral(".RagioneSociale");
    return QStringLiteral(" ORDER BY ") + keys.join(QStringLiteral(", "));
}

ListQuery allClients(SortKey order)
{
    return {kClientSelect + orderBy(order, SortKey::None), {}};
}

ListQuery byType(qint64 idTipoCliente)
{
    return {kClientSelect + QStringLiteral(" WHERE Cliente.IdTipoCliente = ?") + kByName, {idTipoCliente}};
}

ListQuery byProvince(const QString& prov)
{
    return {kClientSelect + QStringLiteral(" WHERE Cliente.Prov = ?") + kByName, {prov}};
}

ListQuery byZone(const QString& zona)
{
    // A blank zone matches clients whose Zona is null, empty or only spaces, and binds nothing.
    // Any other value is bound as given, untrimmed.
    if (zona.trimmed().isEmpty())
        return {kClientSelect + QStringLiteral(" WHERE trim(coalesce(Cliente.Zona, '')) = ''") + kByName, {}};
    return {kClientSelect + QStringLiteral(" WHERE Cliente.Zona = ?") + kByName, {zona}};
}

ListQuery bySubAgent(const QString& codSubAgente, SortKey first, SortKey second)
{
    ListQuery q;
    // whoSql writes its parameter, if any, straight into q.params; the ORDER BY adds none.
    q.sql = kClientSelect + QStringLiteral(" WHERE ") + whoSql(QStringLiteral("Cliente.CodSubAge"), codSubAgente, q.params)
        + orderBy(first, second);
    return q;
}

QString checkActivityFilter(const ActivityFilter& filter)
{
    // The period is always checked. The amount check applies only to the active list, because the
    // inactive list drops the amounts. With active set, 100..0 is refused and 0..0 passes.
    if (filter.from > filter.to)
        return QStringLiteral("Periodo selezionato non valido.");
    if (filter.minimum > filter.maximum && filter.active)
        return QStringLiteral("Valori Ordinato non validi.");
    return {};
}

ListQuery byActivity(const ActivityFilter& filter)
{
    ListQuery q;
    if (filter.active) {
        QVariantList inner;
        // The id subquery's parameters are gathered apart, because in the final text they come
        // after the two placeholders of the StoricoOrdinato column.
        const QString ids = activitySql(QStringLiteral("RigheOrdine.TotArt"), filter, inner);
        q.sql = QStringLiteral("SELECT ") + kClientColumns
            + QStringLiteral(", (SELECT Sum(RigheOrdine.TotArt) FROM TestaOrdine INNER JOIN RigheOrdine "
                             "ON TestaOrdine.CodOrd = RigheOrdine.CodOrd WHERE TestaOrdine.IdCli = Cliente.IdCliente "
                             "AND TestaOrdine.DataOrd BETWEEN ? AND ? AND TestaOrdine.FlagPreventivo = 'O') AS StoricoOrdinato "
                             "FROM Cliente LEFT JOIN SubRivova ON Cliente.CodSubAge = SubRivova.CodSubAgente "
                             "WHERE Cliente.IdCliente IN (")
            + ids + QStringLiteral(")") + kByName;
        // Binding order: from and to for StoricoOrdinato, then from, to, the minimum and possibly
        // the maximum of the IN subquery. StoricoOrdinato is the client's total over all its
        // orders in the period.
        q.params << iso(filter.from) << iso(filter.to) << inner;
        return q;
    }
    // The inactive list zeroes the range, so the id subquery binds only Sum >= 0 and selects the
    // typed clients with orders in the period. NOT IN then keeps the rest, and the inner join on
    // TipoCliente leaves out clients whose type is unknown.
    ActivityFilter any = filter;
    any.minimum = core::Money();
    any.maximum = core::Money();
    const QString ids = activitySql(QStringLiteral("RigheOrdine.TotArt"), any, q.params);
    q.sql = kClientSelect
        + QStringLiteral(" INNER JOIN TipoCliente ON TipoCliente.IdTipoCliente = Cliente.IdTipoCliente "
                         "WHERE Cliente.IdCliente NOT IN (")
        + ids + QStringLiteral(")") + kByName;
    return q;
}

int fillLastOrders(db::Database& db, const QString& codSubAgente, SortKey first, SortKey second)
{
    QVariantList params;
    const QString who = whoSql(QStringLiteral("Cliente.CodSubAge"), codSubAgente, params);
    // The client-level sort keys and the name come first, and IdCliente follows them. This keeps
    // all orders of one client adjacent, with the newest first (latest DataOrd, then highest
    // CodOrd on the same day). The loop below relies on this to keep one row per client.
    QString order = orderBy(first, second);
    order += QStringLiteral(", Cliente.IdCliente, TestaOrdine.DataOrd DESC, TestaOrdine.CodOrd DESC");
    // The filter uses the client's sub-agent, while the row's SubAgente and CodSubAge come from
    // the order. TotaliArticoli sums totaliArticoliRowSql over every row of that order.
    const QString sql =
        QStringLiteral("SELECT Cliente.IdCliente, TestaOrdine.DataOrd, TestaOrdine.CodOrd, TestaOrdine.FlagPreventivo, "
                       "(SELECT Sum(") + totaliArticoliRowSql()
        + QStringLiteral(") FROM RigheOrdine WHERE RigheOrdine.CodOrd = TestaOrdine.CodOrd) AS TotaliArticoli, "
                         "SubRivova.SubAgente, TestaOrdine.CodSubAge, Cliente.RagioneSociale, Cliente.Indirizzo, "
                         "Cliente.Località, Cliente.Cap, Cliente.Prov, Cliente.Tel, Cliente.Cell, Cliente.EMail, Cliente.Zona, "
                         "Cliente.PEC, Cliente.CodCli, Cliente.PartitaIva, Cliente.Contatto "
                         "FROM TestaOrdine INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente "
                         "LEFT JOIN SubRivova ON TestaOrdine.CodSubAge = SubRivova.CodSubAgente "
                         "WHERE TestaOrdine.FlagPreventivo = 'O' AND ")
        + who + order;
    // The read runs before the transaction opens; only the delete and the inserts are inside it.
    const db::QueryResult orders = db.query(sql, params);

    db::Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM Appo_Ult_Ord_Cli"));
    int written = 0;
    qint64 previous = -1;
    for (const QVariantList& row : orders.rows) {
        const qint64 client = row.at(0).toLongLong();
        // Only the first row of each run of equal client keys is written, which is that client's
        // latest order.
        if (client == previous)
            continue;
        previous = client;
        // Id counts 1, 2, 3 in print order, which lastOrdersQuery restores. row.mid(1) drops
        // IdCliente and appends the other 19 selected columns, filling the 20 placeholders.
        QVariantList values{++written};
        values << row.mid(1);
        // Index 4 is TotaliArticoli (after Id, DataOrd, CodOrd and FlagPreventivo). It passes
        // through core::Money so it is stored in Money's database form.
        values[4] = core::Money::fromDb(values.at(4)).toDb();
        db.exec(QStringLiteral("INSERT INTO Appo_Ult_Ord_Cli (Id, DataOrd, CodOrd, FlagPreventivo, TotaliArticoli, SubAgente, "
                               "CodSubAge, RagioneSociale, Indirizzo, Località, Cap, Prov, Tel, Cell, EMail, Zona, PEC, CodCli, "
                               "PartitaIva, Contatto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
    }
    transaction.commit();
    return written;
}

ListQuery lastOrdersQuery()
{
    // Id already follows the order chosen at fill time, so no sort keys are needed here.
    return {QStringLiteral("SELECT * FROM Appo_Ult_Ord_Cli ORDER BY Id"), {}};
}

int fillYearComparison(db::Database& db, const QString& codSubAgente, const QDate& today)
{
    // Both year totals filter on the order's sub-agent, not the client's. params start with the
    // period, so the who parameter, if any, follows it as in the text. Each result row holds
    // IdCliente, TotOrdinato, then 13 client columns.
    const auto yearTotals = [&](const QDate& from, const QDate& to) {
        QVariantList params{iso(from), iso(to)};
        const QString who = whoSql(QStringLiteral("TestaOrdine.CodSubAge"), codSubAgente, params);
        return db.query(QStringLiteral("SELECT Cliente.IdCliente, Sum(") + totaliArticoliRowSql()
                            + QStringLiteral(") AS TotOrdinato, Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Località, "
                                             "Cliente.Cap, Cliente.Prov, Cliente.Tel, Cliente.Cell, Cliente.EMail, Cliente.Zona, "
                                             "Cliente.PEC, SubRivova.SubAgente, Cliente.CodCli, Cliente.PartitaIva "
                                             "FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                                             "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente "
                                             "LEFT JOIN SubRivova ON TestaOrdine.CodSubAge = SubRivova.CodSubAgente "
                                             "WHERE TestaOrdine.DataOrd BETWEEN ? AND ? AND TestaOrdine.FlagPreventivo = 'O' AND ")
                            + who + QStringLiteral(" GROUP BY Cliente.IdCliente ORDER BY Cliente.RagioneSociale"),
                        params);
    };
    const int year = today.year();
    // With today in year Y, last year covers all of Y-1, and this year runs from 1 January of Y up
    // to today.
    const db::QueryResult previous = yearTotals(QDate(year - 1, 1, 1), QDate(year - 1, 12, 31));
    const db::QueryResult current = yearTotals(QDate(year, 1, 1), today);

    db::Transaction transaction(db);
    db.exec(QStringLiteral("DELETE FROM Appo_Cli_Ordinato"));
    QHash<qint64, int> rowOfClient;
    int written = 0;
    // Each inserted row gets the next id and is remembered under its client key, so the
    // current-year pass can find it. row.mid(2) skips IdCliente and TotOrdinato, leaving 13
    // columns; the two totals complete the 16 placeholders.
    const auto add = [&](const QVariantList& row, const QVariant& lastYear, const QVariant& thisYear) {
        QVariantList values{++written};
        values << row.mid(2) << lastYear << thisYear;
        db.exec(QStringLiteral("INSERT INTO Appo_Cli_Ordinato (id, RagioneSociale, Indirizzo, Località, Cap, Prov, Tel, Cell, "
                               "EMail, Zona, PEC, SubAgente, CodCli, PartitaIva, TotOrdinato_P, TotOrdinato_C) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                values);
        rowOfClient.insert(row.at(0).toLongLong(), written);
    };
    const QVariant zero = core::Money().toDb();
    // Last year's clients are written first, with this year at zero. A client present in both
    // years then has its row updated, and a client found only this year is appended with last year
    // at zero. For example, A with 500 then 800 gives one row 500/800; B with only 200 this year
    // gives 0/200, after all of last year's rows.
    for (const QVariantList& row : previous.rows)
        add(row, core::Money::fromDb(row.at(1)).toDb(), zero);
    for (const QVariantList& row : current.rows) {
        const QVariant total = core::Money::fromDb(row.at(1)).toDb();
        const auto found = rowOfClient.constFind(row.at(0).toLongLong());
        if (found == rowOfClient.constEnd())
            add(row, zero, total);
        else
            db.exec(QStringLiteral("UPDATE Appo_Cli_Ordinato SET TotOrdinato_C = ? WHERE id = ?"), {total, found.value()});
    }
    transaction.commit();
    return written;
}

ListQuery yearComparisonQuery(SortKey first, SortKey second)
{
    // The table's ids do not follow any sort key, so the order is rebuilt from its own Cap, Zona,
    // Prov and RagioneSociale columns.
    return {QStringLiteral("SELECT * FROM Appo_Cli_Ordinato") + orderBy(first, second, QStringLiteral("Appo_Cli_Ordinato")), {}};
}

} // namespace masterdata::lists
