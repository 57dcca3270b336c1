// Opening and walking 100 000 order rows of the ten-year base through Dataset, against a plain SQLite step
// loop over the same query that reads the same values, in the same run: the figure is the ratio of the
// two medians (target: under 2). Warm (range 0): one connection, the memory of the previous opening at
// hand. Cold (range 1): every loop on a connection of its own (SQLite's page cache empty) and the data
// layer's spare memory given back first. Each figure is given on the wall clock and on the thread's CPU
// time (the steadier one on a loaded machine); the first run of each loop beside the medians. A ratio over
// its target is marked in the output.
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_dataset

#include "BenchBase.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/RowStore.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>
#include <vector>

namespace {

const QString kQuery = QStringLiteral("SELECT PrgRiga, CodArt, Stagione, PrzUn, Sc1, CodOrd FROM RigheOrdine "
                                      "WHERE PrgRiga <= 100000 ORDER BY PrgRiga");

const QString& basePath()
{
    static const QString path = [] {
        static QTemporaryDir dir;
        bench::copyBaseInto(dir.path());
        return dir.filePath(QStringLiteral("Tarsello.db"));
    }();
    return path;
}

double rawLoop(db::Database& database)
{
    const QByteArray sql = kQuery.toUtf8();
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(database.handle(), sql.constData(), int(sql.size()), &st, nullptr);
    double total = 0;
    qsizetype chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        total += double(sqlite3_column_int64(st, 0));
        chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), sqlite3_column_bytes(st, 1)).size();
        chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)), sqlite3_column_bytes(st, 2)).size();
        total += sqlite3_column_double(st, 3) + sqlite3_column_double(st, 4) + double(sqlite3_column_int64(st, 5));
    }
    sqlite3_finalize(st);
    return total + double(chars);
}

double datasetWalk(db::Database& database)
{
    db::Dataset d(database);
    d.setQuery(kQuery);
    d.open();
    const db::Field id = d.field(QStringLiteral("PrgRiga"));
    const db::Field code = d.field(QStringLiteral("CodArt"));
    const db::Field season = d.field(QStringLiteral("Stagione"));
    const db::Field price = d.field(QStringLiteral("PrzUn"));
    const db::Field discount = d.field(QStringLiteral("Sc1"));
    const db::Field order = d.field(QStringLiteral("CodOrd"));
    double total = 0;
    qsizetype chars = 0;
    for (d.first(); !d.eof(); d.next()) {
        total += double(id.asInteger());
        chars += code.asString().size() + season.asString().size();
        total += price.asDouble() + discount.asDouble() + double(order.asInteger());
    }
    return total + double(chars);
}

struct Times {
    std::vector<double> wall;
    std::vector<double> cpu;   // of this thread: the steadier figure on a loaded machine
};

template<typename F>
void measure(Times& times, F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    benchmark::DoNotOptimize(f());
    times.cpu.push_back(bench::cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart);
    times.wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void BM_DatasetAgainstRawLoop(benchmark::State& state)
{
    const bool cold = state.range(0) == 1;
    auto shared = db::Database::open(basePath());
    Times raw;
    Times dataset;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<db::Database> own = cold ? db::Database::open(basePath()) : nullptr;
        state.ResumeTiming();
        measure(raw, [&] { return rawLoop(cold ? *own : *shared); });
        state.PauseTiming();
        if (cold) {
            own = db::Database::open(basePath());
            db::RowStore::releaseSpareMemory();
        }
        state.ResumeTiming();
        measure(dataset, [&] { return datasetWalk(cold ? *own : *shared); });
    }
    using bench::median;
    state.counters["raw_first_ms"] = raw.wall.front();
    state.counters["raw_ms"] = median(raw.wall);
    state.counters["dataset_first_ms"] = dataset.wall.front();
    state.counters["dataset_ms"] = median(dataset.wall);
    state.counters["ratio"] = median(dataset.wall) / median(raw.wall);
    state.counters["raw_cpu_ms"] = median(raw.cpu);
    state.counters["dataset_cpu_ms"] = median(dataset.cpu);
    state.counters["ratio_cpu"] = median(dataset.cpu) / median(raw.cpu);
    state.counters["target_ratio"] = 2;
    state.counters["load1"] = bench::loadAverage();
}
BENCHMARK(BM_DatasetAgainstRawLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::runSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
