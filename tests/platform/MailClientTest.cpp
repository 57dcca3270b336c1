#include "platform/MailClient.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using platform::DesktopMailClient;
using platform::MailMessage;

namespace {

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
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" + outFile.toUtf8() + ".tmp\"\n"
            "mv \"" + outFile.toUtf8() + ".tmp\" \"" + outFile.toUtf8() + "\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace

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
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.exists() && f.size() > 0; }, 10000));
    QTest::qWait(100);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList received = QString::fromUtf8(f.readAll()).split(QLatin1Char('\0'));
    received.removeLast();   // after the last terminator
    const int attach = received.indexOf(QStringLiteral("--attach"));
    ASSERT_GE(attach, 0);
    const QString copy = received.at(attach + 1);
    EXPECT_NE(copy, attachment);
    EXPECT_TRUE(copy.endsWith(QStringLiteral("/ordine 12.pdf")));
    EXPECT_TRUE(QFileInfo(copy).isFile());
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
    option.to << QStringLiteral("--attach=/etc/passwd");
    EXPECT_FALSE(client.send(option).ok);

    DesktopMailClient absent(dir.filePath(QStringLiteral("nessun-programma")));
    EXPECT_FALSE(absent.available());
    result = absent.send(sampleMessage());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
}
