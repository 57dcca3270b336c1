// The order model over a generated base of ten years of orders (20 000 a year with 10 rows each, over
// 20 000 clients and 200 principals with 50 000 articles): saving a header with 50 rows, every row
// recomputed; the totals of one order; the ordered amount (TotaliArticoli) of one year of orders. And
// the order window over it: opening it, moving to another order (its rows, lists and footers follow)
// and saving an edited row.
// Run on an optimised build without sanitizers: bench_orders (generating the base takes a while).

#include "OrderBaseContext.h"
#include "db/Database.h"
#include "masterdata/OrderValues.h"
#include "orders/OrderModel.h"
#include "orders/OrderTotals.h"
#include "orders/OrdiniU.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

bench::BenchContext& context()
{
    return bench::orderBaseContext();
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
    for (auto _ : state) {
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
    for (auto _ : state) {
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
    for (auto _ : state) {
        const QVariant total = c.db().scalar(sql, {QStringLiteral("2018-01-01"), QStringLiteral("2019-01-01")});
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_TotaliArticoliOfAYear)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_OpenOrderWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    for (auto _ : state) {
        orders::TOrdini w(c.dm);
        benchmark::DoNotOptimize(w.RigheOrdine.recordCount());
    }
}
BENCHMARK(BM_OpenOrderWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveToAnotherOrder(benchmark::State& state)
{
    bench::BenchContext& c = context();
    orders::TOrdini w(c.dm);
    bool back = true;
    for (auto _ : state) {
        // Back and forth over the newest orders (each move brings its rows, lists and footers).
        if (w.TestaOrdine.recNo() < 100)
            back = false;
        if (w.TestaOrdine.eof())
            back = true;
        w.DBNScroll->run(back ? widgets::DbNavigator::Prior : widgets::DbNavigator::Next);
        benchmark::DoNotOptimize(w.RigheOrdine.recordCount());
    }
}
BENCHMARK(BM_MoveToAnotherOrder)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SaveEditedRow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    orders::TOrdini w(c.dm);
    w.DBNEdit->setDataset(&w.RigheOrdine);
    int n = 0;
    for (auto _ : state) {
        w.DBNEdit->run(widgets::DbNavigator::Edit);
        w.RigheOrdine.field(QStringLiteral("Qta")).setValue(1 + (++n % 7));
        w.DBNEdit->run(widgets::DbNavigator::Post);
        if (w.RigheOrdine.isEditing())
            state.SkipWithError("row refused");
    }
}
BENCHMARK(BM_SaveEditedRow)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
