#pragma once
// Registers the veline windows (the velina window, its search and its filter) in the window registry,
// so that the frames, the client window and the order window open them by class name; and opens the
// velina window on one velina for the windows that show a velina by its key.

#include <QtCore/QString>
#include <QtCore/QVariant>

class QWidget;

namespace app {
class TDM_Tarsello;
class WindowRegistry;
}

namespace commissions {

void registerCommissionsWindows(app::WindowRegistry& registry);

// Opens "Gestione Veline" positioned on the velina of the principal and client with that number (on
// its latest velina when none matches); returns the window's result.
int openVelina(app::TDM_Tarsello& dm, QWidget* owner, const QVariant& idMand, const QVariant& idCli, const QString& numVelina);

} // namespace commissions
