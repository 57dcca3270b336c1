/*
 * Turns a statistics window's choices into bound SQL. refusal validates the choices, terms()
 * builds the " AND ..." conditions with their values, baseWhere puts the date range in front, and
 * monthlyQuery and orderListQuery wrap that in their FROM, joins and grouping. The parameter list
 * must follow the order of the "?" marks: the two period dates first, then each term in the order
 * terms() appends it. The helpers in the anonymous namespace handle id checks, IN lists and the
 * date shifts used by comparePeriod.
 */
#include "statistics/FiltroStatOrdini.h"

#include "db/MonthBucket.h"
#include "db/NoSubAgent.h"
#include "masterdata/OrderValues.h"

#include <utility>

namespace statistics {

namespace {

// An id counts as chosen only when it is valid, not null and not zero, so a stored 0 is treated
// the same as no choice.
bool chosen(const QVariant& id)
{
    return id.isValid() && !id.isNull() && id.toLongLong() != 0;
}

// " AND column IN (?, ?)" with the values bound.
template <typename List> QString inList(const QString& column, const List& values, QVariantList& params)
{
    // Each value adds one mark and one bound parameter in step, keeping marks and params aligned.
    // terms() calls this only with non-empty lists.
    QStringList marks;
    for (const auto& v : values) {
        marks << QStringLiteral("?");
        params << QVariant::fromValue(v);
    }
    return QStringLiteral(" AND ") + column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

// The same day and month in `year`; 29 February falls on the 28th of a year without it.
QDate sameDayIn(const QDate& date, int year)
{
    // QDate rejects 29 February in a year without it, e.g. 29/2/2020 moved to 2019 is invalid and
    // becomes 28/2/2019.
    const QDate d(year, date.month(), date.day());
    return d.isValid() ? d : QDate(year, date.month(), 28);
}

bool leapDay(const QDate& date)
{
    return date.month() == 2 && date.day() == 29;
}

// This is true for 28/2 in a common year and for 29/2 in a leap year.
bool lastDayOfFebruary(const QDate& date)
{
    return date.month() == 2 && date.day() == date.daysInMonth();
}

// This is the order date as the outer month query sees it, through the inner query's alias Q7.
const QString kDate = QStringLiteral("Q7.DataOrd");

} // namespace

FiltroStatOrdini::FiltroStatOrdini(StatOrdiniOptions options) : o_(std::move(options)) {}

QString FiltroStatOrdini::refusal() const
{
    // Only the first failing check is reported, in the order the header gives.
    if (o_.subAgent.choice == commissions::FiltroSubAgente::Choice::TuttiSubRivova && o_.subAgent.codes.isEmpty())
        return QStringLiteral("Non esistono subRivova.");
    // The period is refused when either date is invalid or when the start is after the end; a
    // one-day period (start equal to end) is accepted.
    if (!o_.start.isValid() || !o_.end.isValid() || o_.start > o_.end)
        return QStringLiteral("Periodo selezionato non valido.");
    if (o_.singlePrincipal && !chosen(o_.idMand))
        return QStringLiteral("Nessuna ditta selezionata.");
    if (o_.singleClient && !chosen(o_.idCli))
        return QStringLiteral("Nessun cliente selezionato.");
    return {};
}

StatPeriod FiltroStatOrdini::comparePeriod() const
{
    if (!o_.compareYear)
        return {};
    // The shift can be negative or positive and both ends move by the same count, e.g.
    // 1/3/2019-31/3/2019 against 2021 gives +2 years and 1/3/2021-31/3/2021.
    const int years = *o_.compareYear - o_.start.year();
    const StatPeriod moved{sameDayIn(o_.start, o_.start.year() + years), sameDayIn(o_.end, o_.end.year() + years)};
    // February's last day moves to February's last day, so that no 29 February of the compare period is
    // left out; a period from a 29 February keeps the 28th (29/2/2020-28/2/2021: 28/2/2019-28/2/2020).
    if (lastDayOfFebruary(o_.end) && !leapDay(o_.start))
        return {moved.start, QDate(moved.end.year(), 2, moved.end.daysInMonth())};
    // With no February end to adjust, both ends keep the day and month that sameDayIn gave them.
    return moved;
}

bool FiltroStatOrdini::needsClient() const
{
    // The Cliente join is needed only by the zone and client type terms; orderListQuery always
    // joins Cliente by itself.
    return o_.zone.has_value() || o_.idTipoCliente.has_value();
}

QString FiltroStatOrdini::articleJoin() const
{
    if (o_.categories.isEmpty())
        return {};
    // The article is matched by principal, code and season. IS, unlike =, also matches when both
    // seasons are null.
    return QStringLiteral(" LEFT JOIN Articoli ON Articoli.IdMand = TestaOrdine.IdMand AND Articoli.CodiceArticolo = RigheOrdine.CodArt "
                          "AND Articoli.Stagione IS RigheOrdine.Stagione");
}

StatSql FiltroStatOrdini::terms() const
{
    StatSql t;
    // Every query starts from the orders flag, so quotations are excluded before any other term.
    // Each term begins with " AND" because baseWhere appends it after the date range.
    t.sql = QStringLiteral(" AND TestaOrdine.FlagPreventivo = 'O'");
    // The sub-agent term adds its own bound values to t.params, keeping them in mark order.
    t.sql += o_.subAgent.whereTerm(QStringLiteral("TestaOrdine.CodSubAge"), t.params);
    if (o_.zone) {
        t.sql += QStringLiteral(" AND Cliente.Zona = ?");
        t.params << *o_.zone;
    }
    // This applies only to a chosen principal in "Singola" mode. refusal() already rejects
    // "Singola" with no principal, so passing it means every principal.
    if (o_.singlePrincipal && chosen(o_.idMand)) {
        t.sql += QStringLiteral(" AND TestaOrdine.IdMand = ?");
        t.params << o_.idMand.toLongLong();
    }
    if (o_.singleClient && chosen(o_.idCli)) {
        t.sql += QStringLiteral(" AND TestaOrdine.IdCli = ?");
        t.params << o_.idCli.toLongLong();
    }
    // The client list combines with a single chosen client by AND, so both must hold.
    if (!o_.clientIds.isEmpty())
        t.sql += inList(QStringLiteral("TestaOrdine.IdCli"), o_.clientIds, t.params);
    // The category term refers to Articoli, so the query's FROM must include articleJoin().
    if (!o_.categories.isEmpty())
        t.sql += inList(QStringLiteral("Articoli.Categoria"), o_.categories, t.params);
    if (!o_.articles.isEmpty())
        t.sql += inList(QStringLiteral("RigheOrdine.CodArt"), o_.articles, t.params);
    if (o_.idTipoCliente) {
        t.sql += QStringLiteral(" AND Cliente.IdTipoCliente = ?");
        t.params << *o_.idTipoCliente;
    }
    if (o_.season) {
        t.sql += QStringLiteral(" AND RigheOrdine.Stagione = ?");
        t.params << *o_.season;
    }
    return t;
}

QString FiltroStatOrdini::detailOrder() const
{
    using Choice = commissions::FiltroSubAgente::Choice;
    // The sub-agent choice decides whether sub-agent sorts before client or after it; principal,
    // date and the principal's order number keep their places.
    if (o_.subAgent.choice == Choice::TuttiSubRivova || o_.subAgent.choice == Choice::SubAgente)
        return QStringLiteral(" ORDER BY Mandante.RagioneSociale, TestaOrdine.CodSubAge, Cliente.RagioneSociale, TestaOrdine.DataOrd, "
                              "TestaOrdine.NOrd_Ditta");
    return QStringLiteral(" ORDER BY Mandante.RagioneSociale, Cliente.RagioneSociale, TestaOrdine.CodSubAge, TestaOrdine.DataOrd, "
                          "TestaOrdine.NOrd_Ditta");
}

// The lines of the period that pass every term: WHERE ... over TestaOrdine, RigheOrdine and what the
// terms need.
StatSql FiltroStatOrdini::baseWhere(const StatPeriod& period) const
{
    StatSql q;
    // The dates are bound as ISO strings, and they are the first two parameters ahead of every
    // term.
    q.sql = QStringLiteral(" WHERE TestaOrdine.DataOrd BETWEEN ? AND ?");
    q.params = {period.start.toString(Qt::ISODate), period.end.toString(Qt::ISODate)};
    const StatSql t = terms();
    q.sql += t.sql;
    q.params += t.params;
    return q;
}

// This is a free function rather than a member. The inner query must expose DataOrd, because kDate
// reads Q7.DataOrd.
QString monthBucketsSql(const QString& inner, const QString& first, const QString& second)
{
    return QStringLiteral("SELECT ") + db::monthLabelSql(kDate) + QStringLiteral(" AS Mese, ") + first + QStringLiteral(", ")
           + db::monthNumberSql(kDate) + QStringLiteral(" AS NumMese, ") + second + QStringLiteral(", ") + db::monthYearSql(kDate)
           + QStringLiteral(" AS Anno FROM (") + inner
           + QStringLiteral(") Q7 GROUP BY ") + db::monthGroupSql(kDate) + QStringLiteral(" ORDER BY ") + db::monthGroupSql(kDate);
}

StatSql FiltroStatOrdini::monthlyQuery(const StatPeriod& period) const
{
    const StatSql where = baseWhere(period);
    QString from = QStringLiteral(" FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd");
    // The Cliente join is added only when a zone or client type filter needs it, so other queries
    // skip that join.
    if (needsClient())
        from += QStringLiteral(" INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente");
    from += articleJoin();
    // One row per day (the value of its passing lines and its distinct orders: an order has one date, so
    // it counts once however many of its lines pass), then one per month. Grouping by the date follows the
    // date index the headers are read by, so the lines of ten years are summed as they come, never sorted.
    const QString inner = QStringLiteral("SELECT TestaOrdine.DataOrd AS DataOrd, Sum(") + masterdata::totaliArticoliRowSql()
                          + QStringLiteral(") AS FatGiorno, Count(DISTINCT TestaOrdine.CodOrd) AS NrGiorno") + from + where.sql
                          + QStringLiteral(" GROUP BY TestaOrdine.DataOrd");
    StatSql q;
    // The monthly order count sums the daily distinct counts. Since an order has a single date, no
    // order is counted in two days.
    q.sql = monthBucketsSql(inner, QStringLiteral("Sum(Q7.FatGiorno) AS FatMensile"), QStringLiteral("Sum(Q7.NrGiorno) AS NrOrdini"));
    // The outer query adds no bound values of its own, so its parameters are exactly the WHERE
    // parameters.
    q.params = where.params;
    return q;
}

StatSql FiltroStatOrdini::orderListQuery(const QString& orderBy) const
{
    // The list always covers the window's own period, never the compare period.
    const StatSql where = baseWhere(period());
    const QString codSubAge = QStringLiteral("TestaOrdine.CodSubAge");
    StatSql q;
    // Grouping by CodOrd gives one row per order, with the sum of only its passing lines.
    // CodSubAge is trimmed, or null when noSubAgentSql marks it as the agent's own.
    q.sql = QStringLiteral("SELECT TestaOrdine.DataOrd, TestaOrdine.CodOrd, TestaOrdine.FlagPreventivo, Sum(") + masterdata::totaliArticoliRowSql()
            + QStringLiteral(") AS TotaliArticoli, Cliente.RagioneSociale AS Cliente, Mandante.RagioneSociale AS Ditta, TestaOrdine.NOrd_Ditta, "
                             "(CASE WHEN ")
            + db::noSubAgentSql(codSubAge) + QStringLiteral(" THEN NULL ELSE TRIM(") + codSubAge
            + QStringLiteral(") END) AS CodSubAge, SubRivova.SubAgente, Cliente.Zona, TestaOrdine.IdMand, TestaOrdine.IdCli "
                             "FROM TestaOrdine INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand "
                             "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente "
                             "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                             "LEFT JOIN SubRivova ON TestaOrdine.CodSubAge = SubRivova.CodSubAgente")
            + articleJoin() + where.sql + QStringLiteral(" GROUP BY TestaOrdine.CodOrd") + orderBy;
    q.params = where.params;
    return q;
}

QString compareLabel(const QDate& date)
{
    // The date is printed without leading zeros, e.g. 1 May 2019 becomes "1/5/2019".
    return date.toString(QStringLiteral("d/M/yyyy"));
}

} // namespace statistics
