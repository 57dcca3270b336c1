/*
 * Tests mailing of order documents: recipients, subjects and bodies, the PDF attachment, and the
 * question that offers a confirmation mail to the client. The fixture gives the principal and the
 * client email addresses, a client name with surrounding spaces, and order 12 with one row of A1.
 * `send` follows the preview path: it sets the print kind on OrderDocuments, prepares the report,
 * queues the answers and passes the report to reports::emailReport with the fake mail client.
 * OrderMail is built on the same documents and fakes and is observed only through the questions
 * shown, the messages sent and its three confirmation flags.
 */
#include "OrderFixture.h"
#include "common/StandInProgram.h"
#include "db/Database.h"
#include "orders/OrderMail.h"
#include "platform/MailClient.h"
#include "reports/ReportOutput.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace orders;
using orders_test::OrderFixture;

namespace {

// Must match the shown text exactly, since questions() counts occurrences of this string.
const QString kQuestion = QStringLiteral("Invio anche CONFERMA dell' ordine al cliente ?");

class OrderMailTest : public OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        db().exec(QStringLiteral("UPDATE Mandante SET EMail = 'ordini@dittauno.it' WHERE Idmand = ?"), {idMand});
        // The spaces around the name show that the subjects carry it trimmed, as "Bar Centrale".
        db().exec(QStringLiteral("UPDATE Cliente SET EMail = 'bar@centrale.it', RagioneSociale = '  Bar Centrale ' WHERE IdCliente = ?"),
                  {idCli});
        article(QStringLiteral("A1"));
        codOrd = order(12);
        append(codOrd, row(QStringLiteral("A1"), 2, 45));
        docs = std::make_unique<OrderDocuments>(db(), QString());
        docs->setOrder(codOrd);
        // OrderMail takes *docs by reference, so docs must outlive it; mail is declared after docs
        // and is therefore destroyed first.
        mail = std::make_unique<OrderMail>(*docs, c.fakes.messages, c.fakes.mail, nullptr);
    }

    // Mails the document as its preview does, in the kind given, answering the question with `answers`.
    platform::MailResult send(OrderDocument document, const PrintKind& kind, std::deque<platform::MessageAnswer> answers = {})
    {
        docs->setKind(kind);
        reports::Report& r = docs->report(document);
        if (document == OrderDocument::TGC || document == OrderDocument::TGC2) {
            // For the size and colour documents the grid is built before preparing, and the test
            // expects false for this order.
            EXPECT_FALSE(docs->buildSizeColourGrid());
        }
        r.prepare();   // the preview prepared it before the user pressed "Invia e-mail"
        // Queued before the send so that any question asked during it takes its answer from here.
        c.fakes.messages.answers = std::move(answers);
        return reports::emailReport(r, c.fakes.mail);
    }

    int questions() const
    {
        // Only this question is counted, not other messages shown.
        return int(c.fakes.messages.texts().count(kQuestion));
    }

    qint64 codOrd = 0;
    std::unique_ptr<OrderDocuments> docs;
    std::unique_ptr<OrderMail> mail;
};

} // namespace

TEST(OrderMailRules, WhenTheConfirmationIsAsked)
{
    const std::optional<PrintKind> order = PrintKind::order();
    const std::optional<PrintKind> withoutPrices = PrintKind::orderWithoutPrices();
    const std::optional<PrintKind> offer = PrintKind::offerToClient();
    const std::optional<PrintKind> neverSet;
    struct Case {
        OrderDocument document;
        std::optional<PrintKind> kind;
        int counter;
        bool asks;
    };
    // A question comes only at counter 1: for Ordini with an order or order-without-prices kind,
    // for TGC even with an offer and TGC2 even with no kind set; Provv and Ivato never ask, and
    // neither does counter 2.
    const Case cases[] = {
        {OrderDocument::Ordini, order, 1, true},          {OrderDocument::Ordini, withoutPrices, 1, true},
        {OrderDocument::Ordini, offer, 1, false},         {OrderDocument::Ordini, neverSet, 1, false},
        {OrderDocument::Ordini, order, 2, false},         {OrderDocument::TGC, offer, 1, true},
        {OrderDocument::TGC2, neverSet, 1, true},         {OrderDocument::TGC2, order, 2, false},
        {OrderDocument::Provv, order, 1, false},          {OrderDocument::Ivato, order, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.document) << " counter " << k.counter);
        EXPECT_EQ(asksConfirmation(k.document, k.kind, k.counter), k.asks);
    }
}

// Who gets each document, with which subject and body, and the PDF named after the document.
TEST_F(OrderMailTest, RecipientsSubjectsAndAttachmentsPerDocument)
{
    struct Case {
        OrderDocument document;
        PrintKind kind;
        const char* to;
        const char* subject;
        const char* body;
        const char* pdf;
    };
    // The order goes to the principal with the client in the subject, the offer to the client
    // without the name; Provv, Ivato and TGC get a subject without the client and an empty body. A
    // null pdf skips the file name check.
    const Case cases[] = {
        {OrderDocument::Ordini, PrintKind::order(), "ordini@dittauno.it", "Ordine n° 12 del 12/09/2019 - Bar Centrale",
         "Ordine n° 12 del 12/09/2019 - Bar Centrale", "Ordine n° 12 del 12-09-2019.pdf"},
        {OrderDocument::Ordini, PrintKind::offerToClient(), "bar@centrale.it", "Offerta n° 12 del 12/09/2019", "Offerta n° 12 del 12/09/2019",
         "Offerta n° 12 del 12-09-2019.pdf"},
        {OrderDocument::Provv, PrintKind::order(), "ordini@dittauno.it", "Ordine n° 12 del 12/09/2019", "", nullptr},
        {OrderDocument::Ivato, PrintKind::order(), "ordini@dittauno.it", "Ordine n° 12 del 12/09/2019", "", nullptr},
        {OrderDocument::TGC, PrintKind::order(), "ordini@dittauno.it", "Ordine n° 12 del 12/09/2019", "", nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.document));
        c.fakes.mail.sent.clear();
        // Answering No means only the document itself is sent.
        ASSERT_TRUE(send(k.document, k.kind, {platform::MessageAnswer::No}).ok);
        ASSERT_EQ(c.fakes.mail.sent.size(), 1u);
        const platform::MailMessage& m = c.fakes.mail.sent[0];
        EXPECT_EQ(m.to, QStringList{QString::fromUtf8(k.to)});
        EXPECT_EQ(m.subject, QString::fromUtf8(k.subject));
        EXPECT_EQ(m.body, QString::fromUtf8(k.body));
        ASSERT_EQ(m.attachments.size(), 1);
        if (k.pdf) {
            EXPECT_EQ(QFileInfo(m.attachments[0]).fileName(), QString::fromUtf8(k.pdf));
        }
        // The attachment path no longer exists once the send returns.
        EXPECT_FALSE(QFileInfo::exists(m.attachments[0]));   // the temporary PDF is gone after the send
    }
}

// The confirmation sequence of each document: who asks, what Yes sends, that the confirmation itself
// asks nothing, and that every send starts afresh.
TEST_F(OrderMailTest, ConfirmationSequencePerDocument)
{
    using platform::MessageAnswer;
    struct Case {
        OrderDocument document;
        PrintKind kind;
        MessageAnswer answer;
        int questions;   // asked in this send
        int mails;       // messages handed to the mail program
    };
    // Yes on a document that asks adds a second mail to the client; offers to the client ask
    // nothing on Ordini. The row after the offer shows no state carries over from it.
    const Case cases[] = {
        {OrderDocument::Ordini, PrintKind::order(), MessageAnswer::Yes, 1, 2},
        {OrderDocument::Ordini, PrintKind::order(), MessageAnswer::No, 1, 1},
        {OrderDocument::Ordini, PrintKind::offerToClient(), MessageAnswer::Yes, 0, 1},
        // After an offer the next order mail asks again.
        {OrderDocument::Ordini, PrintKind::orderExcludingVat(), MessageAnswer::Yes, 1, 2},
        {OrderDocument::TGC, PrintKind::offerToClient(), MessageAnswer::Yes, 1, 2},
        {OrderDocument::TGC2, PrintKind::order(), MessageAnswer::No, 1, 1},
        {OrderDocument::Provv, PrintKind::order(), MessageAnswer::Yes, 0, 1},
        {OrderDocument::Ivato, PrintKind::order(), MessageAnswer::Yes, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.document) << " answer " << int(k.answer));
        c.fakes.mail.sent.clear();
        c.fakes.messages.shown.clear();
        // Two answers are queued so a question from the confirmation itself would find one; the
        // count of 1 proves it asks nothing.
        ASSERT_TRUE(send(k.document, k.kind, {k.answer, k.answer}).ok);
        EXPECT_EQ(questions(), k.questions);
        ASSERT_EQ(int(c.fakes.mail.sent.size()), k.mails);
        if (k.mails == 2) {
            const platform::MailMessage& confirmation = c.fakes.mail.sent[1];
            EXPECT_EQ(confirmation.to, QStringList{QStringLiteral("bar@centrale.it")});
            EXPECT_EQ(confirmation.subject, QStringLiteral("CONFERMA Ordine n° 12 del 12/09/2019 - Bar Centrale"));
            EXPECT_EQ(confirmation.body, confirmation.subject);
            EXPECT_EQ(confirmation.attachments.size(), 1);
        }
        // All three flags are back at 0 after every send.
        EXPECT_EQ(mail->Flag_Stampa_Conferma_Ordine, 0);
        EXPECT_EQ(mail->Flag_Stampa_Conferma_Ordine_TC, 0);
        EXPECT_EQ(mail->Flag_Stampa_Conferma_Ordine_TC2, 0);
    }
    // The next preparation gives the sheet its order mail again.
    c.fakes.mail.sent.clear();
    ASSERT_TRUE(send(OrderDocument::Ordini, PrintKind::order(), {MessageAnswer::No}).ok);
    // After the confirmations the next Ordini send goes to the principal again.
    EXPECT_EQ(c.fakes.mail.sent[0].to, QStringList{QStringLiteral("ordini@dittauno.it")});
}

TEST_F(OrderMailTest, NoConfirmationWhenTheKindWasNeverSetOrTheMailFailed)
{
    // With the kind marked as never set, even an order-kind send asks nothing.
    mail->setKindNeverSet();
    ASSERT_TRUE(send(OrderDocument::Ordini, PrintKind::order()).ok);
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(c.fakes.mail.sent.size(), 1u);

    // A document that did not reach the mail program: nothing to confirm, and the count starts again.
    c.fakes.mail.result = {false, QStringLiteral("Il programma di posta non risponde.")};
    EXPECT_FALSE(send(OrderDocument::TGC2, PrintKind::order()).ok);
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(mail->Flag_Stampa_Conferma_Ordine_TC2, 0);

    // A client without an address: the confirmation opens without a recipient for the user to fill.
    c.fakes.mail.result = {true, {}};
    // With no client address the confirmation is still sent, with an empty recipient list.
    db().exec(QStringLiteral("UPDATE Cliente SET EMail = NULL WHERE IdCliente = ?"), {idCli});
    c.fakes.mail.sent.clear();
    ASSERT_TRUE(send(OrderDocument::TGC, PrintKind::order(), {platform::MessageAnswer::Yes}).ok);
    ASSERT_EQ(c.fakes.mail.sent.size(), 2u);
    EXPECT_TRUE(c.fakes.mail.sent[1].to.isEmpty());
    EXPECT_TRUE(c.fakes.mail.sent[1].subject.startsWith(QStringLiteral("CONFERMA Ordine n° 12")));
}

// The order mail through the real mail layer: a mail program that fails asks no confirmation.
TEST_F(OrderMailTest, AFailingMailProgramGetsNoConfirmationQuestion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::DesktopMailClient failing(testing_support::writeStandInProgram(dir.path(), "exit 1\n"));
    // Replacing mail destroys the earlier OrderMail; the new one uses the failing client.
    mail = std::make_unique<OrderMail>(*docs, c.fakes.messages, failing, nullptr);
    docs->setKind(PrintKind::order());
    // Prepared directly on Rep_Ordini, as the preview does before the user presses the mail
    // button.
    docs->Rep_Ordini.prepare();
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    const platform::MailResult sent = reports::emailReport(docs->Rep_Ordini, failing);
    EXPECT_FALSE(sent.ok);
    EXPECT_TRUE(sent.error.contains(QStringLiteral("codice 1"))) << sent.error.toStdString();
    EXPECT_EQ(questions(), 0);
    EXPECT_EQ(mail->Flag_Stampa_Conferma_Ordine, 0);
}
