/*
 * Decides whether a file or address may be handed to the desktop's default handler, and then opens
 * it through QDesktopServices. checkFile and checkUrl are the gate, and openFile and openUrl apply
 * them before calling Qt. Every refusal quotes the path or address as the user reads it. webUrl
 * and mailtoUrl build addresses with each part percent-encoded, and readableUrl turns an address
 * back into plain text for messages.
 */
#include "platform/ShellOpener.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

namespace platform {

namespace {

// Extensions of files that run code when "opened", on any desktop the data may come from.
bool isProgramExtension(const QString& fileName)
{
    // Only the lowercased last extension is compared, so "Setup.EXE" matches while
    // "archive.exe.txt" does not.
    static const QSet<QString> programs = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("vbs"),
        QStringLiteral("vbe"), QStringLiteral("js"), QStringLiteral("jse"), QStringLiteral("wsf"),
        QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("jar"), QStringLiteral("sh"),
        QStringLiteral("bash"), QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("appimage"),
        QStringLiteral("desktop"), QStringLiteral("py"), QStringLiteral("pl"), QStringLiteral("cpl"),
        QStringLiteral("lnk"), QStringLiteral("app"), QStringLiteral("dll"), QStringLiteral("so"),
    };
    QString name = fileName;
    // "setup.exe." and "setup.exe " name the same program on some systems.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    // A name with no dot has no extension and passes this test, so "README" returns false.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    return programs.contains(name.mid(dot + 1).toLower());
}

bool isProgram(const QFileInfo& info)
{
    // Any execute bit marks the file as a program, even when its extension is harmless.
    constexpr auto anyExec = QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup
                             | QFileDevice::ExeOther;
    if (info.permissions() & anyExec)
        return true;
    if (isProgramExtension(info.fileName()))
        return true;
    // A link is judged by what it points at as well.
    if (info.isSymLink())
        return isProgramExtension(QFileInfo(info.canonicalFilePath()).fileName());
    return false;
}

ShellResult refused(const QString& error)
{
    return ShellResult{false, error};
}

// keep lists bytes left as they are. By default everything outside letters, digits and "-._~" is
// encoded, so a space becomes %20 and "&" becomes %26.
QString percentEncoded(const QString& text, const QByteArray& keep = {})
{
    return QString::fromUtf8(QUrl::toPercentEncoding(text, keep));
}

} // namespace

ShellResult ShellOpener::checkFile(const QString& path)
{
    // A blank path is caught before QFileInfo, so the user reads "no file" rather than "does not
    // exist".
    if (path.trimmed().isEmpty())
        return refused(QStringLiteral("Nessun file da aprire."));
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists())
        return refused(QStringLiteral("Il file \"%1\" non esiste.").arg(shown));
    if (!info.isFile())
        return refused(QStringLiteral("\"%1\" non è un file e non viene aperto.").arg(shown));
    // isProgram reads permissions and the extension, which are judged only once the path is known
    // to be an existing regular file.
    if (isProgram(info))
        return refused(QStringLiteral("Il file \"%1\" è un programma e non viene aperto.").arg(shown));
    return ShellResult{true, {}};
}

ShellResult ShellOpener::checkUrl(const QUrl& url)
{
    if (url.isEmpty())
        return refused(QStringLiteral("Nessun indirizzo da aprire."));
    // shown is computed before the validity test so that the invalid-address message can quote it.
    const QString shown = readableUrl(url);
    if (!url.isValid())
        return refused(QStringLiteral("L'indirizzo \"%1\" non è valido.").arg(shown));
    const QString scheme = url.scheme().toLower();
    // The scheme is compared in lowercase. An http or https address with only a path and no host
    // is refused as invalid.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty())
            return refused(QStringLiteral("L'indirizzo \"%1\" non è valido.").arg(shown));
        return ShellResult{true, {}};
    }
    // A mailto address is accepted whatever its path, even with no recipient.
    if (scheme == QLatin1String("mailto"))
        return ShellResult{true, {}};
    return refused(QStringLiteral("L'indirizzo \"%1\" non viene aperto: sono ammessi solo indirizzi web "
                                  "(http, https) e di posta (mailto).")
                       .arg(shown));
}

QUrl ShellOpener::webUrl(const QString& base, const std::vector<std::pair<QString, QString>>& query)
{
    QUrl url(base);
    // With no items, the base is returned as parsed, keeping any query it already had.
    if (query.empty())
        return url;
    // New items go after any already in base. Each key and value is percent-encoded first, so an
    // "&" or "=" inside it becomes %26 or %3D and cannot split or end an item.
    QUrlQuery items(url);
    for (const auto& [key, value] : query)
        items.addQueryItem(percentEncoded(key), percentEncoded(value));
    url.setQuery(items);
    return url;
}

QUrl ShellOpener::mailtoUrl(const QStringList& to, const QString& subject, const QString& body)
{
    QStringList recipients;
    for (const QString& address : to) {
        const QString trimmed = address.trimmed();
        // Blank addresses are dropped and surrounding blanks are trimmed. "@" stays literal, while
        // a space or comma inside an address is encoded.
        if (!trimmed.isEmpty())
            recipients << percentEncoded(trimmed, QByteArrayLiteral("@"));
    }
    QStringList fields;
    if (!subject.isEmpty())
        fields << (QStringLiteral("subject=") + percentEncoded(subject));
    if (!body.isEmpty()) {
        // Mail wants CRLF line breaks, whatever the text was typed with.
        QString lines = body;
        // The order matters. CRLF is first folded to LF so the last step cannot produce CR CR LF,
        // then lone CRs become LF, then every LF becomes CRLF. For example, "a\r\nb\rc\nd" ends as
        // "a\r\nb\r\nc\r\nd".
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        fields << (QStringLiteral("body=") + percentEncoded(lines));
    }
    // With no usable recipient, the text is just "mailto:" followed by any fields.
    QString text = QStringLiteral("mailto:") + recipients.join(QLatin1Char(','));
    if (!fields.isEmpty())
        text += QLatin1Char('?') + fields.join(QLatin1Char('&'));
    // Every part is already percent-encoded ASCII, so toLatin1 loses nothing. StrictMode turns any
    // stray character into an invalid URL, which checkUrl then refuses.
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}

QString ShellOpener::readableUrl(const QUrl& url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0 && !url.path().isEmpty())
        return url.path(QUrl::FullyDecoded);
    // User info is removed so that a password in the address is not shown. CR and LF become spaces
    // to keep the address on one line.
    QString text = url.toString(QUrl::RemoveUserInfo | QUrl::FullyDecoded);
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

ShellResult QtShellOpener::openFile(const QString& path)
{
    const ShellResult check = checkFile(path);
    if (!check.ok)
        return check;
    // The absolute path gives fromLocalFile a complete file URL, whatever the current folder is.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The check has already passed, so a false return from Qt is reported as there being no
    // suitable program.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)))
        return refused(QStringLiteral("Impossibile aprire il file \"%1\": nessun programma adatto.")
                           .arg(QDir::toNativeSeparators(absolute)));
    return ShellResult{true, {}};
}

ShellResult QtShellOpener::openUrl(const QUrl& url)
{
    const ShellResult check = checkUrl(url);
    if (!check.ok)
        return check;
    if (!QDesktopServices::openUrl(url))
        return refused(QStringLiteral("Impossibile aprire l'indirizzo \"%1\".").arg(readableUrl(url)));
    return ShellResult{true, {}};
}

} // namespace platform
