// The program: the data module first (with its password prompt), then one running program per
// edition, the splash and the main window; then the message loop.

#include "app/DM_TarselloU.h"
#include "app/Startup.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/Random.h"
#include "platform/Platform.h"
#include "platform/SingleInstance.h"
#include "platform/Translations.h"
#include "program/ProgramWindows.h"
#include "shell/MenuU.h"

#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtWidgets/QApplication>

int main(int argc, char** argv)
{
    platform::useItalianSystemDates();
    QApplication application(argc, argv);
    const std::unique_ptr<QTranslator> qtItalian = program::setUpApplication();

    const core::AppPaths paths = core::AppPaths::forExecutable(QCoreApplication::applicationDirPath());
    core::SystemClock clock;
    const std::unique_ptr<core::RandomSource> random = core::systemRandom();
    platform::RealPlatform platformLayers(paths.file(QStringLiteral("Help")));

    app::TDM_Tarsello dataModule(paths, clock, *random, platformLayers.layers());
    app::DM_Tarsello = &dataModule;
    program::registerProgramWindows(dataModule.windows());
    program::registerFirstStartData(dataModule);

    platform::SingleInstance instance;
    app::StartupHooks hooks;
    hooks.createMainWindow = [](app::TDM_Tarsello& dm) { return std::make_unique<shell::TPrincipale>(dm); };
    hooks.pause = [](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
    app::Startup startup(dataModule, instance, hooks);
    const app::Startup::Outcome outcome = startup.run();
    if (outcome != app::Startup::Outcome::Running)
        return app::Startup::exitStatus(outcome);

    const int status = QApplication::exec();
    // The windows closed with the main window go before the data module they use.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app::DM_Tarsello = nullptr;
    return status;
}
