/*
 * Computes the deviation of a period from its compare period. Each compare month is merged into
 * the current month it stands for, or kept as a row of its own; differences, percents and totals
 * are then filled, and the rows are sorted into time order. The result can be written to
 * Appo_Scostamento, and its overall percent formatted as a title.
 */
#include "statistics/Deviation.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/MonthBucket.h"
#include "statistics/StatPictures.h"

#include <algorithm>

namespace statistics {

double scostamento(core::Money current, core::Money compare)
{
    if (compare.isZero())
        return current.isZero() ? 0.0 : 100.0;
    // The Money difference is taken before converting to double, so the subtraction itself is
    // exact.
    return (current - compare).toDouble() / compare.toDouble() * 100.0;
}

double scostamento(double current, double compare)
{
    if (compare == 0)
        return current == 0 ? 0.0 : 100.0;
    return (current - compare) / compare * 100.0;
}

QString deviationMonthLabel(int year, int month, bool withYear)
{
    return withYear ? db::monthBucketLabel(QDate(year, month, 1)) : core::fmt::monthShortName(month);
}

Deviation deviation(const CompareRun& run)
{
    // A period crossing a year end, say November to March, labels its months with the year.
    const bool withYear = run.start.year() != run.end.year();
    const int yearsApart = run.yearsApart();
    // Rows start with zero difference and zero percent; both are filled after the merge.
    const auto row = [withYear](int year, int month, core::Money corrente, core::Money confronto) {
        return DeviationRow{deviationMonthLabel(year, month, withYear), month, year, corrente, confronto, {}, 0};
    };
    Deviation d;
    // Row i matches run.current[i], and the index arithmetic below relies on that. Sorting must
    // therefore wait until every compare month is merged.
    for (const StatMonth& m : run.current)
        d.rows.push_back(row(m.year, m.numMese, m.fatMensile, {}));
    for (const StatMonth& m : run.compare) {
        const auto same = std::find_if(run.current.begin(), run.current.end(), [&m, yearsApart](const StatMonth& c) {
            // With yearsApart 1, compare March of year Y merges into current March of year Y+1.
            return c.numMese == m.numMese && c.year == m.year + yearsApart;
        });
        if (same != run.current.end())
            d.rows[size_t(same - run.current.begin())].confronto += m.fatMensile;
        else
            d.rows.push_back(row(m.year + yearsApart, m.numMese, {}, m.fatMensile));
    }
    for (DeviationRow& r : d.rows) {
        r.differenza = r.corrente - r.confronto;
        r.percent = scostamento(r.corrente, r.confronto);
        d.totCorrente += r.corrente;
        d.totConfronto += r.confronto;
    }
    // In time order: a compare month of its own stands where the month of the period it stands for would.
    std::sort(d.rows.begin(), d.rows.end(), timeOrder<DeviationRow>);
    // The overall percent comes from the totals, not from averaging the rows: rows 1200/1000 and
    // 0/500 give totals 1200/1500, so -20.
    d.overall = scostamento(d.totCorrente, d.totConfronto);
    return d;
}

void storeDeviation(db::Database& db, const Deviation& d)
{
    // The delete and the inserts are committed together, and only after every row is written.
    db::Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM Appo_Scostamento"));
    for (const DeviationRow& r : d.rows)
        db.exec(QStringLiteral("INSERT INTO Appo_Scostamento (Mese, NumMese, FattAnCorrente, FattAnConfronto, Diff_Fatturato, Scostamento) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {r.mese, r.numMese, r.corrente.toDb(), r.confronto.toDb(), r.differenza.toDb(), r.percent});
    tx.commit();
}

QString overallTitle(const Deviation& d)
{
    return QStringLiteral("Scostamento complessivo nel periodo : ") + statPicture(Picture::PercentOverall, d.overall);
}

} // namespace statistics
