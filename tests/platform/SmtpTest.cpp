// The SMTP layer against a local server started by the test: STARTTLS with a certificate made for the
// test, the envelope and the message as the server received them, and the refusals.

#include "common/SmtpTestServer.h"
#include "platform/Smtp.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using platform::CurlSmtp;
using platform::SmtpMessage;
using platform::SmtpResult;
using testing_support::SmtpTestServer;
using testing_support::TestCertificates;

namespace {

// The header block of a message, continuation lines joined.
QString headersOf(const QByteArray& message)
{
    // The headers end at the first blank line. Folded lines ("\r\n" followed by a space) are
    // joined with one space so that each header fits on a single line for the regex.
    const qsizetype end = message.indexOf("\r\n\r\n");
    QString headers = QString::fromUtf8(message.left(end));
    return headers.replace(QStringLiteral("\r\n "), QStringLiteral(" "));
}

QString header(const QByteArray& message, const QString& name)
{
    // The name is placed into the pattern unescaped, and MultilineOption anchors ^ and $ at each
    // header line. When no header matches, captured(1) is a null string, which is what the Bcc
    // checks compare against.
    const QRegularExpression line(QStringLiteral("^%1: (.*)$").arg(name), QRegularExpression::MultilineOption);
    return line.match(headersOf(message)).captured(1).trimmed();
}

// dir is declared before certificates, so it is built first and its path is valid when the
// certificates are created in it.
struct SmtpFixture {
    SmtpFixture() : certificates(dir.path())
    {
        attachment = dir.filePath(QStringLiteral("listino Settembre.pdf"));
        QFile f(attachment);
        if (f.open(QIODevice::WriteOnly))
            f.write(QByteArray("%PDF-1.4 listino\n") + QByteArray(3000, 'x'));
    }

    SmtpMessage message() const
    {
        SmtpMessage m;
        m.fromAddress = QStringLiteral("agente@example.it");
        // The display name and the password below contain non-ASCII letters, and the body has a
        // line that starts with a dot.
        m.fromName = QStringLiteral("Agenzia Né Così");
        m.to = {QStringLiteral("agente@example.it")};
        m.bcc = {QStringLiteral("rossi@example.it"), QStringLiteral("bianchi@example.it"), QStringLiteral("verdi@example.it")};
        m.subject = QStringLiteral("Novità di settembre");
        m.body = QStringLiteral("Buongiorno,\n.in allegato il listino.\nSaluti");
        m.attachments = {attachment};
        return m;
    }

    SmtpTestServer::Options tls(const QString& cert, const QString& key) const
    {
        SmtpTestServer::Options o;
        o.certificateFile = cert;
        o.keyFile = key;
        return o;
    }

    platform::SmtpServer account(const SmtpTestServer& server, const QString& host = QStringLiteral("localhost")) const
    {
        // The account combines the given host with the test server's port and fixed login details.
        return {host, server.port(), QStringLiteral("agente"), QStringLiteral("segreta è")};
    }

    QTemporaryDir dir;
    TestCertificates certificates;
    QString attachment;
};

} // namespace

// One transaction over STARTTLS: the envelope holds the visible recipient and every blind copy, the
// headers only the visible one; the login comes after the handshake; the attachment travels whole; a
// refused blind copy does not stop the others.
TEST(Smtp, SendsOneMessageToTheVisibleRecipientAndTheBlindCopiesOverStartTls)
{
    SmtpFixture f;
    ASSERT_TRUE(f.certificates.ok) << f.certificates.error.toStdString();
    SmtpTestServer::Options options = f.tls(f.certificates.serverCert, f.certificates.serverKey);
    // The server refuses this one blind copy, and the test expects code 550 for it.
    options.refuse = {QStringLiteral("bianchi@example.it")};
    SmtpTestServer server(options);
    CurlSmtp smtp(f.certificates.caFile);

    QList<int> percents;
    platform::SmtpProgress progress;
    progress.report = [&percents](int percent, const QString&) { percents << percent; };
    const SmtpResult r = smtp.send(f.account(server), f.message(), progress);
    ASSERT_TRUE(r.ok) << r.error.toStdString() << " " << r.detail.toStdString();
    EXPECT_EQ(percents.last(), 100);

    const std::vector<SmtpTestServer::Session> sent = server.messages();
    ASSERT_EQ(sent.size(), 1u);
    const SmtpTestServer::Session& s = sent.front();
    EXPECT_TRUE(s.tlsStarted);
    EXPECT_TRUE(s.tlsBeforeAuth);
    EXPECT_EQ(s.user, QStringLiteral("agente"));
    EXPECT_EQ(s.password, QStringLiteral("segreta è"));
    EXPECT_EQ(s.mailFrom, QStringLiteral("agente@example.it"));
    // The envelope holds the visible recipient and the accepted blind copies in message order; the
    // refused copy is left out.
    EXPECT_EQ(s.recipients, (QStringList{QStringLiteral("agente@example.it"), QStringLiteral("rossi@example.it"),
                                         QStringLiteral("verdi@example.it")}));

    // The result has one entry per address, the visible recipient first and then the copies, so
    // index 2 is the refused one.
    ASSERT_EQ(r.recipients.size(), 4u);
    EXPECT_TRUE(r.recipients[0].accepted);
    EXPECT_TRUE(r.recipients[1].accepted);
    EXPECT_EQ(r.recipients[2].address, QStringLiteral("bianchi@example.it"));
    EXPECT_FALSE(r.recipients[2].accepted);
    EXPECT_EQ(r.recipients[2].refusal, QStringLiteral("rifiutato dal server (codice 550)"));
    EXPECT_TRUE(r.recipients[3].accepted);

    EXPECT_EQ(header(s.data, QStringLiteral("To")), QStringLiteral("agente@example.it"));
    EXPECT_EQ(header(s.data, QStringLiteral("Bcc")), QString());
    const QString headers = headersOf(s.data);
    for (const char* hidden : {"rossi", "bianchi", "verdi"})
        EXPECT_FALSE(headers.contains(QString::fromUtf8(hidden))) << hidden;
    // A non-ASCII subject is sent as a UTF-8 base64 encoded word.
    EXPECT_EQ(header(s.data, QStringLiteral("Subject")), QStringLiteral("=?UTF-8?B?Tm92aXTDoCBkaSBzZXR0ZW1icmU=?="));
    EXPECT_TRUE(header(s.data, QStringLiteral("From")).endsWith(QStringLiteral(" <agente@example.it>")));
    // The text: UTF-8 quoted-printable; a dot that opens a line is encoded.
    EXPECT_TRUE(s.data.contains("Buongiorno,\r\n=2Ein allegato il listino.\r\nSaluti\r\n"));
    // The attachment: named, in base64, whole.
    EXPECT_TRUE(s.data.contains("Content-Disposition: attachment; filename=\"listino Settembre.pdf\""));
    // The attachment body runs from the blank line after its Content-Disposition up to the next
    // boundary line; fromBase64 skips the line breaks, so the decoded bytes must equal the file.
    const qsizetype start = s.data.indexOf("\r\n\r\n", s.data.indexOf("Content-Disposition: attachment")) + 4;
    const qsizetype end = s.data.indexOf("\r\n--", start);
    QFile original(f.attachment);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromBase64(s.data.mid(start, end - start)), original.readAll());
}

// A server whose certificate does not verify receives neither the login nor the message, and the
// user reads why in Italian.
TEST(Smtp, RefusesAServerWhoseCertificateDoesNotVerify)
{
    SmtpFixture f;
    ASSERT_TRUE(f.certificates.ok) << f.certificates.error.toStdString();
    struct Case {
        const char* name;
        QString cert;
        QString key;
        QString trusted;
        QString problem;
    };
    // The first case uses a good certificate that the client has no trusted authority for; the
    // second uses a trusted authority but a certificate issued for another name.
    const Case cases[] = {
        {"authority not trusted", f.certificates.serverCert, f.certificates.serverKey, f.certificates.otherCaFile,
         QStringLiteral("è rilasciato da un'autorità di certificazione non riconosciuta")},
        {"name of another server", f.certificates.wrongNameCert, f.certificates.wrongNameKey, f.certificates.caFile,
         QStringLiteral("non corrisponde al nome del server")},
    };
    for (const Case& c : cases) {
        SmtpTestServer server(f.tls(c.cert, c.key));
        CurlSmtp smtp(c.trusted);
        const SmtpResult r = smtp.send(f.account(server), f.message());
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.error, QStringLiteral("Il certificato del server localhost %1: la connessione non è sicura e la mail "
                                          "non è stata inviata.")
                               .arg(c.problem))
            << c.name << " " << r.detail.toStdString();
        // The technical detail must not contain the password.
        EXPECT_FALSE(r.detail.contains(QStringLiteral("segreta"))) << c.name;
        // Every session that got as far as the server carried no login and no MAIL FROM.
        for (const SmtpTestServer::Session& s : server.sessions()) {
            EXPECT_TRUE(s.user.isEmpty() && s.password.isEmpty()) << c.name;
            EXPECT_TRUE(s.mailFrom.isEmpty()) << c.name;
        }
        for (const platform::SmtpRecipient& rec : r.recipients)
            EXPECT_FALSE(rec.accepted) << c.name;
    }
}

// Without STARTTLS the password is never sent in clear; a cancelled send stops; addresses that would
// break the dialogue never reach it.
TEST(Smtp, NoStartTlsCancelAndInvalidAddresses)
{
    SmtpFixture f;
    ASSERT_TRUE(f.certificates.ok) << f.certificates.error.toStdString();
    {
        SmtpTestServer::Options clear;
        clear.offerStartTls = false;
        SmtpTestServer server(clear);
        CurlSmtp smtp(f.certificates.caFile);
        const SmtpResult r = smtp.send(f.account(server), f.message());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, QStringLiteral("Il server localhost non offre la connessione protetta (STARTTLS): la mail non è "
                                          "stata inviata, per non trasmettere la password e i messaggi in chiaro."));
        ASSERT_FALSE(server.sessions().empty());
        // The server saw a session but never a password: the client stops as soon as STARTTLS is
        // missing.
        EXPECT_TRUE(server.sessions().front().password.isEmpty());
    }
    {
        SmtpTestServer server(f.tls(f.certificates.serverCert, f.certificates.serverKey));
        CurlSmtp smtp(f.certificates.caFile);
        // The flag is already set before the send starts, so the send is cancelled and nothing
        // reaches the server.
        std::atomic<bool> stop{true};
        platform::SmtpProgress progress;
        progress.cancel = &stop;
        const SmtpResult r = smtp.send(f.account(server), f.message(), progress);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(r.error, QStringLiteral("Invio annullato."));
        EXPECT_TRUE(server.messages().empty());
    }
    {
        SmtpTestServer server(f.tls(f.certificates.serverCert, f.certificates.serverKey));
        CurlSmtp smtp(f.certificates.caFile);
        SmtpMessage m = f.message();
        // The visible address hides CRLF and a second RCPT TO; the copies include one without '@'
        // and one empty address.
        m.to = {QStringLiteral("agente@example.it>\r\nRCPT TO:<spia@example.it")};
        m.bcc = {QStringLiteral("rossi@example.it"), QStringLiteral("senza chiocciola"), QString()};
        m.subject = QStringLiteral("Prova\r\nBcc: spia@example.it");
        const SmtpResult r = smtp.send(f.account(server), m);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const std::vector<SmtpTestServer::Session> sent = server.messages();
        ASSERT_EQ(sent.size(), 1u);
        // Only the one valid address reaches the envelope. With no valid visible recipient, To
        // becomes "undisclosed-recipients:;".
        EXPECT_EQ(sent.front().recipients, QStringList{QStringLiteral("rossi@example.it")});
        EXPECT_EQ(header(sent.front().data, QStringLiteral("To")), QStringLiteral("undisclosed-recipients:;"));
        // The CR and LF in the subject become spaces, so no extra Bcc header line is created.
        EXPECT_EQ(header(sent.front().data, QStringLiteral("Subject")), QStringLiteral("Prova Bcc: spia@example.it"));
        EXPECT_EQ(header(sent.front().data, QStringLiteral("Bcc")), QString());
        ASSERT_EQ(r.recipients.size(), 4u);
        EXPECT_TRUE(r.recipients[0].accepted);
        // Each entry after the first carries the invalid-address reason.
        for (size_t i = 1; i < r.recipients.size(); ++i)
            EXPECT_EQ(r.recipients[i].refusal, QStringLiteral("indirizzo non valido"));

        // A host that would change the address connected to is refused before anything is sent.
        const SmtpResult bad = smtp.send(f.account(server, QStringLiteral("localhost/x?y@z")), f.message());
        // A host containing '/', '?' or '@' is refused before any connection, so the server's
        // message count stays at one.
        EXPECT_EQ(bad.error, QStringLiteral("Il server SMTP \"localhost/x?y@z\" o la porta %1 non sono validi (Configura mail).")
                                 .arg(server.port()));
        EXPECT_EQ(server.messages().size(), 1u);
    }
}
