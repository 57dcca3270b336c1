#pragma once
// The start of the program, step by step:
//  1. the data module: database, skin, edition, the access password when one is set;
//  2. one running program per edition (a second start ends here, silently);
//  3. the splash with the edition's picture from the folder Modelli;
//  4. the main window, dressed for the edition;
//  5. the splash's progress 45, 60, 80, 100 with pauses of half a second (two seconds in all);
//  6. the first-steps guide beside the main window, unless the marker "VGuida.txt" exists.
// Then the caller runs the message loop, which ends when the main window closes, whatever other window
// (the guide, a preview, the help) is still open.

#include "app/MainWindowHost.h"

#include <QtCore/QObject>
#include <functional>
#include <memory>

namespace platform {
class SingleInstance;
}

namespace app {

class TDM_Tarsello;

struct StartupHooks {
    std::function<std::unique_ptr<MainWindowHost>(TDM_Tarsello&)> createMainWindow;
    // Waits the given milliseconds while the windows stay painted; tests pass a recorder.
    std::function<void(int ms)> pause;
    // Called with each splash progress value (for tests; may be empty).
    std::function<void(int percent)> onSplashProgress;
};

class Startup {
public:
    enum class Outcome { Running, ConnectionFailed, UserClosed, AlreadyRunning };

    Startup(TDM_Tarsello& dm, platform::SingleInstance& instance, StartupHooks hooks);
    ~Startup();

    Outcome run();
    // The main window once start-up reached it (owned here).
    MainWindowHost* mainWindow() const { return mainWindow_.get(); }
    // The exit status for an outcome: 0 unless the connection failed.
    static int exitStatus(Outcome outcome);

private:
    TDM_Tarsello& dm_;
    platform::SingleInstance& instance_;
    StartupHooks hooks_;
    std::unique_ptr<MainWindowHost> mainWindow_;
    std::unique_ptr<QObject> endWhenClosed_;
};

// Puts the program's own pictures into the folder Modelli when they are missing there, so that a user
// can replace them. Returns false when the folder cannot be written (start-up goes on).
bool installModelliPictures(const QString& modelliDir);

} // namespace app
