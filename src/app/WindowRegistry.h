#pragma once
// Windows are opened by class name, so that an area opens a window of a later area without depending
// on it: WindowRegistry::open("TGest_Veline", owner). Each area registers its windows at start.
//
// The opening rule every window follows: create it with its opener as owner, keep it in its global
// variable (the class name without the leading "T") while it is shown, fit it to the screen and place it
// (centred on its owner, or as its Placement says), show it modally and free it when it closes, also
// when an error leaves the modal show. A window not registered yet answers with a message, so the
// program always builds and runs.

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace core {
class AppPaths;
}
namespace platform {
class Messages;
class WindowOpener;
}

namespace app {

class TDM_Tarsello;

enum class Placement {
    Default,      // as the window places itself
    Guide,        // centred when "VGuida.txt" exists, else at 50, 50 beside the first-steps guide
    CheckGuide,   // centred when "VGuidaCheck.txt" exists, else at 40, 40
};

class WindowRegistry {
public:
    using Factory = std::function<QDialog*(QWidget* owner, TDM_Tarsello& dm)>;

    WindowRegistry(platform::WindowOpener& opener, platform::Messages& messages, const core::AppPaths& paths);

    void add(const QString& className, Factory factory);
    bool contains(const QString& className) const;
    // Every registered class, in alphabetical order.
    QStringList classNames() const;
    // Creates the window without showing, placing or remembering it (the caller owns it); nullptr when
    // the class is not registered.
    QDialog* create(const QString& className, QWidget* owner, TDM_Tarsello& dm) const;

    // Opens the window modally by the rule above; returns its result code, or -1 when the window is
    // not available. `prepare` runs after creation, before the window is shown.
    int open(const QString& className, QWidget* owner, TDM_Tarsello& dm, Placement placement = Placement::Default,
             const std::function<void(QDialog&)>& prepare = {});
    // Creates the window and shows it without blocking; it frees itself when closed.
    QDialog* openModeless(const QString& className, QWidget* owner, TDM_Tarsello& dm);

    // The open instance of a window (its global variable), or nullptr.
    QDialog* instance(const QString& className) const;

    static QString globalName(const QString& className);
    static QString notAvailableMessage(const QString& className);

private:
    // Fits the window to the screen of its owner (platform/WindowFit.h), centred on the owner unless the
    // placement says otherwise.
    void place(QDialog& window, Placement placement, QWidget* owner) const;

    platform::WindowOpener& opener_;
    platform::Messages& messages_;
    const core::AppPaths& paths_;
    QHash<QString, Factory> factories_;
    QHash<QString, QPointer<QDialog>> open_;
};

} // namespace app
