#pragma once
// The web map and the Internet test shared by every window that shows a place on a map (the client
// window, the visit planning): the map service's search page opened in the default browser on a few
// words, each percent-encoded. The service's address is the setting "Mappe" of "Contatti.ini".

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

class QWidget;

namespace core {
class AppPaths;
}
namespace platform {
struct Platform;
}

namespace shell {

// The search page of the map service at `endpoint` for the words joined by single blanks (empty words
// stay as blanks): endpoint?hl=it&f=q&q=<words>, every part percent-encoded.
QUrl mapSearchUrl(const QString& endpoint, const QStringList& words);

// False, after "Connessione ad Internet non presente." (warning), when the system reports no
// connection.
bool ConnessioneInternetPresente(QWidget* parent, const platform::Platform& platform);

// Checks the connection, then opens the map search on the words; false when nothing was opened (a
// refused address is explained to the user).
bool ApriMappaWeb(QWidget* parent, const platform::Platform& platform, const core::AppPaths& paths, const QStringList& words);

} // namespace shell
