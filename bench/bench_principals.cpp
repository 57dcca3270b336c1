// The principals window over 200 generated principals and 50 000 articles (5 000 of them on one
// principal), shown and painted as the user sees it: opening it (target 200 ms), moving to the next
// principal (its article list follows) and moving to the principal with 5 000 articles.
// Run on an optimised build without sanitizers: QT_QPA_PLATFORM=offscreen bench_principals

#include "BenchContext.h"
#include "principalbase/PrincipalBase.h"
#include "principals/Mandanti2U.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QTabWidget>
#include <benchmark/benchmark.h>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

void BM_OpenPrincipalWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        principals::TMandanti2 w(c.dm);
        bench::showPainted(w);
        benchmark::DoNotOptimize(w.tb_Articoli.recordCount());
    }
}
BENCHMARK(BM_OpenPrincipalWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveToNextPrincipal(benchmark::State& state)
{
    bench::BenchContext& c = context();
    principals::TMandanti2 w(c.dm);
    bench::showPainted(w);
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        w.DBNScroll->run(widgets::DbNavigator::Next);
        if (w.tb_Mandante.eof())
            w.tb_Mandante.first();
        bench::paintPending();
        benchmark::DoNotOptimize(w.tb_Articoli.recordCount());
    }
}
BENCHMARK(BM_MoveToNextPrincipal)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OpenLargestList(benchmark::State& state)
{
    bench::BenchContext& c = context();
    principals::TMandanti2 w(c.dm);
    const QVariant large = c.db().scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = 'P0001'"));
    const QVariant small = c.db().scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = 'P0002'"));
    w.PC_Ditta->setCurrentWidget(w.TS_Listino);
    bench::showPainted(w);
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        runs.pause();
        w.tb_Mandante.locate(QStringLiteral("Idmand"), small);
        bench::paintPending();
        runs.resume();
        w.tb_Mandante.locate(QStringLiteral("Idmand"), large);
        bench::paintPending();
        benchmark::DoNotOptimize(w.tb_Articoli.recordCount());
    }
    state.counters["articoli"] = w.tb_Articoli.recordCount();
}
BENCHMARK(BM_OpenLargestList)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
