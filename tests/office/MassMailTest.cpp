// The mass-mail window: the message it hands to the SMTP layer, the password from the keyring (asked
// for when missing), the send on its own thread with its cancel, and the whole road to a local SMTP
// server started by the test.

#include "common/SmtpTestServer.h"
#include "common/TestContext.h"
#include "office/PostaMultiplaU.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>
#include <gtest/gtest.h>

using office::TPostaMultipla;
using testing_support::SmtpTestServer;
using testing_support::TestContext;

namespace {

const QStringList kClients{QStringLiteral("rossi@example.it"), QStringLiteral("bianchi@example.it")};

struct MailContext {
    explicit MailContext(int port = 0)
    {
        c.connected();
        c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Str100_04 = ' localhost ', P_Num04 = ?, P_Str100_02 = 'agente', "
                                   "P_Str100_05 = 'Agenzia Bianchi', P_Str100_06 = 'agente@example.it '"),
                    {port == 0 ? QVariant(587.0) : QVariant(port)});
        c.fakes.secrets.secrets.insert(platform::mailPasswordKey(), QStringLiteral("segreta"));
    }

    // Presses "Invia Mail" and waits for the send to end.
    void send(TPostaMultipla& w)
    {
        w.btn_InviaMail->click();
        EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.isSending() && w.btn_InviaMail->isEnabled(); }, 30000));
    }

    QStringList status(TPostaMultipla& w) { return w.memo_Stato->toPlainText().split(QLatin1Char('\n')); }

    TestContext c;
};

QString header(const QByteArray& message, const QString& name)
{
    QString head = QString::fromUtf8(message.left(message.indexOf("\r\n\r\n")));
    head.replace(QStringLiteral("\r\n "), QStringLiteral(" "));
    for (const QString& line : head.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(name + QStringLiteral(": ")))
            return line.mid(name.size() + 2);
    }
    return {};
}

} // namespace

// The window opens with the sender of the settings; the message goes to "A :" and, in blind copy, to
// the clients; the port 587.0 is 587; the password is the keyring's; a send again sends again.
TEST(MassMail, SendsTheMessageWithTheSettingsAndTheKeyringPassword)
{
    MailContext m;
    TPostaMultipla w(m.c.dm(), kClients);
    EXPECT_EQ(w.txt_Da->text(), QStringLiteral("Agenzia Bianchi"));
    EXPECT_EQ(w.txt_Da_Mail->text(), QStringLiteral("agente@example.it"));
    EXPECT_EQ(w.blindCopyText(), QStringLiteral("rossi@example.it,bianchi@example.it"));

    w.Mail_Principale->setText(QStringLiteral("agente@example.it"));
    w.txt_Oggetto->setText(QStringLiteral("Listino"));
    w.txt_Messaggio->setHtml(QStringLiteral("<p>Buongiorno <b>a tutti</b></p>"));
    // A mistyped attachment stops the send before the first mail.
    const QString missing = m.c.dataDir() + QStringLiteral("/non esiste.pdf");
    w.txt_Allegato->setText(missing);
    m.send(w);
    EXPECT_TRUE(m.c.fakes.smtp.sent.empty());
    EXPECT_EQ(m.status(w), QStringList{QStringLiteral("ERRORE: Allegato non trovato: \"") + missing
                                       + QStringLiteral("\". Correggere il percorso o svuotare \"Allegato :\"; la mail non è stata inviata.")});
    EXPECT_EQ(w.ProgressBar->text(), QStringLiteral("Mail non inviata"));

    w.txt_Allegato->clear();
    m.send(w);
    ASSERT_EQ(m.c.fakes.smtp.sent.size(), 1u);
    const FakeSmtp::Sent& sent = m.c.fakes.smtp.sent.front();
    EXPECT_EQ(sent.server.host, QStringLiteral("localhost"));
    EXPECT_EQ(sent.server.port, 587);
    EXPECT_EQ(sent.server.user, QStringLiteral("agente"));
    EXPECT_EQ(sent.server.password, QStringLiteral("segreta"));
    EXPECT_EQ(sent.from, QStringLiteral("agente@example.it"));
    EXPECT_EQ(sent.recipients, (QStringList{QStringLiteral("agente@example.it")} + kClients));
    EXPECT_EQ(header(sent.message, QStringLiteral("To")), QStringLiteral("agente@example.it"));
    EXPECT_TRUE(sent.message.contains("Buongiorno a tutti"));
    EXPECT_FALSE(sent.message.contains("multipart"));   // no attachment
    EXPECT_EQ(m.status(w), (QStringList{QStringLiteral("Preparazione invio mail......"),
                                        QStringLiteral("Mail spedita in modo corretto"),
                                        QStringLiteral("Destinatari che hanno ricevuto la mail: 3 di 3")}));
    EXPECT_EQ(w.ProgressBar->value(), 100);

    // Again, with "A :" empty: to the blind copies only; the status tells of the last send.
    w.Mail_Principale->clear();
    m.send(w);
    ASSERT_EQ(m.c.fakes.smtp.sent.size(), 2u);
    EXPECT_EQ(m.c.fakes.smtp.sent.back().recipients, kClients);
    EXPECT_EQ(m.status(w).size(), 3);
}

// No password in the keyring: it is asked for once and kept while the window is open; refusing to
// give it sends nothing. A failure goes to the status box and, in detail, to the error log.
TEST(MassMail, AsksForAMissingPasswordAndReportsFailures)
{
    MailContext m;
    m.c.fakes.secrets.secrets.clear();
    TPostaMultipla w(m.c.dm(), kClients);
    m.c.fakes.windows.onModal = [](QDialog&) { return int(QDialog::Rejected); };
    m.send(w);
    EXPECT_TRUE(m.c.fakes.smtp.sent.empty());
    EXPECT_EQ(m.status(w), QStringList{QStringLiteral("ERRORE: password della posta non indicata, la mail non è stata inviata.")});

    int asked = 0;
    m.c.fakes.windows.onModal = [&asked](QDialog& d) {
        ++asked;
        d.findChild<QLineEdit*>(QStringLiteral("txt_Password"))->setText(QStringLiteral("digitata"));
        return int(QDialog::Accepted);
    };
    m.c.fakes.smtp.result = {false, false, QStringLiteral("Il server localhost ha rifiutato il nome utente o la password (Configura mail)."),
                             QStringLiteral("SMTP localhost:587, libcurl 67"), {}};
    m.c.fakes.smtp.onSend = [](const platform::SmtpProgress& p) { p.report(0, QStringLiteral("Collegamento al server localhost...")); };
    m.send(w);
    m.send(w);
    EXPECT_EQ(w.ProgressBar->text(), QStringLiteral("Invio non riuscito"));   // not the stage the failure stopped at
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(m.c.fakes.smtp.sent.back().server.password, QStringLiteral("digitata"));
    EXPECT_EQ(m.status(w).front(),
              QStringLiteral("ERRORE: Il server localhost ha rifiutato il nome utente o la password (Configura mail)."));
    QFile log(m.c.dm().paths().errorLogFile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains("libcurl 67"));
    EXPECT_FALSE(logged.contains("digitata"));

    // Without a server nothing is tried.
    m.c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Str100_04 = ''"));
    m.c.fakes.smtp.sent.clear();
    m.send(w);
    EXPECT_TRUE(m.c.fakes.smtp.sent.empty());
    EXPECT_EQ(m.status(w), QStringList{QStringLiteral("ERRORE: Indicare il server SMTP nella configurazione (Configura mail).")});
}

// The send runs off the window's thread: the window stays alive while it runs, and "Annulla invio"
// stops it.
TEST(MassMail, ASendCanBeCancelled)
{
    MailContext m;
    TPostaMultipla w(m.c.dm(), kClients);
    std::atomic<bool> started{false};
    m.c.fakes.smtp.onSend = [&started](const platform::SmtpProgress& p) {
        started = true;
        QDeadlineTimer deadline(30000);
        while (!p.cancel->load() && !deadline.hasExpired())
            QThread::msleep(5);
    };
    w.btn_InviaMail->click();
    ASSERT_TRUE(QTest::qWaitFor([&started] { return started.load(); }, 10000));
    EXPECT_TRUE(w.isSending());
    EXPECT_FALSE(w.btn_InviaMail->isEnabled());
    w.btn_Annulla->click();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w.btn_InviaMail->isEnabled(); }, 10000));
    EXPECT_TRUE(m.c.fakes.smtp.sent.empty());
    EXPECT_EQ(m.status(w).front(), QStringLiteral("Invio annullato: la mail non è stata inviata."));
    EXPECT_EQ(w.ProgressBar->text(), QStringLiteral("Invio annullato"));
}

// The whole road to a local server: STARTTLS with the test's authority, the envelope holds "A :" and
// every client, the headers name "A :" only, the attachment arrives; a server whose certificate does
// not verify gets nothing and the user reads why.
TEST(MassMail, ReachesALocalServerOverStartTls)
{
    QTemporaryDir dir;
    testing_support::TestCertificates certificates(dir.path());
    ASSERT_TRUE(certificates.ok) << certificates.error.toStdString();
    SmtpTestServer::Options options;
    options.certificateFile = certificates.serverCert;
    options.keyFile = certificates.serverKey;
    options.highestPort = 9999;
    SmtpTestServer server(options);
    ASSERT_NE(server.port(), 0);
    platform::CurlSmtp trusting(certificates.caFile);

    MailContext m(server.port());
    m.c.fakes.smtp.real = &trusting;
    TPostaMultipla w(m.c.dm(), kClients);
    w.Mail_Principale->setText(QStringLiteral("agente@example.it"));
    w.txt_Oggetto->setText(QStringLiteral("Listino di settembre"));
    w.txt_Messaggio->setPlainText(QStringLiteral("In allegato il listino."));
    const QString attachment = dir.filePath(QStringLiteral("listino.pdf"));
    {
        QFile f(attachment);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 listino di prova");
    }
    w.txt_Allegato->setText(attachment);
    m.send(w);
    EXPECT_EQ(m.status(w).mid(1, 2), (QStringList{QStringLiteral("Mail spedita in modo corretto"),
                                                  QStringLiteral("Destinatari che hanno ricevuto la mail: 3 di 3")}));
    const std::vector<SmtpTestServer::Session> received = server.messages();
    ASSERT_EQ(received.size(), 1u);
    const SmtpTestServer::Session& s = received.front();
    EXPECT_TRUE(s.tlsBeforeAuth);
    EXPECT_EQ(s.password, QStringLiteral("segreta"));
    EXPECT_EQ(s.recipients, (QStringList{QStringLiteral("agente@example.it")} + kClients));
    EXPECT_EQ(header(s.data, QStringLiteral("To")), QStringLiteral("agente@example.it"));
    const QByteArray head = s.data.left(s.data.indexOf("\r\n\r\n"));
    EXPECT_FALSE(head.contains("rossi@example.it"));
    EXPECT_FALSE(head.contains("bianchi@example.it"));
    EXPECT_TRUE(s.data.contains("filename=\"listino.pdf\""));
    EXPECT_TRUE(s.data.contains(QByteArray("%PDF-1.4 listino di prova").toBase64()));

    // The same server, with an authority the program does not trust.
    platform::CurlSmtp distrusting(certificates.otherCaFile);
    m.c.fakes.smtp.real = &distrusting;
    m.send(w);
    EXPECT_EQ(m.status(w).front(), QStringLiteral("ERRORE: Il certificato del server localhost è rilasciato da un'autorità di "
                                                  "certificazione non riconosciuta: la connessione non è sicura e la mail non è "
                                                  "stata inviata."));
    EXPECT_EQ(server.messages().size(), 1u);
}
