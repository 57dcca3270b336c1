// The order window driven as a user drives it, on the fake platform.

#include "OrderFixture.h"

#include "common/WaysInAndOut.h"
#include "db/Database.h"
#include "orders/CercaOrdiniU.h"
#include "orders/FiltraOrdiniU.h"
#include "orders/MenuStampeU.h"
#include "orders/OrderDocumentWindows.h"
#include "orders/OrdersWindows.h"
#include "orders/OrdiniU.h"
#include "platform/Translations.h"
#include "principals/ArticleRules.h"
#include "principals/Mandanti2U.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>
#include <QtCore/QTranslator>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

using core::Money;
using widgets::DbNavigator;

namespace {

// Fixture for the order window: it registers the window factories, adds article A1, and builds one
// TOrdini on demand.
class OrderWindow : public orders_test::OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        // Both registries are filled in SetUp, before any test calls window().
        orders::registerOrdersWindows(c.dm().windows());
        orders::registerOrderDocumentWindows(c.dm().windows());
        // A1's description is the one checked in D_Articolo after rows are appended, and pickedRow
        // always uses A1.
        article(QStringLiteral("A1"), 0, {{QStringLiteral("DesArticolo"), QStringLiteral("Caffè in grani")}});
    }

    // The window is built on first use, so each test can write its orders before TOrdini reads the
    // headers; several tests check the record count right after this call.
    orders::TOrdini& window()
    {
        if (!window_)
            window_ = std::make_unique<orders::TOrdini>(c.dm());
        return *window_;
    }

    // The user chooses an item of a look-up list.
    static void choose(widgets::DbLookupCombo* combo, const QVariant& key)
    {
        // A failed ASSERT inside this void helper ends only the helper, not the calling test.
        ASSERT_TRUE(combo->setCurrentKey(key));
        // Setting the key from code does not emit the user signal, so activated is emitted here to
        // run the window's reaction to a choice.
        emit combo->activated(combo->currentIndex());
    }

    // With provvDitta 8, a row of 1 x 10 gives a commission footer of € 0,80, and a row of 2 x 10
    // gives € 1,60.
    orders::NewOrderRow pickedRow(double qta, double price)
    {
        orders::NewOrderRow r = row(QStringLiteral("A1"), qta, price);
        r.provvDitta = 8;
        return r;
    }

    // The fixture owns the window, and it is destroyed with the fixture.
    std::unique_ptr<orders::TOrdini> window_;
};

TEST_F(OrderWindow, ANewOrderFromStartToSavedWithItsTotalsInTheFooters)
{
    orders::TOrdini& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione Ordini"));
    EXPECT_TRUE(w.TestaOrdine.isEmpty());
    // With no orders the header dataset is empty, so Insert starts the first header.
    w.DBNEdit->run(DbNavigator::Insert);
    ASSERT_EQ(w.TestaOrdine.state(), db::DatasetState::Insert);
    // The principal is chosen before the client; the proposals checked below are read after both
    // choices.
    choose(w.IdMand, idMand);
    choose(w.IdCli, idCli);
    // The proposals: the number, the principal's texts, the client's discounts at the principal.
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("NOrd_Ditta")).asInteger(), 1);
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("Ind_Omaggio")).asString(), QStringLiteral("Omaggio Uno"));
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("Sc1Cli")).asDouble(), 10);
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("Sc2Cli")).asDouble(), 5);
    EXPECT_FALSE(w.PC_Ordini->isEnabled());   // rows wait for the saved header
    w.DBNEdit->run(DbNavigator::Post);
    ASSERT_EQ(w.TestaOrdine.state(), db::DatasetState::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM TestaOrdine")), 1);
    EXPECT_TRUE(w.PC_Ordini->isEnabled());

    // Rows come through the window's row sink, as the picker appends them.
    ASSERT_TRUE(w.rowSink().append(pickedRow(3, 10)).saved);
    // Each append must report saved; the row count and the article description are checked on
    // RigheOrdine afterwards.
    ASSERT_TRUE(w.rowSink().append(pickedRow(1, 4.5)).saved);
    EXPECT_EQ(w.RigheOrdine.recordCount(), 2);
    EXPECT_EQ(w.RigheOrdine.field(QStringLiteral("D_Articolo")).asString(), QStringLiteral("Caffè in grani"));
    // The footers are recomputed on request, after the rows change.
    w.refreshFooters();
    // 34.5 x 0.9 x 0.95 = 29.4975; VAT-inclusive: 42.09 x 0.9 x 0.95 = 35.98695.
    EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArt")), QStringLiteral("€ 29,50"));
    // The footers round to two decimals in the Italian format: 29.4975 becomes € 29,50 and
    // 35.98695 becomes € 35,99.
    EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArtIvato")), QStringLiteral("€ 35,99"));
    // The quantity footer is 3 + 1 = 4.
    EXPECT_EQ(w.Grid_TaglieColori->footerText(QStringLiteral("Qta")), QStringLiteral("4,00"));
    EXPECT_NE(w.Grid_Provvigioni->footerText(QStringLiteral("TotProvv")), QStringLiteral("€ 0,00"));
    // Not edited, discounts read as percents and the rows' quantities and prices as numbers and money.
    EXPECT_EQ(w.Sc1Cli->text(), QStringLiteral("10"));
    // Columns 3 and 4 of the row grid give each row's quantity and price as display text. The list
    // is sorted so the check does not depend on the grid's row order.
    QStringList rows;
    const QAbstractItemModel* cells = w.Grid_RigheOrdine->model();
    for (int r = 0; r < cells->rowCount(); ++r)
        rows.append(cells->index(r, 3).data().toString() + QStringLiteral(" x ") + cells->index(r, 4).data().toString());
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("1 x € 4,50"), QStringLiteral("3 x € 10,00")}));
}

// The footers show the totals of the order shown after every move: the navigators, a new header, and
// "Vado all'ordine" of the search.
TEST_F(OrderWindow, TheFootersFollowTheOrderShownOnEveryMove)
{
    // The two orders are named after their totals, 1 x 10 and 2 x 10, so each footer value points
    // to exactly one of them.
    const qint64 ten = order(1);
    append(ten, pickedRow(1, 10));
    const qint64 twenty = order(2);
    append(twenty, pickedRow(2, 10));
    orders::TOrdini& w = window();
    const auto shown = [&w] { return w.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(); };
    // The helper looks up which order is shown and then expects that order's article total,
    // quantity and 8% commission.
    const auto footersMatch = [&]() {
        const bool isTen = shown() == ten;
        EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArt")), isTen ? QStringLiteral("€ 10,00") : QStringLiteral("€ 20,00"));
        EXPECT_EQ(w.Grid_TaglieColori->footerText(QStringLiteral("Qta")), isTen ? QStringLiteral("1,00") : QStringLiteral("2,00"));
        EXPECT_EQ(w.Grid_Provvigioni->footerText(QStringLiteral("TotProvv")), isTen ? QStringLiteral("€ 0,80") : QStringLiteral("€ 1,60"));
    };
    footersMatch();
    // With two orders, each navigator button lands on one of them, and the footers are checked
    // after every move.
    for (const DbNavigator::Button b : {DbNavigator::First, DbNavigator::Next, DbNavigator::Prior, DbNavigator::Last}) {
        w.DBNScroll->button(b)->click();
        footersMatch();
    }
    // The shown order is saved before Insert so the test can check that Cancel goes back to it.
    const qint64 before = shown();
    w.DBNEdit->button(DbNavigator::Insert)->click();
    ASSERT_EQ(w.TestaOrdine.state(), db::DatasetState::Insert);
    // A header being inserted has no rows, so the article total reads € 0,00.
    EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArt")), QStringLiteral("€ 0,00"));
    w.DBNEdit->button(DbNavigator::Cancel)->click();
    EXPECT_EQ(shown(), before);
    footersMatch();

    // The search's link moves the window onto the other order.
    const qint64 other = shown() == ten ? twenty : ten;
    // The scripted search runs the query and clicks the NOrd_Ditta cell of the row whose NOrd
    // equals the other order's key, using a real mouse click on the grid's viewport.
    driveModal<orders::TCercaOrdini>([&](orders::TCercaOrdini& dialog) {
        orders::TCercaOrdini* search = &dialog;
        search->show();
        search->Btn_Esegui->click();
        const widgets::DatasetModel* m = search->Grid_Ordini->datasetModel();
        for (int row = 0; row < m->rowCount(); ++row) {
            if (m->value(row, QStringLiteral("NOrd")).toLongLong() != other)
                continue;
            const QModelIndex cell = m->index(row, m->columnOf(QStringLiteral("NOrd_Ditta")));
            search->Grid_Ordini->scrollTo(cell);
            QTest::mouseClick(search->Grid_Ordini->viewport(), Qt::LeftButton, {}, search->Grid_Ordini->visualRect(cell).center());
        }
        search->hide();
        return search->result();
    });
    // The fake message box answers Yes to the question asked while the search is used.
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.findChild<QAction*>(QStringLiteral("NuovaRicerca"))->trigger();
    // driven counts how many times the scripted modal ran, so the search must have opened exactly
    // once.
    ASSERT_EQ(driven, 1);
    EXPECT_EQ(shown(), other);
    footersMatch();
}

// "N° succ." proposes the next number and both "Scheda" buttons show their card.
TEST_F(OrderWindow, TheHeaderButtonsProposeTheNumberAndShowTheCards)
{
    order(1);
    orders::TOrdini& w = window();
    QStringList cards;
    // Each modal card is recorded by title and then rejected, so both buttons can be clicked in a
    // row.
    c.fakes.windows.onModal = [&cards](QDialog& dialog) {
        cards << dialog.windowTitle();
        return int(QDialog::Rejected);
    };
    w.btn_Vis_Ditta->click();
    w.btn_Vis_Cli->click();
    ASSERT_EQ(cards.size(), 2);
    // The principal's card carries the principal's name between the angle brackets.
    EXPECT_TRUE(cards[0].startsWith(QStringLiteral("Scheda Ditta < Ditta Uno Spa >"))) << cards[0].toStdString();
    EXPECT_TRUE(cards[1].startsWith(QStringLiteral("Scheda Cliente < "))) << cards[1].toStdString();

    w.DBNEdit->button(DbNavigator::Insert)->click();
    choose(w.IdMand, idMand);
    choose(w.IdCli, idCli);
    w.NOrd_Ditta->selectAll();
    // Typing replaces the selected number; the field then holds 1 before the save is tried.
    QTest::keyClicks(w.NOrd_Ditta, QStringLiteral("1"));   // already used this year
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("NOrd_Ditta")).asInteger(), 1);
    w.DBNEdit->button(DbNavigator::Post)->click();
    EXPECT_EQ(w.TestaOrdine.state(), db::DatasetState::Insert);   // refused, still in edit
    // The next-number button proposes 2, since 1 is already used; the save then succeeds and
    // exactly one header has that number.
    w.btn_Num_Ordine->click();
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("NOrd_Ditta")).asInteger(), 2);
    w.DBNEdit->button(DbNavigator::Post)->click();
    EXPECT_EQ(w.TestaOrdine.state(), db::DatasetState::Browse);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM TestaOrdine WHERE NOrd_Ditta = 2")), 1);
}

// A click on the header page or on any of its fields, read-only or disabled, points the navigators at
// the headers: "Crea Nuovo" then inserts a header instead of opening the picker.
TEST_F(OrderWindow, AClickOnTheHeaderPointsTheNavigatorsAtIt)
{
    // One row gives the row grid a cell to click.
    append(order(1), pickedRow(1, 10));
    orders::TOrdini& w = window();
    // Real mouse clicks need the window shown and active.
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Clicking a row cell first points both navigators at the rows, so every click that follows
    // must move them back to the headers.
    const auto clickRows = [&w] {
        QTest::mouseClick(w.Grid_RigheOrdine->viewport(), Qt::LeftButton, {},
                          w.Grid_RigheOrdine->visualRect(w.Grid_RigheOrdine->model()->index(0, 1)).center());
        // These ASSERTs end only the lambda; the EXPECTs in the loop still run.
        ASSERT_EQ(w.DBNEdit->dataset(), &w.RigheOrdine);
        ASSERT_EQ(w.DBNScroll->dataset(), &w.RigheOrdine);
    };
    QWidget* page = w.TS_Intestazione;
    // The places cover a disabled look-up, a field that is always disabled, a read-only field, a
    // label, and a point 3 pixels inside the page's bottom-right corner.
    const std::pair<QWidget*, QPoint> places[] = {
        {w.IdMand, w.IdMand->rect().center()},                 // a look-up, disabled while browsing
        {w.P_SCFin, w.P_SCFin->rect().center()},               // a field always disabled
        {w.Sc1Cli, w.Sc1Cli->rect().center()},                 // a read-only field
        {w.L_Tipo, w.L_Tipo->rect().center()},                 // a label
        {page, QPoint(page->width() - 3, page->height() - 3)},  // the page itself
    };
    for (const auto& [widget, at] : places) {
        SCOPED_TRACE(widget->objectName().toStdString());
        clickRows();
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        EXPECT_EQ(w.DBNEdit->dataset(), &w.TestaOrdine);
        EXPECT_EQ(w.DBNScroll->dataset(), &w.TestaOrdine);
    }
    // After a click on the client look-up, Insert must start a header and must not open
    // TListinoOrdine.
    clickRows();
    QTest::mouseClick(w.IdCli, Qt::LeftButton, {}, w.IdCli->rect().center());
    // The record of modals is cleared so that only what this Insert opens is checked.
    c.fakes.windows.modal.clear();
    w.DBNEdit->button(DbNavigator::Insert)->click();
    EXPECT_EQ(w.TestaOrdine.state(), db::DatasetState::Insert);
    EXPECT_FALSE(c.fakes.windows.modalClasses().contains(QStringLiteral("orders::TListinoOrdine")));
    w.DBNEdit->button(DbNavigator::Cancel)->click();
    w.hide();
}

// A filter never widens the window past the laptop screen, and removing it gives the width back.
TEST_F(OrderWindow, AFilterKeepsTheWindowsWidth)
{
    order(1);
    orders::TOrdini& w = window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const int width = w.width();
    // The minimum width must fit within 1366 pixels, both before and after the filter.
    EXPECT_LE(w.minimumSizeHint().width(), 1366);
    // The scripted filter picks one principal and one client and confirms, so both filter markers
    // and the remove button appear.
    c.fakes.windows.onModal = [this](QDialog& d) {
        auto& f = dynamic_cast<orders::TFiltraOrdini&>(d);
        f.RG_Ditta_Singola->setChecked(true);
        f.RagioneSociale->setCurrentKey(idMand);
        f.RG_Clienti_Singola->setChecked(true);
        f.Cli_RagioneSociale->setCurrentKey(idCli);
        f.Btn_Filtra->click();
        return d.result();
    };
    w.Btn_Filtra->click();
    ASSERT_TRUE(w.Btn_RimuoviFiltro->isVisible());
    // Pending events are processed so the layout has settled before the width is read.
    QApplication::processEvents();
    EXPECT_LE(w.minimumSizeHint().width(), 1366);
    EXPECT_LE(w.width(), 1366);
    // The width after filtering must equal the width the window had when first shown.
    EXPECT_EQ(w.width(), width);
    w.Btn_RimuoviFiltro->click();
    QApplication::processEvents();
    EXPECT_FALSE(w.Btn_RimuoviFiltro->isVisible());
    EXPECT_EQ(w.width(), width);
    w.hide();
}

TEST_F(OrderWindow, AnEditedRowIsSavedWithItsTotalsAndTheFootersFollow)
{
    const qint64 codOrd = order(1);
    append(codOrd, pickedRow(3, 10));
    orders::TOrdini& w = window();
    // Focus on the grid and DBNEdit pointed at the rows make Edit and Post act on the row.
    w.Grid_RigheOrdine->setFocus();
    w.DBNEdit->setDataset(&w.RigheOrdine);
    w.DBNEdit->run(DbNavigator::Edit);
    // The quantity goes from 3 to 5, and the post stores TotArt as 5 x 10 = 50.
    w.RigheOrdine.field(QStringLiteral("Qta")).setValue(5);
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(w.RigheOrdine.state(), db::DatasetState::Browse);
    EXPECT_EQ(w.RigheOrdine.field(QStringLiteral("TotArt")).asMoney(), Money::fromDouble(50));
    EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArt")), QStringLiteral("€ 50,00"));   // the order has no client discounts
    // While a row is edited the header pages are off, and the window does not close.
    w.RigheOrdine.edit();
    // A row in edit disables the header pages.
    EXPECT_FALSE(w.PC_TestaOrdine->isEnabled());
    // Trying to close the window while a row is in edit shows a message instead of closing.
    w.reject();
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Terminare le modifiche prima di uscire"));
    // The edit is cancelled so the fixture does not end with a row left open.
    w.RigheOrdine.cancel();
}

// "Stampe" opens the print menu on the order shown; while a row is edited the menu knows it.
TEST_F(OrderWindow, ThePrintButtonOpensThePrintMenuOnTheCurrentOrder)
{
    const qint64 codOrd = order(1);
    append(codOrd, pickedRow(3, 10));
    orders::TOrdini& w = window();
    QList<std::pair<qint64, bool>> opened;
    // Every print menu opened records its order and its editing flag and is then rejected.
    c.fakes.windows.onModal = [&](QDialog& d) {
        if (auto* menu = qobject_cast<orders::TMenuStampe*>(&d))
            opened.append({menu->order(), menu->editing()});
        return int(QDialog::Rejected);
    };
    w.BTNStampa->click();
    w.RigheOrdine.edit();
    w.BTNStampa->click();
    w.RigheOrdine.cancel();
    // The first click comes with no edit in progress and the second while a row is in edit, hence
    // false and then true.
    EXPECT_EQ(opened, (QList<std::pair<qint64, bool>>{{codOrd, false}, {codOrd, true}}));
}

// "Invio multiplo ordini" opens the cumulative mail, unless the order is being edited.
TEST_F(OrderWindow, TheMultipleSendingOpensTheCumulativeMailUnlessEditing)
{
    append(order(1), pickedRow(3, 10));
    orders::TOrdini& w = window();
    // While a row is in edit, the button only shows the message and opens nothing.
    w.RigheOrdine.edit();
    w.Btn_invioMultiplo->click();
    w.RigheOrdine.cancel();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Terminare prima le modifiche.")});
    // The record of modals is cleared so the second click is checked alone.
    c.fakes.windows.modal.clear();
    w.Btn_invioMultiplo->click();
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("orders::TInvioCumulatOrdini")});
}

TEST_F(OrderWindow, RowsCannotBeAddedOrDeletedFromTheCommissionAndStatePages)
{
    const qint64 codOrd = order(1);
    append(codOrd, pickedRow(3, 10));
    orders::TOrdini& w = window();
    // DBNEdit points at the rows, so Insert and Delete are tried on rows from each page.
    w.DBNEdit->setDataset(&w.RigheOrdine);
    const struct {
        QWidget* page;
        DbNavigator::Button button;
        const char* text;
    } cases[] = {
        {w.TS_Provvigioni, DbNavigator::Insert, "Impossibile inserire nuovi articoli dalla sezione Provvigioni. \r\n"},
        {w.TS_StatoOrdine, DbNavigator::Insert, "Impossibile inserire nuovi articoli dalla sezione Gestione Stato Ordine. \r\n"},
        {w.TS_Provvigioni, DbNavigator::Delete, "Impossibile Eliminare articoli dalla sezione Provvigioni. \r\n"},
        {w.TS_StatoOrdine, DbNavigator::Delete, "Impossibile Eliminare articoli dalla sezione Gestione Stato Ordine. \r\n"},
    };
    for (const auto& k : cases) {
        w.PC_Ordini->setCurrentWidget(k.page);
        w.DBNEdit->run(k.button);
        // Only the start of the message is compared, since the text goes on after its line break.
        EXPECT_TRUE(c.fakes.messages.texts().last().startsWith(QString::fromUtf8(k.text))) << k.text;
        // The count staying at 1 shows that nothing was inserted or deleted.
        EXPECT_EQ(w.RigheOrdine.recordCount(), 1);
    }
    // "Listini" on the commission page does nothing.
    w.PC_Ordini->setCurrentWidget(w.TS_Provvigioni);
    // On the commission page the price list button opens no modal.
    w.Btn_Listino->click();
    EXPECT_TRUE(c.fakes.windows.modalClasses().isEmpty());
}

TEST_F(OrderWindow, TheFulfilmentTakesTheOrderedQuantityOfTheConfirmedRowsOnly)
{
    // The first row keeps the flagConf that pickedRow gives it; the second is marked 'N'.
    const qint64 codOrd = order(1);
    append(codOrd, pickedRow(3, 10));
    orders::NewOrderRow open = pickedRow(2, 10);
    open.flagConf = QStringLiteral("N");
    append(codOrd, open);
    orders::TOrdini& w = window();
    // Answering No cancels the fulfilment, and no row gets any QtaEvasa.
    c.fakes.messages.answers = {platform::MessageAnswer::No};
    w.Grid_StatoOrdineIButton->click();
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Operazione annullata"));
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE QtaEvasa > 0")), 0);
    // The second click goes through: only the row that is not 'N' gets QtaEvasa = Qta and TotArtE
    // = TotArt, and the 'N' row stays at zero.
    w.Grid_StatoOrdineIButton->click();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE QtaEvasa = Qta AND FlagConf = 'C' AND TotArtE = TotArt")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE FlagConf = 'N' AND QtaEvasa = 0")), 1);
}

// On "Gestione stato Ordine" the rows edit by themselves: however a "QtaEvasa" cell is entered (a click,
// a click from another row, Tab, Shift+Tab, a double-click, F2, Ctrl+A, a key typed at once) and left
// (Enter, Tab, Shift+Tab, Escape, a click on another row, "Successivo", "Conferma"), what is typed is
// stored in its row alone, and Escape gives the cell back its value.
TEST_F(OrderWindow, TheStatePageStoresWhatIsTypedHoweverTheCellIsEnteredAndLeft)
{
    // There are four rows of 9 x 10, one per article. A1 comes from SetUp, so only A2 to A4 are
    // created.
    const qint64 codOrd = order(1);
    for (int i = 1; i <= 4; ++i) {
        if (i > 1)
            article(QStringLiteral("A%1").arg(i));
        append(codOrd, row(QStringLiteral("A%1").arg(i), 9, 10));
    }
    // Every row starts with QtaEvasa 1, so a typed value can be told apart from the starting one.
    db().exec(QStringLiteral("UPDATE RigheOrdine SET QtaEvasa = 1"));
    orders::TOrdini& w = window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.PC_Ordini->setCurrentWidget(w.TS_StatoOrdine);
    widgets::DbGrid& g = *w.Grid_StatoOrdine;
    ASSERT_EQ(g.model()->rowCount(), 4);
    // Row 2 is the one edited. Row 1 is the other row that is clicked, "Successivo" is the button,
    // and a click on Post confirms.
    testing_support::GridEdits edits;
    edits.grid = &g;
    edits.row = 2;
    edits.fields = {QStringLiteral("QtaEvasa")};
    edits.around = {.otherRow = 1,
                    .button = w.DBNScroll->button(DbNavigator::Next),
                    .save = [&w] { QTest::mouseClick(w.DBNEdit->button(DbNavigator::Post), Qt::LeftButton); }};
    // Between ways, any pending edit is posted, and no edit may remain.
    edits.settle = [&w] {
        if (w.RigheOrdine.isEditing())
            QTest::mouseClick(w.DBNEdit->button(DbNavigator::Post), Qt::LeftButton);
        ASSERT_FALSE(w.RigheOrdine.isEditing());
    };
    // The stored value is looked up by the article code of the grid row, so the check does not
    // depend on the order of the grid's rows.
    edits.value = [this, &g, codOrd](int row, const QString& field) {
        const QVariant code = g.datasetModel()->value(row, QStringLiteral("CodArt"));
        return QString::number(
            db().scalar(QStringLiteral("SELECT %1 FROM RigheOrdine WHERE CodOrd = ? AND CodArt = ?").arg(field), {codOrd, code}).toDouble());
    };
    // All four rows are checked, so what is typed must land in the edited row alone.
    edits.rows = 4;
    testing_support::checkEditsOverEveryWay(edits);
    w.hide();
}

// On "Gestione stato Ordine" a click on "Conf. Riga Ord." toggles it whether its row was current or not,
// two clicks give it back, Space toggles it; "Evadi righe confermate" then fulfils the rows left ticked.
TEST_F(OrderWindow, TheStatePageConfirmsARowByAClickOnItsBoxWhateverRowWasCurrent)
{
    // There are three rows of 4 x 10, all with FlagConf 'N', so none starts confirmed.
    const qint64 codOrd = order(1);
    for (int i = 1; i <= 3; ++i) {
        if (i > 1)
            article(QStringLiteral("A%1").arg(i));
        orders::NewOrderRow r = row(QStringLiteral("A%1").arg(i), 4, 10);
        r.flagConf = QStringLiteral("N");
        append(codOrd, r);
    }
    orders::TOrdini& w = window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.PC_Ordini->setCurrentWidget(w.TS_StatoOrdine);
    widgets::DbGrid& g = *w.Grid_StatoOrdine;
    ASSERT_EQ(g.model()->rowCount(), 3);
    // A row counts as confirmed when its stored FlagConf is 'C', found through the article code of
    // the grid row.
    const auto confirmed = [this, &g, codOrd](int row) {
        const QVariant code = g.datasetModel()->value(row, QStringLiteral("CodArt"));
        return db().scalar(QStringLiteral("SELECT FlagConf FROM RigheOrdine WHERE CodOrd = ? AND CodArt = ?"), {codOrd, code}).toString()
               == QLatin1String("C");
    };
    const auto post = [&w] {
        if (w.RigheOrdine.isEditing())
            QTest::mouseClick(w.DBNEdit->button(DbNavigator::Post), Qt::LeftButton);
        ASSERT_FALSE(w.RigheOrdine.isEditing());
    };
    // Row 1 is toggled and row 0 is the other current row; every way must leave the stored flag
    // matching the box.
    testing_support::CheckBoxToggles toggles;
    toggles.grid = &g;
    toggles.row = 1;
    toggles.otherRow = 0;
    toggles.field = QStringLiteral("FlagConf");
    toggles.rows = 3;
    toggles.settle = post;
    toggles.ticked = confirmed;
    testing_support::checkTogglesOverEveryWay(toggles);

    // Two rows ticked by a click, one of them unticked by a second click on it: only the other is fulfilled.
    const int column = g.datasetModel()->columnOf(QStringLiteral("FlagConf"));
    // A click on the checkbox rectangle of a row's FlagConf cell.
    const auto click = [&g, column](int row) {
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, testing_support::checkBoxOf(g, g.model()->index(row, column)));
    };
    // The toggles above may leave rows ticked, so every ticked row is unticked first.
    for (int row = 0; row < 3; ++row) {
        if (confirmed(row)) {
            click(row);
            post();
        }
    }
    // Row 0 is ticked, and row 2 is ticked and then unticked, which leaves only row 0 confirmed.
    click(0);
    click(2);
    click(2);
    post();
    ASSERT_EQ(QList<bool>({confirmed(0), confirmed(1), confirmed(2)}), QList<bool>({true, false, false}));
    // The fulfilment is confirmed with Yes; only row A1 is fulfilled, with its ordered quantity 4.
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.Grid_StatoOrdineIButton->click();
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE QtaEvasa > 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM RigheOrdine WHERE QtaEvasa = 4 AND CodArt = 'A1'")), 1);
    w.hide();
}

// Up on an empty "Data Invio", or on "Data Ordine" emptied, shows today's date, which "Conferma" stores;
// a date before 1900 the order may hold from elsewhere is refused as a missing one.
TEST_F(OrderWindow, UpOnAnEmptyDateShowsTodayAndADateBefore1900IsRefused)
{
    const qint64 codOrd = order(1);
    orders::TOrdini& w = window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.TestaOrdine.locate(QStringLiteral("CodOrd"), codOrd));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const auto stored = [this, codOrd](const char* field) {
        return db().scalar(QStringLiteral("SELECT %1 FROM TestaOrdine WHERE CodOrd = ?").arg(QLatin1String(field)), {codOrd}).toString();
    };
    // DataTrasm starts empty, so Up acts on an empty date.
    ASSERT_EQ(stored("DataTrasm"), QString());
    w.DBNEdit->run(DbNavigator::Edit);
    // Focus is given with the tab reason, as when a user tabs into the box.
    w.DataTrasm->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.DataTrasm, Qt::Key_Up);
    w.DataOrd->setFocus(Qt::TabFocusReason);
    // Ctrl+A and Backspace empty DataOrd before Up is pressed on it.
    QTest::keyClick(w.DataOrd, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.DataOrd, Qt::Key_Backspace);
    QTest::keyClick(w.DataOrd, Qt::Key_Up);
    QTest::mouseClick(w.DBNEdit->button(DbNavigator::Post), Qt::LeftButton);
    EXPECT_FALSE(w.TestaOrdine.isEditing());
    EXPECT_EQ(stored("DataTrasm"), today);
    EXPECT_EQ(stored("DataOrd"), today);
    // Saving the dates proposed by Up must show no message.
    EXPECT_TRUE(c.fakes.messages.texts().isEmpty());

    w.DBNEdit->run(DbNavigator::Edit);
    // The date is set on the field directly, as a value the order might hold from elsewhere.
    w.TestaOrdine.field(QStringLiteral("DataOrd")).setValue(QDate(1899, 12, 31));
    QTest::mouseClick(w.DBNEdit->button(DbNavigator::Post), Qt::LeftButton);
    EXPECT_TRUE(w.TestaOrdine.isEditing());
    // The post is refused with the missing-date message, the header stays in edit, and the stored
    // date keeps today.
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Manca Data Ordine.")});
    EXPECT_EQ(stored("DataOrd"), today);
    w.DBNEdit->run(DbNavigator::Cancel);
    w.hide();
}

// "Data Ordine" stores what its box shows when "Conferma" leaves it: a date pasted over the one typed.
TEST_F(OrderWindow, ADatePastedOverTheOneTypedIsTheOneSaved)
{
    const qint64 codOrd = order(1);
    orders::TOrdini& w = window();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.TestaOrdine.locate(QStringLiteral("CodOrd"), codOrd));
    // The clipboard holds a different date, in the dd/MM/yyyy form the box shows.
    QApplication::clipboard()->setText(QStringLiteral("01/02/2027"));
    w.DBNEdit->run(DbNavigator::Edit);
    w.DataOrd->setFocus(Qt::TabFocusReason);
    // The digits of 13/12/2026 are typed first, then all of it is selected and replaced by the
    // pasted date.
    QTest::keyClicks(w.DataOrd, QStringLiteral("13122026"));
    QTest::keyClick(w.DataOrd, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.DataOrd, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(w.DataOrd->findChild<QLineEdit*>()->text(), QStringLiteral("01/02/2027"));
    QTest::mouseClick(w.DBNEdit->button(DbNavigator::Post), Qt::LeftButton);
    EXPECT_FALSE(w.TestaOrdine.isEditing());
    // The database holds the pasted date in ISO form.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT DataOrd FROM TestaOrdine WHERE CodOrd = ?"), {codOrd}).toString(), QStringLiteral("2027-02-01"));
    EXPECT_TRUE(c.fakes.messages.texts().isEmpty());
    w.hide();
}

// "Data Invio" and "Data Consegna" edited with their boxes' own menu and the mouse store what the boxes
// show when they are left.
TEST_F(OrderWindow, ADateEditedWithTheMenuAndTheMouseIsSaved)
{
    using namespace testing_support;
    // When the environment variable is set, the test requires middleClickPastes() to hold before
    // going on.
    if (!qEnvironmentVariableIsEmpty("CORVALTO_ON_A_DISPLAY")) {
        ASSERT_TRUE(middleClickPastes()) << "no selection on the display";
    }
    // The Italian Qt translation is installed for the rest of the test and removed when the
    // pointer goes out of scope.
    const std::unique_ptr<QTranslator> italian = platform::installQtItalian();
    const qint64 codOrd = order(1);
    orders::TOrdini& w = window();
    ASSERT_TRUE(showActive(w));
    ASSERT_TRUE(w.TestaOrdine.locate(QStringLiteral("CodOrd"), codOrd));
    for (widgets::DbDate* field : {w.DataTrasm, w.DataCons}) {
        const QString name = field->objectName();
        SCOPED_TRACE(name.toStdString());
        MenuAndMouseEdits e;
        e.field = field;
        // NOrd_Ditta is where focus goes when the field is left, and Post is the confirming
        // button.
        e.around = {.elsewhere = w.NOrd_Ditta, .button = w.DBNEdit->button(DbNavigator::Post), .save = {}, .focusButton = nullptr};
        e.messages = &c.fakes.messages;
        // reset enters edit when needed and writes the date, or a null value for an invalid date.
        e.reset = [&w, name](const QDate& date) {
            if (!w.TestaOrdine.isEditing())
                w.DBNEdit->run(DbNavigator::Edit);
            w.TestaOrdine.field(name).setValue(date.isValid() ? QVariant(date) : QVariant());
        };
        // stored reads the column named after the box, so both dates share one check.
        e.stored = [this, name, codOrd] {
            return db().scalar(QStringLiteral("SELECT %1 FROM TestaOrdine WHERE CodOrd = ?").arg(name), {codOrd}).toDate();
        };
        checkMenuAndMouseEdits(e);
    }
    w.hide();
}

TEST_F(OrderWindow, TheFilterShowsTheOrdersOfThePrincipalTheClientOrBoth)
{
    // C2 gets an order below, while C3 never gets one.
    db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C2', 'Alimentari Rossi'), ('C3', 'Senza Ordini')"));
    const qint64 otherCli = db().scalar(QStringLiteral("SELECT IdCliente FROM Cliente WHERE CodCli = 'C2'")).toLongLong();
    const qint64 noOrders = db().scalar(QStringLiteral("SELECT IdCliente FROM Cliente WHERE CodCli = 'C3'")).toLongLong();
    // The orders are idMand with idCli, idMand with otherCli, and otherMand with idCli. Filtering
    // by idMand gives 2, by idCli gives 2, by both idMand and otherCli gives 1, by C3 gives 0, and
    // no filter gives 3.
    order(1);
    order(2, {{QStringLiteral("IdCli"), otherCli}});
    order(1, {{QStringLiteral("IdMand"), otherMand}});
    orders::TOrdini& w = window();
    ASSERT_EQ(w.TestaOrdine.recordCount(), 3);

    const struct {
        std::optional<qint64> principal;
        std::optional<qint64> client;
        int headers;
    } cases[] = {
        {idMand, {}, 2}, {{}, idCli, 2}, {idMand, otherCli, 1}, {{}, noOrders, 0}, {{}, {}, 3},
    };
    for (const auto& k : cases) {
        // The script captures k by reference, and k stays alive through the click that runs it.
        c.fakes.windows.onModal = [&k](QDialog& d) {
            auto& f = dynamic_cast<orders::TFiltraOrdini&>(d);
            if (k.principal) {
                f.RG_Ditta_Singola->setChecked(true);
                f.RagioneSociale->setCurrentKey(*k.principal);
            }
            if (k.client) {
                f.RG_Clienti_Singola->setChecked(true);
                f.Cli_RagioneSociale->setCurrentKey(*k.client);
            }
            f.Btn_Filtra->click();
            return d.result();
        };
        w.Btn_Filtra->click();
        EXPECT_EQ(w.TestaOrdine.recordCount(), k.headers);
        // isVisibleTo is used because the window is never shown in this test.
        EXPECT_EQ(w.Img_Filt_Ditta->isVisibleTo(&w), k.principal.has_value());
        EXPECT_EQ(w.Img_Filt_Cli->isVisibleTo(&w), k.client.has_value());
        EXPECT_EQ(w.Btn_RimuoviFiltro->isVisibleTo(&w), k.principal || k.client);
    }

    // "Esci" in the dialog removes an active filter; so does "Crea Nuovo".
    w.browse.setFilter({idMand, {}});
    // Esci leaves the filter set by setFilter removed, so all three headers come back.
    c.fakes.windows.onModal = [](QDialog& d) {
        dynamic_cast<orders::TFiltraOrdini&>(d).Btn_Esci->click();
        return 0;
    };
    w.Btn_Filtra->click();
    EXPECT_EQ(w.TestaOrdine.recordCount(), 3);
    // Insert with a client filter active clears the filter and starts a new header.
    w.browse.setFilter({{}, otherCli});
    w.DBNEdit->setDataset(&w.TestaOrdine);
    w.DBNEdit->run(DbNavigator::Insert);
    EXPECT_FALSE(w.browse.filter().active());
    EXPECT_EQ(w.TestaOrdine.state(), db::DatasetState::Insert);
    w.TestaOrdine.cancel();

    // A principal or client not chosen is refused.
    c.fakes.windows.onModal = [](QDialog& d) {
        // With a single principal chosen but no item selected, Filtra is refused with a message
        // and Esci closes the dialog.
        auto& f = dynamic_cast<orders::TFiltraOrdini&>(d);
        f.RG_Ditta_Singola->setChecked(true);
        f.RagioneSociale->setCurrentIndex(-1);
        f.Btn_Filtra->click();
        f.Btn_Esci->click();
        return 0;
    };
    w.Btn_Filtra->click();
    EXPECT_TRUE(c.fakes.messages.texts().contains(QStringLiteral("Nessuna ditta selezionata.")));
}

TEST_F(OrderWindow, TheFilterBindsItsKeys)
{
    // The keys arrive as text. The where clause uses placeholders, and the values are bound as 7
    // and 12 as 64-bit integers.
    const orders::OrderFilter both = orders::OrderFilter::fromResults(QStringLiteral("7"), QStringLiteral("12"));
    EXPECT_EQ(both.where(), QStringLiteral("TestaOrdine.IdMand = ? AND TestaOrdine.IdCli = ?"));
    EXPECT_EQ(both.values(), (QVariantList{7LL, 12LL}));
    // A text that is no key filters nothing and never reaches the SQL.
    const orders::OrderFilter odd = orders::OrderFilter::fromResults(QStringLiteral("1 OR 1=1"), QString());
    // A text that is not a key leaves the filter inactive with an empty where clause.
    EXPECT_FALSE(odd.active());
    EXPECT_TRUE(odd.where().isEmpty());
}

TEST_F(OrderWindow, AnAttachmentIsChosenWhileEditedAndOpenedOnlyThroughTheChecks)
{
    order(1);
    // The file is created in the data folder, so it exists when the link is opened.
    const QString document = QDir(c.dataDir()).filePath(QStringLiteral("conferma.pdf"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds a minimal PDF header.
    file.write("%PDF-1.4\n");
    file.close();
    orders::TOrdini& w = window();
    // With no attachment rows, link 0 only shows the message.
    w.attachmentLinkClicked(0);
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Per l'Ordine corrente non esistono Documenti Allegati."));

    // An attachment row is inserted, and the fake file dialog returns the document that
    // attachmentTitleClicked picks.
    w.DBNEdit->setDataset(&w.AllegatiOrdine);
    w.DBNEdit->run(DbNavigator::Insert);
    c.fakes.fileDialogs.openResults = {document};
    w.attachmentTitleClicked();
    w.DBNEdit->run(DbNavigator::Post);
    // Only the file name is stored, not its folder.
    EXPECT_EQ(w.AllegatiOrdine.field(QStringLiteral("DocAllegato")).asString(), QStringLiteral("conferma.pdf"));
    w.attachmentLinkClicked(0);
    EXPECT_EQ(c.fakes.shell.files, QStringList{QFileInfo(document).absoluteFilePath()});

    // A file gone from its folder is refused with a message, not opened.
    QFile::remove(document);
    // The message count is taken before the click, to show that exactly one message is added and
    // the shell is not called again.
    const size_t shown = c.fakes.messages.shown.size();
    w.attachmentLinkClicked(0);
    EXPECT_EQ(c.fakes.shell.files.size(), 1);
    EXPECT_EQ(c.fakes.messages.shown.size(), shown + 1);
}

TEST_F(OrderWindow, AnArticleSavedInThePrincipalsWindowIsAppendedToTheOpenOrder)
{
    // An order with the sub-agent whose rate at the principal is 3.
    const qint64 codOrd = order(1, {{QStringLiteral("CodSubAge"), QStringLiteral("LV")}});
    // The window must be on the new order before the principals' window is built with it as
    // parent.
    orders::TOrdini& w = window();
    ASSERT_EQ(w.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), codOrd);
    // Built with the order window as parent, TMandanti2 is in order mode, on the order's
    // principal, and on its price list page.
    principals::TMandanti2 m(c.dm(), &w);
    EXPECT_TRUE(m.inOrderMode());
    EXPECT_EQ(m.tb_Mandante.field(QStringLiteral("Idmand")).asInteger(), idMand);
    EXPECT_EQ(m.PC_Ditta->currentWidget(), m.TS_Listino);
    EXPECT_FALSE(m.PC_Listini->isTabVisible(1));

    // A seasonal article whose offer ends today, stored without time: applied on its last day too.
    ASSERT_EQ(m.DBNEdit->dataset(), &m.tb_Articoli);
    // DBNEdit points at the articles, so Insert starts a new article.
    m.DBNEdit->button(DbNavigator::Insert)->click();
    ASSERT_EQ(m.tb_Articoli.state(), db::DatasetState::Insert);
    const QVariantHash values{{QStringLiteral("CodiceArticolo"), QStringLiteral("S7")},
                              {QStringLiteral("DesArticolo"), QStringLiteral("Giacca estiva")},
                              {QStringLiteral("Stagione"), QStringLiteral("PE2019")},
                              {QStringLiteral("UM"), QStringLiteral("PZ")},
                              {QStringLiteral("QtaMinima"), 6},
                              {QStringLiteral("PrezzoUnitario"), 20.0},
                              {QStringLiteral("PrezzoOfferta"), 15.0},
                              {QStringLiteral("IniOfferta"), QStringLiteral("2019-09-11")},
                              {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-12")},
                              {QStringLiteral("ProvvProdotto"), 10.0},
                              {QStringLiteral("Giacenza"), 40}};
    for (auto it = values.begin(); it != values.end(); ++it)
        m.tb_Articoli.field(it.key()).setValue(it.value());
    // Yes confirms adding the saved article to the open order.
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    m.DBNEdit->button(DbNavigator::Post)->click();
    ASSERT_EQ(m.tb_Articoli.state(), db::DatasetState::Browse);
    EXPECT_TRUE(c.fakes.messages.texts().contains(
        QStringLiteral("Confermi l'inserimento dell'articolo \r\n< Giacca estiva > \r\nnell'Ordine corrente ? ")));
    EXPECT_EQ(m.result(), QDialog::Accepted);

    ASSERT_EQ(w.RigheOrdine.recordCount(), 1);
    const auto field = [&w](const char* f) { return w.RigheOrdine.field(QString::fromUtf8(f)).value(); };
    EXPECT_EQ(field("Stagione").toString(), QStringLiteral("PE2019"));   // the article's own season
    // The quantity is the article's QtaMinima, 6.
    EXPECT_EQ(field("Qta").toDouble(), 6);
    EXPECT_EQ(field("FlagOfferta").toString(), QStringLiteral("O"));
    // FlagOfferta is 'O', so the unit price is the offer price 15 and the list price stays 20.
    EXPECT_EQ(Money::fromDb(field("PrzUn")), Money::fromDouble(15));
    EXPECT_EQ(Money::fromDb(field("PrzListino")), Money::fromDouble(20));
    // ProvvDitta 3 and ProvvAge 7 add up to the article's ProvvProdotto of 10.
    EXPECT_EQ(field("ProvvDitta").toDouble(), 3);
    EXPECT_EQ(field("ProvvAge").toDouble(), 7);
    // TotArt is 6 x 15 = 90.
    EXPECT_EQ(Money::fromDb(field("TotArt")), Money::fromDouble(90));
    EXPECT_EQ(stock(QStringLiteral("S7"), QStringLiteral("PE2019")), 40);   // the stock stays
}

TEST_F(OrderWindow, TheNewestYearIsReadFirstAndOlderOrdersAreReachedBackward)
{
    // The orders fall in 2016, in 2018 (two of them) and in 2019, which leaves 2017 empty.
    const qint64 old = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2016-03-01")}});
    order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2018-05-01")}});
    order(2, {{QStringLiteral("DataOrd"), QStringLiteral("2018-06-01")}});
    const qint64 newest = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2019-02-01")}});
    orders::TOrdini& w = window();
    // Only the newest year is read at first, so one header is loaded and Next is disabled.
    EXPECT_EQ(w.TestaOrdine.recordCount(), 1);
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), newest);
    EXPECT_TRUE(w.DBNScroll->button(DbNavigator::Prior)->isEnabled());
    EXPECT_FALSE(w.DBNScroll->button(DbNavigator::Next)->isEnabled());
    // "Precedente" before the first order read reads the year before (and skips the empty ones).
    w.DBNScroll->run(DbNavigator::Prior);
    // Prior from the only 2019 order reads 2018 and lands on its latest order.
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("DataOrd")).asDate(), QDate(2018, 6, 1));
    // Two more Prior moves go to 2018-05-01 and then to the 2016 order, skipping 2017.
    w.DBNScroll->run(DbNavigator::Prior);
    w.DBNScroll->run(DbNavigator::Prior);
    EXPECT_EQ(w.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), old);
    EXPECT_FALSE(w.DBNScroll->button(DbNavigator::Prior)->isEnabled());
    // "Primo" reads the oldest year; "Successivo" past its last order the next year with orders, and
    // "Ultimo" the newest.
    orders::TOrdini other(c.dm());
    // A second window starts fresh, so First reads only the oldest year.
    other.DBNScroll->run(DbNavigator::First);
    EXPECT_EQ(other.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), old);
    EXPECT_EQ(other.TestaOrdine.recordCount(), 1);
    EXPECT_TRUE(other.DBNScroll->button(DbNavigator::Next)->isEnabled());
    other.DBNScroll->run(DbNavigator::Next);
    EXPECT_EQ(other.TestaOrdine.field(QStringLiteral("DataOrd")).asDate(), QDate(2018, 5, 1));
    other.DBNScroll->run(DbNavigator::Last);
    EXPECT_EQ(other.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), newest);
    EXPECT_FALSE(other.DBNScroll->button(DbNavigator::Next)->isEnabled());
    other.DBNScroll->run(DbNavigator::Prior);
    EXPECT_EQ(other.TestaOrdine.field(QStringLiteral("DataOrd")).asDate(), QDate(2018, 6, 1));
    // showOrder jumps straight to a key, and currentOrderRef carries the names of its principal
    // and client.
    orders::TOrdini third(c.dm());
    EXPECT_TRUE(third.showOrder(old));
    EXPECT_EQ(third.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), old);
    EXPECT_EQ(third.currentOrderRef()->principalName, QStringLiteral("Ditta Uno Spa"));
    EXPECT_EQ(third.currentOrderRef()->clientName, QStringLiteral("Bar Centrale"));
}

// The window reads a header whole only when it shows it: over more orders than it reads at once, the
// navigator, a jump to an order and a save show the whole order the window is on, with its own rows.
TEST_F(OrderWindow, OverManyOrdersEachMoveShowsTheWholeOrderItIsOn)
{
    // There are 150 orders on consecutive days, from 2019-01-02 to 2019-05-31, all in one year;
    // keys[69] is order 70, dated 12/03/2019.
    std::vector<qint64> keys;
    for (int n = 1; n <= 150; ++n)
        keys.push_back(order(n, {{QStringLiteral("DataOrd"), QDate(2019, 1, 1).addDays(n).toString(Qt::ISODate)}}));
    // Only order 70 has a row, so the row count tells which order's rows are loaded.
    append(keys[69], pickedRow(3, 10));
    orders::TOrdini& w = window();
    const auto shown = [&w]() -> QString { return w.NOrd_Ditta->text() + QStringLiteral(" ") + w.TestaOrdine.field(QStringLiteral("DataOrd")).asString(); };
    // All 150 headers are in the newest year, and the window starts on the last of them.
    EXPECT_EQ(w.TestaOrdine.recordCount(), 150);
    EXPECT_EQ(shown(), QStringLiteral("150 31/05/2019"));
    w.DBNScroll->run(DbNavigator::First);
    EXPECT_EQ(shown(), QStringLiteral("1 02/01/2019"));
    w.DBNScroll->run(DbNavigator::Next);
    EXPECT_EQ(shown(), QStringLiteral("2 03/01/2019"));
    // The jump must load the order's header and its own row.
    ASSERT_TRUE(w.showOrder(keys[69]));
    EXPECT_EQ(shown(), QStringLiteral("70 12/03/2019"));
    EXPECT_EQ(w.RigheOrdine.recordCount(), 1);
    w.DBNScroll->run(DbNavigator::Next);
    EXPECT_EQ(shown(), QStringLiteral("71 13/03/2019"));
    EXPECT_EQ(w.RigheOrdine.recordCount(), 0);

    // The date is saved on order 71, which is keys[70], and the window stays on that order.
    w.DBNEdit->run(DbNavigator::Edit);
    w.TestaOrdine.field(QStringLiteral("DataCons")).setValue(QDate(2019, 4, 1));
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_FALSE(w.TestaOrdine.isEditing());
    EXPECT_EQ(headerValue(keys[70], QStringLiteral("DataCons")).toString(), QStringLiteral("2019-04-01"));
    EXPECT_EQ(shown(), QStringLiteral("71 13/03/2019"));
    // Prior after the save goes back to order 70.
    w.DBNScroll->run(DbNavigator::Prior);
    EXPECT_EQ(shown(), QStringLiteral("70 12/03/2019"));
}

TEST_F(OrderWindow, ThePagesFollowThePrincipalsSizesAndExcise)
{
    // otherMand uses sizes and colours, and idMand uses excise.
    db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {otherMand});
    db().exec(QStringLiteral("UPDATE Mandante SET Flg_Accisa = 'S' WHERE Idmand = ?"), {idMand});
    // The window opens on the otherMand order, where the sizes page is visible and current and the
    // detail page is hidden.
    order(1);
    order(1, {{QStringLiteral("IdMand"), otherMand}});
    orders::TOrdini& w = window();
    EXPECT_TRUE(w.PC_Ordini->isTabVisible(w.PC_Ordini->indexOf(w.TS_TaglieColori)));
    EXPECT_FALSE(w.PC_Ordini->isTabVisible(w.PC_Ordini->indexOf(w.TS_Dettaglio)));
    EXPECT_EQ(w.PC_Ordini->currentWidget(), w.TS_TaglieColori);
    // Prior moves to the idMand order: the detail page comes back as current and the excise column
    // shows.
    w.DBNScroll->run(DbNavigator::Prior);
    EXPECT_TRUE(w.PC_Ordini->isTabVisible(w.PC_Ordini->indexOf(w.TS_Dettaglio)));
    EXPECT_EQ(w.PC_Ordini->currentWidget(), w.TS_Dettaglio);
    EXPECT_FALSE(w.Grid_RigheOrdine->isColumnHidden(11));   // "Accisa"
}

} // namespace
