/*
 * Drives two batch windows over the fixture's orders: the multiple print list and the cumulative
 * mail sender. SetUp gives the first principal an e-mail address and makes three orders for it,
 * plus order 9 for a second principal that has no address, so each window finds four orders in
 * 2019. The tests work through the fake message boxes, folder dialog and mail box of the test
 * context. They queue answers in advance and read back what was shown or sent.
 */
#include "OrderFixture.h"
#include "db/Database.h"
#include "orders/InvioCumulatOrdiniU.h"
#include "orders/OrderBatchBar.h"
#include "orders/StampaOrdMultiU.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace orders;
using orders_test::OrderFixture;

namespace {

class OrderBatchWindows : public OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        db().exec(QStringLiteral("UPDATE Mandante SET EMail = 'ordini@dittauno.it' WHERE Idmand = ?"), {idMand});
        article(QStringLiteral("A1"));
        // Article B1 belongs to the other principal, so order 9's row uses an article of its own
        // principal.
        article(QStringLiteral("B1"), 0, {}, otherMand);
        for (int n = 1; n <= 3; ++n)
            append(order(n), row(QStringLiteral("A1"), 1, 10));
        append(order(9, {{QStringLiteral("IdMand"), otherMand}}), row(QStringLiteral("B1"), 1, 10));
    }
};

} // namespace

TEST_F(OrderBatchWindows, MultiplePrintListsSavesPdfsAndStopsOnRequest)
{
    TStampaOrdMultiStnd w(c.dm(), nullptr);
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
    EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));

    // Nothing chosen yet: the question; Yes goes back to the window.
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    // The click handler is called directly with no row chosen, so it asks whether to choose now.
    // The queued Yes answer leaves the window open, and result stays 0.
    w.btn_StampaClick();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Nessun Ordine selezionato.\r\nSelezionarli ora ? ")});
    EXPECT_EQ(w.result(), 0);

    // One principal: its orders only; then all of them.
    w.RG_Ditta->setSingle(true);
    // Picking the other principal on the combo finds only its order 9. Turning single off finds
    // all four orders.
    w.RG_Ditta->combo->setCurrentKey(otherMand);
    w.Btn_Esegui->click();
    EXPECT_EQ(w.QryCercaOrdini.recordCount(), 1);
    w.RG_Ditta->setSingle(false);
    w.Btn_Esegui->click();
    ASSERT_EQ(w.QryCercaOrdini.recordCount(), 4);

    // To PDF files; "Interrompi" pressed while the second order is in hand: one file, and a second
    // batch cannot start meanwhile.
    w.Grid_Ordini->toggleAllRows();
    w.RG_Destinazione_PDF->setChecked(true);
    const QString folder = QDir(c.dataDir()).filePath(QStringLiteral("pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    c.fakes.folderDialog.results = {folder, folder};
    c.fakes.messages.shown.clear();
    // The slot runs inside the batch when the bar reaches 1. At that point the print button must
    // be disabled, a second direct call to the handler must not start another run, and pressing
    // Interrompi ends the batch.
    QObject::connect(w.batchBar->ProgressBar, &QProgressBar::valueChanged, &w, [&w](int value) {
        if (value == 1) {
            EXPECT_FALSE(w.btn_Stampa->isEnabled());
            w.btn_StampaClick();
            w.batchBar->btn_Interrompi->click();
        }
    });
    w.btn_Stampa->click();
    EXPECT_EQ(c.fakes.folderDialog.captions, QStringList{QStringLiteral("Indicare dove salvare i PDF")});
    // The list runs by date and principal: "Ditta Due" comes first.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Ordine n° 9.pdf")});
    // The message counts the printed orders against the 4 selected. Only order 9 was written
    // before the stop.
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Stampa interrotta: ordini stampati 1 di 4.")});
    EXPECT_TRUE(w.btn_Stampa->isEnabled());
    EXPECT_FALSE(w.batchBar->running());
}

TEST_F(OrderBatchWindows, CumulativeMailSendsTheChosenOrders)
{
    TInvioCumulatOrdini w(c.dm(), nullptr);
    // An end date before the start date is refused with a message. The dates are then set right,
    // and the search finds all four orders.
    w.DT_Ini->setDate(QDate(2019, 12, 31));
    w.DT_Fin->setDate(QDate(2019, 1, 1));
    w.Btn_Seleziona->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Periodo selezionato non valido.")});
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    w.DT_Fin->setDate(QDate(2019, 12, 31));
    w.Btn_Seleziona->click();
    ASSERT_EQ(w.QryCercaOrdini.recordCount(), 4);

    // The order of the principal without an address is left out and named.
    w.Grid_Ordini->toggleAllRows();
    c.fakes.messages.shown.clear();
    w.B_Invio->click();
    // Three mails go out, one for each order of the principal with an address. Order 9 is named in
    // a single warning, and only the three sent orders get FlagInviato 'S'.
    EXPECT_EQ(c.fakes.mail.sent.size(), 3u);
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Warning);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.contains(QStringLiteral("n° 9 del 12/09/2019 - Ditta Due Spa")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM TestaOrdine WHERE FlagInviato = 'S'")), 3);
}
