#pragma once
// The data module: the application context that every window receives. It holds the one database
// connection, the edition switch TipoVEX, the data folder, the clock, the random source, the platform
// layers and the window registry. The running program has one instance, DM_Tarsello; tests build
// their own on a temporary folder and fakes.

#include "app/Edition.h"
#include "app/WindowRegistry.h"
#include "core/AppPaths.h"
#include "core/Clock.h"
#include "core/ErrorLog.h"
#include "core/Random.h"
#include "db/Database.h"
#include "db/FirstStart.h"
#include "platform/Platform.h"

#include <QtCore/QObject>
#include <memory>

namespace app {

class TDM_Tarsello : public QObject {
    Q_OBJECT
public:
    TDM_Tarsello(core::AppPaths paths, const core::Clock& clock, core::RandomSource& random,
                 const platform::Platform& platform, QObject* parent = nullptr);
    ~TDM_Tarsello() override;

    enum class CreateResult { Ready, ConnectionFailed, UserClosed };
    // Opens the database (creating it on first start, with the first-start content), applies the stored
    // skin, reads the edition and asks for the access password when one is set.
    CreateResult DataModuleCreate();
    // What a new database receives on the start that creates it; fillers are registered before
    // DataModuleCreate.
    db::FirstStartContent& firstStart() { return firstStart_; }

    db::Database& cnTarsello() { return *db_; }
    bool isConnected() const { return db_ != nullptr; }
    QString TipoVEX;   // "O" visit-organizer edition, anything else agent edition; fixed for the run
    Edition edition() const { return editionFromFlag(TipoVEX); }

    const core::AppPaths& paths() const { return paths_; }
    const core::Clock& clock() const { return clock_; }
    core::RandomSource& random() { return random_; }
    const platform::Platform& platform() const { return platform_; }
    platform::Messages& messages() const { return *platform_.messages; }
    WindowRegistry& windows() { return registry_; }
    const core::ErrorLog& errorLog() const { return errorLog_; }

private:
    core::AppPaths paths_;
    const core::Clock& clock_;
    core::RandomSource& random_;
    platform::Platform platform_;
    WindowRegistry registry_;
    core::ErrorLog errorLog_;
    db::FirstStartContent firstStart_;
    std::unique_ptr<db::Database> db_;
};

// The one instance of the running program (set by main); windows receive it when created.
extern TDM_Tarsello* DM_Tarsello;

} // namespace app
