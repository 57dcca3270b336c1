// The commission statistics over a generated base of ten years of veline (3 000 a year with 2 rows each,
// over 20 000 clients and 200 principals): the monthly buckets of one year and of all ten.
// Run on an optimised build without sanitizers: bench_commission_stats.

#include "BenchContext.h"
#include "clientbase/ClientBase.h"
#include "commissions/CommissionStats.h"
#include "db/Database.h"
#include "principalbase/PrincipalBase.h"
#include "velinabase/VelinaBase.h"

#include <benchmark/benchmark.h>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

// range(0): the number of years up to 2019; range(1): 1 for the agent's share ("Selezione", "Agente").
void BM_CommissionStats(benchmark::State& state)
{
    bench::BenchContext& c = context();
    commissions::VelinaRowOptions o;
    o.start = QDate(2019 - int(state.range(0)) + 1, 1, 1);
    o.end = QDate(2019, 12, 31);
    if (state.range(1) == 1)
        o.subAgent = commissions::FiltroSubAgente::agente();
    size_t months = 0;
    bench::Runs runs(state, state.range(0) == 1 ? 1000 : 2000);
    for (auto _ : runs)
        months = commissions::commissionStats(c.db(), o).months.size();
    state.counters["mesi"] = double(months);
}
BENCHMARK(BM_CommissionStats)->Args({1, 0})->Args({10, 0})->Args({10, 1})->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
