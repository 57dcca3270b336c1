/*
 * Builds the SQL and the checks behind the order summaries and rankings. documentListQuery lists a
 * period's documents, optionally for one client or principal. rankingQuery nests a per-order sum
 * of line values inside a per-client or per-principal sum, filtered through FiltroStatOrdini.
 * fullRanking turns the result into RankingRow values, and keepTop cuts the sorted list at a place
 * while keeping its ties.
 */
#include "statistics/StatRiepilogo.h"

#include "db/Database.h"
#include "masterdata/OrderValues.h"

namespace statistics {

StatSql documentListQuery(const StatPeriod& period, RiepilogoPer per, const QVariant& id)
{
    StatSql q;
    q.sql = QStringLiteral("SELECT TestaOrdine.DataOrd, Cliente.RagioneSociale AS Cliente, Mandante.RagioneSociale AS Ditta, "
                           "TestaOrdine.NOrd_Ditta, TestaOrdine.CodOrd, TestaOrdine.IdMand, TestaOrdine.IdCli "
                           "FROM (TestaOrdine INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente) "
                           "INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand WHERE TestaOrdine.DataOrd BETWEEN ? AND ?");
    q.params = {period.start.toString(Qt::ISODate), period.end.toString(Qt::ISODate)};
    // A default QVariant is invalid, while a typed null is valid but null; either one means no
    // filter, so every client or principal of the period is listed.
    if (!id.isNull() && id.isValid()) {
        q.sql += per == RiepilogoPer::Cliente ? QStringLiteral(" AND TestaOrdine.IdCli = ?") : QStringLiteral(" AND TestaOrdine.IdMand = ?");
        q.params << id.toLongLong();
    }
    q.sql += QStringLiteral(" ORDER BY TestaOrdine.DataOrd, Cliente.RagioneSociale, Mandante.RagioneSociale, TestaOrdine.NOrd_Ditta, "
                            "TestaOrdine.CodOrd");
    return q;
}

QString riepilogoRefusal(RiepilogoPer per, const StatPeriod& period, bool single, const QVariant& key, const QString& text)
{
    if (!period.start.isValid() || !period.end.isValid() || period.start > period.end)
        return QStringLiteral("Periodo selezionato non valido.");
    // Without "Singoli"/"Singola" no key is needed, so the period check is the only one that can
    // fail.
    if (!single || (key.isValid() && !key.isNull()))
        return {};
    // The look-up text only picks the message: blank means nothing was typed, anything else means
    // the text matched no row.
    const bool empty = text.trimmed().isEmpty();
    if (per == RiepilogoPer::Cliente)
        return empty ? QStringLiteral("Nessun cliente selezionato.") : QStringLiteral("Nessun cliente selezionato o non relativo alla ditta selezionata.");
    return empty ? QStringLiteral("Nessuna ditta selezionata.") : QStringLiteral("Nessuna Ditta selezionata.");
}

StatSql rankingQuery(RankingKind kind, const StatPeriod& period, qint64 of)
{
    // Every sub-agent is included; only the drill-down kinds narrow the filter to one client or
    // one principal, and the first-level kinds ignore `of`.
    StatOrdiniOptions o;
    o.start = period.start;
    o.end = period.end;
    o.subAgent = commissions::FiltroSubAgente::tutti();
    if (kind == RankingKind::DitteDelCliente) {
        o.singleClient = true;
        o.idCli = of;
    } else if (kind == RankingKind::ClientiDellaDitta) {
        o.singlePrincipal = true;
        o.idMand = of;
    }
    const FiltroStatOrdini filtro(o);
    const StatSql where = filtro.baseWhere(filtro.period());
    const bool perClient = kind == RankingKind::Clienti || kind == RankingKind::ClientiDellaDitta;
    // One row per order with its value, then one per client or principal.
    const QString inner = QStringLiteral("SELECT TestaOrdine.IdCli AS IdCli, TestaOrdine.IdMand AS IdMand, Sum(") + masterdata::totaliArticoliRowSql()
                          + QStringLiteral(") AS TotaliArticoli FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd")
                          + where.sql + QStringLiteral(" GROUP BY TestaOrdine.CodOrd");
    StatSql q;
    // The per-order sums are grouped again by client or principal, so three orders of 100, 50 and
    // 25 give 175. The filter's placeholders sit only in the inner query, which is why q.params is
    // the filter's list unchanged.
    q.sql = perClient ? QStringLiteral("SELECT Cliente.IdCliente AS Id, Cliente.RagioneSociale, Sum(Q8.TotaliArticoli) AS SommaDiTotaliArticoli "
                                       "FROM (")
                            + inner + QStringLiteral(") Q8 INNER JOIN Cliente ON Q8.IdCli = Cliente.IdCliente GROUP BY Cliente.IdCliente")
                      : QStringLiteral("SELECT Mandante.Idmand AS Id, Mandante.RagioneSociale, Sum(Q8.TotaliArticoli) AS SommaDiTotaliArticoli "
                                       "FROM (")
                            + inner + QStringLiteral(") Q8 INNER JOIN Mandante ON Q8.IdMand = Mandante.Idmand GROUP BY Mandante.Idmand");
    // Name and then Id break ties, so equal sums come out in a fixed order and lie next to each
    // other for keepTop.
    q.sql += QStringLiteral(" ORDER BY SommaDiTotaliArticoli DESC, RagioneSociale, Id");
    q.params = where.params;
    return q;
}

std::vector<RankingRow> fullRanking(db::Database& db, RankingKind kind, const StatPeriod& period, qint64 of)
{
    const StatSql q = rankingQuery(kind, period, of);
    std::vector<RankingRow> rows;
    for (const QVariantList& row : db.query(q.sql, q.params).rows)
        rows.push_back({row.at(0).toLongLong(), row.at(1).toString(), core::Money::fromDb(row.at(2))});
    return rows;
}

std::vector<RankingRow> keepTop(std::vector<RankingRow> rows, size_t places)
{
    // With zero places, or no more rows than places, nothing is cut: keepTop(rows, 0) returns the
    // whole list.
    if (rows.size() <= places || places == 0)
        return rows;
    const core::Money last = rows[places - 1].somma;
    size_t keep = places;
    // This relies on the rows being sorted largest first. With places 20, if rows 20 and 21
    // (0-based) equal row 19, keep grows to 22.
    while (keep < rows.size() && rows[keep].somma == last)
        ++keep;
    rows.resize(keep);
    return rows;
}

std::vector<RankingRow> topRanking(db::Database& db, RankingKind kind, const StatPeriod& period, qint64 of)
{
    return keepTop(fullRanking(db, kind, period, of));
}

} // namespace statistics
