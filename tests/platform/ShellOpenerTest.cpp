/*
 * Tests the guards and URL builders of ShellOpener. checkFile refuses paths that are missing, are
 * not regular files, or look like programs (execute bit, program extensions in any case, a
 * trailing dot, or a link to a script), and names the file in its error. checkUrl accepts only
 * http/https with a host, and mailto. webUrl and mailtoUrl percent-encode every part, and their
 * results pass checkUrl.
 */
#include "platform/ShellOpener.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <gtest/gtest.h>

using platform::ShellOpener;

namespace {

// ASSERT_* inside a void helper only leaves the helper, so a failure here is reported but the
// calling test keeps running.
void writeFile(const QString& path, QFileDevice::Permissions extra = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    // With the default empty set, permissions are left as they are.
    if (extra) {
        ASSERT_TRUE(f.setPermissions(f.permissions() | extra));
    }
}

} // namespace

TEST(ShellOpener, CheckFileRefusesMissingFoldersAndPrograms)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&](const char* name) { return dir.filePath(QString::fromUtf8(name)); };
    writeFile(at("offerta.pdf"));
    writeFile(at("Listino prezzi.XLSX"));
    // No extension: only the owner execute bit marks it as a program.
    writeFile(at("avvio"), QFileDevice::ExeOwner);
    writeFile(at("setup.exe"));
    writeFile(at("AVVIA.BAT"));
    writeFile(at("lancia.AppImage"));
    // A trailing dot after .exe must still count as a program extension.
    writeFile(at("trucco.exe."));
    writeFile(at("script.sh"));
    // A folder with a document extension checks that the type on disk wins over the name.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("cartella.pdf")));
    // The link has a .pdf name but points to script.sh, so it is refused for what it leads to.
    ASSERT_TRUE(QFile::link(at("script.sh"), at("documento.pdf")));

    const struct {
        const char* name;
        bool ok;
        const char* reason;
    } cases[] = {
        {"offerta.pdf", true, ""},
        {"Listino prezzi.XLSX", true, ""},
        {"manca.pdf", false, "non esiste"},
        {"cartella.pdf", false, "non è un file"},
        {"avvio", false, "è un programma"},
        {"setup.exe", false, "è un programma"},
        {"AVVIA.BAT", false, "è un programma"},
        {"lancia.AppImage", false, "è un programma"},
        {"trucco.exe.", false, "è un programma"},
        {"documento.pdf", false, "è un programma"},   // a link to a script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ShellOpener::checkFile(at(c.name));
        EXPECT_EQ(result.ok, c.ok);
        // An accepted file has an empty reason, which any error text contains; a refusal must also
        // name the file.
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.reason))) << result.error.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(result.error.contains(QString::fromUtf8(c.name)));
        }
    }
    // Both an empty path and a blank one are refused.
    EXPECT_FALSE(ShellOpener::checkFile(QString()).ok);
    EXPECT_FALSE(ShellOpener::checkFile(QStringLiteral("  ")).ok);
}

TEST(ShellOpener, CheckUrlAcceptsOnlyWebAndMail)
{
    const struct {
        const char* url;
        bool ok;
    } cases[] = {
        {"http://www.example.it", true},
        {"https://www.example.it/catalogo?anno=2024", true},
        {"HTTPS://WWW.EXAMPLE.IT", true},
        {"mailto:mario.rossi@example.it", true},
        {"", false},
        {"https:///senza-host", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://ftp.example.it/listino.pdf", false},
        {"smb://server/condivisa", false},
        {"C:/Programmi/setup.exe", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto result = ShellOpener::checkUrl(QUrl(QString::fromUtf8(c.url)));
        EXPECT_EQ(result.ok, c.ok);
        // The error is empty exactly when the URL is accepted.
        EXPECT_EQ(result.error.isEmpty(), c.ok);
    }
}

TEST(ShellOpener, WebUrlEncodesEveryQueryPart)
{
    const QString address = QStringLiteral("Via Roma 1, Cantù & Figli");
    const QUrl url = ShellOpener::webUrl(QStringLiteral("https://maps.example.it/search"),
                                         {{QStringLiteral("q"), address},
                                          {QStringLiteral("a+b"), QStringLiteral("x=y#z")}});
    // Spaces become %20 rather than '+'; '&', '=', '#' and '+' are escaped so they cannot split or
    // end the query; ù is sent as its UTF-8 bytes.
    EXPECT_EQ(url.toEncoded(),
              QByteArrayLiteral("https://maps.example.it/search?q=Via%20Roma%201%2C%20Cant%C3%B9%20%26%20Figli"
                                "&a%2Bb=x%3Dy%23z"));

    const QList<std::pair<QString, QString>> decoded = {{QStringLiteral("q"), address},
                                                        {QStringLiteral("a+b"), QStringLiteral("x=y#z")}};
    // Decoding gives back the original keys and values in order, so the encoding loses nothing.
    EXPECT_EQ(QUrlQuery(url).queryItems(QUrl::FullyDecoded), decoded);
    EXPECT_TRUE(ShellOpener::checkUrl(url).ok);
}

TEST(ShellOpener, MailtoUrlEncodesSubjectAndBody)
{
    const QUrl url = ShellOpener::mailtoUrl({QStringLiteral("mario.rossi@example.it"), QStringLiteral("anna@example.it")},
                                            QStringLiteral("Ordine n. 5 & consegna"),
                                            QStringLiteral("Riga 1\nRiga 2 = più+"));
    // Recipients are joined with a comma, and the newline in the body travels as CRLF (%0D%0A).
    EXPECT_EQ(url.toEncoded(),
              QByteArrayLiteral("mailto:mario.rossi@example.it,anna@example.it"
                                "?subject=Ordine%20n.%205%20%26%20consegna"
                                "&body=Riga%201%0D%0ARiga%202%20%3D%20pi%C3%B9%2B"));
    EXPECT_TRUE(ShellOpener::checkUrl(url).ok);

    // Without a subject or body, no query part is added.
    EXPECT_EQ(ShellOpener::mailtoUrl({QStringLiteral("a@example.it")}).toEncoded(),
              QByteArrayLiteral("mailto:a@example.it"));
}
