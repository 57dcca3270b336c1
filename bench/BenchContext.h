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
#include <functional>
#include <memory>
#include <stdexcept>

namespace bench {

// A new data folder holding a copy of the ten-year base, removed when the benchmarks end.
inline QString folderWithACopyOfTheBase()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder");
    dir.setAutoRemove(false);
    removeAtEnd(dir.path());
    copyBaseInto(dir.path());
    return dir.path();
}

struct BenchContext {
    // A copy of the ten-year base of its own, with the real platform layers.
    BenchContext() : BenchContext(folderWithACopyOfTheBase()) {}
    // The data folder `dataDir`, whose base copyBaseInto prepared; `layers` in place of the real platform
    // layers (fakes that answer, for windows that ask something as they open).
    explicit BenchContext(const QString& dataDir, const platform::Platform* layers = nullptr)
        : real(layers ? nullptr : std::make_unique<platform::RealPlatform>(dataDir)),
          dm(core::AppPaths(dataDir), clock, *random, layers ? *layers : real->layers())
    {
        if (dm.DataModuleCreate() != app::TDM_Tarsello::CreateResult::Ready)
            throw std::runtime_error("the benchmark database did not open");
        // The windows' reminders stay away, as for a user who dismissed them: a window shown would
        // otherwise wait on its reminder's answer.
        for (const shell::Reminder* r : {&shell::reminders::anagClienti(), &shell::reminders::anagDitta(), &shell::reminders::tabListino(),
                                         &shell::reminders::testaOrdine(), &shell::reminders::ordine()})
            dm.paths().createMarker(r->marker.file, r->marker.line);
    }

    db::Database& db() { return dm.cnTarsello(); }

    core::SystemClock clock;
    std::unique_ptr<core::RandomSource> random = core::seededRandom(1);
    std::unique_ptr<platform::RealPlatform> real;
    app::TDM_Tarsello dm;
};

// Runs the benchmarks offscreen; `registerMore` registers benchmarks made at run time, once the
// application exists.
inline int runBenchmarks(int argc, char** argv, const std::function<void()>& registerMore = {})
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    if (registerMore)
        registerMore();
    benchmark::Initialize(&argc, argv);
    runSpecifiedBenchmarks();
    benchmark::Shutdown();
    removeFoldersLeft();
    return 0;
}

} // namespace bench
