// The companion application's SQLite file over the ten-year base (20 000 clients, 200 principals,
// 50 000 articles): the four tables written into a file that already holds them, as every export after
// the first does.
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_companion

#include "BenchContext.h"
#include "db/Database.h"
#include "exchange/CompanionExport.h"

#include <benchmark/benchmark.h>

namespace {

// The base copied once, with the file written a first time; the process keeps it to its end.
bench::BenchContext* copied = nullptr;

bench::BenchContext& context()
{
    if (!copied) {
        copied = new bench::BenchContext();
        exchange::writeCompanionTables(copied->db(), *exchange::openCompanionFile(copied->dm.paths().file(exchange::kCompanionFile)));
    }
    return *copied;
}

void BM_CompanionExport(benchmark::State& state)
{
    bench::BenchContext& c = context();
    const QString path = c.dm.paths().file(exchange::kCompanionFile);
    bench::Runs runs(state);
    for (auto _ : runs) {
        const std::unique_ptr<db::Database> target = exchange::openCompanionFile(path);
        exchange::writeCompanionTables(c.db(), *target, {.line = {}, .rows = [](int, int) {}});
    }
    const std::unique_ptr<db::Database> written = exchange::openCompanionFile(path);
    const int rows = written->scalar(QStringLiteral("SELECT (SELECT count(*) FROM Cliente) + (SELECT count(*) FROM Mandante) + "
                                                    "(SELECT count(*) FROM Ditte) + (SELECT count(*) FROM ListinoBase)")).toInt();
    state.counters["righe"] = rows;
}
BENCHMARK(BM_CompanionExport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
