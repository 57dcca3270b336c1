// The velina window over a generated base of ten years of veline (3 000 a year with 2 rows each, over
// 20 000 clients and 200 principals): opening the window, moving to the next and the previous velina
// (rows, rates, columns and footers follow), each shown and painted,, and the search of one year's veline with their totals.
// Run on an optimised build without sanitizers: bench_veline.

#include "BenchContext.h"
#include "clientbase/ClientBase.h"
#include "commissions/CercaVelineU.h"
#include "commissions/Gest_VelineU.h"
#include "commissions/VelinaReminders.h"
#include "db/Database.h"
#include "principalbase/PrincipalBase.h"
#include "velinabase/VelinaBase.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext([](db::Database& db) {
        QElapsedTimer timer;
        timer.start();
        clientbase::fillClientBase(db, 20000);
        principalbase::fillPrincipalBase(db);
        velinabase::fillVelinaBase(db);
        std::fprintf(stderr, "base generata in %lld ms: %d veline, %d righe\n", timer.elapsed(),
                     db.scalar(QStringLiteral("SELECT Count(*) FROM TestaVeline")).toInt(),
                     db.scalar(QStringLiteral("SELECT Count(*) FROM RigheVelina")).toInt());
    });
    // The reminders stay away, as for a user who dismissed them.
    for (const shell::Reminder* r : {&commissions::reminders::testaVelina(), &commissions::reminders::righeVelina(),
                                     &commissions::reminders::calcProv()})
        c->dm.paths().createMarker(r->marker.file, r->marker.line);
    return *c;
}

void BM_OpenVelinaWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    for (auto _ : state) {
        commissions::TGest_Veline window(c.dm);
        window.show();
        QApplication::processEvents();   // laid out and painted
        benchmark::DoNotOptimize(window.TestaVeline.recordCount());
    }
}
BENCHMARK(BM_OpenVelinaWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MoveVelina(benchmark::State& state)
{
    bench::BenchContext& c = context();
    commissions::TGest_Veline window(c.dm);
    window.show();
    QApplication::processEvents();
    bool back = true;
    for (auto _ : state) {
        if (back)
            window.TestaVeline.prior();
        else
            window.TestaVeline.next();
        back = !back;
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.RigheVelina.recordCount());
    }
    state.counters["veline"] = window.TestaVeline.recordCount();
}
BENCHMARK(BM_MoveVelina)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_SearchAYear(benchmark::State& state)
{
    bench::BenchContext& c = context();
    commissions::TGest_Veline window(c.dm);
    commissions::TCercaVeline search(c.dm, &window);
    search.DT_Ini->setDate(QDate(2018, 1, 1));
    search.DT_Fin->setDate(QDate(2018, 12, 31));
    for (auto _ : state) {
        if (!search.eseguiRicerca())
            state.SkipWithError("search refused");
    }
    state.counters["veline"] = search.QryCercaVeline.recordCount();
}
BENCHMARK(BM_SearchAYear)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
