// The order summaries, rankings and commissions over the ten-year base (20 000 orders a year with 10 rows
// each): the ranking of clients and of principals over one year (target 1 s) and over ten (2 s), the
// document list of a year, the commission months of a year, and the export of a year's order lines
// (200 000 rows) to an .xlsx workbook (10 s).
// Run on an optimised build without sanitizers: bench_order_summaries.

#include "BenchContext.h"
#include "db/Database.h"
#include "reports/XlsxWriter.h"
#include "statistics/OrderLinesExport.h"
#include "statistics/StatProvv.h"
#include "statistics/StatRiepilogo.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

const statistics::StatPeriod kYear{QDate(2019, 1, 1), QDate(2019, 12, 31)};
const statistics::StatPeriod kTenYears{QDate(2010, 1, 1), QDate(2019, 12, 31)};

void ranking(benchmark::State& state, statistics::RankingKind kind, const statistics::StatPeriod& period, double targetMs)
{
    db::Database& db = context().db();
    bench::Runs runs(state, targetMs);
    for (auto _ : runs) {
        const auto rows = statistics::fullRanking(db, kind, period);
        if (rows.empty())
            state.SkipWithError("no ranking");
        benchmark::DoNotOptimize(statistics::keepTop(rows).size());
    }
}

void BM_RankingClientsOneYear(benchmark::State& state)
{
    ranking(state, statistics::RankingKind::Clienti, kYear, 1000);
}
BENCHMARK(BM_RankingClientsOneYear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RankingPrincipalsOneYear(benchmark::State& state)
{
    ranking(state, statistics::RankingKind::Ditte, kYear, 1000);
}
BENCHMARK(BM_RankingPrincipalsOneYear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RankingClientsTenYears(benchmark::State& state)
{
    ranking(state, statistics::RankingKind::Clienti, kTenYears, 2000);
}
BENCHMARK(BM_RankingClientsTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RankingPrincipalsTenYears(benchmark::State& state)
{
    ranking(state, statistics::RankingKind::Ditte, kTenYears, 2000);
}
BENCHMARK(BM_RankingPrincipalsTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DocumentListOneYear(benchmark::State& state)
{
    db::Database& db = context().db();
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        const statistics::StatSql q = statistics::documentListQuery(kYear, statistics::RiepilogoPer::Cliente, {});
        benchmark::DoNotOptimize(db.query(q.sql, q.params).rows.size());
    }
}
BENCHMARK(BM_DocumentListOneYear)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommissionMonthsOneYear(benchmark::State& state)
{
    statistics::StatProvvOptions o;
    o.base.start = kYear.start;
    o.base.end = kYear.end;
    o.choice = statistics::ProvvChoice::AgenteESubAge;
    const statistics::StatProvv stat(o);
    bench::Runs runs(state, 1000);
    for (auto _ : runs)
        benchmark::DoNotOptimize(statistics::provvMonths(context().db(), stat).totalProvv());
}
BENCHMARK(BM_CommissionMonthsOneYear)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every column of a year's lines, read and written.
void BM_ExportOneYear(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::vector<bool> all(statistics::orderLinesExportColumns().size(), true);
    bench::Runs runs(state, 10000);
    for (auto _ : runs) {
        // As the window does: the count that refuses an empty period, then the lines read and written.
        const qint64 lines = statistics::orderLinesCount(context().db(), all, kYear, {});
        if (lines < 100000)
            state.SkipWithError("fewer rows than a year holds");
        qint64 written = 0;
        if (!statistics::writeOrderLines(context().db(), all, kYear, {}, lines, dir.filePath(QStringLiteral("Ordini.xlsx")),
                                         [&written](qint64 rows, qint64) { written = rows; })
                 .ok)
            state.SkipWithError("workbook not written");
        if (written != lines)
            state.SkipWithError("progress did not reach every line");
        state.counters["rows"] = double(lines);
    }
}
BENCHMARK(BM_ExportOneYear)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
