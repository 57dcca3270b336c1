// The article picker of the order window over the principal with 5 000 articles (of a generated base
// of 20 principals) and a client with 500 past orders of 10 rows at it: opening the picker with every
// page filled, sorting and filtering a list, and "Ordina" of 200 ticked rows into the open order.
// Run on an optimised build without sanitizers: QT_QPA_PLATFORM=offscreen bench_picker

#include "BenchContext.h"
#include "common/TestContext.h"
#include "db/Database.h"
#include "orders/ListinoOrdineU.h"
#include "orders/OrderModel.h"
#include "orders/OrdiniU.h"
#include "principalbase/PrincipalBase.h"
#include "widgets/DbGrid.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QComboBox>
#include <benchmark/benchmark.h>
#include <cstdio>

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
        s->c.connected();
        db::Database& db = s->c.db();
        QElapsedTimer timer;
        timer.start();
        principalbase::fillPrincipalBase(db, {.principals = 20, .articles = 10000, .largestList = 5000});
        s->idMand = db.scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = ?"), {principalbase::principalCode(1)}).toLongLong();
        db.exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C1', 'Bar Centrale')"));
        s->idCli = db.lastInsertId();
        s->model = std::make_unique<orders::OrderModel>(db, s->c.clock, *s->c.random);
        const db::QueryResult articles =
            db.query(QStringLiteral("SELECT CodiceArticolo, Stagione FROM Articoli WHERE IdMand = ? ORDER BY IdArticolo"), {s->idMand});
        db::Transaction tx(db);
        for (int o = 0; o < 500; ++o) {
            const QDate date = QDate(2018, 1, 1).addDays(o);
            const orders::HeaderResult h = s->model->createHeader(
                {{QStringLiteral("IdMand"), s->idMand}, {QStringLiteral("IdCli"), s->idCli}, {QStringLiteral("NOrd_Ditta"), o + 1},
                 {QStringLiteral("DataOrd"), date.toString(Qt::ISODate)}});
            for (int r = 0; r < 10; ++r) {
                const QVariantList& a = articles.rows.at(size_t((o * 37 + r * 101) % int(articles.rows.size())));
                orders::NewOrderRow row;
                row.codArt = a.at(0).toString();
                row.stagione = a.at(1).toString();
                row.qta = 1 + r;
                row.przUn = core::Money::fromDouble(5.5);
                s->model->appendRow(h.codOrd, row);
            }
        }
        s->openOrder = s->model
                           ->createHeader({{QStringLiteral("IdMand"), s->idMand}, {QStringLiteral("IdCli"), s->idCli},
                                           {QStringLiteral("NOrd_Ditta"), 9000}})
                           .codOrd;
        tx.commit();
        std::fprintf(stderr, "base generata in %lld ms\n", timer.elapsed());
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

// Opening with the base list only (the shipped settings) and with all five price lists in use.
void BM_OpenPicker(benchmark::State& state)
{
    orders::TOrdini& owner = orderWindow();
    base().c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = ?"), {qlonglong(state.range(0))});
    for (auto _ : state) {
        orders::TListinoOrdine picker(base().c.dm(), &owner);
        benchmark::DoNotOptimize(picker.list(orders::TListinoOrdine::PageBase)->recordCount());
        if (!picker.list(orders::TListinoOrdine::PageFirstOrder + 9))
            state.SkipWithError("not every order page was filled");
    }
    base().c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num06 = 1"));
}
BENCHMARK(BM_OpenPicker)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(5);

// The three loads of the opening apart: the price lists, the most-moved list, the last ten orders.
void BM_LoadLists(benchmark::State& state)
{
    Base& b = base();
    for (auto _ : state) {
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
    for (auto _ : state) {
        if (state.range(0) == 0) {
            list.setSort({fields.at(i++ % 3)});
        } else {
            picker.CBCategorie->setCurrentIndex(1 + (i++ % (picker.CBCategorie->count() - 1)));
            picker.applyFilter();
        }
        benchmark::DoNotOptimize(list.recordCount());
    }
}
BENCHMARK(BM_SortAndFilterBaseList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(6);

void BM_Ordina200Rows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        orders::TListinoOrdine picker(base().c.dm(), &orderWindow());
        widgets::DbGrid* grid = picker.grid(orders::TListinoOrdine::PageBase);
        for (int r = 0; r < 200; ++r)
            grid->selectionModel()->select(grid->model()->index(r * 20, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        base().c.fakes.messages.answers = {platform::MessageAnswer::Yes};
        state.ResumeTiming();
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
