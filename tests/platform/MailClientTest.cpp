/*
 * Tests the desktop mail client, which hands a message to an external mail program as command-line
 * arguments. DesktopMailClient::arguments builds that list. send runs the program with attachment
 * paths swapped for copies and decides the outcome from the exit code, within a time limit.
 * writeRecorder produces a shell script that records what it was given, so the tests can compare
 * the arguments the program actually received with arguments(m).
 */
#include "common/StandInProgram.h"
#include "platform/MailClient.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::DesktopMailClient;
using platform::MailMessage;

namespace {

// The subject and body carry quotes, an ampersand, $HOME, backticks and a semicolon, so any shell
// interpretation on the way would change what the recorder writes; there are two recipients and
// one copy.
MailMessage sampleMessage()
{
    MailMessage m;
    m.to = {QStringLiteral("mario.rossi@example.it"), QStringLiteral("anna@example.it")};
    m.cc = {QStringLiteral("ufficio@example.it")};
    m.subject = QStringLiteral("Ordine n. 12 \"urgente\" & consegna");
    m.body = QStringLiteral("Buongiorno,\nin allegato l'ordine.\n$HOME `date` ; rm -rf");
    return m;
}

// A stand-in for the mail program that writes each argument it received, NUL-terminated, to a file.
QString writeRecorder(const QString& dir, const QString& outFile)
{
    const QString path = dir + QStringLiteral("/posta-finta");
    QFile f(path);
    // On failure the helper returns an empty path, and the caller passes it to the client
    // unchanged.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // printf '%s\0' ends every argument with NUL, so spaces and newlines inside an argument stay
    // unambiguous. The output goes to a .tmp file that mv then renames, so the watched file only
    // appears once it is complete.
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" + outFile.toUtf8() + ".tmp\"\n"
            "mv \"" + outFile.toUtf8() + ".tmp\" \"" + outFile.toUtf8() + "\"\n");
    f.close();
    // The script is run directly by path, so it needs the owner's execute bit.
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

// The expected order is the copy pair, then subject, body and one --attach per attachment, with
// the recipients last. A message with only a recipient gives just that address and no empty
// options.
TEST(MailClient, ArgumentsPutOptionsBeforeRecipients)
{
    MailMessage m = sampleMessage();
    m.attachments = {QStringLiteral("/tmp/ordine.pdf"), QStringLiteral("/tmp/listino.xlsx")};
    const QStringList expected = {
        QStringLiteral("--cc"), QStringLiteral("ufficio@example.it"),
        QStringLiteral("--subject"), m.subject,
        QStringLiteral("--body"), m.body,
        QStringLiteral("--attach"), QStringLiteral("/tmp/ordine.pdf"),
        QStringLiteral("--attach"), QStringLiteral("/tmp/listino.xlsx"),
        QStringLiteral("mario.rossi@example.it"), QStringLiteral("anna@example.it"),
    };
    EXPECT_EQ(DesktopMailClient::arguments(m), expected);

    MailMessage bare;
    bare.to = {QStringLiteral("a@example.it")};
    EXPECT_EQ(DesktopMailClient::arguments(bare), QStringList{QStringLiteral("a@example.it")});
}

TEST(MailClient, SendHandsArgumentsOverWithCopiesOfTheAttachments)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The space in the name checks that the copy keeps the file name intact.
    const QString attachment = dir.filePath(QStringLiteral("ordine 12.pdf"));
    {
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString out = dir.filePath(QStringLiteral("argomenti"));
    DesktopMailClient client(writeRecorder(dir.path(), out));
    ASSERT_TRUE(client.available());

    MailMessage m = sampleMessage();
    m.attachments = {attachment};
    const auto result = client.send(m);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The caller removes its file at once; the mail program reads a copy of its own.
    QFile::remove(attachment);

    QFile f(out);
    // The program runs on its own after send returns, so the test polls for up to 10 s until the
    // renamed file exists, then waits briefly before reading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 10000));
    QTest::qWait(100);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // For example, "a\0b\0" splits into "a", "b" and one empty element after the final terminator.
    QStringList received = QString::fromUtf8(f.readAll()).split(QLatin1Char('\0'));
    received.removeLast();   // after the last terminator
    const int attach = received.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(attach, 0);
    // The value after the first --attach is the copy. It must differ from the original path, keep
    // the name "ordine 12.pdf", and still exist after the original was deleted.
    const QString copy = received.at(attach + 1);
    EXPECT_NE(copy, attachment);
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/ordine 12.pdf")));
    EXPECT_TRUE(QFileInfo(copy).isFile());
    // With the copy replaced by the original path, the list must equal arguments(m) exactly, so
    // send adds and drops nothing else.
    received[attach + 1] = attachment;
    EXPECT_EQ(received, DesktopMailClient::arguments(m));
}

TEST(MailClient, SendRefusesWhatCannotBeHandedOver)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DesktopMailClient client(writeRecorder(dir.path(), dir.filePath(QStringLiteral("argomenti"))));

    MailMessage missing = sampleMessage();
    missing.attachments = {dir.filePath(QStringLiteral("manca.pdf"))};
    auto result = client.send(missing);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("manca.pdf")));

    MailMessage option = sampleMessage();
    // A recipient that starts with "--" would be read as an option by the mail program, so send
    // must refuse it.
    option.to << QStringLiteral("--attach=/etc/passwd");
    EXPECT_FALSE(client.send(option).ok);

    // The path names no file at all, so available() is false and send fails with a message.
    DesktopMailClient absent(dir.filePath(QStringLiteral("nessun-programma")));
    EXPECT_FALSE(absent.available());
    result = absent.send(sampleMessage());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}

// Only the exit code tells: a failure or a crash is a failure with its cause, and the windows go on
// painting while the program waits (a timer of the window fires during the wait).
TEST(MailClient, TheExitCodeDecidesAndTheWaitKeepsTheEventLoopRunning)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Each case pairs a script body with the expected ok flag and a fragment the error must
    // contain; the empty fragment is contained in any error.
    struct Case {
        QByteArray lines;
        bool ok;
        const char* error;
    } cases[] = {
        {"sleep 0.3\nexit 0\n", true, ""},
        {"sleep 0.3\nexit 4\n", false, "ha segnalato un errore (codice 4: il programma di posta non ha potuto aprire il messaggio): "
                                       "il messaggio non è stato consegnato."},
        {"exit 3\n", false, "codice 3: manca un programma necessario"},
        {"kill -SEGV $$\n", false, "si è interrotto in modo anomalo: il messaggio non è stato consegnato."},
    };
    for (const Case& k : cases) {
        DesktopMailClient client(testing_support::writeStandInProgram(dir.path(), k.lines));
        bool painted = false;
        // The 50 ms timer can only fire if send runs the event loop while it waits.
        QTimer::singleShot(50, [&painted] { painted = true; });
        const auto result = client.send(sampleMessage());
        EXPECT_EQ(result.ok, k.ok) << k.lines.constData();
        EXPECT_TRUE(result.error.contains(QString::fromUtf8(k.error))) << result.error.toStdString();
        // Only the sleeping scripts last longer than the timer, so the painted check applies to
        // them alone.
        if (k.lines.startsWith("sleep")) {
            EXPECT_TRUE(painted) << k.lines.constData();
        }
    }
}

// A mail program that keeps running past the limit holds the message: success, and it is not stopped.
TEST(MailClient, AProgramStillRunningAfterTheLimitHasTheMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The script sleeps 1.5 s, touches this marker, then exits with 4. With a 300 ms limit, send
    // must return success before the marker appears, and well within 1400 ms.
    const QString marker = dir.filePath(QStringLiteral("inviato"));
    {
        DesktopMailClient client(testing_support::writeStandInProgram(dir.path(), "sleep 1.5\ntouch \"" + marker.toUtf8() + "\"\nexit 4\n"),
                                 std::chrono::milliseconds(300));
        QElapsedTimer clock;
        clock.start();
        const auto result = client.send(sampleMessage());
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        EXPECT_LT(clock.elapsed(), 1400);
        EXPECT_FALSE(QFile::exists(marker));
        // The marker appearing later proves the process was left running rather than killed, even
        // though its eventual exit code 4 would count as a failure.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 10000));
        QTest::qWait(200);   // the client hears the end and lets the process go
    }
}
