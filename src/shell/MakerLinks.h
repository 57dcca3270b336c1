#pragma once
// Where the program sends a user who wants to know more: the maker's web site, the video-guide page,
// the support mail address and telephone, the remote-assistance program and the web map service. They are settings of the file
// "Contatti.ini" in the data folder (section [Contatti]); a missing file or key gives the defaults.
// The links open through the shell layer, which accepts only http(s) and mailto addresses.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QWidget;

namespace core {
class AppPaths;
}
namespace platform {
struct Platform;
}

namespace shell {

struct MakerLinks {
    QString site = QStringLiteral("https://www.corvalto.it");
    QString videoGuide = QStringLiteral("https://www.corvalto.it/video2014.htm");
    QString supportMail = QStringLiteral("assistenza@corvalto.it");
    QString supportPhone;   // "" until the settings name one
    QString assistanceProgram = QStringLiteral("Assistenza");   // beside the data, unless a full path
    QString maps = QStringLiteral("https://www.google.com/maps");   // the map search (shell/WebMap.h)

    static MakerLinks load(const core::AppPaths& paths);
    static QString fileName() { return QStringLiteral("Contatti.ini"); }

    // How the user reaches the support: its telephone, or its mail address while no telephone is set.
    QString supportContact() const { return supportPhone.isEmpty() ? supportMail : supportPhone; }

    QUrl siteUrl() const;
    QUrl videoGuideUrl() const;
    // A new mail to the support address: the subject names the program, the body starts with the day
    // it was written and "Problema riscontrato : ". Every part is percent-encoded.
    QUrl supportMailUrl(const QDate& today) const;
    // The full path of the remote-assistance program.
    QString assistanceProgramPath(const core::AppPaths& paths) const;
};

// Opens a link through the shell layer; a refused link is explained to the user (false).
bool openLink(QWidget* parent, const platform::Platform& platform, const QUrl& url);
// Starts the remote-assistance program when it is installed, else says that it is not.
void startAssistance(QWidget* parent, const platform::Platform& platform, const QString& program);

} // namespace shell
