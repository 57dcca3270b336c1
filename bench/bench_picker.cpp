// The article picker of the order window over the ten-year base: the principal with 5 000 articles and
// the client with the most orders at it; opening the picker with every page filled, from the click on
// "Listino" to the painted list (target: 200 ms, with one price list and with five), sorting and
// filtering a list, and "Ordina" of 200 ticked rows into the open order.
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_picker

#include "BenchContext.h"
#include "common/TestContext.h"
#include "db/Database.h"
#include "orders/ListinoOrdineU.h"
#include "orders/OrderModel.h"
#include "orders/OrdiniU.h"
#include "principalbase/PrincipalBase.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <benchmark/benchmark.h>

namespace {

struct Base {
    testing_support::TestContext c;
    qint64 idMand = 0;
    qint64 idCli = 0;
    qint64 openOrder = 0;
    std::unique_ptr<orders::OrderModel> model;
};

Base& base()
{
    static Base* b = [] {
        auto* s = new Base;
        bench::removeAtEnd(s->c.dataDir());   // the context is never destroyed
        bench::copyBaseInto(s->c.dataDir());
        s->c.connected();
        db::Database& db = s->c.db();
        s->idMand = db.scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = ?"), {principalbase::principalCode(1)}).toLongLong();
        s->idCli = db.scalar(QStringLiteral("SELECT IdCli FROM TestaOrdine WHERE IdMand = ? GROUP BY IdCli ORDER BY Count(*) DESC, IdCli LIMIT 1"),
                             {s->idMand})
                       .toLongLong();
        s->model = std::make_unique<orders::OrderModel>(db, s->c.clock, *s->c.random);
        s->openOrder = s->model
                           ->createHeader({{QStringLiteral("IdMand"), s->idMand}, {QStringLiteral("IdCli"), s->idCli},
                                           {QStringLiteral("NOrd_Ditta"), 90000}})
                           .codOrd;
        return s;
    }();
    return *b;
}

orders::TOrdini& orderWindow()
{
    static orders::TOrdini* w = [] {
        auto* window = new orders::TOrdini(base().c.dm());
        window->showOrder(base().openOrder);
        return window;
    }();
    return *w;
}

// Opening with the base list only (the shipped settings) and with all five price lists in use: the
// window made, shown and its list painted.
void BM_OpenPicker(benchmark::State& state)
{
    orders::TOrdini& owner = orderWindow();
    base().c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = ?"), {qlonglong(state.range(0))});
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        orders::TListinoOrdine picker(base().c.dm(), &owner);
        bench::showPainted(picker);
        benchmark::DoNotOptimize(picker.list(orders::TListinoOrdine::PageBase)->recordCount());
    }
    base().c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 1"));
}
BENCHMARK(BM_OpenPicker)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(5);

// The three loads of the opening apart: the price lists, the most-moved list, the last ten orders.
void BM_LoadLists(benchmark::State& state)
{
    Base& b = base();
    bench::Runs runs(state);
    for (auto _ : runs) {
        if (state.range(0) == 0)
            benchmark::DoNotOptimize(orders::loadPriceLists(b.c.db(), b.idMand, 5, b.c.clock.now().date()));
        else if (state.range(0) == 1)
            benchmark::DoNotOptimize(orders::loadMostMoved(b.c.db(), b.idMand, b.idCli, true, b.c.clock.now().date()));
        else
            benchmark::DoNotOptimize(orders::loadLastOrders(b.c.db(), b.idMand, b.idCli));
    }
}
BENCHMARK(BM_LoadLists)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SortAndFilterBaseList(benchmark::State& state)
{
    orders::TListinoOrdine picker(base().c.dm(), &orderWindow());
    db::Dataset& list = *picker.list(orders::TListinoOrdine::PageBase);
    const QStringList fields{QStringLiteral("DesArticolo"), QStringLiteral("PrezzoUnitario"), QStringLiteral("CodiceArticolo")};
    int i = 0;
    bench::showPainted(picker);
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        if (state.range(0) == 0) {
            list.setSort({fields.at(i++ % 3)});
        } else {
            picker.CBCategorie->setCurrentIndex(1 + (i++ % (picker.CBCategorie->count() - 1)));
            picker.applyFilter();
        }
        bench::paintPending();
        benchmark::DoNotOptimize(list.recordCount());
    }
}
BENCHMARK(BM_SortAndFilterBaseList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_Ordina200Rows(benchmark::State& state)
{
    bench::Runs runs(state);
    for (auto _ : runs) {
        runs.pause();
        orders::TListinoOrdine picker(base().c.dm(), &orderWindow());
        widgets::DbGrid* grid = picker.grid(orders::TListinoOrdine::PageBase);
        for (int r = 0; r < 200; ++r)
            grid->selectionModel()->select(grid->model()->index(r * 20, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        base().c.fakes.messages.answers = {platform::MessageAnswer::Yes};
        bench::showPainted(picker);
        runs.resume();
        picker.Btn_OrdinaClick();
        benchmark::DoNotOptimize(picker.result());
    }
}
BENCHMARK(BM_Ordina200Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
