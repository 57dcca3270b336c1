/*
 * Keeps a table of factories by class name, filled at start, and opens dialogs through it. Both
 * open and openModeless build the dialog through create. open then records it under its global
 * name, lets the caller prepare it, places it and shows it modally. openModeless hands the dialog
 * to Qt to free when it closes. Entries in open_ are QPointers, so instance answers nullptr once a
 * recorded dialog has been deleted.
 */
#include "app/WindowRegistry.h"

#include "core/AppPaths.h"
#include "platform/Messages.h"
#include "platform/WindowOpener.h"

#include "platform/DefaultButtons.h"
#include "platform/WindowFit.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <memory>

namespace app {

WindowRegistry::WindowRegistry(platform::WindowOpener& opener, platform::Messages& messages, const core::AppPaths& paths)
    : opener_(opener), messages_(messages), paths_(paths)
{
}

void WindowRegistry::add(const QString& className, Factory factory)
{
    factories_.insert(className, std::move(factory));
}

bool WindowRegistry::contains(const QString& className) const
{
    return factories_.contains(className);
}

QStringList WindowRegistry::classNames() const
{
    QStringList names = factories_.keys();
    names.sort();
    return names;
}

QString WindowRegistry::globalName(const QString& className)
{
    // Only one leading 'T' is dropped: "TGest_Veline" gives "Gest_Veline", and a name without a
    // leading 'T' stays as it is.
    return className.startsWith(QLatin1Char('T')) ? className.mid(1) : className;
}

QString WindowRegistry::notAvailableMessage(const QString& className)
{
    Q_UNUSED(className);
    return QStringLiteral("Questa funzione non è ancora disponibile in questa versione del programma.");
}

QDialog* WindowRegistry::create(const QString& className, QWidget* owner, TDM_Tarsello& dm) const
{
    const auto it = factories_.constFind(className);
    // An unknown class and a factory returning nullptr both give nullptr, and only a real window
    // is passed to removeDefaultButtons.
    QDialog* window = it == factories_.constEnd() ? nullptr : it.value()(owner, dm);
    if (window)
        platform::removeDefaultButtons(*window);
    return window;
}

QDialog* WindowRegistry::instance(const QString& className) const
{
    return open_.value(globalName(className)).data();
}

void WindowRegistry::place(QDialog& window, Placement placement, QWidget* owner) const
{
    const QRect area = platform::availableArea(owner);
    if (placement == Placement::Default) {
        platform::fitWindow(window, owner, area);
        return;
    }
    const QString marker = placement == Placement::Guide ? QStringLiteral("VGuida.txt") : QStringLiteral("VGuidaCheck.txt");
    const int corner = placement == Placement::Guide ? 50 : 40;
    if (paths_.markerExists(marker))
        platform::fitWindow(window, nullptr, area);   // centred on the screen
    else
        platform::placeAt(window, QPoint(corner, corner), area);
}

int WindowRegistry::open(const QString& className, QWidget* owner, TDM_Tarsello& dm, Placement placement,
                         const std::function<void(QDialog&)>& prepare)
{
    const auto it = factories_.constFind(className);
    if (it == factories_.constEnd()) {
        messages_.information(owner, notAvailableMessage(className));
        return -1;
    }
    std::unique_ptr<QDialog> window(create(className, owner, dm));
    if (!window)
        return -1;
    // The owner may be destroyed while the window is shown; Qt then deletes the window with it.
    QPointer<QDialog> guard(window.get());
    // If Qt has already deleted the window with its owner, the guard is null and the unique_ptr
    // gives up the dangling pointer instead of deleting it a second time.
    struct Release {
        std::unique_ptr<QDialog>& window;
        QPointer<QDialog>& guard;
        ~Release()
        {
            if (!guard)
                (void)window.release();
        }
    } release{window, guard};
    const QString global = globalName(className);
    open_.insert(global, window.get());
    // Declared after release, so it is destroyed first on any exit, including an exception out of
    // showModal: the global name is forgotten before the window is freed.
    struct Forget {
        QHash<QString, QPointer<QDialog>>& open;
        QString name;
        ~Forget() { open.remove(name); }
    } forget{open_, global};
    if (prepare)
        prepare(*window);
    place(*window, placement, owner);
    return opener_.showModal(*window);
}

QDialog* WindowRegistry::openModeless(const QString& className, QWidget* owner, TDM_Tarsello& dm)
{
    QDialog* window = create(className, owner, dm);
    if (!window)
        return nullptr;
    // The entry in open_ stays, but its QPointer turns null when Qt deletes the closed window, so
    // instance then answers nullptr.
    window->setAttribute(Qt::WA_DeleteOnClose);
    open_.insert(globalName(className), window);
    opener_.showModeless(*window);
    return window;
}

} // namespace app
