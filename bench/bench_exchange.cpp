// The order exchange over one year of the ten-year base (20 000 orders with 10 rows each, 200 000 rows,
// over 20 000 clients and 200 principals): writing the exchange pair of the whole year; importing it
// into an empty database, beside a plain SQL load of the same rows into an empty database (the import
// within 1.5 times it); and importing it into a copy of the ten-year base (under 10 s and 300 MB of peak
// memory). Each import reports the peak resident memory of the process after it (peak_rss_mb): run the
// ten-year import alone to read it as its own.
// Run on an optimised build without sanitizers:
//     CORVALTO_BENCH_BASE=... bench_exchange --benchmark_filter=TenYear
//     CORVALTO_BENCH_BASE=... bench_exchange --benchmark_filter='Empty|PlainSql'
#include "BenchContext.h"
#include "db/Database.h"
#include "exchange/OrderExport.h"
#include "exchange/OrderImport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include "db/Statement.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <vector>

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

// The peak resident memory of the process so far, in MB.
double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

const exchange::ExportChoice kYear{QDate(2019, 1, 1), QDate(2019, 12, 31), true, {}};

QTemporaryDir& exported()
{
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        bench::removeAtEnd(d->path());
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

// Imports the exported year, run after run, each time into the database `open` gives in a new folder
// (outside the timing).
void timeImport(benchmark::State& state, const std::function<std::unique_ptr<db::Database>(const QString& folder)>& open)
{
    const QString folder = exported().path();
    exchange::OrderImportReport report;
    double cpuAllThreads = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        std::unique_ptr<db::Database> db = open(dir.path());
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
    state.counters["peak_rss_mb"] = peakRssMb();
    bench::reportTarget(state, 10000);
}

void BM_ImportYearIntoEmptyDatabase(benchmark::State& state)
{
    timeImport(state, [](const QString& folder) {
        std::unique_ptr<db::Database> db = db::Database::open(QDir(folder).filePath(QStringLiteral("Tarsello.db")));
        db->migrate();
        return db;
    });
}
BENCHMARK(BM_ImportYearIntoEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

// The year imported into a copy of the ten-year base, which holds its orders already: every header and
// line is found and updated.
void BM_ImportYearIntoTenYearBase(benchmark::State& state)
{
    timeImport(state, [](const QString& folder) {
        bench::copyBaseInto(folder);
        return db::Database::open(QDir(folder).filePath(QStringLiteral("Tarsello.db")));
    });
}
BENCHMARK(BM_ImportYearIntoTenYearBase)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rows the import of the year writes (its principals, clients, headers and lines), read once.
struct YearRows {
    std::vector<QVariantList> principals;
    std::vector<QVariantList> clients;
    std::vector<QVariantList> headers;
    std::vector<QVariantList> lines;
};

std::vector<QVariantList> readRows(db::Database& db, const QString& sql, const QVariantList& params)
{
    std::vector<QVariantList> rows;
    db.forEach(sql, params, [&rows](const db::Statement& s) {
        QVariantList row;
        for (int i = 0; i < s.columnCount(); ++i)
            row << s.value(i);
        rows.push_back(row);
        return true;
    });
    return rows;
}

const YearRows& yearRows()
{
    static const YearRows rows = [] {
        db::Database& db = context().db();
        const QVariantList period{QStringLiteral("2019-01-01"), QStringLiteral("2019-12-31")};
        const QString orders = QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE DataOrd BETWEEN ? AND ?");
        YearRows r;
        r.principals = readRows(db, QStringLiteral("SELECT * FROM Mandante WHERE Idmand IN (SELECT IdMand FROM TestaOrdine WHERE DataOrd BETWEEN ? AND ?)"), period);
        r.clients = readRows(db, QStringLiteral("SELECT * FROM Cliente WHERE IdCliente IN (SELECT IdCli FROM TestaOrdine WHERE DataOrd BETWEEN ? AND ?)"), period);
        r.headers = readRows(db, QStringLiteral("SELECT * FROM TestaOrdine WHERE DataOrd BETWEEN ? AND ?"), period);
        r.lines = readRows(db, QStringLiteral("SELECT * FROM RigheOrdine WHERE CodOrd IN (") + orders + QLatin1Char(')'), period);
        return r;
    }();
    return rows;
}

void insertAll(db::Database& db, const QString& table, const std::vector<QVariantList>& rows)
{
    if (rows.empty())
        return;
    QStringList marks;
    for (qsizetype i = 0; i < rows.front().size(); ++i)
        marks << QStringLiteral("?");
    db::Statement insert(db.handle(), QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(table, marks.join(QLatin1Char(','))));
    for (const QVariantList& row : rows) {
        insert.bindAll(row);
        while (insert.step()) {
        }
        insert.reset();
    }
}

// The same rows loaded by plain SQL into an empty database: prepared inserts in one transaction, the
// values already in memory. The yardstick of the import into an empty database.
void BM_PlainSqlLoadIntoEmptyDatabase(benchmark::State& state)
{
    const YearRows& rows = yearRows();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        std::unique_ptr<db::Database> db = db::Database::open(QDir(dir.path()).filePath(QStringLiteral("Tarsello.db")));
        db->migrate();
        state.ResumeTiming();
        db::Transaction transaction(*db);
        insertAll(*db, QStringLiteral("Mandante"), rows.principals);
        insertAll(*db, QStringLiteral("Cliente"), rows.clients);
        insertAll(*db, QStringLiteral("TestaOrdine"), rows.headers);
        insertAll(*db, QStringLiteral("RigheOrdine"), rows.lines);
        transaction.commit();
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["ordini"] = double(rows.headers.size());
    state.counters["righe"] = double(rows.lines.size());
    bench::reportTarget(state, 10000);
}
BENCHMARK(BM_PlainSqlLoadIntoEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
