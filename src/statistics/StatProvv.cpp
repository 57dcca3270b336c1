/*
 * Builds the commission statistics. StatProvv keeps the options together with an order filter
 * whose sub-agent part is taken from the commission choice. From these it produces the SQL for the
 * monthly figures and for the line-by-line list, plus the title texts. provvMonths() runs the
 * monthly query one calendar year at a time and collects the rows. ProvvMonths then totals the
 * ordered value and the commission, rounded to cents.
 */
#include "statistics/StatProvv.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/NoSubAgent.h"
#include "masterdata/OrderValues.h"
#include "statistics/StatPictures.h"

#include <algorithm>

namespace statistics {

namespace {

// A line with no commission counts as 0 in every sum and comparison.
const QString kAge = QStringLiteral("IFNULL(RigheOrdine.TotProvvAge, 0)");
const QString kProvv = QStringLiteral("IFNULL(RigheOrdine.TotProvv, 0)");

// The filter narrows to one sub-agent only for the SubAgente choice; every other choice keeps all
// sub-agents.
StatOrdiniOptions withSubAgent(const StatProvvOptions& o)
{
    StatOrdiniOptions base = o.base;
    base.subAgent = o.choice == ProvvChoice::SubAgente
                        ? commissions::FiltroSubAgente::subAgente(o.subAgentText.trimmed(), o.codSubAgente.toString())
                        : commissions::FiltroSubAgente::tutti();
    return base;
}

core::Money toCents(core::Money m)
{
    return core::roundHalfAwayFromZero(m, 2);
}

} // namespace

core::Money ProvvMonths::totalOrdinato() const
{
    core::Money sum;
    for (const ProvvMonth& m : months)
        sum += m.fatMensile;
    // The months are summed at full precision and rounded once. For example, 0.004 + 0.004 gives
    // 0.01, where rounding each month first would give 0.00.
    return toCents(sum);
}

core::Money ProvvMonths::totalProvv() const
{
    core::Money sum;
    for (const ProvvMonth& m : months)
        sum += m.provvMensile;
    return toCents(sum);
}

StatProvv::StatProvv(StatProvvOptions options) : o_(std::move(options)), filtro_(withSubAgent(o_)) {}

// The filter's own refusal wins. The sub-agent check differs only in the case of its message: the
// capitalised form is used for the list, or when some sub-agent text was typed.
QString StatProvv::refusal(bool forList) const
{
    if (const QString r = filtro_.refusal(); !r.isEmpty())
        return r;
    if (o_.choice == ProvvChoice::SubAgente && (o_.codSubAgente.isNull() || o_.codSubAgente.toString().trimmed().isEmpty())) {
        if (forList || !o_.subAgentText.trimmed().isEmpty())
            return QStringLiteral("Nessun SubAgente selezionato.");
        return QStringLiteral("Nessun subagente selezionato.");
    }
    return {};
}

// Example line with TotProvvAge = 5 and TotProvv = 3. Agente gives 5 when the order passes
// hasSubAgentSql, and 3 otherwise. SubAgente gives 3 because 5 ≥ 0, and would give TotProvvAge if
// that were negative. Agente e SubAge gives 8.
QString StatProvv::commissionSql() const
{
    switch (o_.choice) {
    case ProvvChoice::Agente:
        return QStringLiteral("(CASE WHEN ") + kAge + QStringLiteral(" >= 0 AND ") + db::hasSubAgentSql(QStringLiteral("TestaOrdine.CodSubAge"))
               + QStringLiteral(" THEN ") + kAge + QStringLiteral(" ELSE ") + kProvv + QStringLiteral(" END)");
    case ProvvChoice::SubAgente:
        return QStringLiteral("(CASE WHEN ") + kAge + QStringLiteral(" >= 0 THEN ") + kProvv + QStringLiteral(" ELSE ") + kAge
               + QStringLiteral(" END)");
    case ProvvChoice::AgenteESubAge:
        break;
    }
    return QStringLiteral("(") + kProvv + QStringLiteral(" + ") + kAge + QStringLiteral(")");
}

StatSql StatProvv::monthlyQuery(const StatPeriod& period) const
{
    // One row per day, then one per month: the commission is a sum over lines, so grouping by the date
    // gives the sums of grouping by order, and follows the date index the headers are read by (the lines
    // are summed as they come, never sorted).
    const StatSql where = filtro_.baseWhere(period);
    const QString inner = QStringLiteral("SELECT TestaOrdine.DataOrd AS DataOrd, Sum(") + masterdata::totaliArticoliRowSql()
                          + QStringLiteral(") AS TotaliArticoli, Sum(") + commissionSql()
                          + QStringLiteral(") AS TotaleProvvigione FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd")
                          + where.sql + QStringLiteral(" GROUP BY TestaOrdine.DataOrd");
    StatSql q;
    // The inner query is referred to as Q7 inside monthBucketsSql. provvMonths reads the resulting
    // columns by position 0–3, so that column order and these two expressions must stay in step.
    q.sql = monthBucketsSql(inner, QStringLiteral("Sum(Q7.TotaliArticoli) AS FatMensile"),
                            QStringLiteral("Sum(Q7.TotaleProvvigione) AS ProvvMensile"));
    q.params = where.params;
    return q;
}

StatSql StatProvv::distintaQuery() const
{
    // The list always covers the filter's whole period, unlike monthlyQuery, which receives one
    // year's slice.
    const StatSql where = filtro_.baseWhere(filtro_.period());
    StatSql q;
    // Only what the list prints: a year holds some 200 000 lines, kept in memory while the list is shown.
    q.sql = QStringLiteral("SELECT TestaOrdine.IdMand, TestaOrdine.IdCli, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, RigheOrdine.CodArt, "
                           "IFNULL(Articoli.DesArticolo, '') AS DesArticolo, RigheOrdine.Qta, RigheOrdine.PrzUn, "
                           "Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente, RigheOrdine.UnMis AS UM, ")
            + masterdata::totaliArticoliRowSql() + QStringLiteral(" AS TArticolo, ") + commissionSql()
            + QStringLiteral(" AS Provvigione FROM TestaOrdine INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand "
                             "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente "
                             "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                             "LEFT JOIN Articoli ON Articoli.IdMand = RigheOrdine.IdMand AND Articoli.CodiceArticolo = RigheOrdine.CodArt "
                             "AND Articoli.Stagione IS RigheOrdine.Stagione")
            + where.sql
            + QStringLiteral(" ORDER BY TestaOrdine.IdMand, TestaOrdine.IdCli, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, RigheOrdine.CodArt, "
                             "RigheOrdine.PrgRiga");
    q.params = where.params;
    return q;
}

QStringList StatProvv::titleLines(const ProvvMonths& r) const
{
    const StatOrdiniOptions& b = o_.base;
    QStringList lines;
    if (b.singlePrincipal)
        lines << QStringLiteral("Ditta : ") + b.principalName;
    if (b.singleClient)
        lines << QStringLiteral("Cliente : ") + b.clientName;
    if (o_.choice == ProvvChoice::SubAgente)
        lines << QStringLiteral("SubAgente : ") + o_.subAgentText.trimmed();
    // The totals come from the monthly rows already read, so the title matches the grid and chart.
    lines << QStringLiteral("Periodo : ") + core::fmt::date(b.start) + QStringLiteral(" - ") + core::fmt::date(b.end)
                 + QStringLiteral(" Tot. ordinato : ") + statPicture(Picture::Total, r.totalOrdinato().toDouble())
                 + QStringLiteral(" - Tot. Provv. : ") + statPicture(Picture::Total, r.totalProvv().toDouble());
    return lines;
}

QString StatProvv::commissionLabel() const
{
    switch (o_.choice) {
    case ProvvChoice::Agente:
        return QStringLiteral("Agente titolare");
    case ProvvChoice::SubAgente:
        return QStringLiteral("SubAgente : ") + o_.subAgentText.trimmed();
    case ProvvChoice::AgenteESubAge:
        break;
    }
    return QStringLiteral("Agente titolare e SubRivova ");
}

ProvvMonths provvMonths(db::Database& db, const StatProvv& stat, const std::function<void(int done, int total)>& progress)
{
    const StatPeriod whole = stat.filtro().period();
    // A period from November of one year to February two years later gives years = 3. The slices
    // run from the start to 31 December, then a whole year, then 1 January to the end.
    const int years = whole.end.year() - whole.start.year() + 1;
    ProvvMonths result;
    for (int i = 0; i < years; ++i) {
        const int year = whole.start.year() + i;
        const StatPeriod part{std::max(whole.start, QDate(year, 1, 1)), std::min(whole.end, QDate(year, 12, 31))};
        const StatSql q = stat.monthlyQuery(part);
        for (const QVariantList& row : db.query(q.sql, q.params).rows)
            result.months.push_back(
                {row.at(0).toString(), row.at(2).toInt(), core::Money::fromDb(row.at(1)), core::Money::fromDb(row.at(3))});
        // The callback is optional. When given, it is told after each year is read, e.g. 1/3, 2/3,
        // 3/3.
        if (progress)
            progress(i + 1, years);
    }
    return result;
}

} // namespace statistics
