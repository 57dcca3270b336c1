// The article statistics over a generated base of ten years of orders and 50 000 articles: "Esegui" of
// the window for the busiest principal of 2019 over that year (the ranked articles with their footers
// and both charts, painted), and each history report of its print menu over the same year, from the menu item
// to its preview (the lines read, the pages prepared and shown).
// Run on an optimised build without sanitizers: bench_article_stats (copying the base takes a while).

#include "BenchContext.h"
#include "db/Database.h"
#include "reports/Report.h"
#include "statistics/Ges_Stat_ArticoliU.h"
#include "statistics/StatArticoliReports.h"

#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <benchmark/benchmark.h>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

// The window on the principal with the most orders in 2019, over that year, every order (agent and
// sub-agents), every client.
statistics::TGes_Stat_Articoli& window()
{
    static auto* w = [] {
        bench::BenchContext& c = context();
        auto* window = new statistics::TGes_Stat_Articoli(c.dm);
        const QVariant busiest = c.db().scalar(QStringLiteral("SELECT IdMand FROM TestaOrdine WHERE DataOrd BETWEEN '2019-01-01' AND '2019-12-31' "
                                                              "GROUP BY IdMand ORDER BY Count(*) DESC, IdMand LIMIT 1"));
        const int principal = window->RagioneSociale->findData(busiest);
        if (principal < 0)
            throw std::runtime_error("the busiest principal is not in the window's list");
        window->RagioneSociale->setCurrentIndex(principal);
        emit window->RagioneSociale->activated(principal);
        window->DT_Ini->setDate(QDate(2019, 1, 1));
        window->DT_Fin->setDate(QDate(2019, 12, 31));
        window->CBAgeSubAge->setCurrentIndex(window->CBAgeSubAge->findText(QStringLiteral("Agente e SubRivova")));
        bench::showPainted(*window);
        return window;
    }();
    return *w;
}

void BM_StatisticOfAYear(benchmark::State& state)
{
    statistics::TGes_Stat_Articoli& w = window();
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        if (!w.esegui())
            state.SkipWithError("Esegui refused");
        bench::paintPending();
    }
    state.counters["articoli"] = w.QryFattOrd.recordCount();
}
BENCHMARK(BM_StatisticOfAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

// The seven history reports of the print menu, in its order.
struct HistoryItem {
    QAction* statistics::TGes_Stat_Articoli::* item;
    statistics::Storico kind;
};
constexpr HistoryItem kHistory[] = {
    {&statistics::TGes_Stat_Articoli::StoricoPrezziSconti, statistics::Storico::PrezziSconti},
    {&statistics::TGes_Stat_Articoli::ClientiDettagli, statistics::Storico::PerCliente},
    {&statistics::TGes_Stat_Articoli::ClientiRiepiloghi, statistics::Storico::PerClienteRiep},
    {&statistics::TGes_Stat_Articoli::CategoriaDettagli, statistics::Storico::PerCategoria},
    {&statistics::TGes_Stat_Articoli::CategoriaRiepiloghi, statistics::Storico::PerCategoriaRiep},
    {&statistics::TGes_Stat_Articoli::ArticoloDettagli, statistics::Storico::PerArticolo},
    {&statistics::TGes_Stat_Articoli::ArticoloRiepiloghi, statistics::Storico::PerArticoloRiep},
};

void BM_HistoryReportOfAYear(benchmark::State& state)
{
    statistics::TGes_Stat_Articoli& w = window();
    const HistoryItem& h = kHistory[state.range(0)];
    state.SetLabel(statistics::storicoName(h.kind).toStdString());
    QAction* item = w.*h.item;
    bench::Runs runs(state, 2000);
    for (auto _ : runs) {
        item->trigger();
        bench::paintPending();
        if (!w.lastReport() || w.lastReport()->kind() != h.kind) {
            state.SkipWithError("no preview");
            return;
        }
    }
    state.counters["righe"] = w.lastReport()->rows.recordCount();
    state.counters["pagine"] = w.lastReport()->report.pageCount();
}
BENCHMARK(BM_HistoryReportOfAYear)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
