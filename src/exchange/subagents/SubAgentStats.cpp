/*
 * Builds the order statistics of the sub-agents as SQL over CA_TestaOrdine joined with
 * CA_RigheOrdine. ordersOfPeriod gives one valued row per order, and subAgentMonths and
 * subAgentClients wrap it as the subquery Q7, grouping it by month or by client and reusing its
 * parameters unchanged. The remaining functions list the years and sub-agents on offer and compose
 * the titles, labels and slice notes the charts show.
 */
#include "exchange/subagents/SubAgentStats.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/MonthBucket.h"
#include "exchange/subagents/SubAgentOrders.h"

namespace exchange::subagents {

namespace {

// A query text with the values of its placeholders, in the order they appear.
struct OrdersSql {
    QString sql;
    QVariantList params;
};

bool agentChosen(const QVariant& codAgente)
{
    // An invalid, null or blank code means every sub-agent.
    return codAgente.isValid() && !codAgente.isNull() && !codAgente.toString().trimmed().isEmpty();
}

// One row per order dated within the period (DataOrd, Cliente, ValOrd), of one sub-agent or of all.
OrdersSql ordersOfPeriod(const QDate& first, const QDate& last, const QVariant& codAgente)
{
    OrdersSql q;
    q.sql = QStringLiteral("SELECT CA_TestaOrdine.DataOrd AS DataOrd, CA_TestaOrdine.Cliente AS Cliente, Sum(")
            + subAgentLineValueSql(QStringLiteral("TotArt"), QStringLiteral("CA_RigheOrdine"), QStringLiteral("CA_TestaOrdine"))
            + QStringLiteral(") AS ValOrd FROM CA_TestaOrdine INNER JOIN CA_RigheOrdine ON CA_TestaOrdine.CodAgente = CA_RigheOrdine.CodAgente "
                             "AND CA_TestaOrdine.CodOrd = CA_RigheOrdine.CodOrd "
                             "WHERE CA_TestaOrdine.FlagPreventivo = 'O' AND CA_TestaOrdine.DataOrd >= ? AND CA_TestaOrdine.DataOrd < ?");
    // Up to the end of the last day, whether a date carries its time or not.
    q.params = {first.toString(Qt::ISODate), last.addDays(1).toString(Qt::ISODate)};
    if (agentChosen(codAgente)) {
        q.sql += QStringLiteral(" AND CA_TestaOrdine.CodAgente = ?");
        q.params << codAgente.toString();
    }
    // One row per order: DataOrd and Cliente come from the header, which all of the order's lines
    // share, and ValOrd sums those lines.
    q.sql += QStringLiteral(" GROUP BY CA_TestaOrdine.CodAgente, CA_TestaOrdine.CodOrd");
    return q;
}

} // namespace

QString subAgentListSql()
{
    return QStringLiteral("SELECT DISTINCT CodAgente, Agente FROM CA_TestaOrdine ORDER BY Agente, CodAgente");
}

QList<int> subAgentOrderYears(db::Database& db)
{
    QList<int> years;
    // strftime gives NULL for a DataOrd it cannot read as a date, and the WHERE drops those rows.
    const db::QueryResult r = db.query(QStringLiteral("SELECT DISTINCT CAST(strftime('%Y', DataOrd) AS INTEGER) AS Anno FROM CA_TestaOrdine "
                                                      "WHERE strftime('%Y', DataOrd) IS NOT NULL ORDER BY Anno DESC"));
    for (const QVariantList& row : r.rows)
        years << row.at(0).toInt();
    return years;
}

int defaultYearIndex(const QList<int>& years, int currentYear)
{
    if (years.isEmpty())
        return -1;
    // Years {2021, 2019}: current year 2019 gives 1, current year 2020 gives 0, and an empty list
    // gives -1.
    const qsizetype current = years.indexOf(currentYear);
    return current >= 0 ? int(current) : 0;
}

core::Money SubAgentMonths::total() const
{
    // The months are summed unrounded and rounded once at the end.
    core::Money sum;
    for (const SubAgentMonth& m : months)
        sum += m.fatMensile;
    return core::roundHalfAwayFromZero(sum, 2);
}

SubAgentMonths subAgentMonths(db::Database& db, int year, const QVariant& codAgente)
{
    // The whole calendar year; ordersOfPeriod moves the upper bound to 1 January of the next year.
    const OrdersSql inner = ordersOfPeriod(QDate(year, 1, 1), QDate(year, 12, 31), codAgente);
    const QString date = QStringLiteral("Q7.DataOrd");
    const QString label = db::monthShortLabelSql(date);
    const QString number = db::monthNumberSql(date);
    // One calendar year: the label without year digits, and the month number alone orders the buckets.
    const QString sql = QStringLiteral("SELECT ") + label + QStringLiteral(" AS Mese, Sum(Q7.ValOrd) AS FatMensile, ") + number
                        + QStringLiteral(" AS NumMese FROM (") + inner.sql + QStringLiteral(") Q7 GROUP BY ") + label + QStringLiteral(", ")
                        + number + QStringLiteral(" ORDER BY ") + number;
    SubAgentMonths result;
    const db::QueryResult r = db.query(sql, inner.params);
    // The columns are Mese, FatMensile, NumMese; the struct's field order takes column 2 before
    // column 1.
    for (const QVariantList& row : r.rows)
        result.months.push_back({row.at(0).toString(), row.at(2).toInt(), core::Money::fromDb(row.at(1))});
    return result;
}

MonthPeriod monthPeriod(int year, int month)
{
    const QDate first(year, month, 1);
    // daysInMonth gives the last day: (2020, 2) runs from 1 to 29 February, and ordersOfPeriod
    // then compares with 1 March.
    return {first, QDate(year, month, first.daysInMonth())};
}

std::vector<ClientTotal> subAgentClients(db::Database& db, const QVariant& codAgente, const MonthPeriod& month)
{
    const OrdersSql inner = ordersOfPeriod(month.first, month.last, codAgente);
    // Orders are grouped by the client's name alone, so equal names merge; equal totals fall back
    // to the order of the names.
    const db::QueryResult r = db.query(QStringLiteral("SELECT Q7.Cliente AS NomeCliente, Sum(Q7.ValOrd) AS OrdinatoCli FROM (") + inner.sql
                                           + QStringLiteral(") Q7 GROUP BY Q7.Cliente ORDER BY OrdinatoCli DESC, NomeCliente"),
                                       inner.params);
    std::vector<ClientTotal> clients;
    for (const QVariantList& row : r.rows)
        clients.push_back({row.at(0).toString(), core::Money::fromDb(row.at(1))});
    return clients;
}

QString monthOfYearName(int year, int month)
{
    return core::fmt::monthName(month) + QLatin1Char(' ') + QString::number(year);
}

QStringList subAgentStatsTitle(int year, bool single, const QString& agentName, core::Money total)
{
    QStringList lines;
    // With single false only the period line is returned.
    if (single)
        lines << QStringLiteral("Agente : ") + agentName;
    lines << QStringLiteral("Periodo : ") + core::fmt::date(QDate(year, 1, 1)) + QStringLiteral(" - ") + core::fmt::date(QDate(year, 12, 31))
                 + QStringLiteral(" Totale ordinato : ") + core::fmt::currency(total);
    return lines;
}

QString clientPieTitle(const QString& monthName)
{
    return QStringLiteral("Ordinato mese di ") + monthName + QStringLiteral(" migliori clienti");
}

QStringList fullViewTitle(const QString& monthName, const QString& agentName)
{
    QStringList lines;
    if (!agentName.isEmpty())
        lines << QStringLiteral("Agente : ") + agentName;
    lines << QStringLiteral("Ordinato mese di ") + monthName;
    return lines;
}

QString clientChartLabel(const QString& name)
{
    // A name shorter than 12 characters comes back whole.
    return name.left(12);
}

QString clientSliceNote(const QString& name, double value)
{
    QString number = core::fmt::number(value, 4, false);
    // Trailing zeros are dropped only when a comma is present, so "100" stays as it is, "12,5000"
    // becomes "12,5" and "12,0000" becomes "12".
    if (number.contains(QLatin1Char(','))) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char(',')))
            number.chop(1);
    }
    // A value that formats as "-0,0000" trims to "-0" and is shown as "0".
    if (number == QStringLiteral("-0"))
        number = QStringLiteral("0");
    return QLatin1Char(' ') + name + QLatin1Char('\n') + number;
}

} // namespace exchange::subagents
