// The order exchange over one year of the ten-year base (20 000 orders with 10 rows each, 200 000 rows,
// over 20 000 clients and 200 principals): writing the exchange pair of the whole year, and importing
// it into an empty database. Each must stay under 10 s.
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
    bench::Runs runs(state, 10000);
    for (auto _ : runs) {
        r = exchange::exportOrders(c.db(), out.path(), kYear, [](int, int) {});
        if (!r.ok)
            state.SkipWithError("export failed");
    }
    state.counters["ordini"] = r.headers;
    state.counters["righe"] = r.lines;
    state.counters["MB"] = double(QFileInfo(QDir(out.path()).filePath(QStringLiteral("Qry_Righe.xml"))).size()
                                  + QFileInfo(QDir(out.path()).filePath(QStringLiteral("Qry_Testa.xml"))).size())
        / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ImportYearIntoEmptyDatabase(benchmark::State& state)
{
    const QString folder = exported().path();
    exchange::OrderImportReport report;
    bench::Runs runs(state, 10000);
    for (auto _ : runs) {
        runs.pause();
        QTemporaryDir dir;
        std::unique_ptr<db::Database> db = db::Database::open(QDir(dir.path()).filePath(QStringLiteral("Tarsello.db")));
        db->migrate();
        runs.resume();
        report = exchange::importOrders(*db, folder, exchange::OrderImportOptions{.progress = [](int, int) {}});
        runs.pause();
        if (!report.failure.isEmpty() || report.busy)
            state.SkipWithError("import failed");
        db.reset();
        runs.resume();
    }
    state.counters["ordini"] = report.headersImported;
    state.counters["righe"] = report.linesImported;
    // The files are read and checked on threads of their own: the CPU column counts this thread only,
    // first_cpu_ms and median_cpu_ms every thread.
}
BENCHMARK(BM_ImportYearIntoEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
