#pragma once
// "Opens" documents, web pages and mail links with the desktop's default programs.
// Only existing, non-executable regular files and http(s) / mailto URLs are opened; anything else is
// refused with an Italian reason. URLs are built with proper encoding by the helpers below.

#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QStringList>
#include <utility>
#include <vector>

namespace platform {

struct ShellResult {
    bool ok = false;
    QString error;   // Italian, for the user, when !ok
};

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    virtual ShellResult openFile(const QString& path) = 0;
    virtual ShellResult openUrl(const QUrl& url) = 0;

    // The checks both implementations apply.
    static ShellResult checkFile(const QString& path);
    static ShellResult checkUrl(const QUrl& url);

    // base + query items, each encoded: webUrl("https://maps.example/search", {{"q", "Via Roma 1, Milano"}}).
    static QUrl webUrl(const QString& base, const std::vector<std::pair<QString, QString>>& query = {});
    // mailto:a@b.it,c@d.it?subject=...&body=... with every part percent-encoded.
    static QUrl mailtoUrl(const QStringList& to, const QString& subject = {}, const QString& body = {});
    // An address as a user reads it in a message: decoded, without the subject and body of a mail
    // link ("assistenza@corvalto.it", "https://www.corvalto.it/pagina con spazi").
    static QString readableUrl(const QUrl& url);
};

class QtShellOpener final : public ShellOpener {
public:
    ShellResult openFile(const QString& path) override;
    ShellResult openUrl(const QUrl& url) override;
};

} // namespace platform
