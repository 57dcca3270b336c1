#pragma once
// What every benchmark of a window needs: the program's data module on a temporary data folder, with the
// real platform layers (no window of the benchmarks asks anything), over a copy of the ten-year base
// (BenchBase.h); windows shown and painted (BenchWindows.h); and a main() that runs the benchmarks
// offscreen.
// Run on an optimised build without sanitizers.

#include "BenchBase.h"
#include "BenchWindows.h"

#include "app/DM_TarselloU.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "platform/Platform.h"
#include "shell/Promemoria.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace bench {

struct BenchContext {
    BenchContext() : platform(dir.path()), dm(core::AppPaths(dir.path()), clock, *random, platform.layers())
    {
        removeAtEnd(dir.path());   // the context itself is never destroyed
        copyBaseInto(dir.path());
        if (dm.DataModuleCreate() != app::TDM_Tarsello::CreateResult::Ready)
            throw std::runtime_error("the benchmark database did not open");
        // The windows' reminders stay away, as for a user who dismissed them: a window shown would
        // otherwise wait on its reminder's answer.
        for (const shell::Reminder* r : {&shell::reminders::anagClienti(), &shell::reminders::anagDitta(), &shell::reminders::tabListino(),
                                         &shell::reminders::testaOrdine(), &shell::reminders::ordine()})
            dm.paths().createMarker(r->marker.file, r->marker.line);
    }

    db::Database& db() { return dm.cnTarsello(); }

    QTemporaryDir dir;
    core::SystemClock clock;
    std::unique_ptr<core::RandomSource> random = core::seededRandom(1);
    platform::RealPlatform platform;
    app::TDM_Tarsello dm;
};

inline int runBenchmarks(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    runSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeFoldersLeft();
    return 0;
}

} // namespace bench
