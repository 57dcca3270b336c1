/*
 * Drives the bulk-change dialogs for a principal's lists through their widgets and checks what
 * they write to the fixture's database. Each test builds a dialog whose parent is a principals
 * window, created on first use. It picks lines by their "code/season" text and queues the answers
 * to the message boxes before pressing the run button. It then reads the stored values back
 * through the fixture. Answers are used in the order the dialog asks its questions, so each queue
 * lists them in that order. Some tests use fakes.windows.onModal to act inside the dialogs the
 * window opens itself.
 */
#include "BulkFixture.h"
#include "principals/CambioIVAListiniU.h"
#include "principals/CambioProvvSubU.h"
#include "principals/CambioProvvigioneU.h"
#include "principals/CambioPrzListiniU.h"
#include "principals/Mandanti2U.h"
#include "principals/PrincipalsWindows.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"

#include <QtCore/QFile>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

using namespace principals;
using namespace bulk_tests;
using core::Money;
using platform::MessageAnswer;

namespace {

// Expected confirmation text for one list. It must match exactly, with the "\r\n" breaks and the
// space before "?". The wording "what" is read as UTF-8 and the list name as Latin-1.
QString confirmation(const char* what, const char* list)
{
    return QStringLiteral("L' operazione potrebbe richiedere diverso tempo.\r\nConfermi la variazione ") + QString::fromUtf8(what)
           + QStringLiteral("\r\nArticoli del ") + QString::fromLatin1(list) + QStringLiteral(" selezionati ?");
}

// The lines of a list as "code/season", in the grid's order.
QStringList lines(db::Dataset& list)
{
    QStringList result;
    const int code = list.fieldIndex(QStringLiteral("CodiceArticolo"));
    const int season = list.fieldIndex(QStringLiteral("Stagione"));
    // Reads by position up to recordCount, so the result follows the dataset's current filter and
    // sort, and that is the grid's row order.
    for (int p = 0; p < list.recordCount(); ++p)
        result << list.valueAt(p, code).toString() + QLatin1Char('/') + list.valueAt(p, season).toString();
    return result;
}

// Selects the lines "code/season" of a tab.
void select(BulkChangeDialog& d, int tab, const QStringList& wanted)
{
    const QStringList shown = lines(d.list(tab));
    for (const QString& line : wanted) {
        // Assumes the grid's model rows are in the same order as the dataset's positions.
        const int row = int(shown.indexOf(line));
        // A fatal assertion here returns only from this helper, not from the calling test. The
        // test then goes on with fewer lines selected.
        ASSERT_GE(row, 0) << line.toStdString();
        // Select | Rows adds the whole row to the current selection, so repeated calls add up
        // instead of replacing each other.
        d.grid(tab)->selectionModel()->select(d.grid(tab)->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction. The signal
    // is emitted here so the dialog's filter handlers run.
    emit combo->activated(index);
}

class BulkDialogs : public BulkFixture {
protected:
    void SetUp() override
    {
        BulkFixture::SetUp();
        // Runs after the fixture has built its data, so the data module's window registry knows
        // the principals windows before any test opens one.
        registerPrincipalsWindows(c.dm().windows());
    }

    TMandanti2& window()
    {
        // Built on first use, after SetUp, so it shows the principal and articles the fixture
        // inserted. Tests that never call this do not build it.
        if (!window_)
            window_ = std::make_unique<TMandanti2>(c.dm());
        return *window_;
    }

    Money price(const char* code, const QString& season, const char* field)
    {
        return Money::fromDb(value(QString::fromLatin1(code), season, field));
    }

    std::unique_ptr<TMandanti2> window_;
};

} // namespace

TEST_F(BulkDialogs, NothingSelectedAsksAndYesKeepsTheDialogOpen)
{
    TCambioPrzListini d(c.dm(), &window());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Variazione cumulativa prezzi listini ...."));
    EXPECT_EQ(d.Pan_Listini->text(), QStringLiteral("Listini < Moda Srl >"));
    // The base list plus lists 1 to 4.
    ASSERT_EQ(d.PC_Listini->count(), 5);
    EXPECT_EQ(d.PC_Listini->tabText(4), QStringLiteral("Listino 4"));
    EXPECT_EQ(d.grid(3)->objectName(), QStringLiteral("Grid_Lis3"));
    EXPECT_EQ(d.grid(1)->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Prz. Listino 1"));
    EXPECT_EQ(d.grid(0)->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Provv. Art."));
    EXPECT_EQ(d.list(2).recordCount(), 5);
    EXPECT_TRUE(d.AumPerc->isEnabled());
    // Only the field of the selected kind is enabled, and the default kind uses AumPerc.
    EXPECT_FALSE(d.PrzCompleto->isEnabled());

    QSignalSpy finished(&d, &QDialog::finished);
    // Yes to "nothing selected, select now?" leaves the dialog open for selecting. The No that
    // follows rejects it.
    c.fakes.messages.answers = {MessageAnswer::Yes};
    d.Btn_Ordina->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Nessun Articolo selezionato.\r\nSelezionarli ora ? ")});
    EXPECT_EQ(finished.count(), 0);
    c.fakes.messages.answers = {MessageAnswer::No};
    d.Btn_Ordina->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

TEST_F(BulkDialogs, EachListWithSelectedLinesIsConfirmedOnItsOwnInListOrder)
{
    TCambioPrzListini d(c.dm(), &window());
    d.AumPerc->setValue(10);
    // Selected out of tab order, to show that the batch still visits the lists in tab order.
    select(d, 3, {QStringLiteral("A004/AI 2019")});
    select(d, 0, {QStringLiteral("A001/PE 2019")});   // the other season of A001 stays
    select(d, 1, {QStringLiteral("A002/PE 2019")});
    // One answer per list that has a selection, in tab order 0, 1, 3: base Yes, list 1 No, list 3
    // Yes.
    c.fakes.messages.answers = {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes};
    QSignalSpy finished(&d, &QDialog::finished);
    d.Btn_Ordina->click();

    // The base list uses a different wording from lists 1 to 4. List 2 has no selection, so no
    // question is asked for it.
    EXPECT_EQ(c.fakes.messages.texts(), (QStringList{confirmation("di prezzo degli ", "Listino Base"),
                                                     confirmation("dei prezzi degli ", "Listino 1"),
                                                     confirmation("dei prezzi degli ", "Listino 3")}));
    EXPECT_EQ(c.fakes.messages.shown.at(0).icon, platform::MessageIcon::Question);
    // 12.3456 plus 10% is 13.58016, stored rounded as 135802 units.
    EXPECT_EQ(price("A001", kPE, "PrezzoUnitario"), Money::fromUnits(135802));
    EXPECT_EQ(price("A001", kAI, "PrezzoUnitario"), Money::fromInt(10));
    EXPECT_EQ(price("A001", kPE, "Prz_L1"), Money::fromUnits(123456));   // only the list's own price
    EXPECT_EQ(price("A002", kPE, "Prz_L1"), Money::fromInt(3));           // list 1 declined
    // List 3 confirmed: 20 plus 10% is 22. List 2 is untouched at 20.
    EXPECT_EQ(price("A004", kAI, "Prz_L3"), Money::fromInt(22));
    EXPECT_EQ(price("A004", kAI, "Prz_L2"), Money::fromInt(20));
    EXPECT_EQ(d.ProgressBar->value(), d.ProgressBar->maximum());
    ASSERT_EQ(finished.count(), 1);   // the dialog closes when the last list is done
    EXPECT_EQ(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
}

TEST_F(BulkDialogs, AnArticleThatCannotBeSavedIsReportedAndTheBatchGoesOn)
{
    // The trigger aborts every update of A004, so its save fails while the other articles go on.
    failOnUpdate(QStringLiteral("A004"));
    TCambioPrzListini d(c.dm(), &window());
    d.kinds[3]->click();   // "Diminuzione Fissa"
    EXPECT_TRUE(d.DimFix->isEnabled());
    EXPECT_FALSE(d.AumPerc->isEnabled());
    d.DimFix->setValue(4);
    d.grid(0)->toggleAllRows();
    // All five lines of the base list, including A003 with its empty price.
    EXPECT_EQ(d.grid(0)->selectedBookmarks().size(), 5);
    d.Btn_Ordina->click();

    const QStringList texts = c.fakes.messages.texts();
    // The confirmation, then one error each for A002 and A004. The empty price of A003 raises no
    // message.
    ASSERT_EQ(texts.size(), 3);
    // 3 minus 4 would be negative, so the rule refuses it and the reason follows on a new line.
    EXPECT_EQ(texts.at(1), QStringLiteral("Impossibile modificare prezzo su art. <A002 >\r\nIl prezzo diventerebbe negativo."));
    // A database failure shows no reason in the message. The trigger's text goes to error.log
    // instead.
    EXPECT_EQ(texts.at(2), QStringLiteral("Impossibile modificare prezzo su art. <A004 >"));
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(c.fakes.messages.shown.at(i).title, QStringLiteral("ERRORE"));
        EXPECT_EQ(c.fakes.messages.shown.at(i).icon, platform::MessageIcon::Error);
    }
    EXPECT_EQ(price("A001", kAI, "PrezzoUnitario"), Money::fromInt(6));
    // 12.3456 minus 4 is 8.3456, that is 83456 units. A001 AI goes from 10 to 6.
    EXPECT_EQ(price("A001", kPE, "PrezzoUnitario"), Money::fromUnits(83456));
    EXPECT_EQ(price("A002", kPE, "PrezzoUnitario"), Money::fromInt(3));
    EXPECT_TRUE(value(QStringLiteral("A003"), kAI, "PrezzoUnitario").isNull());
    EXPECT_EQ(price("A004", kAI, "PrezzoUnitario"), Money::fromInt(20));
    QFile log(c.dataDir() + QStringLiteral("/error.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("articolo bloccato"));
}

TEST_F(BulkDialogs, FiltersNarrowEveryListAndTheGridsSelectSortAndSearch)
{
    TCambioPrzListini d(c.dm(), &window());
    ASSERT_TRUE(d.CBStagione->isEnabled());
    EXPECT_EQ(d.CBStagione->itemText(0), QStringLiteral("Tutte"));
    EXPECT_EQ(d.CBCategorie->itemText(1), kCasa);

    select(d, 2, {QStringLiteral("A002/PE 2019"), QStringLiteral("A004/AI 2019")});
    // One season filter narrows all five lists, not only the current tab.
    choose(d.CBStagione, kPE);   // categories on "Tutte"
    for (int i = 0; i < d.listCount(); ++i)
        EXPECT_EQ(lines(d.list(i)), (QStringList{QStringLiteral("A001/PE 2019"), QStringLiteral("A002/PE 2019")}));
    // Of A002/PE and A004/AI, the second is now hidden and is dropped from the selection.
    EXPECT_EQ(d.grid(2)->selectedBookmarks().size(), 1);   // a hidden line leaves the selection
    choose(d.CBCategorie, kCucina);
    // Cucina and PE together leave only A001/PE.
    EXPECT_EQ(lines(d.list(4)), QStringList{QStringLiteral("A001/PE 2019")});
    choose(d.CBStagione, QStringLiteral("Tutte"));
    // Seasons back on "Tutte" while Cucina stays: the three Cucina lines.
    EXPECT_EQ(lines(d.list(0)), (QStringList{QStringLiteral("A001/AI 2019"), QStringLiteral("A001/PE 2019"), QStringLiteral("A004/AI 2019")}));
    choose(d.CBCategorie, QStringLiteral("Tutte"));
    EXPECT_EQ(d.list(0).recordCount(), 5);

    // A click on "Sel" toggles one line; the corner button clears, then selects all.
    widgets::DbGrid* g = d.grid(0);
    g->resize(600, 300);
    // Mouse clicks need real geometry, so the dialog must be shown and exposed first.
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    // Clicks the centre of the "Sel" cell in column 0 of the given row.
    const auto clickSel = [g](int row) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row, 0)).center());
    };
    clickSel(1);
    clickSel(3);
    EXPECT_EQ(g->selectedBookmarks().size(), 2);
    EXPECT_EQ(g->model()->index(3, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(g->model()->index(2, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    clickSel(1);
    EXPECT_EQ(g->selectedBookmarks().size(), 1);
    // The corner button is looked up as the grid's first direct child button.
    auto* corner = g->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->toolTip(), QStringLiteral("Azzera tutte le selezioni"));
    // The corner button alternates: the first click clears the selection, the second selects every
    // line.
    corner->click();
    EXPECT_TRUE(g->selectedBookmarks().isEmpty());
    corner->click();
    EXPECT_EQ(g->selectedBookmarks().size(), 5);

    // Sorting by a column title keeps the selection; the search box and navigator follow the tab.
    QHeaderView* header = g->horizontalHeader();
    // Clicks inside the title of column 3, the price column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(3) + 5, 5));
    // The sort puts A003's empty price before the others and keeps all five lines selected.
    EXPECT_EQ(lines(d.list(0)).first(), QStringLiteral("A003/AI 2019"));   // the empty price first
    EXPECT_EQ(g->selectedBookmarks().size(), 5);
    d.PC_Listini->setCurrentIndex(2);
    // The quick search matches "a004" against A004 despite the case, and moves the current record
    // of the current tab's list.
    QTest::keyClicks(d.PosizionaVeloce, QStringLiteral("a00"));
    QTest::keyClick(d.PosizionaVeloce, Qt::Key_4);
    EXPECT_EQ(d.list(2).field(QStringLiteral("CodiceArticolo")).asString(), QStringLiteral("A004"));
    // The navigator moved to list 2 together with the tab.
    EXPECT_EQ(d.Navigatore->dataset(), &d.list(2));
    d.Navigatore->run(widgets::DbNavigator::First);
    EXPECT_EQ(d.list(2).recNo(), 0);
    // In the grid, Return moves to the next column instead of pressing the dialog's default
    // button, so no question is asked.
    QTest::keyClick(d.grid(2), Qt::Key_Return);   // Enter moves to the next column, not the dialog's button
    EXPECT_EQ(d.grid(2)->currentIndex().column(), 1);
    EXPECT_TRUE(c.fakes.messages.shown.empty());
    d.hide();
}

TEST_F(BulkDialogs, APrincipalWithoutSeasonsHasNoSeasonFilter)
{
    // Changed before the dialog is built, so the dialog starts with no seasons.
    c.db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'N'"));
    TCambioProvvigione d(c.dm(), &window());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Cambio Provvigione"));
    EXPECT_EQ(d.Btn_Ordina->text(), QStringLiteral("Aggiorna provvigioni"));
    // The commission dialog has no category filter at all.
    EXPECT_EQ(d.CBCategorie, nullptr);
    EXPECT_FALSE(d.CBStagione->isEnabled());
    EXPECT_EQ(d.CBStagione->count(), 0);
    // An empty season in the choice means no season filter.
    EXPECT_EQ(d.filterChoice().season, QString());
}

TEST_F(BulkDialogs, TheNewDefaultCommissionReachesTheConfirmedListsOnly)
{
    auto& w = window();
    w.PC_Ditta->setCurrentWidget(w.TS_Anagrafica);
    QStringList opened;
    // Stands in for running each modal dialog. It selects every line of every list, runs the batch
    // and returns the dialog's result.
    c.fakes.windows.onModal = [&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        auto* d = dynamic_cast<TCambioProvvigione*>(&dialog);
        if (!d)
            return 0;
        // Selects every line in each list, so each list asks its own question.
        for (int i = 0; i < d->listCount(); ++i)
            d->grid(i)->toggleAllRows();
        d->Btn_Ordina->click();
        return d->result();
    };
    // The commission question, then base Yes, lists 1 and 3 No, list 2 Yes, list 4 No.
    c.fakes.messages.answers = {MessageAnswer::Yes, MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Yes,
                                MessageAnswer::No, MessageAnswer::No};
    // Posting a changed default commission makes the window ask whether to update the articles,
    // and then open TCambioProvvigione.
    w.DBNEdit->run(widgets::DbNavigator::Edit);
    w.tb_Mandante.field(QStringLiteral("ProvvDittaAgente")).setValue(10);
    w.DBNEdit->run(widgets::DbNavigator::Post);
    ASSERT_TRUE(opened.contains(QStringLiteral("principals::TCambioProvvigione")));
    // Message 0 is the window's question. Message 1 is the first list's confirmation.
    EXPECT_EQ(c.fakes.messages.texts().at(1), confirmation("della provvigione su ", "Listino Base"));
    for (const QString& season : {kPE, kAI}) {
        // Base and list 2 were confirmed and get 10 in both seasons. Lists 1, 3 and 4 were
        // declined and keep 8.
        EXPECT_DOUBLE_EQ(value(QStringLiteral("A001"), season, "ProvvProdotto").toDouble(), 10);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("A001"), season, "ProvvProd_L2").toDouble(), 10);
        for (const char* untouched : {"ProvvProd_L1", "ProvvProd_L3", "ProvvProd_L4"})
            EXPECT_DOUBLE_EQ(value(QStringLiteral("A001"), season, untouched).toDouble(), 8);
    }
}

TEST_F(BulkDialogs, ZeroSubAgentCommissionOnTheSelectedArticlesOfOneList)
{
    // Gives every line a nonzero sub-agent commission, so setting it to zero can be seen.
    c.db().exec(QStringLiteral("UPDATE Articoli SET ProvvProdSub_L3 = 4, ProvvProdottoSub = 4"));
    TCambioProvvSub d(c.dm(), &window());
    EXPECT_EQ(d.grid(3)->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Provv. Art."));
    d.AumPerc->setValue(12.5);
    // Zero is still applied as a value: the selected lines become 0.
    d.AumPerc->setValue(0);
    select(d, 3, {QStringLiteral("A002/PE 2019"), QStringLiteral("A003/AI 2019")});
    d.Btn_Ordina->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{confirmation("della % provvigione degli ", "Listino 3")});
    EXPECT_DOUBLE_EQ(value(QStringLiteral("A002"), kPE, "ProvvProdSub_L3").toDouble(), 0);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("A003"), kAI, "ProvvProdSub_L3").toDouble(), 0);
    // A004 was not selected, and the base field ProvvProdottoSub is a different list, so both keep
    // 4.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("A004"), kAI, "ProvvProdSub_L3").toDouble(), 4);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("A002"), kPE, "ProvvProdottoSub").toDouble(), 4);

    TCambioProvvSub above(c.dm(), &window());
    // Typed into the spin box's editor, so the box's range applies: the value cannot go above 100.
    QTest::keyClicks(above.AumPerc->findChild<QLineEdit*>(), QStringLiteral("123"));
    EXPECT_LE(above.AumPerc->value(), 100);
}

namespace {

// Tries to close the dialog and start it again while its batch runs.
class Impatient : public TCambioProvvSub {
public:
    using TCambioProvvSub::TCambioProvvSub;
    // Both fields start at values the test rejects, which proves the override really ran during
    // the batch.
    int finishedWhileRunning = -1;
    bool buttonsEnabledWhileRunning = true;

protected:
    // Called while the batch is running. It tries every way to close the dialog and to start a
    // second batch.
    ValueRule valueRule(int index) override
    {
        QSignalSpy finished(this, &QDialog::finished);
        Btn_Esci->click();
        reject();
        close();
        Btn_OrdinaClick();
        finishedWhileRunning = int(finished.count());
        // True if either button could still be pressed while the batch runs.
        buttonsEnabledWhileRunning = Btn_Ordina->isEnabled() || Btn_Esci->isEnabled();
        // Returns the real rule, so the batch still writes its values.
        return TCambioProvvSub::valueRule(index);
    }
};

} // namespace

TEST_F(BulkDialogs, ABatchRunsOnceAndTheDialogWaitsForIt)
{
    Impatient d(c.dm(), &window());
    d.AumPerc->setValue(3);
    d.grid(0)->toggleAllRows();
    QSignalSpy finished(&d, &QDialog::finished);
    d.Btn_Ordina->click();
    // No close or reject took effect while the batch was running.
    EXPECT_EQ(d.finishedWhileRunning, 0);
    EXPECT_FALSE(d.buttonsEnabledWhileRunning);
    // Only one confirmation was asked, so the nested run-button call started nothing.
    EXPECT_EQ(c.fakes.messages.texts().size(), 1);   // one confirmation: no second batch
    // The dialog finishes once, after the batch.
    EXPECT_EQ(finished.count(), 1);
    // The value 3 is written as the new sub-agent commission.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("A004"), kAI, "ProvvProdottoSub").toDouble(), 3);
}

TEST_F(BulkDialogs, VatListIsReadAgainByCategorySeasonAndRate)
{
    TCambioIVAListini d(c.dm(), &window());
    // A single tab, because the VAT applies to the article and not to one list.
    EXPECT_EQ(d.listCount(), 1);
    EXPECT_EQ(d.PC_Listini->tabText(0), QStringLiteral("Listini"));
    EXPECT_EQ(d.grid(0)->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("IVA"));
    EXPECT_EQ(d.CBIva->itemText(0), QStringLiteral("Tutte"));
    // The rate to apply starts on the lowest one.
    EXPECT_EQ(d.CB_IVA_Applicata->currentText(), QStringLiteral("Esente IVA"));   // the lowest rate, 0

    // Rate 22% and Cucina together: only the two A001 lines.
    choose(d.CBIva, QStringLiteral("IVA 22%"));
    choose(d.CBCategorie, kCucina);
    EXPECT_EQ(lines(d.list(0)), (QStringList{QStringLiteral("A001/AI 2019"), QStringLiteral("A001/PE 2019")}));
    d.grid(0)->toggleAllRows();
    choose(d.CBIva, QStringLiteral("Tutte"));
    choose(d.CBCategorie, QStringLiteral("Tutte"));
    EXPECT_EQ(d.list(0).recordCount(), 5);
    // Changing these filters reads the list again from the database, and the new read drops the
    // selection made above.
    EXPECT_TRUE(d.grid(0)->selectedBookmarks().isEmpty());   // a reload clears the selection

    select(d, 0, {QStringLiteral("A002/PE 2019"), QStringLiteral("A003/AI 2019")});
    d.Btn_Ordina->click();
    EXPECT_EQ(c.fakes.messages.texts(),
              QStringList{QStringLiteral("L' operazione potrebbe richiedere diverso tempo.\r\nConfermi la variazione dell'aliquota IVA "
                                         "degli \r\nArticoli selezionati ?")});
    // The selected lines get rate 0, stored as a real zero and not left empty.
    for (const auto& [code, season] : {std::pair{"A002", kPE}, std::pair{"A003", kAI}}) {
        const QVariant rate = value(QString::fromLatin1(code), season, "AliquotaIVA");
        EXPECT_FALSE(rate.isNull());
        EXPECT_DOUBLE_EQ(rate.toDouble(), 0);
    }
    // A004 was not selected and keeps 10.
    EXPECT_DOUBLE_EQ(value(QStringLiteral("A004"), kAI, "AliquotaIVA").toDouble(), 10);
}

TEST_F(BulkDialogs, ThePrincipalsWindowOpensTheToolsAndReadsItsListAgain)
{
    auto& w = window();
    w.PC_Ditta->setCurrentWidget(w.TS_Listino);
    QStringList opened;
    // Only the price dialog is acted on: "Completo" (kind 4) fills A003's empty price with 9.9.
    // The VAT dialog is returned at once.
    c.fakes.windows.onModal = [&](QDialog& dialog) {
        opened << QString::fromLatin1(dialog.metaObject()->className());
        if (auto* d = dynamic_cast<TCambioPrzListini*>(&dialog)) {
            d->kinds[4]->click();
            d->PrzCompleto->setValue(9.9);
            select(*d, 0, {QStringLiteral("A003/AI 2019")});
            d->Btn_Ordina->click();
        }
        return 0;
    };
    // Each tool is opened through its action on the window.
    for (const char* action : {"act_VariazionePrezzi", "act_VariazioneIva"})
        w.findChild<QAction*>(QString::fromLatin1(action))->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("principals::TCambioPrzListini"), QStringLiteral("principals::TCambioIVAListini")}));
    ASSERT_TRUE(w.tb_Articoli.locate({QStringLiteral("CodiceArticolo"), QStringLiteral("Stagione")}, {QStringLiteral("A003"), kAI}));
    // The window's own article table was read again after the tool closed, so it shows 9.9, that
    // is 99000 units.
    EXPECT_EQ(Money::fromDb(w.tb_Articoli.field(QStringLiteral("PrezzoUnitario")).value()), Money::fromUnits(99000));
}
