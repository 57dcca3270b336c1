// The velina window over a generated base of ten years of veline (3 000 a year with 2 rows each, over
// 20 000 clients and 200 principals): opening the window, moving to the next and the previous velina
// (rows, rates, columns and footers follow), each shown and painted, the search of one year's veline
// with their totals, its list painted, the four payment schedules of a year and the annual turnover of a
// year.
// Run on an optimised build without sanitizers: bench_veline.

#include "BenchContext.h"
#include "clientbase/ClientBase.h"
#include "commissions/AnnualTurnover.h"
#include "commissions/CercaVelineU.h"
#include "commissions/Gest_VelineU.h"
#include "commissions/VelinaReminders.h"
#include "commissions/VelinaSchedules.h"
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
    static auto* c = new bench::BenchContext();
    // The reminders stay away, as for a user who dismissed them.
    for (const shell::Reminder* r : {&commissions::reminders::testaVelina(), &commissions::reminders::righeVelina(),
                                     &commissions::reminders::calcProv()})
        c->dm.paths().createMarker(r->marker.file, r->marker.line);
    return *c;
}

void BM_OpenVelinaWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        commissions::TGest_Veline window(c.dm);
        bench::showPainted(window);
        benchmark::DoNotOptimize(window.TestaVeline.recordCount());
    }
}
BENCHMARK(BM_OpenVelinaWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MoveVelina(benchmark::State& state)
{
    bench::BenchContext& c = context();
    commissions::TGest_Veline window(c.dm);
    bench::showPainted(window);
    bool back = true;
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        if (back)
            window.TestaVeline.prior();
        else
            window.TestaVeline.next();
        back = !back;
        bench::paintPending();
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
    bench::showPainted(search);
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        if (!search.eseguiRicerca())
            state.SkipWithError("search refused");
        bench::paintPending();
    }
    state.counters["veline"] = search.QryCercaVeline.recordCount();
}
BENCHMARK(BM_SearchAYear)->Unit(benchmark::kMillisecond)->Iterations(20);

// A schedule of a whole year (6 000 velina rows): the query and the computed pages, for each of the
// four reports (without / with commissions, by principal / by client).
void BM_ScheduleOfAYear(benchmark::State& state)
{
    bench::BenchContext& c = context();
    const auto kind = state.range(0) == 0 ? commissions::ScheduleKind::SenzaProvvigioni : commissions::ScheduleKind::ConProvvigioni;
    commissions::VelinaRowOptions o;
    o.start = QDate(2019, 1, 1);
    o.end = QDate(2019, 12, 31);
    o.grouping = state.range(1) == 0 ? commissions::VelinaGrouping::Ditte : commissions::VelinaGrouping::Clienti;
    int pages = 0;
    bench::Runs runs(state);
    for (auto _ : runs) {
        commissions::VelinaSchedule s(c.db(), kind, o.grouping, QDate(2019, 9, 12));
        if (!s.select(commissions::velinaRowQuery(o)))
            state.SkipWithError("no rows");
        s.setHeadings(commissions::scheduleTitle(o.start, o.end), commissions::scheduleSubtitle(kind, o.subAgent), false);
        s.report.prepare();
        pages = s.report.pageCount();
    }
    state.counters["pagine"] = pages;
}
BENCHMARK(BM_ScheduleOfAYear)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(5);

// The annual turnover of 2019 against 2018: the work tables filled and the report computed.
void BM_TurnoverOfAYear(benchmark::State& state)
{
    bench::BenchContext& c = context();
    size_t clients = 0;
    bench::Runs runs(state);
    for (auto _ : runs) {
        clients = commissions::fillAnnualTurnover(c.db(), {}, 2019).size();
        commissions::AnnualTurnoverReport r(c.db());
        r.open(2019, QStringLiteral("Ditta : Tutte"));
        r.report.prepare();
    }
    state.counters["clienti"] = double(clients);
}
BENCHMARK(BM_TurnoverOfAYear)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
