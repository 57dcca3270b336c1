// The client window over the 20 000 clients of the ten-year base (each with two places, three contacts
// and three principal rows): opening it until it is shown and painted (target: 200 ms), moving to the
// next client and saving a client, each painted as the user sees it.
// Run on an optimised build without sanitizers: QT_QPA_PLATFORM=offscreen bench_clients

#include "BenchContext.h"
#include "masterdata/ClientiU.h"
#include "widgets/DbNavigator.h"

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

void BM_OpenClientWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        masterdata::TClienti w(c.dm);
        bench::showPainted(w);
        benchmark::DoNotOptimize(w.tb_Clienti.recordCount());
    }
}
BENCHMARK(BM_OpenClientWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveToNextClient(benchmark::State& state)
{
    bench::BenchContext& c = context();
    masterdata::TClienti w(c.dm);
    bench::showPainted(w);
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        w.DBNScroll->run(widgets::DbNavigator::Next);
        bench::paintPending();
        benchmark::DoNotOptimize(w.Rubrica.recordCount());
    }
}
BENCHMARK(BM_MoveToNextClient)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SaveClient(benchmark::State& state)
{
    bench::BenchContext& c = context();
    masterdata::TClienti w(c.dm);
    bench::showPainted(w);
    int n = 0;
    bench::Runs runs(state);
    for (auto _ : runs) {
        w.DBNEdit->run(widgets::DbNavigator::Edit);
        w.tb_Clienti.field(QStringLiteral("Tel")).setValue(QStringLiteral("02 %1").arg(++n));
        w.DBNEdit->run(widgets::DbNavigator::Post);
        bench::paintPending();
    }
}
BENCHMARK(BM_SaveClient)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
