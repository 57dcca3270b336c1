// The client window over 20 000 generated clients (each with two places, three contacts and three
// principal rows): opening it, moving to the next client and saving a client.
// Run on an optimised build without sanitizers: QT_QPA_PLATFORM=offscreen bench_clients

#include "app/DM_TarselloU.h"
#include "clientbase/ClientBase.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "masterdata/ClientiU.h"
#include "platform/Platform.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kClients = 20000;

// The program's data module on a temporary data folder, with the real platform layers (no window of
// the benchmarks asks anything), over the generated client base.
struct BenchContext {
    BenchContext() : platform(dir.path()), dm(core::AppPaths(dir.path()), clock, *random, platform.layers())
    {
        if (dm.DataModuleCreate() != app::TDM_Tarsello::CreateResult::Ready)
            throw std::runtime_error("the benchmark database did not open");
        clientbase::fillClientBase(dm.cnTarsello(), kClients);
    }

    QTemporaryDir dir;
    core::SystemClock clock;
    std::unique_ptr<core::RandomSource> random = core::seededRandom(1);
    platform::RealPlatform platform;
    app::TDM_Tarsello dm;
};

BenchContext& context()
{
    static BenchContext* c = new BenchContext;
    return *c;
}

void BM_OpenClientWindow(benchmark::State& state)
{
    BenchContext& c = context();
    for (auto _ : state) {
        masterdata::TClienti w(c.dm);
        benchmark::DoNotOptimize(w.tb_Clienti.recordCount());
    }
}
BENCHMARK(BM_OpenClientWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MoveToNextClient(benchmark::State& state)
{
    BenchContext& c = context();
    masterdata::TClienti w(c.dm);
    for (auto _ : state) {
        w.DBNScroll->run(widgets::DbNavigator::Next);
        benchmark::DoNotOptimize(w.Rubrica.recordCount());
    }
}
BENCHMARK(BM_MoveToNextClient)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_SaveClient(benchmark::State& state)
{
    BenchContext& c = context();
    masterdata::TClienti w(c.dm);
    int n = 0;
    for (auto _ : state) {
        w.DBNEdit->run(widgets::DbNavigator::Edit);
        w.tb_Clienti.field(QStringLiteral("Tel")).setValue(QStringLiteral("02 %1").arg(++n));
        w.DBNEdit->run(widgets::DbNavigator::Post);
    }
}
BENCHMARK(BM_SaveClient)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
