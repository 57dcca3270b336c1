/*
 * Computes the seven budget figures of a principal, the ordered amounts per period, and reads and
 * writes their targets. periods() fixes the order of the seven periods. That order is the index of
 * every Amounts array, the column order of the orderedAmounts query and the order of the ini keys.
 * orderedAmounts gets all seven sums in one query. readTargets and writeTargets move targets
 * between Amounts and the principal's ini section through amountText and parseAmount.
 */
#include "principals/Budget.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "db/Database.h"
#include "masterdata/OrderValues.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>

namespace principals::budget {

namespace {

QString isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate);
}

} // namespace

const std::array<Period, kPeriods>& periods()
{
    // Built once, on the first call. Months are inclusive, so the first half covers months 1 to 6.
    static const std::array<Period, kPeriods> all = {{
        {QStringLiteral("Annuale     "), QStringLiteral("Anno"), QStringLiteral("Anno"), 1, 12},
        {QStringLiteral("1° Semestre "), QStringLiteral("1° Sem"), QStringLiteral("1Semestre"), 1, 6},
        {QStringLiteral("2° Semestre "), QStringLiteral("2° Sem"), QStringLiteral("2Semestre"), 7, 12},
        {QStringLiteral("1° Trimestre"), QStringLiteral("1° Trim"), QStringLiteral("1Trimestre"), 1, 3},
        {QStringLiteral("2° Trimestre"), QStringLiteral("2° Trim"), QStringLiteral("2Trimestre"), 4, 6},
        {QStringLiteral("3° Trimestre"), QStringLiteral("3° Trim"), QStringLiteral("3Trimestre"), 7, 9},
        {QStringLiteral("4° Trimestre"), QStringLiteral("4° Trim"), QStringLiteral("4Trimestre"), 10, 12},
    }};
    return all;
}

Amounts splitYearlyBudget(const std::optional<core::Money>& yearly)
{
    Amounts targets{};
    const core::Money b = yearly.value_or(core::Money());
    targets[0] = b;
    // Only a positive budget is split: 1000 gives 1000, 500, 500 and 250 four times. A zero or
    // negative year stays at index 0 and the other periods stay 0.
    if (b > core::Money()) {
        for (int i = 1; i < kPeriods; ++i)
            targets[size_t(i)] = b / (i < 3 ? 2.0 : 4.0);
    }
    return targets;
}

Amounts orderedAmounts(db::Database& db, qint64 idMand, int year)
{
    // One pass over the year's rows; each period sums the rows whose order date lies within it.
    QStringList sums;
    QVariantList params;
    for (const Period& p : periods()) {
        sums << QStringLiteral("Sum(CASE WHEN DataOrd >= ? AND DataOrd < ? THEN Valore END)");
        // A half-open range: the fourth quarter of 2024 is >= 2024-10-01 and < 2025-01-01. The
        // seven pairs come first because their placeholders come first in the SELECT list.
        params << isoDate(QDate(year, p.fromMonth, 1)) << isoDate(QDate(year, p.toMonth, 1).addMonths(1));
    }
    // These fill the inner WHERE, which limits the rows to the principal and the year.
    params << idMand << isoDate(QDate(year, 1, 1)) << isoDate(QDate(year + 1, 1, 1));
    // The inner joins drop orders whose client is missing, and FlagPreventivo 'O' keeps orders
    // while leaving quotations out.
    const QString sql = QStringLiteral("SELECT ") + sums.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM (SELECT TestaOrdine.DataOrd AS DataOrd, ") + masterdata::totaliArticoliRowSql() +
                        QStringLiteral(" AS Valore FROM TestaOrdine INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente "
                                       "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                                       "INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand "
                                       "WHERE TestaOrdine.IdMand = ? AND TestaOrdine.FlagPreventivo = 'O' "
                                       "AND TestaOrdine.DataOrd >= ? AND TestaOrdine.DataOrd < ?)");
    const db::QueryResult result = db.query(sql, params);
    Amounts amounts{};
    // With no result row, every period stays 0.
    if (result.isEmpty())
        return amounts;
    for (int i = 0; i < kPeriods; ++i)
        amounts[size_t(i)] = core::Money::fromDb(result.rows.front().value(i)).roundedHalfAwayFromZero(2);
    return amounts;
}

QString budgetFile(const core::AppPaths& paths)
{
    return paths.file(QStringLiteral("Budget.ini"));
}

QString sectionOf(qint64 idMand)
{
    return QString::number(idMand);
}

std::optional<Amounts> readTargets(const core::IniFile& ini, qint64 idMand)
{
    const QString section = sectionOf(idMand);
    if (!ini.sectionExists(section))
        return std::nullopt;
    Amounts targets{};
    for (int i = 0; i < kPeriods; ++i)
        targets[size_t(i)] = parseAmount(ini.readString(section, periods()[size_t(i)].key)).value_or(core::Money());
    return targets;
}

void writeTargets(core::IniFile& ini, qint64 idMand, const Amounts& targets)
{
    for (int i = 0; i < kPeriods; ++i)
        ini.writeString(sectionOf(idMand), periods()[size_t(i)].key, amountText(targets[size_t(i)]));
}

QString amountText(core::Money amount)
{
    QString text = amount.toPlainString();   // "-12.3400"
    // Dropping zeros stops at the point, so "12000.0000" becomes "12000." and then "12000", not
    // "12".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    // "-0.0000" trims to "-0", which is written as "0"; "-12.3400" becomes "-12,34".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

std::optional<core::Money> parseAmount(const QString& text)
{
    // The blanks are trimmed before parsing, so " 12,5 " reads like "12,5".
    return core::Money::parse(text.trimmed());
}

} // namespace principals::budget
