// The monthly ordered value of the order statistics over a generated base of ten years of orders
// (20 000 a year with 10 rows each, over 20 000 clients and 200 principals): the months of one year with
// the compare year (the figures, the completion of the compare months and the work table Appo_Conf), the
// months of all ten years, "Esegui" of the window with the compare and over ten years until its charts
// are painted, and paging its ten-year chart. And the order commissions ("Statistiche Provvigioni"):
// opening the window, and "Esegui" over the ten years for the agent until its chart is painted (target
// 2 s, the first run included: run --benchmark_filter=Commission for the first of a session), beside
// the months alone as read from the base.
// Run on an optimised build without sanitizers: bench_order_stats (generating the base takes a while).

#include "BenchContext.h"
#include "db/Database.h"
#include "reports/BarChartView.h"
#include "statistics/Ges_Stat_ProvvU.h"
#include "statistics/Ges_StatisticheU.h"
#include "statistics/StatMonths.h"
#include "statistics/StatProvv.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

statistics::StatOrdiniOptions options(int firstYear, int lastYear)
{
    statistics::StatOrdiniOptions o;
    o.start = QDate(firstYear, 1, 1);
    o.end = QDate(lastYear, 12, 31);
    o.subAgent = commissions::FiltroSubAgente::tutti();
    return o;
}

// The statistics of one year against the year before, as "Esegui" computes them.
void BM_OneYearWithCompare(benchmark::State& state)
{
    db::Database& db = context().db();
    statistics::StatOrdiniOptions o = options(2019, 2019);
    o.compareYear = 2018;
    const statistics::FiltroStatOrdini filtro(o);
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        const statistics::MonthlyOrders current = statistics::monthlyOrders(db, filtro, filtro.period());
        const statistics::MonthlyOrders compare = statistics::monthlyOrders(db, filtro, filtro.comparePeriod());
        const auto completed = statistics::completeCompare(current.months, compare.months, filtro.comparePeriod());
        statistics::storeCompareMonths(db, completed);
        benchmark::DoNotOptimize(completed.size());
    }
}
BENCHMARK(BM_OneYearWithCompare)->Unit(benchmark::kMillisecond)->Iterations(10);

// The months of all ten years.
void BM_TenYears(benchmark::State& state)
{
    db::Database& db = context().db();
    const statistics::FiltroStatOrdini filtro(options(2010, 2019));
    bench::Runs runs(state, 2000);
    for (auto _ : runs) {
        const statistics::MonthlyOrders r = statistics::monthlyOrders(db, filtro, filtro.period());
        if (r.months.size() != 120)
            state.SkipWithError("not 120 months");
        benchmark::DoNotOptimize(r.total());
    }
}
BENCHMARK(BM_TenYears)->Unit(benchmark::kMillisecond)->Iterations(5);

// One season of one principal over ten years: the line-level term.
void BM_TenYearsOneSeasonOnePrincipal(benchmark::State& state)
{
    db::Database& db = context().db();
    statistics::StatOrdiniOptions o = options(2010, 2019);
    o.singlePrincipal = true;
    o.idMand = db.scalar(QStringLiteral("SELECT IdMand FROM TestaOrdine GROUP BY IdMand ORDER BY Count(*) DESC LIMIT 1"));
    o.season = db.scalar(QStringLiteral("SELECT Stagione FROM RigheOrdine WHERE Stagione IS NOT NULL LIMIT 1")).toString();
    const statistics::FiltroStatOrdini filtro(o);
    bench::Runs runs(state, 2000);
    for (auto _ : runs)
        benchmark::DoNotOptimize(statistics::monthlyOrders(db, filtro, filtro.period()).total());
}
BENCHMARK(BM_TenYearsOneSeasonOnePrincipal)->Unit(benchmark::kMillisecond)->Iterations(5);

statistics::TGes_Statistiche& window()
{
    static auto* w = [] {
        auto* window = new statistics::TGes_Statistiche(context().dm);
        bench::showPainted(*window);
        return window;
    }();
    return *w;
}

// "Esegui" of the window: one year against the year before, every order, charts drawn.
void BM_WindowOneYearWithCompare(benchmark::State& state)
{
    statistics::TGes_Statistiche& w = window();
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    w.DT_Fin->setDate(QDate(2019, 12, 31));
    w.CBAgeSubAge->setCurrentIndex(2);   // "Agente e SubRivova"
    w.CKAnno->setChecked(true);
    w.CB_Anno->setCurrentText(QStringLiteral("2018"));
    bench::Runs runs(state, 1000);
    for (auto _ : runs) {
        if (!w.esegui())
            state.SkipWithError("Esegui refused");
        bench::paintPending();
    }
}
BENCHMARK(BM_WindowOneYearWithCompare)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Esegui" over ten years, then paging its chart of 120 months.
void BM_WindowTenYears(benchmark::State& state)
{
    statistics::TGes_Statistiche& w = window();
    w.DT_Ini->setDate(QDate(2010, 1, 1));
    w.DT_Fin->setDate(QDate(2019, 12, 31));
    w.CBAgeSubAge->setCurrentIndex(2);
    w.CKAnno->setChecked(false);
    bench::Runs runs(state, 2000);
    for (auto _ : runs) {
        if (!w.esegui())
            state.SkipWithError("Esegui refused");
        bench::paintPending();
    }
}
BENCHMARK(BM_WindowTenYears)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ChartPage(benchmark::State& state)
{
    statistics::TGes_Statistiche& w = window();
    int page = 0;
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        page = (page + 1) % w.DBChart1->pageCount();
        w.DBChart1->setPage(page);
        bench::paintPending();
    }
}
BENCHMARK(BM_ChartPage)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OpenCommissionWindow(benchmark::State& state)
{
    bench::BenchContext& c = context();   // the base's copy is made before the first run
    bench::Runs runs(state, 200);
    for (auto _ : runs) {
        statistics::TGes_Stat_Provv w(c.dm);
        bench::showPainted(w);
        benchmark::DoNotOptimize(w.lastMonths().months.size());
    }
}
BENCHMARK(BM_OpenCommissionWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommissionWindowTenYears(benchmark::State& state)
{
    statistics::TGes_Stat_Provv w(context().dm);
    w.DT_Ini->setDate(QDate(2010, 1, 1));
    w.DT_Fin->setDate(QDate(2019, 12, 31));
    bench::showPainted(w);
    bench::Runs runs(state, 2000);
    for (auto _ : runs) {
        if (!w.esegui())
            state.SkipWithError("Esegui refused");
        bench::paintPending();
    }
    state.counters["mesi"] = double(w.lastMonths().months.size());
}
BENCHMARK(BM_CommissionWindowTenYears)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CommissionMonthsTenYears(benchmark::State& state)
{
    bench::BenchContext& c = context();
    statistics::StatProvvOptions o;
    o.base = options(2010, 2019);
    o.choice = statistics::ProvvChoice::Agente;
    const statistics::StatProvv stat(o);
    bench::Runs runs(state, 2000);
    for (auto _ : runs)
        benchmark::DoNotOptimize(statistics::provvMonths(c.dm.cnTarsello(), stat).months.size());
}
BENCHMARK(BM_CommissionMonthsTenYears)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
