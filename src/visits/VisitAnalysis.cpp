/*
 * Builds the SQL and parameters for the visit analysis and writes its rows to a workbook. One
 * select joins client types, clients, agenda visits and their topics. A shared condition builder
 * adds the period and the optional filters, always as bound values. The listing, the per-client
 * frequency query and the visit count all wrap that same select and condition, so they apply the
 * same filters. A separate topics query, the list helpers that fill the filter choices, and the
 * spreadsheet export complete the file.
 */
#include "visits/VisitAnalysis.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "reports/XlsxWriter.h"

namespace visits {

namespace {

// The topic joins are LEFT, so visits without topics still appear with a null DesArg. A visit with
// three topics yields three rows, which is why the frequency query counts distinct visits.
const QString kAnalysisSelect = QStringLiteral(
    "SELECT CliEleArgomenti.CodArg AS CodArg, AgendaCli.DataVisita AS DataVisita, Cliente.RagioneSociale AS RagioneSociale, "
    "Cliente.Indirizzo AS Indirizzo, Cliente.Località AS Località, Cliente.Cap AS Cap, Cliente.Prov AS Prov, "
    "Cliente.Tel AS Tel, Cliente.Cell AS Cell, Cliente.Contatto AS Contatto, Cliente.Zona AS Zona, "
    "TipoCliente.DesTipoCliente AS DesTipoCliente, TabArgomenti.DesArg AS DesArg, AgendaCli.RapportoVisita AS RapportoVisita, "
    "AgendaCli.PrgVisita AS PrgVisita "
    "FROM TipoCliente INNER JOIN Cliente ON TipoCliente.IdTipoCliente = Cliente.IdTipoCliente "
    "INNER JOIN AgendaCli ON Cliente.IdCliente = AgendaCli.IdCli "
    "LEFT JOIN CliEleArgomenti ON AgendaCli.IdCli = CliEleArgomenti.IdCli AND AgendaCli.PrgVisita = CliEleArgomenti.PrgVisita "
    "LEFT JOIN TabArgomenti ON CliEleArgomenti.CodArg = TabArgomenti.CodArg ");

// The condition of the visit rows and its values.
BoundQuery analysisCondition(const AnalysisFilter& f)
{
    // The period comes first, and each later term appends its ? and its value together, so the
    // params stay in the same order as the placeholders.
    BoundQuery q{QStringLiteral("WHERE (AgendaCli.DataVisita BETWEEN ? AND ?) "), {f.from, f.to}};
    // An empty filter value adds nothing, so a blank field means no restriction. Column names come
    // only from the literals below; values are always bound.
    const auto term = [&](const QString& value, const char* column) {
        if (value.isEmpty())
            return;
        q.sql += QStringLiteral(" AND (") + QString::fromUtf8(column) + QStringLiteral(" = ?) ");
        q.params << value;
    };
    term(f.zona, "Cliente.Zona");
    term(f.tipoCliente, "TipoCliente.DesTipoCliente");
    term(f.cap, "Cliente.Cap");
    term(f.cliente, "Cliente.RagioneSociale");
    // Topics match any of them. Two topics add " AND (TabArgomenti.DesArg = ? OR
    // TabArgomenti.DesArg = ?) " and two params.
    if (!f.topics.isEmpty()) {
        QStringList terms;
        for (const QString& topic : f.topics) {
            terms << QStringLiteral("TabArgomenti.DesArg = ?");
            q.params << topic;
        }
        q.sql += QStringLiteral(" AND (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    }
    return q;
}

QString orderBy(const QString& ordering)
{
    // Ordering by client groups each client's visits together, newest first.
    if (ordering == QLatin1String("Cliente"))
        return QStringLiteral(" ORDER BY Cliente.RagioneSociale, AgendaCli.DataVisita DESC, AgendaCli.PrgVisita DESC, DesArg");
    // Every other ordering puts the newest date first. An ordering that matches none of the names
    // leaves middle empty, giving date, then client.
    QString middle;
    if (ordering == QLatin1String("Zona"))
        middle = QStringLiteral("Cliente.Zona, ");
    else if (ordering == QLatin1String("CAP"))
        middle = QStringLiteral("Cliente.Cap, ");
    else if (ordering == QLatin1String("Argomento"))
        middle = QStringLiteral("TabArgomenti.DesArg, ");
    else if (ordering == QLatin1String("Tipologia Cliente"))
        middle = QStringLiteral("TipoCliente.DesTipoCliente, ");
    // Example: "Zona" gives " ORDER BY AgendaCli.DataVisita DESC, Cliente.Zona,
    // Cliente.RagioneSociale, AgendaCli.PrgVisita DESC, DesArg".
    return QStringLiteral(" ORDER BY AgendaCli.DataVisita DESC, ") + middle +
           QStringLiteral("Cliente.RagioneSociale, AgendaCli.PrgVisita DESC, DesArg");
}

QStringList column(db::Database& db, const QString& sql)
{
    QStringList values;
    db.forEach(sql, {}, [&](const db::Statement& row) {
        // The first column of each row is taken as text.
        values << row.value(0).toString();
        return true;
    });
    return values;
}

} // namespace

QString periodRefusal(const QDate& from, const QDate& to)
{
    // An empty string means the period is accepted. A one-day period, with from equal to to,
    // passes.
    return (!from.isValid() || !to.isValid() || from > to) ? QStringLiteral("Periodo selezionato non valido.") : QString();
}

BoundQuery analysisQuery(const AnalysisFilter& filter)
{
    BoundQuery q = analysisCondition(filter);
    // The condition text is placed between the select and the ordering; the params need no change
    // because the select has no placeholders.
    q.sql = kAnalysisSelect + q.sql + orderBy(filter.ordering);
    return q;
}

BoundQuery frequencyQuery(const AnalysisFilter& filter)
{
    BoundQuery q = analysisCondition(filter);
    // Counting distinct PrgVisita keeps a visit with several topics at one. The grouping is by
    // client name.
    q.sql = QStringLiteral("SELECT Qry_F.RagioneSociale AS RagioneSociale, count(DISTINCT Qry_F.PrgVisita) AS Frequenza FROM (") +
            kAnalysisSelect + q.sql + QStringLiteral(") AS Qry_F GROUP BY Qry_F.RagioneSociale ORDER BY Qry_F.RagioneSociale");
    return q;
}

BoundQuery topicsQuery(const AnalysisFilter& filter)
{
    // Inner joins keep only visits that have topics. Only the period and the client filter apply
    // here, not zone, type, postcode or topics.
    BoundQuery q{QStringLiteral(
                     "SELECT DISTINCT Cliente.RagioneSociale AS RagioneSociale, TabArgomenti.CodArg AS CodArg, "
                     "TabArgomenti.DesArg AS DesArg FROM AgendaCli "
                     "INNER JOIN CliEleArgomenti ON AgendaCli.IdCli = CliEleArgomenti.IdCli AND AgendaCli.PrgVisita = CliEleArgomenti.PrgVisita "
                     "INNER JOIN Cliente ON CliEleArgomenti.IdCli = Cliente.IdCliente "
                     "INNER JOIN TabArgomenti ON CliEleArgomenti.CodArg = TabArgomenti.CodArg "
                     "WHERE (AgendaCli.DataVisita BETWEEN ? AND ?) "),
                 {filter.from, filter.to}};
    if (!filter.cliente.isEmpty()) {
        q.sql += QStringLiteral(" AND (Cliente.RagioneSociale = ?) ");
        q.params << filter.cliente;
    }
    // The printed list groups by client: rows of one client together.
    q.sql += QStringLiteral(" ORDER BY Cliente.RagioneSociale, TabArgomenti.DesArg, TabArgomenti.CodArg");
    return q;
}

int visitCount(db::Database& db, const AnalysisFilter& filter)
{
    const BoundQuery q = frequencyQuery(filter);
    // The per-client counts are summed; coalesce gives 0 when no row matches. Clients with 3 and 2
    // visits give 5.
    return db.scalar(QStringLiteral("SELECT coalesce(sum(Frequenza), 0) FROM (") + q.sql + QLatin1Char(')'), q.params).toInt();
}

QStringList zoneList(db::Database& db)
{
    // Blank zones are left out, as are blank types, postcodes and topics below. The client name
    // list does not filter blanks.
    return column(db, QStringLiteral("SELECT DISTINCT Zona FROM Cliente WHERE trim(coalesce(Zona, '')) <> '' ORDER BY Zona"));
}

QStringList clientTypeList(db::Database& db)
{
    return column(db, QStringLiteral("SELECT DesTipoCliente FROM TipoCliente WHERE trim(coalesce(DesTipoCliente, '')) <> '' "
                                     "ORDER BY DesTipoCliente"));
}

QStringList postcodeList(db::Database& db)
{
    return column(db, QStringLiteral("SELECT DISTINCT Cap FROM Cliente WHERE trim(coalesce(Cap, '')) <> '' ORDER BY Cap"));
}

QStringList clientNameList(db::Database& db)
{
    return column(db, QStringLiteral("SELECT DISTINCT RagioneSociale FROM Cliente ORDER BY RagioneSociale"));
}

QStringList topicList(db::Database& db)
{
    return column(db, QStringLiteral("SELECT DISTINCT TabArgomenti.DesArg FROM CliEleArgomenti INNER JOIN TabArgomenti "
                                     "ON CliEleArgomenti.CodArg = TabArgomenti.CodArg "
                                     "WHERE trim(coalesce(TabArgomenti.DesArg, '')) <> '' ORDER BY TabArgomenti.DesArg"));
}

QString exportAnalysis(db::Dataset& rows, const QString& path, QString* writtenPath)
{
    reports::XlsxSheet sheet;
    using reports::CellKind;
    // One sheet column per dataset field, in dataset order. DataVisita is written as a date,
    // PrgVisita as an integer, and the rest as text.
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const QString name = rows.fieldDef(i).name;
        CellKind kind = CellKind::Text;
        if (name == QLatin1String("DataVisita"))
            kind = CellKind::Date;
        else if (name == QLatin1String("PrgVisita"))
            kind = CellKind::Integer;
        // The field name serves as both the column's first and second values.
        sheet.columns.push_back({name, name, kind, 0, 0});
    }
    sheet.addRows(rows);
    const reports::XlsxResult result = reports::writeWorkbook(path, {sheet});
    // writtenPath is optional. When given, it receives the result's path whether or not the write
    // succeeded.
    if (writtenPath)
        *writtenPath = result.path;
    // An empty string means success; otherwise the writer's error text is returned.
    return result.ok ? QString() : result.error;
}

} // namespace visits
