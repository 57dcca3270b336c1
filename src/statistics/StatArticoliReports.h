#pragma once
// The article history reports: the order lines behind the article statistics, line by line, with the
// totals of Qta, variable weight and net value per group, on A4 with the agent's letterhead and
// "Pagina n di N" at the foot of every page.
//
//   report                          groups, outermost first                  lines
//   Rep_QryStoArtQta                principal, sub-agent, client, category   yes
//   Rep_QryStoArtQtaRiep            the same                                 totals only
//   Rep_QryStoArtQtaCat             principal, sub-agent, category, client   yes
//   Rep_QryStoArtQtaCatRiep         the same                                 totals only
//   Rep_QryStoArtQtaArticolo        principal, sub-agent, category, article  yes (with its picture)
//   Rep_QryStoArtQtaArticoloRiep    the same                                 totals only
//   Rep_QryStoArt                   principal, client, sub-agent             prices and discounts, no totals
//   Rep_QryStoArtQta (analytic)     principal, sub-agent, client, article    with delivered quantity and value
//   Rep_QryStoFreqArt               principal, client, sub-agent, article    none: orders per article
//
// Every report reads its lines sorted by its groups' fields in group order, so that each group
// prints once and whole and its totals are those of all its lines.

#include "db/Dataset.h"
#include "reports/Report.h"
#include "statistics/StatArticoli.h"

namespace statistics {

enum class Storico {
    PerCliente,
    PerClienteRiep,
    PerCategoria,
    PerCategoriaRiep,
    PerArticolo,
    PerArticoloRiep,
    PrezziSconti,
    Analisi,
    Frequenze,
};

class StoricoArticoliReport {
public:
    StoricoArticoliReport(db::Database& db, Storico kind);

    // Reads the lines of `filtro`'s period with `title` on top; false (nothing to print) when none.
    bool open(const FiltroStatOrdini& filtro, const QString& title);

    Storico kind() const { return kind_; }
    db::Dataset rows;
    reports::Report report;

private:
    void declareQuantities();
    void declarePrices();

    db::Database& db_;
    Storico kind_;
};

// The report's name, its preview's title and its PDF file's ("Storico articoli prezzi e quantità per categoria").
QString storicoName(Storico kind);

} // namespace statistics
