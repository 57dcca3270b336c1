#include "OrderFixture.h"
#include "common/StandInProgram.h"
#include "db/Database.h"
#include "orders/OrderCumulativeMail.h"
#include "platform/MailClient.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace orders;
using orders_test::OrderFixture;

namespace {

class CumulativeMailTest : public OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        db().exec(QStringLiteral("UPDATE Mandante SET EMail = 'ordini@dittauno.it' WHERE Idmand = ?"), {idMand});
        db().exec(QStringLiteral("UPDATE Cliente SET EMail = 'bar@centrale.it' WHERE IdCliente = ?"), {idCli});
        article(QStringLiteral("A1"));
        article(QStringLiteral("B1"), 0, {}, otherMand);
    }

    qint64 orderWithRow(int number, qint64 principal = 0, const QVariantHash& fields = {})
    {
        QVariantHash values = fields;
        values.insert(QStringLiteral("IdMand"), principal ? principal : idMand);
        const qint64 o = order(number, values);
        append(o, row(principal == otherMand ? QStringLiteral("B1") : QStringLiteral("A1"), 1, 10));
        return o;
    }

    std::vector<MailableOrder> listed()
    {
        return mailableOrders(db(), QDate(2019, 1, 1), QDate(2019, 12, 31));
    }

    MailBatchOutcome send(const std::vector<MailableOrder>& orders, const BatchProgress& progress = {})
    {
        CumulativeMail mail(db(), c.clock, *c.random, c.fakes.messages, c.fakes.mail, nullptr, {});
        return mail.send(orders, progress);
    }
};

} // namespace

// Orders without rows are not listed; the value keeps the client discounts, leaves out the financial
// discount and never discounts the excise.
TEST_F(CumulativeMailTest, TheListAndTheValueOfEachOrder)
{
    order(1);   // no rows
    const qint64 o = order(2, {{QStringLiteral("Sc1Cli"), 10}, {QStringLiteral("Sc2Cli"), 5}, {QStringLiteral("P_SCFin"), 2}});
    NewOrderRow withExcise = row(QStringLiteral("A1"), 1, 90);
    withExcise.accisaArt = core::Money::fromInt(10);   // TotArt 100, of which 10 excise
    append(o, withExcise);
    NewOrderRow net = row(QStringLiteral("A1"), 2, 25);
    net.flagSC = QStringLiteral("N");                 // takes no client discount
    append(o, net);

    const std::vector<MailableOrder> orders = listed();
    ASSERT_EQ(orders.size(), 1u);
    const MailableOrder& m = orders[0];
    EXPECT_EQ(m.order.codOrd, o);
    EXPECT_EQ(m.order.nOrdDitta.toInt(), 2);
    EXPECT_EQ(m.order.ditta, QStringLiteral("Ditta Uno Spa"));
    EXPECT_EQ(m.email, QStringLiteral("ordini@dittauno.it"));
    EXPECT_EQ(m.flagInviato, QStringLiteral("N"));
    // 90 x 0,90 x 0,95 = 76,95, + 10 of excise, + 50 of the net row.
    EXPECT_EQ(m.totOrdine, orders_test::money("136.95"));
}

// Three orders, one of a principal without an address: two messages, each to its principal with its
// PDF; only those two are marked; the third is named at the end.
TEST_F(CumulativeMailTest, EachOrderItsMessageAndOnlyMailedOrdersAreMarked)
{
    const qint64 a = orderWithRow(1);
    const qint64 b = orderWithRow(1, otherMand);
    const qint64 d = orderWithRow(2);
    c.clock.set(QDateTime(QDate(2019, 9, 20), QTime(9, 0)));
    const MailBatchOutcome out = send(listed());
    EXPECT_FALSE(out.failed());
    ASSERT_EQ(c.fakes.mail.sent.size(), 2u);
    EXPECT_EQ(c.fakes.mail.sent[0].to, QStringList{QStringLiteral("ordini@dittauno.it")});
    EXPECT_EQ(c.fakes.mail.sent[0].subject, QStringLiteral("Ordine n° 1 del 12/09/2019 - Bar Centrale"));
    EXPECT_EQ(c.fakes.mail.sent[0].body, QStringLiteral("Ordine n° 1 del 12/09/2019"));
    ASSERT_EQ(c.fakes.mail.sent[0].attachments.size(), 1);
    EXPECT_EQ(QFileInfo(c.fakes.mail.sent[0].attachments[0]).fileName(), QStringLiteral("Ordine n° 1 del 12-09-2019.pdf"));
    EXPECT_EQ(c.fakes.mail.sent[1].subject, QStringLiteral("Ordine n° 2 del 12/09/2019 - Bar Centrale"));
    // No confirmation is offered in a batch.
    EXPECT_TRUE(c.fakes.messages.shown.empty());

    EXPECT_EQ(headerValue(a, QStringLiteral("FlagInviato")).toString(), QStringLiteral("S"));
    EXPECT_EQ(headerValue(a, QStringLiteral("DataTrasm")).toString(), QStringLiteral("2019-09-20"));
    EXPECT_EQ(headerValue(d, QStringLiteral("FlagInviato")).toString(), QStringLiteral("S"));
    EXPECT_EQ(headerValue(b, QStringLiteral("FlagInviato")).toString(), QStringLiteral("N"));
    EXPECT_TRUE(headerValue(b, QStringLiteral("DataTrasm")).isNull());
    EXPECT_EQ(out.withoutAddress, QStringList{QStringLiteral("n° 1 del 12/09/2019 - Ditta Due Spa")});
    EXPECT_TRUE(out.summary().contains(QStringLiteral("Ordini non inviati perché la ditta non ha un indirizzo e-mail:\r\n"
                                                      "n° 1 del 12/09/2019 - Ditta Due Spa")))
        << out.summary().toStdString();

    // An order already sent is listed as such and sent again with today's date.
    c.clock.set(QDateTime(QDate(2019, 9, 25), QTime(9, 0)));
    std::vector<MailableOrder> again = listed();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].flagInviato, QStringLiteral("S"));
    EXPECT_EQ(again[0].dataTrasm, QDate(2019, 9, 20));
    send({again[0]});
    EXPECT_EQ(headerValue(a, QStringLiteral("DataTrasm")).toString(), QStringLiteral("2019-09-25"));
}

// The mail program refuses the second message: the batch stops there, the first stays marked, the
// others are not, and the user is told which orders were marked.
TEST_F(CumulativeMailTest, AFailureStopsTheBatchAndSaysWhatWasMarked)
{
    const qint64 a = orderWithRow(1);
    const qint64 b = orderWithRow(2);
    const qint64 d = orderWithRow(3);
    int calls = 0;
    const MailBatchOutcome out = send(listed(), [&](int done, int) {
        if (done == 1)
            c.fakes.mail.result = {false, QStringLiteral("Impossibile avviare il programma di posta.")};
        ++calls;
        return true;
    });
    EXPECT_TRUE(out.failed());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(headerValue(a, QStringLiteral("FlagInviato")).toString(), QStringLiteral("S"));
    EXPECT_EQ(headerValue(b, QStringLiteral("FlagInviato")).toString(), QStringLiteral("N"));
    EXPECT_EQ(headerValue(d, QStringLiteral("FlagInviato")).toString(), QStringLiteral("N"));
    EXPECT_EQ(out.marked, QStringList{QStringLiteral("n° 1 del 12/09/2019 - Ditta Uno Spa")});
    EXPECT_EQ(out.summary(), QStringLiteral("Invio interrotto: ordine n° 2 del 12/09/2019 - Ditta Uno Spa: Impossibile avviare il "
                                            "programma di posta.\r\n\r\nOrdini inviati e segnati come inviati:\r\n"
                                            "n° 1 del 12/09/2019 - Ditta Uno Spa"));
}

// A mail program that ends with an error has not got the order (the real mail layer with a stand-in
// program): the batch stops with the cause, and no order is marked as sent.
TEST_F(CumulativeMailTest, AFailingMailProgramMarksNothing)
{
    orderWithRow(1);
    orderWithRow(2);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    platform::DesktopMailClient failing(testing_support::writeStandInProgram(dir.path(), "exit 4\n"));
    CumulativeMail mail(db(), c.clock, *c.random, c.fakes.messages, failing, nullptr, {});
    const MailBatchOutcome out = mail.send(listed(), {});
    EXPECT_TRUE(out.failed());
    EXPECT_TRUE(out.marked.isEmpty());
    EXPECT_TRUE(out.summary().contains(QStringLiteral("codice 4"))) << out.summary().toStdString();
    EXPECT_TRUE(out.summary().contains(QStringLiteral("Nessun ordine è stato segnato come inviato.")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TestaOrdine WHERE FlagInviato = 'S'")), 0);
}
