// The previews of the longest lists over the ten-year base, as a user opens them: "Distinta
// Provvigioni" of the veline statistics over one year and over all ten, the order commissions' "Distinta
// Provvigioni" (one line per order line) over one year, and the order "Tabulato" of the order statistics
// over one year. From the menu item: the first page painted in the preview, and the last
// page laid out (the preview ready), each for the first run of the process and the median of the runs;
// the memory the process takes for the preview, at its peak and while it stays open; beside them, the
// list's query alone, and for the order commissions the PDF of every page saved from the preview.
// Run on an optimised build without sanitizers: bench_previews.

#include "BenchContext.h"
#include "commissions/CommissionStats.h"
#include "commissions/Gest_Stat_VelineU.h"
#include "reports/PageStrip.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "statistics/DistintaReport.h"
#include "statistics/Ges_Stat_ProvvU.h"
#include "statistics/Ges_StatisticheU.h"
#include "statistics/StatOrdiniReports.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <optional>
#include <stop_token>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bench::BenchContext& context()
{
    static auto* c = new bench::BenchContext();
    return *c;
}

// Times a click that opens a preview: when its first page is painted, and when the click has returned
// (every page laid out).
class PreviewClock final : public QObject {
public:
    explicit PreviewClock(QWidget& owner) : owner_(owner) { QApplication::instance()->installEventFilter(this); }
    ~PreviewClock() override { QApplication::instance()->removeEventFilter(this); }
    PreviewClock(const PreviewClock&) = delete;
    PreviewClock& operator=(const PreviewClock&) = delete;

    void start()
    {
        firstPage.reset();
        clock_.start();
    }
    double elapsedMs() const { return double(clock_.nsecsElapsed()) / 1e6; }
    std::optional<double> firstPage;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* preview = qobject_cast<reports::ReportPreview*>(object);
        if (event->type() == QEvent::Show && preview && preview->parent() == &owner_) {
            connect(preview->pageStrip(), &reports::PageStrip::painted, preview, [this](int first, int) {
                if (first == 0 && !firstPage)
                    firstPage = elapsedMs();
            });
        }
        return false;
    }

private:
    QWidget& owner_;
    QElapsedTimer clock_;
};

// The anonymous resident memory of the process in MB (as RssAnon: what it holds, free memory its
// allocator keeps included; not the pages of the files it maps, the database's among them), read from
// statm without allocating, so that the sampling thread below adds nothing to what it measures.
double anonymousMb()
{
    static const double pageMb = double(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long long size = 0;
    long long resident = 0;
    long long shared = 0;   // the pages of files and of shared memory
    const bool read = std::fscanf(statm, "%lld %lld %lld", &size, &resident, &shared) == 3;
    std::fclose(statm);
    return read ? double(resident - shared) * pageMb : 0;
}

// The largest anonymous resident memory of the process since the last restart(), read every 2 ms on a
// thread of its own (the kernel keeps the peak of the whole resident memory only, the database's mapped
// pages included).
class PeakMemory {
public:
    PeakMemory()
        : sampling_([this](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  sample();
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    void restart() { peakMb_ = anonymousMb(); }
    double peakMb()
    {
        sample();
        return peakMb_;
    }

private:
    void sample()
    {
        const double now = anonymousMb();
        double peak = peakMb_;
        while (now > peak && !peakMb_.compare_exchange_weak(peak, now)) {
        }
    }

    std::atomic<double> peakMb_ = 0;
    std::jthread sampling_;
};

// Every page of a list ready after the click (the query included), for the first list of a process too.
constexpr double kReadyTargetMs = 3000;
// The memory the one-year order commissions' list takes while its preview is made and while it is open
// (5 995 pages).
constexpr double kDistintaOrdiniTargetMb = 80;

// Opens the preview of `window` for `firstYear`..2019 by `action`, as a user does, run after run;
// `shown(window)` is the report of the preview left open, nullptr when none opened. Beside the time to
// every page ready (first run and median, with the target), the time to the first page painted and the
// memory the process takes for the preview, over what it held before the first click (its anonymous
// resident memory, the allocator's free memory given back then): what it holds with the preview open and
// its first page painted (first_mb, median_mb: the rows, the pages and the free memory its allocator
// keeps), and its peak from the click until then (first_peak_mb, median_peak_mb), against `targetMb` when
// one is given.
template <typename Window, typename Shown>
void timePreview(benchmark::State& state, Window& window, int firstYear, QAction* action, Shown shown, double targetMb = 0)
{
    window.DT_Ini->setDate(QDate(firstYear, 1, 1));
    window.DT_Fin->setDate(QDate(2019, 12, 31));
    window.show();
    bench::deliverDeferredDeletions();
    PreviewClock clock(window);
    malloc_trim(0);
    const double before = anonymousMb();
    PeakMemory peak;
    std::vector<double> firstPage;
    std::vector<double> held;
    std::vector<double> peaks;
    {
        bench::Runs runs(state, kReadyTargetMs);
        for (auto _ : runs) {
            peak.restart();
            clock.start();
            action->trigger();
            runs.pause();
            if (!shown(window)) {
                state.SkipWithError("no preview");
                return;
            }
            if (!clock.firstPage)
                bench::paintPending();   // a list laid out at once shows its first page once the click has returned
            firstPage.push_back(clock.firstPage.value_or(-1));
            held.push_back(anonymousMb() - before);
            peaks.push_back(peak.peakMb() - before);
            bench::deliverDeferredDeletions();   // as the event loop does once the click has returned
            runs.resume();
        }
    }
    const reports::Report& r = *shown(window);
    state.counters["prima_pagina_first_ms"] = firstPage.front();
    state.counters["prima_pagina_median_ms"] = bench::median(firstPage);
    state.counters["first_mb"] = held.front();
    state.counters["median_mb"] = bench::median(held);
    state.counters["first_peak_mb"] = peaks.front();
    state.counters["median_peak_mb"] = bench::median(peaks);
    if (targetMb > 0)
        state.counters["target_mb"] = targetMb;
    state.counters["righe"] = r.data()->recordCount();
    state.counters["pagine"] = r.pageCount();
}

// range(0): the years up to 2019.
void BM_DistintaProvvigioni(benchmark::State& state)
{
    commissions::TGest_Stat_Veline w(context().dm);
    timePreview(state, w, 2019 - int(state.range(0)) + 1, w.act_DistintaProvvigioni,
                [](const commissions::TGest_Stat_Veline& v) { return v.lastReport(); });
}
BENCHMARK(BM_DistintaProvvigioni)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_DistintaProvvigioniQuery(benchmark::State& state)
{
    bench::BenchContext& c = context();
    commissions::VelinaRowOptions o;
    o.start = QDate(2019 - int(state.range(0)) + 1, 1, 1);
    o.end = QDate(2019, 12, 31);
    commissions::CommissionsListReport list(c.db());
    bench::Runs runs(state);
    for (auto _ : runs)
        list.open(o);
    state.counters["righe"] = list.rows.recordCount();
}
BENCHMARK(BM_DistintaProvvigioniQuery)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Stampa Distinta Provvigioni" of the order commissions over 2019: the year's 200 000 order lines.
// Beside it, "Salva PDF" of the pages the preview shows (ms_salva_pdf).
void BM_DistintaProvvigioniOrdini(benchmark::State& state)
{
    statistics::TGes_Stat_Provv w(context().dm);
    timePreview(
        state, w, 2019, w.StampaDistinta,
        [](const statistics::TGes_Stat_Provv& p) -> const reports::Report* { return p.lastReport() ? &p.lastReport()->Rep_Distinta : nullptr; },
        kDistintaOrdiniTargetMb);
    if (!w.lastReport())
        return;
    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
    const reports::OutputResult saved = reports::writePdf(w.lastReport()->Rep_Distinta, dir.filePath(QStringLiteral("Distinta.pdf")),
                                                          reports::OutputPass{true, [](int, int) { return true; }});
    state.counters["ms_salva_pdf"] = saved.ok ? double(clock.nsecsElapsed()) / 1e6 : -1;
}
BENCHMARK(BM_DistintaProvvigioniOrdini)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TabulatoOrdini(benchmark::State& state)
{
    statistics::TGes_Statistiche w(context().dm);
    timePreview(state, w, 2019, w.Tabulato, [](const statistics::TGes_Statistiche& t) -> const reports::Report* {
        return t.lastReport() ? &t.lastReport()->Rep_Qry_FAttOrd_Det : nullptr;
    });
}
BENCHMARK(BM_TabulatoOrdini)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
