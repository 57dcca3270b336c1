#pragma once
// The period comparison of articles (Appo_Scost_Art): for every principal, client, sub-agent and
// article, the net ordered value and the quantity of the period and of the same dates in the compare
// year, the average value per unit of each, and the deviations in percent by the deviation rule
// (1000/10 against 800/8: averages 100 and 100, deviations 25 and 25; only in the compare period
// -100; only in the period 100; 0 against 0 is 0). An average over a quantity of 0 is 0.
//
// The rows are merged in memory by their four names and written whole (an article's label, its code
// and description, may be longer than the column's declared length).

#include "core/Money.h"
#include "db/Dataset.h"
#include "reports/Report.h"
#include "statistics/FiltroStatOrdini.h"

#include <vector>

namespace statistics {

struct ScostArtRow {
    QString ditta;
    QString cliente;
    QString subAgente;   // empty for the agent's own orders
    QString articolo;    // code, blank, description
    core::Money ordAnCor;
    core::Money ordAnConf;
    double qtaAnCor = 0;
    double qtaAnConf = 0;
    core::Money valMedAnCor;
    core::Money valMedAnConf;
    double scoQta = 0;
    double scoOrd = 0;
};

// "Non è possibile eseguire il" ... when the period crosses a year end, else "".
QString crossYearRefusal(const QDate& start, const QDate& end);

// The comparison of `filtro`'s period with its compare period, ordered by the four names.
std::vector<ScostArtRow> scostArticoli(db::Database& db, const FiltroStatOrdini& filtro);

// Empties Appo_Scost_Art and writes the rows, in one transaction.
void storeScostArticoli(db::Database& db, const std::vector<ScostArtRow>& rows);

// Rep_Appo_Scost_Art (A4 landscape): the rows of Appo_Scost_Art by principal, sub-agent and client,
// with the client's and the principal's totals, averages and deviations.
class ScostArticoliReport {
public:
    explicit ScostArticoliReport(db::Database& db);

    // Reads Appo_Scost_Art with `title`; false when it is empty.
    bool open(const QString& title);

    db::Dataset rows;
    reports::Report Rep_Appo_Scost_Art;

private:
    db::Database& db_;
};

// The title: "Confronto ordinato e qta dal ..." or, with a season, "Scostamento ordinato e qta dal ...".
QString scostTitle(const StatOrdiniOptions& o, const QString& zonePart, const QString& typePart);

} // namespace statistics
