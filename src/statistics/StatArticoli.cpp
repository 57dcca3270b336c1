/*
 * Builds the SQL for the article statistics and runs totals over it. Every order-line statement
 * joins order headers to their lines and to Articoli under the principal, code and season key,
 * then filters through where. where puts the period's two dates first and the filter's own terms
 * after, so the parameter list follows the placeholders in that order. statArticoliQuery groups
 * per article; articleLinesQuery returns one row per line, or per order and article for
 * frequencies, for other code to wrap; lineTotals sums the same lines. The remaining functions
 * build pick lists, the selection checks and a title.
 */
#include "statistics/StatArticoli.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/NoSubAgent.h"
#include "masterdata/OrderValues.h"

namespace statistics {

namespace {

// The lines and their article under the article key.
const QString kLinesWithArticle = QStringLiteral(
    " INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd"
    " INNER JOIN Articoli ON Articoli.IdMand = RigheOrdine.IdMand AND Articoli.CodiceArticolo = RigheOrdine.CodArt"
    " AND Articoli.Stagione = RigheOrdine.Stagione");

// Variable weight: for lines flagged 'V' it is quantity times product weight with nulls as 0, so 3
// × 2.5 gives 7.5; any other flag gives 0.
QString weightSql()
{
    return QStringLiteral("(CASE WHEN RigheOrdine.FlagPeso = 'V' THEN coalesce(RigheOrdine.Qta, 0) * coalesce(RigheOrdine.PesoProdotto, 0) "
                          "ELSE 0 END)");
}

// " WHERE <period> AND <terms>" with its parameters.
StatSql where(const FiltroStatOrdini& filtro, const StatPeriod& period)
{
    StatSql q;
    // BETWEEN includes both end dates, and the dates are passed as ISO text.
    q.sql = QStringLiteral(" WHERE TestaOrdine.DataOrd BETWEEN ? AND ?");
    q.params = {period.start.toString(Qt::ISODate), period.end.toString(Qt::ISODate)};
    // The filter's terms are appended after the period and their parameters after the two dates,
    // keeping the placeholders and values in step.
    const StatSql t = filtro.terms();
    q.sql += t.sql;
    q.params += t.params;
    return q;
}

} // namespace

StatSql statArticoliQuery(const FiltroStatOrdini& filtro)
{
    const StatSql w = where(filtro, filtro.period());
    QString from = QStringLiteral(" FROM TestaOrdine") + kLinesWithArticle;
    // Cliente is joined only when needsClient() holds, so otherwise the inner join cannot drop
    // lines for a missing client.
    if (filtro.needsClient())
        from += QStringLiteral(" INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente");
    StatSql q;
    // SommaDiTQtaConf carries the plain quantity and SommaDiQta the variable weight; SommaDiTotArt
    // is the summed line value used for the ranking.
    q.sql = QStringLiteral("SELECT RigheOrdine.CodArt AS CodArt, Articoli.DesArticolo AS DesArticolo, Sum(coalesce(RigheOrdine.Qta, 0)) AS SommaDiTQtaConf, "
                           "Sum(")
            + weightSql() + QStringLiteral(") AS SommaDiQta, Sum(") + masterdata::totaliArticoliRowSql()
            + QStringLiteral(") AS SommaDiTotArt, Articoli.Categoria AS Categoria") + from + w.sql
            + QStringLiteral(" GROUP BY Articoli.DesArticolo, Articoli.Categoria, RigheOrdine.CodArt "
                             "ORDER BY SommaDiTotArt DESC, Articoli.DesArticolo, RigheOrdine.CodArt");
    // Only where's parameters are needed, since nothing else in the statement has placeholders.
    q.params = w.params;
    return q;
}

StatArticoliTotals statArticoliTotals(db::Dataset& rows)
{
    StatArticoliTotals t;
    const int peso = rows.fieldIndex(QStringLiteral("SommaDiQta"));
    const int totale = rows.fieldIndex(QStringLiteral("SommaDiTotArt"));
    // Walks each row of the opened dataset, adding weight and value; an empty dataset leaves the
    // default totals.
    for (int i = 0; i < rows.recordCount(); ++i) {
        t.peso += rows.valueAt(i, peso).toDouble();
        t.totale += core::Money::fromDb(rows.valueAt(i, totale));
    }
    return t;
}

StatSql articleLinesQuery(const FiltroStatOrdini& filtro, const StatPeriod& period, LineQuery kind, const QString& orderBy)
{
    const StatSql w = where(filtro, period);
    const QString codSubAge = QStringLiteral("TestaOrdine.CodSubAge");
    // Orders without a sub-agent get a null code and an empty name; the rest get the trimmed code
    // and the SubRivova name, or '' when the LEFT JOIN finds none.
    const QString subAgent = QStringLiteral("(CASE WHEN ") + db::noSubAgentSql(codSubAge) + QStringLiteral(" THEN NULL ELSE TRIM(") + codSubAge
                             + QStringLiteral(") END) AS CodSubAge, (CASE WHEN ") + db::noSubAgentSql(codSubAge)
                             + QStringLiteral(" THEN '' ELSE coalesce(SubRivova.SubAgente, '') END) AS SubAgente");
    // Code and description joined by one blank, so code "A12 " and description "Vite" give "A12
    // Vite".
    const QString label = QStringLiteral("trim(Articoli.CodiceArticolo) || ' ' || Articoli.DesArticolo");
    QString select;
    // Quantities: price, quantity, weight, value and fulfilled columns per line; the summary in
    // the comparison code wraps this form and groups it.
    if (kind == LineQuery::Quantities)
        select = QStringLiteral("SELECT ") + label
                 + QStringLiteral(" AS DesArticolo, RigheOrdine.PrzUn, RigheOrdine.Qta, RigheOrdine.UnMis, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, "
                                  "Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente, TestaOrdine.IdCli, RigheOrdine.ScontoProv, "
                                  "Articoli.FlagPeso, Articoli.PesoProdotto, Articoli.ImmagineArt, ")
                 + weightSql() + QStringLiteral(" AS QtaPesoVariabile, ") + masterdata::totaliArticoliRowSql()
                 + QStringLiteral(" AS TotRigaPesoVar, Articoli.Categoria, ") + subAgent
                 + QStringLiteral(", RigheOrdine.QtaEvasa, RigheOrdine.TotArtE, Cliente.IdTipoCliente");
    else if (kind == LineQuery::Frequencies)
        select = QStringLiteral("SELECT ") + label
                 + QStringLiteral(" AS DesArticolo, Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente, TestaOrdine.IdCli, "
                                  "Articoli.Categoria, ")
                 + subAgent + QStringLiteral(", 1 AS Freq_Art");
    else
        select = QStringLiteral("SELECT ") + label
                 + QStringLiteral(" || (CASE WHEN trim(coalesce(Articoli.Categoria, '')) <> '' THEN ' [' || Articoli.Categoria || ']' ELSE '' END) "
                                  "AS DesArticolo, RigheOrdine.PrzUn, RigheOrdine.Sc1, RigheOrdine.Sc2, RigheOrdine.Sc3, RigheOrdine.Sc4, "
                                  "RigheOrdine.ScontoProv, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, Mandante.RagioneSociale AS Ditta, "
                                  "Cliente.RagioneSociale AS Cliente, TestaOrdine.IdCli, ")
                 + subAgent;
    StatSql q;
    // Mandante and Cliente are inner joins for every kind; SubRivova is a LEFT JOIN so lines
    // without a matching sub-agent stay. orderBy is appended verbatim, so it must bring its own
    // leading blank and ORDER BY.
    q.sql = select
            + QStringLiteral(" FROM TestaOrdine INNER JOIN Mandante ON Mandante.Idmand = TestaOrdine.IdMand "
                             "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente")
            + kLinesWithArticle + QStringLiteral(" LEFT JOIN SubRivova ON TestaOrdine.CodSubAge = SubRivova.CodSubAgente") + w.sql
            + (kind == LineQuery::Frequencies ? QStringLiteral(" GROUP BY TestaOrdine.CodOrd, ") + label : QString()) + orderBy;
    q.params = w.params;
    return q;
}

LineTotals lineTotals(db::Database& db, const FiltroStatOrdini& filtro, const StatPeriod& period)
{
    const StatSql w = where(filtro, period);
    QString from = QStringLiteral(" FROM TestaOrdine") + kLinesWithArticle;
    if (filtro.needsClient())
        from += QStringLiteral(" INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente");
    // An aggregate with no GROUP BY returns one row even when no line matches; Count(*) is then 0
    // and any stays false.
    const db::QueryResult r = db.query(QStringLiteral("SELECT Sum(") + masterdata::totaliArticoliRowSql()
                                      + QStringLiteral("), Sum(coalesce(RigheOrdine.Qta, 0)), Count(*)") + from + w.sql,
                                  w.params);
    LineTotals t;
    if (!r.rows.empty()) {
        t.valore = core::Money::fromDb(r.rows.front().at(0));
        t.qta = r.rows.front().at(1).toDouble();
        t.any = r.rows.front().at(2).toInt() > 0;
    }
    return t;
}

QString selectionRefusal(SelectionChecks checks, const ArticoliSelection& s)
{
    const QString noPrincipal = QStringLiteral("Nessuna ditta selezionata.");
    const QString noClient = QStringLiteral("Nessun cliente selezionato.");
    const QString noItem = checks == SelectionChecks::Analytic ? QStringLiteral("Nessun Articolo selezionato.")
                                                               : QStringLiteral("Nessun categoria selezionata.");
    // With neither single clients nor single items, only a named principal matters.
    if (!s.singleClients && !s.singleItems)
        return s.principalNamed ? QString() : noPrincipal;
    // Items are checked before clients, so both single with nothing ticked gives the item message,
    // which says "Articolo" for Analytic checks and "categoria" otherwise.
    if (s.singleItems && s.itemsTicked == 0)
        return noItem;
    // The longer client message appears only for Statistic checks when items are not single.
    if (s.singleClients && s.clientsTicked == 0)
        return checks == SelectionChecks::Statistic && !s.singleItems
                   ? QStringLiteral("Nessun cliente selezionato o non relativo alla ditta selezionata.")
                   : noClient;
    return {};
}

StatSql principalClientsQuery(const QVariant& idMand, const std::optional<QString>& zone)
{
    StatSql q;
    // Distinct clients with any order for the principal, with no date limit; the zone narrows them
    // only when given.
    q.sql = QStringLiteral("SELECT DISTINCT TestaOrdine.IdCli AS IdCli, Cliente.RagioneSociale AS RagioneSociale, Cliente.Zona AS Zona "
                           "FROM TestaOrdine INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente WHERE TestaOrdine.IdMand = ?");
    q.params << idMand;
    if (zone) {
        q.sql += QStringLiteral(" AND Cliente.Zona = ?");
        q.params << *zone;
    }
    q.sql += QStringLiteral(" ORDER BY Cliente.RagioneSociale, TestaOrdine.IdCli");
    return q;
}

StatSql principalArticlesQuery(const QVariant& idMand, bool byCode)
{
    StatSql q;
    // byCode chooses code-first or description-first ordering; the season is the last tie-breaker
    // in both.
    q.sql = QStringLiteral("SELECT Articoli.IdMand, Articoli.CodiceArticolo, Articoli.DesArticolo, Articoli.Stagione FROM Articoli "
                           "WHERE Articoli.IdMand = ? ORDER BY ")
            + (byCode ? QStringLiteral("Articoli.CodiceArticolo, Articoli.DesArticolo") : QStringLiteral("Articoli.DesArticolo, Articoli.CodiceArticolo"))
            + QStringLiteral(", Articoli.Stagione");
    q.params << idMand;
    return q;
}

StatSql clientTypesQuery()
{
    return {QStringLiteral("SELECT IdTipoCliente, DesTipoCliente FROM TipoCliente ORDER BY DesTipoCliente"), {}};
}

StatSql categoriesQuery()
{
    return {QStringLiteral("SELECT Categoria FROM CategorieArt ORDER BY Categoria"), {}};
}

QString historyTitle(const StatOrdiniOptions& o, const std::optional<QString>& zone)
{
    QString title = QStringLiteral("Articoli movimentati dal ") + core::fmt::date(o.start) + QStringLiteral(" al ") + core::fmt::date(o.end);
    if (o.season)
        title += QStringLiteral("  Stagione : ") + *o.season;
    // Without a zone the title reads "< Tutte >".
    title += zone ? QStringLiteral("  Zona : < ") + *zone + QStringLiteral(" > ") : QStringLiteral("  Zona : < Tutte > ");
    return title;
}

} // namespace statistics
