// The order model over the ten-year base (20 000 orders a year with 10 rows each, over 20 000 clients
// and 200 principals with 50 000 articles): saving a header with 50 rows, every row recomputed; the
// totals of one order; the ordered amount (TotaliArticoli) of one year of orders. And the order window
// over it, shown and painted as the user sees it: opening it (target 200 ms), moving to another order
// (its rows, lists and footers follow), "Primo" and "Ultimo" and a jump to an order of another year
// (target 200 ms each), saving an edited row; and "Cerca Ordini" over the ten years, from the click on
// "Esegui" to the painted list (target 1 s, the first search of the process included: run it alone,
// --benchmark_filter=SearchTenYears, for the first search of a session), and the first search of a
// process beside the first run of its SQL in a plain loop (FirstSearchAgainstRawLoop, target 1.3 times).
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_orders

#include "BenchChild.h"
#include "BenchContext.h"
#include "db/Database.h"
#include "masterdata/OrderValues.h"
#include "orders/OrderModel.h"
#include "orders/OrderSearch.h"
#include "orders/OrderTotals.h"
#include "orders/CercaOrdiniU.h"
#include "orders/OrdiniU.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QDir>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

orders::OrderModel& model()
{
    bench::BenchContext& c = context();
    static orders::OrderModel m(c.db(), c.clock, *c.random);
    return m;
}

// The keys of the orders of 2019, in order.
const std::vector<qint64>& orderKeys()
{
    static const std::vector<qint64> keys = [] {
        std::vector<qint64> k;
        context().db().forEach(QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE DataOrd >= '2019-01-01' ORDER BY CodOrd"), {},
                               [&k](const db::Statement& st) {
                                   k.push_back(st.value(0).toLongLong());
                                   return true;
                               });
        return k;
    }();
    return keys;
}

void BM_SaveHeaderWith50Rows(benchmark::State& state)
{
    bench::BenchContext& c = context();
    const qint64 codOrd = orderKeys().at(orderKeys().size() / 2);
    // Forty more rows, repeating the order's own.
    const db::QueryResult rows = c.db().query(QStringLiteral("SELECT CodArt, Stagione, Qta, PrzUn, AliIVA, ProvvDitta FROM RigheOrdine "
                                                             "WHERE CodOrd = ? ORDER BY PrgRiga"),
                                              {codOrd});
    for (int i = 0; c.db().scalar(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE CodOrd = ?"), {codOrd}).toInt() < 50; ++i) {
        const QVariantList& r = rows.rows.at(size_t(i) % rows.rows.size());
        orders::NewOrderRow row;
        row.codArt = r.at(0).toString();
        row.stagione = r.at(1).toString();
        row.qta = r.at(2).toDouble();
        row.przUn = core::Money::fromDb(r.at(3));
        row.aliIva = r.at(4).toDouble();
        row.provvDitta = r.at(5).toDouble();
        model().appendRow(codOrd, row);
    }
    int discount = 0;
    bench::Runs runs(state);
    for (auto _ : runs) {
        discount = discount == 10 ? 5 : 10;
        const orders::HeaderResult r = model().saveHeader(codOrd, {{QStringLiteral("Sc3Cli"), discount}});
        if (!r.saved())
            state.SkipWithError("header refused");
    }
    state.counters["righe"] = c.db().scalar(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE CodOrd = ?"), {codOrd}).toInt();
}
BENCHMARK(BM_SaveHeaderWith50Rows)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OrderTotals(benchmark::State& state)
{
    bench::BenchContext& c = context();
    const std::vector<qint64>& keys = orderKeys();
    size_t i = 0;
    bench::Runs runs(state);
    for (auto _ : runs) {
        const orders::OrderTotals t = orders::orderTotals(c.db(), keys[i++ % keys.size()], 2);
        benchmark::DoNotOptimize(t.netto);
    }
}
BENCHMARK(BM_OrderTotals)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_TotaliArticoliOfAYear(benchmark::State& state)
{
    bench::BenchContext& c = context();
    const QString sql = QStringLiteral("SELECT Sum(") + masterdata::totaliArticoliRowSql()
        + QStringLiteral(") FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                         "WHERE TestaOrdine.DataOrd >= ? AND TestaOrdine.DataOrd < ? AND TestaOrdine.FlagPreventivo = 'O'");
    bench::Runs runs(state);
    for (auto _ : runs) {
        const QVariant total = c.db().scalar(sql, {QStringLiteral("2018-01-01"), QStringLiteral("2019-01-01")});
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TotaliArticoliOfAYear)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenOrderWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        orders::TOrdini w(c.dm);
        bench::showPainted(w);
        benchmark::DoNotOptimize(w.RigheOrdine.recordCount());
    }
}
BENCHMARK(BM_OpenOrderWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveToAnotherOrder(benchmark::State& state)
{
    bench::BenchContext& c = context();
    orders::TOrdini w(c.dm);
    bench::showPainted(w);
    bool back = true;
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        // Back and forth over the newest orders (each move brings its rows, lists and footers).
        if (w.TestaOrdine.recNo() < 100)
            back = false;
        if (w.TestaOrdine.eof())
            back = true;
        w.DBNScroll->run(back ? widgets::DbNavigator::Prior : widgets::DbNavigator::Next);
        bench::paintPending();
        benchmark::DoNotOptimize(w.RigheOrdine.recordCount());
    }
}
BENCHMARK(BM_MoveToAnotherOrder)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SaveEditedRow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    orders::TOrdini w(c.dm);
    bench::showPainted(w);
    w.DBNEdit->setDataset(&w.RigheOrdine);
    int n = 0;
    bench::Runs runs(state);
    for (auto _ : runs) {
        w.DBNEdit->run(widgets::DbNavigator::Edit);
        w.RigheOrdine.field(QStringLiteral("Qta")).setValue(1 + (++n % 7));
        w.DBNEdit->run(widgets::DbNavigator::Post);
        bench::paintPending();
        if (w.RigheOrdine.isEditing())
            state.SkipWithError("row refused");
    }
}
BENCHMARK(BM_SaveEditedRow)->Unit(benchmark::kMillisecond)->Iterations(50);

// "Primo" and "Ultimo" in turn (range 0), and a jump to an order of another year in turn with one of the
// newest year (range 1), as the search and the other windows move the order window.
void BM_FirstLastAndJump(benchmark::State& state)
{
    bench::BenchContext& c = context();
    orders::TOrdini w(c.dm);
    const qint64 oldOrder =
        c.db().scalar(QStringLiteral("SELECT Min(CodOrd) FROM TestaOrdine WHERE DataOrd >= '2013-03-01'")).toLongLong();
    const qint64 newOrder = c.db().scalar(QStringLiteral("SELECT Max(CodOrd) FROM TestaOrdine")).toLongLong();
    bench::showPainted(w);
    bool first = true;
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        if (state.range(0) == 0)
            w.DBNScroll->run(first ? widgets::DbNavigator::First : widgets::DbNavigator::Last);
        else if (!w.showOrder(first ? oldOrder : newOrder))
            state.SkipWithError("order not found");
        first = !first;
        bench::paintPending();
        benchmark::DoNotOptimize(w.RigheOrdine.recordCount());
    }
}
BENCHMARK(BM_FirstLastAndJump)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Cerca Ordini" over all ten years: the click on "Esegui" until the list is painted.
void BM_SearchTenYears(benchmark::State& state)
{
    bench::BenchContext& c = context();
    orders::TCercaOrdini w(c.dm);
    w.DT_Ini->setDate(QDate(2010, 1, 1));
    w.DT_Fin->setDate(QDate(2019, 12, 31));
    bench::showPainted(w);
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        w.Btn_Esegui->click();
        bench::paintPending();
    }
    state.counters["ordini"] = w.QryCercaOrdini.recordCount();
}
BENCHMARK(BM_SearchTenYears)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first "Cerca Ordini" over the ten years in a process, beside the first run of its SQL in a plain
// SQLite step loop in a process of its own (on a connection opened as the program opens it, reading each
// value of each row): the search within 1.3 times the loop (ratio, of the medians of three pairs of
// processes). Each child writes "wall_ms cpu_ms" of its one run, its thread's CPU.
const char* const kSearchChild = "CORVALTO_BENCH_SEARCH";   // "raw" or "window"
const char* const kDataChild = "CORVALTO_BENCH_DATA";
orders::OrderCriteria tenYears()
{
    orders::OrderCriteria c;
    c.start = QDate(2010, 1, 1);
    c.end = QDate(2019, 12, 31);
    return c;
}

template<typename F>
void printTimed(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = bench::cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID);
    work();
    const double cpu = bench::cpuMilliseconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    std::printf("%.3f %.3f\n", std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(), cpu);
}

int searchInThisProcess(const QByteArray& kind, const QString& dataDir)
{
    if (kind == "raw") {
        const auto database = db::Database::open(QDir(dataDir).filePath(QStringLiteral("Tarsello.db")));
        qint64 sum = 0;
        printTimed([&] {
            db::Statement st(database->handle(), orders::orderSearchSql(tenYears()));
            st.bindAll(orders::orderSearchParams(tenYears()));
            sqlite3_stmt* raw = st.raw();
            while (sqlite3_step(raw) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(raw); ++i) {
                    switch (sqlite3_column_type(raw, i)) {
                    case SQLITE_INTEGER: sum += sqlite3_column_int64(raw, i); break;
                    case SQLITE_FLOAT: sum += qint64(sqlite3_column_double(raw, i)); break;
                    case SQLITE_TEXT: sum += *sqlite3_column_text(raw, i) + sqlite3_column_bytes(raw, i); break;
                    default: break;
                    }
                }
            }
        });
        return sum == 0 ? 1 : 0;
    }
    bench::BenchContext c(dataDir);
    orders::TCercaOrdini w(c.dm);
    w.DT_Ini->setDate(tenYears().start);
    w.DT_Fin->setDate(tenYears().end);
    bench::showPainted(w);
    printTimed([&] {
        w.Btn_Esegui->click();
        bench::paintPending();
    });
    return w.QryCercaOrdini.recordCount() > 0 ? 0 : 1;
}

void BM_FirstSearchAgainstRawLoop(benchmark::State& state)
{
    const QString dataDir = context().dm.paths().dataDir();
    std::vector<double> raw, search, rawCpu, searchCpu;
    const auto child = [&](const char* kind, std::vector<double>& wall, std::vector<double>& cpu) {
        const bench::ChildRun run = bench::runChild({{kSearchChild, QString::fromLatin1(kind)}, {kDataChild, dataDir}});
        const QList<QByteArray> numbers = run.output.trimmed().split(' ');
        if (!run.ok || numbers.size() != 2)
            return false;
        wall.push_back(numbers[0].toDouble());
        cpu.push_back(numbers[1].toDouble());
        return true;
    };
    for (auto _ : state) {
        if (!child("raw", raw, rawCpu) || !child("window", search, searchCpu)) {
            state.SkipWithError("a child failed");
            return;
        }
        state.SetIterationTime(search.back() / 1e3);
    }
    using bench::median;
    state.counters["raw_ms"] = median(raw);
    state.counters["search_ms"] = median(search);
    state.counters["raw_cpu_ms"] = median(rawCpu);
    state.counters["search_cpu_ms"] = median(searchCpu);
    state.counters["ratio"] = median(search) / median(raw);
    state.counters["ratio_cpu"] = median(searchCpu) / median(rawCpu);
    state.counters["target_ratio"] = 1.3;
    state.counters["load1"] = bench::loadAverage();
}
BENCHMARK(BM_FirstSearchAgainstRawLoop)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

} // namespace

int main(int argc, char** argv)
{
    const QByteArray kind = qgetenv(kSearchChild);
    if (!kind.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
        QApplication application(argc, argv);
        return searchInThisProcess(kind, QString::fromLocal8Bit(qgetenv(kDataChild)));
    }
    return bench::runBenchmarks(argc, argv);
}
