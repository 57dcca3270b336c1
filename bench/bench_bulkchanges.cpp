// The bulk changes over the ten-year base (200 principals and 50 000 articles, 5 000 of them on one
// principal): opening the price dialog on the 5 000 articles until it is shown and painted (target
// 300 ms, as the article picker), a price change of all of them in one list
// (each article its own transaction, with the progress shown), and the copy of the 5 000-article list
// onto three other principals, from the click to the message that it is done (target: 1 s).
// Run on an optimised build without sanitizers: CORVALTO_BENCH_BASE=... bench_bulkchanges

#include "BenchContext.h"
#include "common/TestContext.h"
#include "principalbase/PrincipalBase.h"
#include "principals/CambioPrzListiniU.h"
#include "principals/Duplica_ListiniU.h"
#include "principals/Mandanti2U.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>

namespace {

testing_support::TestContext& context()
{
    static testing_support::TestContext* c = [] {
        auto* ctx = new testing_support::TestContext;
        bench::removeAtEnd(ctx->dataDir());   // the context is never destroyed
        bench::copyBaseInto(ctx->dataDir());
        ctx->connected();
        return ctx;
    }();
    return *c;
}

QVariant principalId(int number)
{
    return context().db().scalar(QStringLiteral("SELECT Idmand FROM Mandante WHERE CodDitta = ?"), {principalbase::principalCode(number)});
}

// The principals window on the principal with 5 000 articles.
principals::TMandanti2& largeWindow()
{
    static principals::TMandanti2* w = [] {
        auto* window = new principals::TMandanti2(context().dm());
        window->tb_Mandante.locate(QStringLiteral("Idmand"), principalId(1));
        return window;
    }();
    return *w;
}

void BM_OpenPriceDialog(benchmark::State& state)
{
    principals::TMandanti2& w = largeWindow();
    bench::Runs runs(state, 300);
    for (auto _ : runs) {
        principals::TCambioPrzListini d(context().dm(), &w);
        bench::showPainted(d);
        benchmark::DoNotOptimize(d.list(4).recordCount());
    }
}
BENCHMARK(BM_OpenPriceDialog)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PriceChangeOf5000Articles(benchmark::State& state)
{
    testing_support::TestContext& c = context();
    principals::TMandanti2& w = largeWindow();
    int changed = 0;
    bench::Runs runs(state);
    for (auto _ : runs) {
        runs.pause();
        principals::TCambioPrzListini d(c.dm(), &w);
        d.AumPerc->setValue(1);
        d.grid(0)->toggleAllRows();
        changed = int(d.grid(0)->selectedBookmarks().size());
        c.fakes.messages.shown.clear();
        d.show();
        runs.resume();
        d.Btn_Ordina->click();   // the confirmation answers Yes
        runs.pause();
        if (c.fakes.messages.shown.size() != 1)
            state.SkipWithError("unexpected messages");
        runs.resume();
    }
    state.counters["articoli"] = changed;
}
BENCHMARK(BM_PriceChangeOf5000Articles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DuplicateOntoThreePrincipals(benchmark::State& state)
{
    testing_support::TestContext& c = context();
    static int next = 2;   // every iteration of every repetition copies onto principals not yet copied onto
    qint64 copied = 0;
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        runs.pause();
        principals::TDuplica_listini d(c.dm());
        d.CB_Ditta->setCurrentIndex(d.CB_Ditta->findData(principalId(1)));
        d.sourceChosen();
        for (int t = 0; t < 3; ++t) {
            const QVariant target = principalId(next++);
            for (int p = 0; p < d.Qry_ElencoDitte.recordCount(); ++p) {
                if (d.Qry_ElencoDitte.valueAt(p, 0) == target)
                    d.Grid_Ditte->selectionModel()->select(d.Grid_Ditte->model()->index(p, 0),
                                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
        const qint64 before = c.db().scalar(QStringLiteral("SELECT count(*) FROM Articoli")).toLongLong();
        d.show();
        runs.resume();
        d.Btn_Duplica->click();
        runs.pause();
        copied = c.db().scalar(QStringLiteral("SELECT count(*) FROM Articoli")).toLongLong() - before;
        if (c.fakes.messages.texts().last() != QStringLiteral("Duplica terminata con successo."))
            state.SkipWithError("the copy did not succeed");
        runs.resume();
    }
    state.counters["articoli_nuovi"] = double(copied);
}
BENCHMARK(BM_DuplicateOntoThreePrincipals)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
