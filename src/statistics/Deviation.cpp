#include "statistics/Deviation.h"

#include "db/Database.h"
#include "statistics/StatPictures.h"

#include <algorithm>

namespace statistics {

double scostamento(core::Money current, core::Money compare)
{
    if (compare.isZero())
        return current.isZero() ? 0.0 : 100.0;
    return (current - compare).toDouble() / compare.toDouble() * 100.0;
}

double scostamento(double current, double compare)
{
    if (compare == 0)
        return current == 0 ? 0.0 : 100.0;
    return (current - compare) / compare * 100.0;
}

Deviation deviation(const std::vector<StatMonth>& current, const std::vector<StatMonth>& compare, int yearsApart)
{
    Deviation d;
    for (const StatMonth& m : current)
        d.rows.push_back({m.mese.left(3), m.numMese, m.fatMensile, {}, {}, 0});
    for (const StatMonth& m : compare) {
        const auto same = std::find_if(current.begin(), current.end(), [&m, yearsApart](const StatMonth& c) {
            return c.numMese == m.numMese && c.year == m.year + yearsApart;
        });
        if (same != current.end())
            d.rows[size_t(same - current.begin())].confronto += m.fatMensile;
        else
            d.rows.push_back({m.mese.left(3), m.numMese, {}, m.fatMensile, {}, 0});
    }
    for (DeviationRow& r : d.rows) {
        r.differenza = r.corrente - r.confronto;
        r.percent = scostamento(r.corrente, r.confronto);
        d.totCorrente += r.corrente;
        d.totConfronto += r.confronto;
    }
    std::stable_sort(d.rows.begin(), d.rows.end(), [](const DeviationRow& a, const DeviationRow& b) { return a.numMese < b.numMese; });
    d.overall = scostamento(d.totCorrente, d.totConfronto);
    return d;
}

void storeDeviation(db::Database& db, const Deviation& d)
{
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
