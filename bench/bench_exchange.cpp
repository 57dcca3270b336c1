// The order exchange over one year of the ten-year base (20 000 orders with 10 rows each, 200 000 rows,
// over 20 000 clients and 200 principals): writing the exchange pair of the whole year; importing it
// into an empty database, beside a plain SQL load of the same rows into an empty database (the import
// within 1.5 times it, measured in the same run); and importing it into a copy of the ten-year base (under
// 10 s and 300 MB of peak memory). Each import runs in a child process of its own, which reports its wall
// clock, CPU and peak resident memory (first_peak_mb, median_peak_mb, max_peak_rss_mb).
// Run on an optimised build without sanitizers:
//     CORVALTO_BENCH_BASE=... bench_exchange --benchmark_filter=TenYear
//     CORVALTO_BENCH_BASE=... bench_exchange --benchmark_filter='Empty|PlainSql'
#include "BenchChild.h"
#include "BenchContext.h"
#include "db/Database.h"
#include "exchange/OrderExport.h"
#include "exchange/OrderImport.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include "db/Statement.h"

#include <QtCore/QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <functional>
#include <cstdio>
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

// The import runs in a process of its own, started for each run: its peak resident memory is the
// import's alone, not that of the benchmark's context (a copy of the ten-year base open and mapped) or of
// the export before it. The child is this program again, told by these two variables what to import where.
const char* const kImportFolder = "CORVALTO_BENCH_IMPORT_FOLDER";
const char* const kImportDatabase = "CORVALTO_BENCH_IMPORT_DATABASE";

// The child imports and writes "headers lines peak_kB" on its standard output, where the peak is its
// resident memory since it started its program (VmHWM: the peak that getrusage gives a child counts the
// memory of the process that started it too); it exits with 1 when the import fails.
int importInThisProcess(const QString& folder, const QString& database)
{
    std::unique_ptr<db::Database> db = db::Database::open(database);
    const exchange::OrderImportReport report = exchange::importOrders(*db, folder, exchange::OrderImportOptions{.progress = [](int, int) {}});
    db.reset();
    if (!report.failure.isEmpty() || report.busy) {
        std::fprintf(stderr, "importazione non riuscita: %s\n", qPrintable(report.failure + report.technical.join(QLatin1Char(' '))));
        return 1;
    }
    std::printf("%d %d %lld\n", report.headersImported, report.linesImported, static_cast<long long>(bench::processStatusKb("VmHWM")));
    return 0;
}

struct ImportRun {
    bool ok = false;
    double wallMs = 0;   // from the start of the process to its end
    double cpuMs = 0;    // every thread of the child, user and system
    double peakRssMb = 0;
    int headers = 0;
    int lines = 0;
};

ImportRun importInChild(const QString& folder, const QString& database)
{
    const bench::ChildRun child = bench::runChild({{kImportFolder, folder}, {kImportDatabase, database}});
    ImportRun run;
    const QList<QByteArray> numbers = child.output.trimmed().split(' ');
    run.ok = child.ok && numbers.size() == 3;
    if (!run.ok)
        return run;
    run.wallMs = child.wallMs;
    run.cpuMs = child.cpuMs;
    run.headers = numbers[0].toInt();
    run.lines = numbers[1].toInt();
    run.peakRssMb = numbers[2].toDouble() / 1024.0;
    return run;
}

// Imports the exported year, run after run, each time in a process of its own into the database that
// `prepare` leaves in a new folder (outside the timing). Reports the wall clock of the child process
// (its start included), its CPU (every thread) and its peak resident memory, for the first run and as
// medians of the runs, against their targets (`targetMb` 0: none).
void timeImport(benchmark::State& state, const std::function<void(const QString& folder)>& prepare, double targetMs, double targetMb = 0)
{
    const QString folder = exported().path();
    ImportRun run;
    std::vector<double> wall, cpu, peak;
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString database = QDir(dir.path()).filePath(QStringLiteral("Tarsello.db"));
        prepare(dir.path());
        ::sync();   // the database prepared is on the disk: the import does not wait on its write-back
        run = importInChild(folder, database);
        if (!run.ok)
            state.SkipWithError("import failed");
        state.SetIterationTime(run.wallMs / 1e3);
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        peak.push_back(run.peakRssMb);
    }
    state.counters["ordini"] = run.headers;
    state.counters["righe"] = run.lines;
    bench::reportRuns(state, wall, cpu, targetMs);
    if (peak.empty())
        return;
    state.counters["first_peak_mb"] = peak.front();
    state.counters["median_peak_mb"] = bench::median(peak);
    state.counters["max_peak_rss_mb"] = *std::max_element(peak.begin(), peak.end());
    if (targetMb > 0)
        state.counters["target_mb"] = targetMb;
}

// The year imported into a copy of the ten-year base, which holds its orders already: every header and
// line is found and updated.
void BM_ImportYearIntoTenYearBase(benchmark::State& state)
{
    timeImport(state, [](const QString& folder) { bench::copyBaseInto(folder); }, 10000, 300);
}
BENCHMARK(BM_ImportYearIntoTenYearBase)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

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
// values already in memory. The yardstick of the import into an empty database. In milliseconds.
double plainSqlLoadMs()
{
    const YearRows& rows = yearRows();
    QTemporaryDir dir;
    std::unique_ptr<db::Database> db = db::Database::open(QDir(dir.path()).filePath(QStringLiteral("Tarsello.db")));
    db->migrate();
    const auto start = std::chrono::steady_clock::now();
    db::Transaction transaction(*db);
    insertAll(*db, QStringLiteral("Mandante"), rows.principals);
    insertAll(*db, QStringLiteral("Cliente"), rows.clients);
    insertAll(*db, QStringLiteral("TestaOrdine"), rows.headers);
    insertAll(*db, QStringLiteral("RigheOrdine"), rows.lines);
    transaction.commit();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_PlainSqlLoadIntoEmptyDatabase(benchmark::State& state)
{
    std::vector<double> wall;
    for (auto _ : state) {
        wall.push_back(plainSqlLoadMs());
        state.SetIterationTime(wall.back() / 1e3);
    }
    bench::reportRuns(state, wall, {}, 0);
    state.counters["ordini"] = double(yearRows().headers.size());
    state.counters["righe"] = double(yearRows().lines.size());
}
BENCHMARK(BM_PlainSqlLoadIntoEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

// The year imported into an empty database, within 1.5 times the plain SQL load of the same rows, measured
// in the same run just before (its median of three: plain_sql_ms; the target is 1.5 times it).
void BM_ImportYearIntoEmptyDatabase(benchmark::State& state)
{
    const double plain = bench::median({plainSqlLoadMs(), plainSqlLoadMs(), plainSqlLoadMs()});
    timeImport(state, [](const QString& folder) {
        db::Database::open(QDir(folder).filePath(QStringLiteral("Tarsello.db")))->migrate();
    }, 1.5 * plain);
    state.counters["plain_sql_ms"] = plain;
}
BENCHMARK(BM_ImportYearIntoEmptyDatabase)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const QString folder = QString::fromLocal8Bit(qgetenv(kImportFolder));
    if (!folder.isEmpty())
        return importInThisProcess(folder, QString::fromLocal8Bit(qgetenv(kImportDatabase)));
    return bench::runBenchmarks(argc, argv);
}
