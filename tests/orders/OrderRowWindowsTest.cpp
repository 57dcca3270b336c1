// The order row tools opened from the order window, driven as a user drives them.

#include "OrderFixture.h"

#include "common/WaysInAndOut.h"
#include "core/Format.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "orders/CambioPrezzoOrdineU.h"
#include "orders/InputArtOrdineU.h"
#include "orders/OrdersWindows.h"
#include "orders/OrdiniU.h"
#include "orders/SetTaglieColoriU.h"
#include "orders/Visualizza_Info_ArtU.h"
#include "principals/ArticleRules.h"
#include "widgets/DbGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using core::Money;

namespace {

// Fixture for the order row dialogs: each test first seeds articles and orders through
// OrderFixture, then opens the order window, whose row dataset the checks read back.
class OrderRowWindows : public orders_test::OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        // Registration follows the base SetUp, which provides the c whose data module holds the
        // window list filled here.
        orders::registerOrdersWindows(c.dm().windows());
    }

    // The window is built on first use, not in SetUp, so a test can create its articles and orders
    // first and the window opens on data already in place; later calls return the same instance.
    orders::TOrdini& window()
    {
        if (!window_)
            window_ = std::make_unique<orders::TOrdini>(c.dm());
        return *window_;
    }

    // Reads a field of whatever record RigheOrdine is positioned on, so the checks after a locate,
    // or right after an insert, read that row.
    QVariant current(const char* field) { return window().RigheOrdine.field(QString::fromUtf8(field)).value(); }

    // Owned by the fixture so the window outlives each dialog created with it as parent.
    std::unique_ptr<orders::TOrdini> window_;
};

// "Scanner": the digits of the bar code, then Enter moves to "Inserisco Articolo", and Enter inserts.
TEST_F(OrderRowWindows, AScannedCodeIsInsertedAtTheChosenListWithTheSubAgentsSplit)
{
    // The second argument is the starting stock, as the stock checks show: 3 less the 2 ordered
    // leaves 1. List 2 price 12, commission 9 and a minimum quantity of 2, which becomes the row's
    // quantity.
    article(QStringLiteral("A1"), 3,
            {{QStringLiteral("CodEAN"), QStringLiteral("8001234567890")}, {QStringLiteral("DesArticolo"), QStringLiteral("Caffè in grani")},
             {QStringLiteral("Prz_L2"), 12.0}, {QStringLiteral("ProvvProd_L2"), 9}, {QStringLiteral("QtaMinima"), 2}});
    // B2 has no stock and no list 2 price, so its price has to be typed.
    article(QStringLiteral("B2"), 0, {{QStringLiteral("CodEAN"), QStringLiteral("8009999999999")}});
    const qint64 codOrd = order(1, {{QStringLiteral("CodSubAge"), QStringLiteral("LV")}});   // sub-agent at 3 %
    orders::TOrdini& w = window();
    // The window opens on the order just created.
    ASSERT_EQ(w.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), codOrd);

    // The lambda is handed the dialog that btn_InputArtClick opens and returns the result to
    // report for it; driven is checked afterwards to prove it ran exactly once.
    driveModal<orders::TInputArtOrdine>([&](orders::TInputArtOrdine& dialog) {
        orders::TInputArtOrdine* d = &dialog;
        EXPECT_EQ(d->Titolo->text(), QStringLiteral("DITTA < Ditta Uno Spa >"));
        // The season choice stays off for this principal; the season tests switch Flg_TaglieColori
        // on and see it enabled.
        EXPECT_FALSE(d->CBStagione->isEnabled());   // a principal without sizes and colours
        EXPECT_FALSE(d->Btn_InserisciArt->isEnabled());
        EXPECT_FALSE(d->Prezzo->isVisibleTo(d));
        // List 2 is chosen before searching, so the price shown for A1 is its Prz_L2, 12,00.
        d->RG_Listini->button(int(principals::PriceList::L2))->click();
        // Button 1 of RG_Input switches the search to bar codes, which also relabels the code
        // field.
        d->RG_Input->button(1)->click();
        EXPECT_EQ(d->L_Codice->text(), QStringLiteral("Codice Barre :"));

        // Typing alone finds the article: button, description, price and minimum quantity fill in
        // before any Enter.
        QTest::keyClicks(d->TrovaArticolo, QStringLiteral("8001234567890"));
        EXPECT_TRUE(d->Btn_InserisciArt->isEnabled());
        EXPECT_EQ(d->TrovaArt_Descr->text(), QStringLiteral("Caffè in grani"));
        EXPECT_TRUE(d->Prezzo->isVisibleTo(d));
        EXPECT_EQ(d->Prezzo->text(), QStringLiteral("12,00"));
        EXPECT_EQ(d->QtaMin->text(), QStringLiteral("2"));
        // The first Enter only moves focus to the insert button; the second, on the button,
        // inserts.
        QTest::keyClick(d->TrovaArticolo, Qt::Key_Return);
        EXPECT_EQ(d->focusWidget(), d->Btn_InserisciArt);
        QTest::keyClick(d->Btn_InserisciArt, Qt::Key_Return);
        // Ready for the next article.
        EXPECT_TRUE(d->TrovaArticolo->text().isEmpty());
        EXPECT_TRUE(d->TrovaArt_Descr->text().isEmpty());
        EXPECT_FALSE(d->Btn_InserisciArt->isEnabled());
        EXPECT_FALSE(d->Prezzo->isVisibleTo(d));

        // A code that matches nothing clears both fields.
        QTest::keyClicks(d->TrovaArticolo, QStringLiteral("8000"));
        // Four digits match no bar code, so the field is emptied again and the button stays off.
        EXPECT_TRUE(d->TrovaArticolo->text().isEmpty());
        EXPECT_FALSE(d->Btn_InserisciArt->isEnabled());

        // By keyboard, with price and quantity typed: B2 at "Listino 2". A price that is no number is refused.
        d->RG_Input->button(0)->click();
        // Back in code mode (button 0), lower-case "b2" still finds B2.
        QTest::keyClicks(d->TrovaArticolo, QStringLiteral("b2"));
        // "4,,5" has two separators; the click is refused with one message and the dialog keeps
        // the button on so the price can be corrected.
        d->Prezzo->setText(QStringLiteral("4,,5"));
        d->Btn_InserisciArt->click();
        // The whole message list is compared, so this refusal is the only message up to here.
        EXPECT_EQ(c.fakes.messages.texts(), QStringList({QStringLiteral("Prezzo non valido.")}));
        EXPECT_TRUE(d->Btn_InserisciArt->isEnabled());
        d->Prezzo->setText(QStringLiteral("4,5"));
        d->QtaMin->setText(QStringLiteral("5"));
        // The second click inserts B2 with the typed 5 pieces and 4,50, since the article has no
        // list 2 price of its own.
        d->Btn_InserisciArt->click();
        return int(QDialog::Accepted);
    });
    w.btn_InputArtClick();
    ASSERT_EQ(driven, 1);

    ASSERT_EQ(w.RigheOrdine.recordCount(), 2);
    ASSERT_TRUE(w.RigheOrdine.locate(QStringLiteral("CodArt"), QStringLiteral("A1")));
    EXPECT_EQ(Money::fromDb(current("PrzUn")), Money::fromDouble(12));
    EXPECT_EQ(current("Qta").toDouble(), 2);
    // A1's commission of 9 is split by the sub-agent's 3: ProvvDitta gets 3 and ProvvAge the
    // remaining 9 − 3 = 6.
    EXPECT_EQ(current("ProvvDitta").toDouble(), 3);
    EXPECT_EQ(current("ProvvAge").toDouble(), 6);
    // TotArt is unit price times quantity: 12 × 2 = 24.
    EXPECT_EQ(Money::fromDb(current("TotArt")), Money::fromDouble(24));
    // Every inserted row is expected to get a non-zero UniRiga.
    EXPECT_NE(current("UniRiga").toLongLong(), 0);
    EXPECT_EQ(stock(QStringLiteral("A1")), 1);
    ASSERT_TRUE(w.RigheOrdine.locate(QStringLiteral("CodArt"), QStringLiteral("B2")));
    EXPECT_EQ(current("Qta").toDouble(), 5);
    EXPECT_EQ(Money::fromDb(current("PrzUn")), Money::fromDouble(4.5));
    EXPECT_EQ(Money::fromDb(current("PrzListino")), Money::fromDouble(4.5));
    EXPECT_EQ(stock(QStringLiteral("B2")), 0);
    // Over the whole session only the price refusal was shown.
    EXPECT_EQ(c.fakes.messages.shown.size(), 1u);
    // The typed price stays in the list, not in the article.
    EXPECT_EQ(Money::fromDb(db().scalar(QStringLiteral("SELECT Prz_L2 FROM Articoli WHERE CodiceArticolo = 'B2'"))), Money());
}

// Enter in the code field, and in the bar-code field, only moves to "Inserisco Articolo": quantity,
// price and discounts can still be set; Enter on the button inserts. An offer ending today still applies.
TEST_F(OrderRowWindows, EnterInASearchFieldWaitsForTheInsertButton)
{
    // Stock 10, list price 20 and an offer price of 15 inside an offer period.
    article(QStringLiteral("OF"), 10,
            {{QStringLiteral("CodEAN"), QStringLiteral("8001111111111")}, {QStringLiteral("DesArticolo"), QStringLiteral("Olio in offerta")},
             {QStringLiteral("PrezzoUnitario"), 20.0}, {QStringLiteral("PrezzoOfferta"), 15.0},
             {QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")}, {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-12")}});
    const qint64 codOrd = order(1);
    orders::TOrdini& w = window();
    // Counts rows straight in the database, so it tells whether a key press has already inserted.
    const auto rows = [&] { return count(QStringLiteral("SELECT COUNT(*) FROM RigheOrdine WHERE CodOrd = ?"), {codOrd}); };
    driveModal<orders::TInputArtOrdine>([&](orders::TInputArtOrdine& dialog) {
        orders::TInputArtOrdine* d = &dialog;
        // The dialog is shown and activated because the checks rely on real focus moves between
        // its widgets.
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        QTest::keyClicks(d->TrovaArticolo, QStringLiteral("OF"));
        // Enter in code mode leaves the count at 0 and only moves focus to the button.
        QTest::keyClick(d->TrovaArticolo, Qt::Key_Return);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(d->focusWidget(), d->Btn_InserisciArt);
        EXPECT_EQ(stock(QStringLiteral("OF")), 10);

        d->RG_Input->button(1)->click();   // "Scanner"
        d->TrovaArticolo->clear();
        QTest::keyClicks(d->TrovaArticolo, QStringLiteral("8001111111111"));
        // The keypad Enter key is expected to act like Return.
        QTest::keyClick(d->TrovaArticolo, Qt::Key_Enter);
        EXPECT_EQ(rows(), 0);
        EXPECT_EQ(d->focusWidget(), d->Btn_InserisciArt);

        // selectAll first, so the typed 4 replaces the minimum quantity instead of being appended
        // to it.
        d->QtaMin->setFocus();
        d->QtaMin->selectAll();
        QTest::keyClicks(d->QtaMin, QStringLiteral("4"));
        // Enter in the quantity field does not insert either.
        QTest::keyClick(d->QtaMin, Qt::Key_Return);
        EXPECT_EQ(rows(), 0);
        d->Btn_InserisciArt->setFocus();
        // Only Enter on the button writes, and once, although the article was found twice.
        QTest::keyClick(d->Btn_InserisciArt, Qt::Key_Return);
        EXPECT_EQ(rows(), 1);
        d->hide();
        return int(QDialog::Accepted);
    });
    w.btn_InputArt->click();
    ASSERT_EQ(driven, 1);
    ASSERT_EQ(w.RigheOrdine.recordCount(), 1);
    EXPECT_EQ(current("Qta").toDouble(), 4);
    // The offer applies: FlagOfferta "O", PrzUn the offer price 15, while PrzListino keeps the
    // list price 20.
    EXPECT_EQ(current("FlagOfferta").toString(), QStringLiteral("O"));
    EXPECT_EQ(Money::fromDb(current("PrzUn")), Money::fromDouble(15));
    EXPECT_EQ(Money::fromDb(current("PrzListino")), Money::fromDouble(20));
    // 10 − 4 = 6.
    EXPECT_EQ(stock(QStringLiteral("OF")), 6);
}

// The quantity and discount typed for the article chosen in the list reach that article's row, whatever
// was typed for another one before: a table of rows chosen in turn, the values left with Tab, Enter
// or a click on another row of the list, which keeps them for the article they were typed for.
TEST_F(OrderRowWindows, QuickEntryTypedValuesGoWithTheArticleChosen)
{
    // Three articles with the fixture's defaults and no extra fields.
    for (const char* code : {"A1", "A2", "A3"})
        article(QString::fromUtf8(code));
    const qint64 codOrd = order(1);
    orders::TOrdini& w = window();
    driveModal<orders::TInputArtOrdine>([&](orders::TInputArtOrdine& d) -> int {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        widgets::DbGrid* g = d.Grid_Articoli;
        // Clicks the centre of column 1 of a grid row, the way a user picks an article.
        const auto choose = [g](int row) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
        };
        enum class Leave { Tab, Enter, ClickRow };
        // Each step picks a row, types into quantity and first discount (an empty string skips the
        // field), leaves by the way given and may insert. Traced: row 0 gets 4 and 12 and is
        // inserted; row 1 gets 7 and 3 and is left by clicking row 2 without inserting; row 2 gets
        // 13 and is inserted; row 1 is chosen again and inserted untyped, so it must carry the 7
        // and 3 kept from before.
        const struct {
            int row;
            const char* qta;
            const char* sconto;
            Leave leave;
            int clicked;   // the row a click chooses next
            bool insert;
        } steps[] = {
            {0, "4", "12", Leave::Tab, -1, true},   {1, "7", "3", Leave::ClickRow, 2, false},
            {2, "13", "", Leave::Enter, -1, true},  {1, "", "", Leave::Tab, -1, true},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.row);
            choose(step.row);
            EXPECT_TRUE(d.Btn_InserisciArt->isEnabled());
            // A null first character means the step typed nothing for that field.
            for (const auto& [edit, typed] : {std::pair{d.QtaMin, step.qta}, std::pair{d.SCO1, step.sconto}}) {
                if (!*typed)
                    continue;
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, QString::fromUtf8(typed));
            }
            // The way out starts from whichever field holds focus after typing: the discount when
            // it was typed, else the quantity.
            QWidget* typing = d.focusWidget();
            if (step.leave == Leave::Tab)
                QTest::keyClick(typing, Qt::Key_Tab);
            else if (step.leave == Leave::Enter)
                QTest::keyClick(typing, Qt::Key_Return);
            else
                choose(step.clicked);
            // The insert click comes after the field was left, so the value must already be stored
            // for the chosen article.
            if (step.insert)
                QTest::mouseClick(d.Btn_InserisciArt, Qt::LeftButton);
        }
        d.hide();
        return int(QDialog::Accepted);
    });
    w.btn_InputArt->click();
    ASSERT_EQ(driven, 1);
    QStringList written;
    // Rows are read in CodArt order, so the order of insertion does not matter; an untyped
    // discount prints as 0.
    for (const QVariantList& r : db().query(QStringLiteral("SELECT CodArt, Qta, Sc1 FROM RigheOrdine WHERE CodOrd = ? ORDER BY CodArt"),
                                            {codOrd})
                                     .rows)
        written << QStringLiteral("%1 x %2 -%3").arg(r[0].toString(), r[1].toString(), r[2].toString());
    EXPECT_EQ(written, (QStringList{QStringLiteral("A1 x 4 -12"), QStringLiteral("A2 x 7 -3"), QStringLiteral("A3 x 13 -0")}));
    // The typed quantities 4, 7 and 13 go only to order rows; Articoli's QtaMinima total is
    // expected to stay 3.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Sum(QtaMinima) FROM Articoli")).toInt(), 3);
}

// However the quantity or the first discount of the quick entry is entered (a click, Tab, Shift+Tab, a
// double-click, Ctrl+A) and left (Enter, Tab, Shift+Tab, a click on another article, "Inserisco
// Articolo"), the article chosen carries what the field showed when it was left, and only that article.
TEST_F(OrderRowWindows, QuickEntryFieldsKeepWhatTheyShowHoweverEnteredAndLeft)
{
    for (const char* code : {"A1", "A2", "A3"})
        article(QString::fromUtf8(code));
    const qint64 codOrd = order(1);
    orders::TOrdini& w = window();
    QStringList expected;
    driveModal<orders::TInputArtOrdine>([&](orders::TInputArtOrdine& d) -> int {
        using namespace testing_support;
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        widgets::DbGrid* g = d.Grid_Articoli;
        const auto choose = [g](int row) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 1)).center());
        };
        // Reads the value the dialog's Articoli dataset holds for a row, printed with
        // QString::number so it compares with shown.
        const auto carried = [&d](int row, const char* field) {
            return QString::number(d.Articoli->valueAt(row, d.Articoli->fieldIndex(QString::fromUtf8(field))).toDouble());
        };
        // Tells enterField and leaveField where a click away lands and that saving means clicking
        // the insert button; no button is given.
        const Surroundings around{.elsewhere = d.TrovaArt_Descr, .button = nullptr,
                                  .save = [&d] { QTest::mouseClick(d.Btn_InserisciArt, Qt::LeftButton); }};
        // typed both supplies the digits and picks the case: even values go to row 0's quantity,
        // odd ones to row 1's first discount. For example 2 types "2" into Qta for A1, 3 types "3"
        // into Sc1 for A2.
        int typed = 2;
        for (WayIn in : fieldWaysIn()) {
            for (WayOut out : {WayOut::Enter, WayOut::Tab, WayOut::ShiftTab, WayOut::ClickElsewhere, WayOut::Save}) {
                const bool quantity = typed % 2 == 0;
                const int row = typed % 2;
                SCOPED_TRACE(name(in) + ", " + name(out) + (quantity ? ", Qta" : ", Sc1"));
                choose(row);
                QLineEdit* edit = quantity ? d.QtaMin : d.SCO1;
                enterField(*edit, in, around);
                typeKeys(*edit, QString::number(typed++));
                // What the field shows after typing, parsed as a number with 0 for unparsable
                // text, since some ways in replace the old content and others append to it.
                const QString shown = QString::number(core::fmt::parseNumber(edit->text()).value_or(0));
                // Taken before leaving, so the check after it proves the leave changed only the
                // chosen article.
                const QString other = carried(1 - row, quantity ? "QtaMinima" : "Sconto1");
                leaveField(*edit, out, around);
                // A save inserts the chosen article, and its expected line is kept in insertion
                // order for the database check.
                if (out == WayOut::Save) {
                    const QString code = QStringLiteral("A%1").arg(row + 1);
                    expected << code + QStringLiteral(" ") + (quantity ? QStringLiteral("Qta ") : QStringLiteral("Sc1 ")) + shown;
                    continue;
                }
                // Moving to the third article leaves both checked rows, so each is read as the
                // dataset holds it.
                choose(2);   // the article chosen before keeps what was typed for it
                EXPECT_EQ(carried(row, quantity ? "QtaMinima" : "Sconto1"), shown);
                EXPECT_EQ(carried(1 - row, quantity ? "QtaMinima" : "Sconto1"), other);
            }
        }
        d.hide();
        return int(QDialog::Accepted);
    });
    w.btn_InputArt->click();
    ASSERT_EQ(driven, 1);
    // PrgRiga order follows the order of the inserts, which is the order of expected.
    const auto rows = db().query(QStringLiteral("SELECT CodArt, Qta, Sc1 FROM RigheOrdine WHERE CodOrd = ? ORDER BY PrgRiga"), {codOrd}).rows;
    ASSERT_EQ(rows.size(), size_t(expected.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        // Each expected line is code, field name and value: parts[1] picks the Qta or Sc1 column,
        // and the rebuilt line must match it whole.
        const QStringList parts = expected[int(i)].split(QLatin1Char(' '));
        const QVariant& value = parts[1] == QLatin1String("Qta") ? rows[i][1] : rows[i][2];
        EXPECT_EQ(rows[i][0].toString() + QLatin1Char(' ') + parts[1] + QLatin1Char(' ') + QString::number(value.toDouble()), expected[int(i)]);
    }
}

// A principal with sizes and colours: the season of its last ordered row is chosen and filters the list.
TEST_F(OrderRowWindows, QuickEntryStartsOnTheSeasonLastOrdered)
{
    // Sizes and colours on for the principal, which enables the season choice.
    db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {idMand});
    article(QStringLiteral("P1"), 0, {{QStringLiteral("Stagione"), QStringLiteral("PE2019")}});
    article(QStringLiteral("A1"), 0, {{QStringLiteral("Stagione"), QStringLiteral("AI2019")}});
    article(QStringLiteral("A2"), 0, {{QStringLiteral("Stagione"), QStringLiteral("AI2019")}});
    const qint64 codOrd = order(1);
    // This A1 row in the same season as A1 and A2 makes that season the last one ordered.
    orders::NewOrderRow r = row(QStringLiteral("A1"), 1, 10);
    r.stagione = QStringLiteral("AI2019");
    append(codOrd, r);
    // Built directly, without driveModal, since only its state after construction and a few
    // handler calls are checked.
    orders::TInputArtOrdine d(c.dm(), &window());
    EXPECT_TRUE(d.CBStagione->isEnabled());
    // Item 0 "Tutte" stands for all seasons.
    EXPECT_EQ(d.CBStagione->itemText(0), QStringLiteral("Tutte"));
    EXPECT_EQ(d.CBStagione->currentText(), QStringLiteral("AI2019"));
    // Only the two articles of the last ordered season are listed.
    EXPECT_EQ(d.Articoli->recordCount(), 2);
    QTest::keyClicks(d.TrovaArticolo, QStringLiteral("P1"));   // filtered out
    EXPECT_FALSE(d.Btn_InserisciArt->isEnabled());
    d.CBStagione->setCurrentIndex(0);
    // The close-up handler is called by hand after the index changes; it applies the choice, and
    // the list grows to all three.
    d.CBStagioneCloseUp();
    EXPECT_EQ(d.Articoli->recordCount(), 3);
    QTest::keyClicks(d.TrovaArticolo, QStringLiteral("P1"));
    EXPECT_TRUE(d.Btn_InserisciArt->isEnabled());
}

// An article without a season shows "Art. non Stagionale" whole under "Stagione".
TEST_F(OrderRowWindows, QuickEntryShowsTheWholeSeason)
{
    article(QStringLiteral("N1"), 0, {{QStringLiteral("Stagione"), principals::nonSeasonal()}});
    order(1);
    orders::TInputArtOrdine d(c.dm(), &window());
    d.show();
    widgets::DbGrid* grid = d.Grid_Articoli;
    // The column is found by its header text, so the check does not depend on column order.
    int column = -1;
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        if (grid->model()->headerData(i, Qt::Horizontal).toString() == QStringLiteral("Stagione"))
            column = i;
    }
    ASSERT_GE(column, 0);
    const QModelIndex cell = grid->model()->index(0, column);
    ASSERT_EQ(cell.data().toString(), principals::nonSeasonal());
    // The column must be at least the text's width plus 6 pixels, so the text shows whole and not
    // cut.
    EXPECT_GE(grid->visualRect(cell).width(), grid->fontMetrics().horizontalAdvance(principals::nonSeasonal()) + 6);
}

// Principal with sizes and colours, article T1 with stock 10, and an order holding one row of T1
// in the window the grid dialog opens on.
class SizeColourWindow : public OrderRowWindows {
protected:
    void SetUp() override
    {
        OrderRowWindows::SetUp();
        db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {idMand});
        // The separator after Blu adds no colour: the grid ends up with 3 rows.
        article(QStringLiteral("T1"), 10,
                {{QStringLiteral("Stagione"), QStringLiteral("AI2019")},
                 {QStringLiteral("SetTaglie"), QStringLiteral("S;M;L")},
                 {QStringLiteral("SetColori"), QStringLiteral("Rosso;Blu;")}});
        const qint64 codOrd = order(1);
        orders::NewOrderRow fresh = row(QStringLiteral("T1"), 2, 30);
        fresh.stagione = QStringLiteral("AI2019");
        append(codOrd, fresh);
    }
};

TEST_F(SizeColourWindow, TheGridWritesOneRowPerFilledCellAndTakesOnlyNumbers)
{
    orders::TOrdini& w = window();
    orders::TSetTaglieColori d(c.dm(), &w);
    QTableWidget* g = d.SGTaglieColori;
    // Row 0 and column 0 hold the labels: 3 sizes make 4 columns and 2 colours 3 rows, so cell
    // (1,2) is M / Rosso and (2,1) is S / Blu.
    ASSERT_EQ(g->columnCount(), 4);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Colori/Taglie"));
    EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("M"));
    EXPECT_EQ(g->item(2, 0)->text(), QStringLiteral("Blu"));

    g->setCurrentCell(1, 2);
    // A letter is refused with "Solo numeri" and the cell stays empty.
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Solo numeri"));
    EXPECT_TRUE(g->item(1, 2)->text().isEmpty());

    g->item(1, 2)->setText(QStringLiteral("2"));   // M / Rosso
    g->item(1, 3)->setText(QStringLiteral("3"));   // L / Rosso
    // Two filled cells, and a count of 2 afterwards: the row the grid was opened on is not kept
    // beside the written rows.
    d.btn_AggiornaClick();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    ASSERT_EQ(w.RigheOrdine.recordCount(), 2);
    // TGColore is written as size, slash, colour, and current sits on the last row written.
    EXPECT_EQ(current("TGColore").toString(), QStringLiteral("L / Rosso"));   // the last row written
    EXPECT_EQ(stock(QStringLiteral("T1"), QStringLiteral("AI2019")), 7);

    // "Esci" writes nothing.
    orders::TSetTaglieColori again(c.dm(), &w);
    // A second dialog on the same window, filled and closed with Esci, must leave the count
    // unchanged.
    again.SGTaglieColori->item(2, 1)->setText(QStringLiteral("1"));
    again.btn_esci->click();
    EXPECT_EQ(w.RigheOrdine.recordCount(), 2);
}

// A row being edited in the order window is saved with its change before the grid writes the others.
TEST_F(SizeColourWindow, APendingChangeOfTheRowIsSavedFirst)
{
    orders::TOrdini& w = window();
    // The row is left in edit with an unsaved change, as the order window would hold it.
    ASSERT_TRUE(w.RigheOrdine.edit());
    w.RigheOrdine.field(QStringLiteral("Sc1")).setValue(10);
    orders::TSetTaglieColori d(c.dm(), &w);
    // A comma decimal is accepted: "1,5" becomes 1.5.
    d.SGTaglieColori->item(2, 1)->setText(QStringLiteral("1,5"));   // S / Blu
    d.btn_AggiornaClick();
    // The pending edit was posted, and the dataset is back in Browse.
    EXPECT_EQ(w.RigheOrdine.state(), db::DatasetState::Browse);
    ASSERT_EQ(w.RigheOrdine.recordCount(), 1);
    EXPECT_EQ(current("TGColore").toString(), QStringLiteral("S / Blu"));
    EXPECT_EQ(current("Qta").toDouble(), 1.5);
    // The written row still carries the Sc1 10 of the pending change.
    EXPECT_EQ(current("Sc1").toDouble(), 10);
}

// Two orders for A1: an earlier one at 8,75 with discounts 12 and 2, and the current one at 9
// against list price 10 with FlagSC "N", which the window shows.
class PriceChangeWindow : public OrderRowWindows {
protected:
    void SetUp() override
    {
        OrderRowWindows::SetUp();
        article(QStringLiteral("A1"));
        // The earlier date makes this the last order seen from the current one.
        const qint64 earlier = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2019-06-01")}});
        orders::NewOrderRow before = row(QStringLiteral("A1"), 1, 8.75);
        before.sc1 = 12;
        before.scontoProv = 2;
        append(earlier, before);
        codOrd = order(2);
        orders::NewOrderRow now = row(QStringLiteral("A1"), 4, 9);
        now.przListino = Money::fromDouble(10);
        now.flagSC = QStringLiteral("N");
        append(codOrd, now);
        ASSERT_TRUE(window().showOrder(codOrd));
    }

    // Code of the current order, so a test can delete every other order.
    qint64 codOrd = 0;
};

TEST_F(PriceChangeWindow, TheLastOrdersPriceAndDiscountsGoIntoTheRowInEdit)
{
    orders::TOrdini& w = window();
    // The dialog works on a row in edit; it writes into it without posting.
    ASSERT_TRUE(w.RigheOrdine.edit());
    orders::TCambioPrezzoOrdine d(c.dm(), &w);
    EXPECT_EQ(d.Prz_Ult_Ord->text(), QStringLiteral("8,75"));
    EXPECT_EQ(d.Ult_Sc1->text(), QStringLiteral("12,00"));
    EXPECT_EQ(d.Ult_Scp->text(), QStringLiteral("2,00"));
    EXPECT_EQ(d.Data_Ult_Prz->text(), QStringLiteral("01/06/2019"));
    EXPECT_EQ(d.PrzListino->text(), QStringLiteral("€ 10,00"));
    // The dialog opens with the order's own price chosen.
    EXPECT_EQ(d.sRadioGroup1->checkedId(), int(orders::PriceChoice::InOrder));
    EXPECT_EQ(d.RG_FlagSC->checkedId(), 1);   // the row's FlagSC "N"
    EXPECT_FALSE(d.sRadioGroup1->button(int(orders::PriceChoice::Offer))->isEnabled());   // no offer price
    // LastOrder is on because an earlier order exists.
    EXPECT_TRUE(d.sRadioGroup1->button(int(orders::PriceChoice::LastOrder))->isEnabled());

    d.sRadioGroup1->button(int(orders::PriceChoice::LastOrder))->click();
    // Button 0 stands for FlagSC "S", as checked below.
    d.RG_FlagSC->button(0)->click();
    // Copies the last order's price 8,75 and discounts 12 and 2 into the row and sets FlagSC,
    // leaving the row in Edit.
    d.Btn_Cambio->click();
    EXPECT_EQ(w.RigheOrdine.state(), db::DatasetState::Edit);   // saving is the order window's
    EXPECT_EQ(Money::fromDb(current("PrzUn")), Money::fromDouble(8.75));
    EXPECT_EQ(current("Sc1").toDouble(), 12);
    EXPECT_EQ(current("ScontoProv").toDouble(), 2);
    EXPECT_EQ(current("FlagSC").toString(), QStringLiteral("S"));
    // Posting finishes the edit the test opened.
    ASSERT_TRUE(w.RigheOrdine.post());
}

TEST_F(PriceChangeWindow, WithoutAnEarlierOrderThePanelShowsZeroAndTheChoiceIsOff)
{
    orders::TOrdini& w = window();
    // With only the current order left there is no earlier price to offer.
    db().exec(QStringLiteral("DELETE FROM TestaOrdine WHERE CodOrd <> ?"), {codOrd});
    ASSERT_TRUE(w.RigheOrdine.edit());
    orders::TCambioPrezzoOrdine d(c.dm(), &w);
    EXPECT_EQ(d.Prz_Ult_Ord->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(d.Data_Ult_Prz->text().isEmpty());
    EXPECT_FALSE(d.sRadioGroup1->button(int(orders::PriceChoice::LastOrder))->isEnabled());
    // Esci leaves the row's price at 9.
    d.Btn_Esci->click();
    EXPECT_EQ(Money::fromDb(current("PrzUn")), Money::fromDouble(9));
    // Cancelling ends the edit the test started.
    w.RigheOrdine.cancel();
}

TEST_F(OrderRowWindows, ArticleInfoShowsTheRowsUnitPricesAndOpensItsMedia)
{
    // Pack of 6 and a video address, with no image and no technical sheet.
    article(QStringLiteral("A1"), 0,
            {{QStringLiteral("QtaConfezione"), 6}, {QStringLiteral("Video"), QStringLiteral("https://video.example.it/a1")},
             {QStringLiteral("DesArticolo"), QStringLiteral("Caffè in grani")}});
    append(order(1), row(QStringLiteral("A1"), 12, 5));   // worth 60.00
    orders::TOrdini& w = window();
    for (const char* flag : {"S", "N"}) {
        // P_Bool09 chooses how the net per unit in a pack is shown: with "S" it is the sale unit
        // price 5,00; with "N" the price divided by the pack, 5 / 6 = 0,833…, shown as 0,83.
        db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool09 = ?"), {QString::fromUtf8(flag)});
        // A fresh dialog each pass, so each shows the parameter just set.
        orders::TVisualizza_Info_Art d(c.dm(), &w);
        EXPECT_EQ(d.lbl_Info->text(), QStringLiteral("A1 - Caffè in grani"));
        EXPECT_EQ(d.QtaxConfezione->text(), QStringLiteral("Qta x Confezione : 6"));
        EXPECT_EQ(d.PrezzoSV->text(), QStringLiteral("Prezzo per Unità di Vendita : € 5,00"));
        EXPECT_EQ(d.NettoBott->text(), QStringLiteral("Netto Unità in Confezione : ") + (*flag == 'S' ? QStringLiteral("€ 5,00") : QStringLiteral("€ 0,83")));
    }
    orders::TVisualizza_Info_Art d(c.dm(), &w);
    // No image for the article gives the message instead of opening anything.
    d.btn_OK->click();   // "Immagine"
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Per l'articolo non esistono immagini."));
    // Video hands the article's address to the shell fake, exactly once.
    d.RG_Info->button(int(orders::ArticleMediaKind::Video))->click();
    d.btn_OK->click();
    ASSERT_EQ(c.fakes.shell.urls.size(), 1u);
    EXPECT_EQ(c.fakes.shell.urls.front(), QUrl(QStringLiteral("https://video.example.it/a1")));
    // A missing technical sheet gives its own message.
    d.RG_Info->button(int(orders::ArticleMediaKind::TechnicalSheet))->click();
    d.btn_OK->click();
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Per l'articolo non esiste scheda Tecnica."));
}

} // namespace
