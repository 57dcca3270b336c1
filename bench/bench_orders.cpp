// The order model over the ten-year base (20 000 orders a year with 10 rows each, over 20 000 clients
// and 200 principals with 50 000 articles): saving a header with 50 rows, every row recomputed; the
// totals of one order; the ordered amount (TotaliArticoli) of one year of orders. And the order window
// over it, shown and painted as the user sees it: opening it (target 200 ms), moving to another order
// (its rows, lists and footers follow), "Primo" and "Ultimo" and a jump to an order of another year
// (target 200 ms each), saving an edited row; and "Cerca Ordini" over the ten years, from the click on
// "Esegui" to the painted list (target 1 s, the first search of the process included: run it alone,
// --benchmark_filter=SearchTenYears, for the first search of a session).
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_orders

#include "BenchContext.h"
#include "db/Database.h"
#include "masterdata/OrderValues.h"
#include "orders/OrderModel.h"
#include "orders/OrderTotals.h"
#include "orders/CercaOrdiniU.h"
#include "orders/OrdiniU.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
