/*
 * Tests OrderEvents as the order window uses it: installed on a header dataset and a row dataset
 * linked through CodOrd, it checks and fills headers when they are posted, and it takes appended
 * rows through rowSink(). The tests follow a header from its refusal to its save, and rows from
 * their append through an edit and a change of client discount. They also cover writes the
 * database refuses, which must move no stock, deletions that ask first, and opening an order by
 * its key. The afterHeaderSaved and afterRowDeleted hooks only count calls here, so the tests can
 * show when each fires.
 */
#include "OrderFixture.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "orders/OrderEvents.h"
#include "masterdata/OrderAccess.h"

#include <QtCore/QFile>

using core::Money;

namespace {

// The order window's two datasets with the model's events, as the window wires them.
class OrderEvents : public orders_test::OrderFixture {
protected:
    // The row dataset follows its header through CodOrd. The events are installed before either
    // dataset opens. Article A1 starts with stock 10, and the stock checks below count down from
    // it.
    void SetUp() override
    {
        OrderFixture::SetUp();
        headers = std::make_unique<db::Dataset>(db());
        rows = std::make_unique<db::Dataset>(db());
        headers->setTable(QStringLiteral("TestaOrdine"), QStringLiteral("DataOrd"));
        rows->setTable(QStringLiteral("RigheOrdine"), QStringLiteral("CodOrd, CodArt, TGColore"));
        rows->setMaster(headers.get(), {QStringLiteral("CodOrd")}, {QStringLiteral("CodOrd")});
        events = std::make_unique<orders::OrderEvents>(c.dm(), nullptr);
        events->install(*headers, *rows);
        events->afterHeaderSaved = [this] { ++headerSaves; };
        events->afterRowDeleted = [this] { ++rowDeletes; };
        headers->open();
        rows->open();
        article(QStringLiteral("A1"), 10);
    }

    // A header made in the dataset as the user makes it.
    bool newHeader(const QVariantHash& fields)
    {
        // Returns post's result, which is false when the installed header check refuses the
        // record.
        headers->append();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            headers->field(it.key()).setValue(it.value());
        return headers->post();
    }

    // A header with client, number 1 and a 10% client discount; its key is the CodOrd that post
    // assigns.
    qint64 savedOrder()
    {
        EXPECT_TRUE(newHeader({{QStringLiteral("IdMand"), idMand}, {QStringLiteral("IdCli"), idCli}, {QStringLiteral("NOrd_Ditta"), 1},
                               {QStringLiteral("Sc1Cli"), 10}}));
        return headers->field(QStringLiteral("CodOrd")).asInteger();
    }

    // A row of A1 at 10.006 with discounts of 10% and 4%, excise of 0.5 per unit and an 8%
    // principal commission, set to lower stock. The expected totals fit TotProvv = (TotArt −
    // excise) × (1 − client discount) × 8%: for quantity 3, (27.4459 − 1.5) × 0.9 × 0.08 = 1.8681.
    orders::AppendResult insert(double qta, const QString& note = {})
    {
        orders::NewOrderRow r = row(QStringLiteral("A1"), qta, 10.006);
        r.sc1 = 10;
        r.sc2 = 4;
        r.accisaArt = *Money::parse(QStringLiteral("0.5"));
        r.provvDitta = 8;
        r.lowersStock = true;
        r.notaArt = note;
        return events->rowSink().append(r);
    }

    std::unique_ptr<db::Dataset> headers;
    std::unique_ptr<db::Dataset> rows;
    std::unique_ptr<orders::OrderEvents> events;
    int headerSaves = 0;
    int rowDeletes = 0;
};

// The first post lacks the client: it is refused with a question box, the dataset stays in Insert,
// and the date and kind defaults are already filled.
TEST_F(OrderEvents, AHeaderIsCheckedAndKeyedWhenTheDatasetPostsIt)
{
    EXPECT_FALSE(newHeader({{QStringLiteral("IdMand"), idMand}}));
    EXPECT_EQ(headers->state(), db::DatasetState::Insert);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1U);
    EXPECT_EQ(c.fakes.messages.shown[0].text, QStringLiteral("Mancano i dati del cliente."));
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(headers->field(QStringLiteral("DataOrd")).asDate(), QDate(2019, 9, 12));
    EXPECT_EQ(headers->field(QStringLiteral("FlagPreventivo")).asString(), QStringLiteral("O"));

    headers->field(QStringLiteral("IdCli")).setValue(idCli);
    headers->field(QStringLiteral("NOrd_Ditta")).setValue(1);
    // Once completed, the post assigns CodOrd 1, fires the save hook once, opens the rows
    // reminder, and points rowSink at the new order.
    ASSERT_TRUE(headers->post());
    EXPECT_EQ(headers->field(QStringLiteral("CodOrd")).asInteger(), 1);
    EXPECT_EQ(headerSaves, 1);
    ASSERT_EQ(c.fakes.windows.modal.size(), 1U);   // the reminder of the rows follows the save
    EXPECT_EQ(c.fakes.windows.modal[0].objectName, QStringLiteral("PromemoriaOrdine"));
    const std::optional<masterdata::OrderRef> current = masterdata::currentOrder(db(), *headers);
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->idMand, idMand);
    EXPECT_EQ(current->idCli, idCli);
    EXPECT_EQ(current->principalName, QStringLiteral("Ditta Uno Spa"));
    EXPECT_EQ(current->clientName, QStringLiteral("Bar Centrale"));
    EXPECT_EQ(events->rowSink().order().codOrd, 1);
}

// Appending 3 units takes stock from 10 to 7. Raising the quantity to 5 takes only the difference
// of 2, and excise becomes 5 × 0.5.
TEST_F(OrderEvents, RowsAppendedEditedAndRecomputedThroughTheDataset)
{
    savedOrder();
    const orders::AppendResult appended = insert(3);
    ASSERT_TRUE(appended.saved);
    EXPECT_EQ(rows->recordCount(), 1);
    EXPECT_EQ(rows->field(QStringLiteral("TotArt")).asMoney(), *Money::parse(QStringLiteral("27.4459")));
    EXPECT_EQ(rows->field(QStringLiteral("TotProvv")).asMoney(), *Money::parse(QStringLiteral("1.8681")));
    EXPECT_EQ(stock(QStringLiteral("A1")), 7);

    // The user changes the quantity in the grid.
    rows->edit();
    rows->field(QStringLiteral("Qta")).setValue(5);
    ASSERT_TRUE(rows->post());
    EXPECT_EQ(stock(QStringLiteral("A1")), 5);
    EXPECT_EQ(rows->field(QStringLiteral("TotAccisaArt")).asMoney(), Money::fromDouble(2.5));

    // The client's discount changes on the header: the rows follow.
    headers->edit();
    headers->field(QStringLiteral("Sc1Cli")).setValue(0);
    ASSERT_TRUE(headers->post());
    // Without the client discount, the commission is 8% of the total less excise, both in the
    // dataset and in the stored row.
    const Money base = rows->field(QStringLiteral("TotArt")).asMoney() - rows->field(QStringLiteral("TotAccisaArt")).asMoney();
    EXPECT_EQ(rows->field(QStringLiteral("TotProvv")).asMoney(), base * 0.08);
    EXPECT_EQ(Money::fromDb(db().scalar(QStringLiteral("SELECT TotProvv FROM RigheOrdine"))), base * 0.08);
}

// A refused insert reports its error, writes the trigger's message to the error log, and leaves
// the rows in Browse with no record and the stock at 10.
TEST_F(OrderEvents, ARowThatCannotBeWrittenMovesNoStock)
{
    savedOrder();
    db().exec(QStringLiteral("CREATE TRIGGER refuse_row BEFORE INSERT ON RigheOrdine WHEN NEW.Nota_Art = 'rifiuta' "
                             "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
    const orders::AppendResult r = insert(3, QStringLiteral("rifiuta"));
    EXPECT_FALSE(r.saved);
    EXPECT_FALSE(r.error.isEmpty());
    QFile log(c.dm().errorLog().path());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("riga rifiutata")));
    EXPECT_EQ(rows->state(), db::DatasetState::Browse);
    EXPECT_EQ(rows->recordCount(), 0);
    EXPECT_EQ(stock(QStringLiteral("A1")), 10);

    // An edit the database refuses keeps the stock and leaves the row in edit.
    ASSERT_TRUE(insert(3).saved);
    db().exec(QStringLiteral("CREATE TRIGGER refuse_qta BEFORE UPDATE OF Qta ON RigheOrdine WHEN NEW.Qta = 9 "
                             "BEGIN SELECT RAISE(ABORT, 'riga rifiutata'); END"));
    rows->edit();
    rows->field(QStringLiteral("Qta")).setValue(9);
    // Here the refusal surfaces as a db::Error thrown by post rather than a result, and the stock
    // of 7 left by the earlier append is kept.
    EXPECT_THROW(rows->post(), db::Error);
    EXPECT_EQ(stock(QStringLiteral("A1")), 7);
    // Discard the edit the failed post left pending.
    rows->cancel();
}

// Answering No keeps the row and is followed by a second message. With no answer queued, the next
// remove goes through, yet stock stays at 7.
TEST_F(OrderEvents, DeletionsAskFirstAndGiveNoStockBack)
{
    savedOrder();
    ASSERT_TRUE(insert(3).saved);
    c.fakes.messages.answers = {platform::MessageAnswer::No};
    EXPECT_FALSE(rows->remove());
    EXPECT_EQ(rows->recordCount(), 1);
    ASSERT_EQ(c.fakes.messages.shown.size(), 2U);
    EXPECT_EQ(c.fakes.messages.shown[0].text, orders::OrderEvents::rowDeleteQuestion(QStringLiteral("A1"), true));
    EXPECT_TRUE(c.fakes.messages.shown[0].text.contains(QStringLiteral("Anagrafica Articoli")));
    EXPECT_EQ(c.fakes.messages.shown[1].text, QStringLiteral("Operazione annullata"));

    EXPECT_TRUE(rows->remove());
    EXPECT_EQ(rowDeletes, 1);
    EXPECT_EQ(stock(QStringLiteral("A1")), 7);
    // Without the second flag the question carries only the article code, with no mention of the
    // article register.
    EXPECT_EQ(orders::OrderEvents::rowDeleteQuestion(QStringLiteral("B2"), false),
              QStringLiteral("Confermi la cancellazione dell' articolo \r\n< B2 >"));

    ASSERT_TRUE(insert(1).saved);
    c.fakes.messages.shown.clear();
    // Deleting the header asks with the order number and takes its rows with it; the 1 unit taken
    // by the last row is not given back, so stock stays 6.
    EXPECT_TRUE(headers->remove());
    EXPECT_TRUE(c.fakes.messages.shown.at(0).text.startsWith(QStringLiteral("Confermi la cancellazione dell' ordine n° \r\n< 1 > ? ")));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine")), 0);
    EXPECT_EQ(stock(QStringLiteral("A1")), 6);
}

TEST_F(OrderEvents, AnOrderIsOpenedByItsKey)
{
    const qint64 first = savedOrder();
    // A second order with the same number 1, in 2018 and as a quotation, is accepted beside the
    // first.
    ASSERT_TRUE(newHeader({{QStringLiteral("IdMand"), idMand}, {QStringLiteral("IdCli"), idCli}, {QStringLiteral("NOrd_Ditta"), 1},
                           {QStringLiteral("DataOrd"), QStringLiteral("2018-05-02")}, {QStringLiteral("FlagPreventivo"), QStringLiteral("P")}}));
    const qint64 lastYear = headers->field(QStringLiteral("CodOrd")).asInteger();
    // positionOnOrder moves the dataset back to the first order, while orderByKey reads any order
    // from the database and gives nothing for an unknown key.
    ASSERT_TRUE(masterdata::positionOnOrder(*headers, first));
    EXPECT_EQ(masterdata::currentOrder(db(), *headers)->codOrd, first);
    const std::optional<masterdata::OrderRef> other = masterdata::orderByKey(db(), lastYear);
    ASSERT_TRUE(other.has_value());
    EXPECT_EQ(other->number, 1);
    EXPECT_EQ(other->date, QDate(2018, 5, 2));
    EXPECT_TRUE(other->quotation);
    EXPECT_FALSE(masterdata::orderByKey(db(), 999).has_value());
}

} // namespace
