// The order exchange over one year of the ten-year base (20 000 orders with 10 rows each, 200 000 rows,
// over 20 000 clients and 200 principals): writing the exchange pair of the whole year, and importing
// it into an empty database. Each must stay under 10 s (target_ms; load1 is the machine's load then).
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_exchange

#include "BenchContext.h"
#include "db/Database.h"
#include "exchange/OrderExport.h"
#include "exchange/OrderImport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

bench::BenchContext& context()
{
    static auto* c = [] {
        auto* context = new bench::BenchContext();
        if (context->db().scalar(QStringLiteral("SELECT Count(*) FROM Rivova")).toInt() == 0)
            context->db().exec(QStringLiteral("INSERT INTO Rivova (Agente, CodAgente) VALUES ('Agente', 'AG1')"));
        return context;
    }();
    return *c;
}

// The CPU time of the whole process, every thread, in milliseconds.
double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

const exchange::ExportChoice kYear{QDate(2019, 1, 1), QDate(2019, 12, 31), true, {}};

QTemporaryDir& exported()
{
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        const exchange::ExportResult r = exchange::exportOrders(context().db(), d->path(), kYear);
        if (!r.ok)
            std::fprintf(stderr, "esportazione non riuscita: %s\n", qPrintable(r.technical));
        return d;
    }();
    return *dir;
}

void BM_ExportYear(benchmark::State& state)
{
    bench::BenchContext& c = context();
    QTemporaryDir out;
    exchange::ExportResult r;
    for (auto _ : state) {
        r = exchange::exportOrders(c.db(), out.path(), kYear, [](int, int) {});
        if (!r.ok)
            state.SkipWithError("export failed");
    }
    state.counters["ordini"] = r.headers;
    state.counters["righe"] = r.lines;
    bench::reportTarget(state, 10000);
    state.counters["MB"] = double(QFileInfo(QDir(out.path()).filePath(QStringLiteral("Qry_Righe.xml"))).size()
                                  + QFileInfo(QDir(out.path()).filePath(QStringLiteral("Qry_Testa.xml"))).size())
        / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportYearIntoEmptyDatabase(benchmark::State& state)
{
    const QString folder = exported().path();
    exchange::OrderImportReport report;
    double cpuAllThreads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        std::unique_ptr<db::Database> db = db::Database::open(QDir(dir.path()).filePath(QStringLiteral("Tarsello.db")));
        db->migrate();
        state.ResumeTiming();
        const double cpuBefore = processCpuMs();
        report = exchange::importOrders(*db, folder, exchange::OrderImportOptions{.progress = [](int, int) {}});
        cpuAllThreads += processCpuMs() - cpuBefore;
        state.PauseTiming();
        if (!report.failure.isEmpty() || report.busy)
            state.SkipWithError("import failed");
        db.reset();
        state.ResumeTiming();
    }
    state.counters["ordini"] = report.headersImported;
    state.counters["righe"] = report.linesImported;
    // The files are read and checked on threads of their own: the CPU column counts this thread only.
    state.counters["cpu_all_threads_ms"] = cpuAllThreads / double(state.iterations());
    bench::reportTarget(state, 10000);
}
BENCHMARK(BM_ImportYearIntoEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
