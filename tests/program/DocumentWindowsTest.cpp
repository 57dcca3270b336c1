// The four windows of a document with its rows (orders, veline, commission invoices, client invoices)
// behave alike: the navigators act on the part clicked, named in one place that never moves; the
// footers follow the header shown; the title follows the header's state, not a row's.

#include "commissions/Gest_VelineU.h"
#include "common/GridTyping.h"
#include "common/TestContext.h"
#include "common/WaysInAndOut.h"
#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/client/Fatture_ClientiU.h"
#include "orders/OrdiniU.h"
#include "platform/DefaultButtons.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QDateTime>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

using Nav = widgets::DbNavigator;

namespace {

// One window on two documents: the latest, shown when the window opens, has no rows; the one before
// has one row, whose total `footer` reads under the column `footerField`.
struct DocumentWindow {
    std::unique_ptr<QDialog> window;
    db::Dataset* header = nullptr;
    db::Dataset* rows = nullptr;
    Nav* edit = nullptr;
    Nav* move = nullptr;
    widgets::DbGrid* grid = nullptr;
    QWidget* headerArea = nullptr;
    QWidget* headerControl = nullptr;   // disabled while browsing
    QString footerField;
    QString footer;
    QLabel* title = nullptr;   // none: the window has no title that follows the state
    QString titleText;
    QString typedField = {};   // a cell of the row typed in, and what is typed
    QString typed = {};
    // The first document holds three rows told apart by `keyField` ("A1", "A2", "A3"); `stored` reads
    // back each one's key and typed field, in the order of the keys.
    QString keyField = {};
    QString stored = {};
};

// The window's "Guida" when it is a button that takes the focus at a click, else none.
QAbstractButton* guide(const DocumentWindow& d)
{
    auto* button = d.window->findChild<QAbstractButton*>(QStringLiteral("Btn_Guida"));
    return button && (button->focusPolicy() & Qt::ClickFocus) ? button : nullptr;
}

struct Case {
    const char* name;
    std::function<DocumentWindow(testing_support::TestContext&)> open;
};

void PrintTo(const Case& tested, std::ostream* out)
{
    *out << tested.name;
}

DocumentWindow orderWindow(testing_support::TestContext& c)
{
    c.db().execScript(QStringLiteral(
        "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov, Flg_TaglieColori) VALUES (101, 'ALFA', 'Alfa Spa', 'MI', 'N');"
        "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (201, 'C1', 'Rossi Srl');"
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, FlagInviato) VALUES "
        "(1, '2019-03-01', 101, 201, 1, 'O', 'N'), (2, '2019-04-01', 101, 201, 2, 'O', 'N'), (3, '2019-02-01', 101, 201, 3, 'O', 'N');"
        "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, UnMis, Qta, PrzUn, AliIVA, Sc1, Sc2, Sc3, TotArt, TotArtIvato) VALUES "
        "(1, 101, 'A1', 'PZ', 1, 10, 22, 0, 0, 0, 10, 12.2), (3, 101, 'A1', 'PZ', 1, 10, 22, 0, 0, 0, 10, 12.2), "
        "(3, 101, 'A2', 'PZ', 1, 20, 22, 0, 0, 0, 20, 24.4), (3, 101, 'A3', 'PZ', 1, 30, 22, 0, 0, 0, 30, 36.6);"));
    auto* w = new orders::TOrdini(c.dm());
    return {std::unique_ptr<QDialog>(w), &w->TestaOrdine, &w->RigheOrdine, w->DBNEdit, w->DBNScroll, w->Grid_RigheOrdine,
            w->PC_TestaOrdine, w->IdMand, QStringLiteral("TotArt"), QStringLiteral("€ 10,00"), nullptr, {},
            QStringLiteral("Qta"), QStringLiteral("6"), QStringLiteral("CodArt"),
            QStringLiteral("SELECT CodArt, Qta FROM RigheOrdine WHERE CodOrd = 3 ORDER BY CodArt")};
}

DocumentWindow velinaWindow(testing_support::TestContext& c)
{
    c.db().execScript(QStringLiteral(
        "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov, ProvvDittaAgente) VALUES (101, 'ALFA', 'Alfa Spa', 'MI', 5);"
        "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (201, 'C1', 'Rossi Srl');"
        "INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina, FlagIvaMan, FlagSaldata) VALUES "
        "(1, 101, 201, '100', '2019-03-01', 1, 0), (2, 101, 201, '101', '2019-04-01', 1, 0), (3, 101, 201, '99', '2019-02-01', 1, 0);"
        "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, ScFin, AliIva, ImpVelTot, ImpVelIva) VALUES "
        "(1, 'Merce', 1000, 0, 22, 1220, 220), (3, 'A1', 100, 0, 22, 122, 22), (3, 'A2', 200, 0, 22, 244, 44), "
        "(3, 'A3', 300, 0, 22, 366, 66);"));
    auto* w = new commissions::TGest_Veline(c.dm());
    return {std::unique_ptr<QDialog>(w), &w->TestaVeline, &w->RigheVelina, w->DBNEdit, w->DBNScroll, w->Grid_RigheVelina,
            w->Grp_Testata, w->IdMand, QStringLiteral("ImpVelTot"), QStringLiteral("€ 1.220,00"), w->Pan_Titolo,
            QStringLiteral("Gestione Veline"), QStringLiteral("ImpVel"), QStringLiteral("500"), QStringLiteral("DescrVelina"),
            QStringLiteral("SELECT DescrVelina, ImpVel FROM RigheVelina WHERE IdVelina = 3 ORDER BY DescrVelina")};
}

DocumentWindow commissionInvoiceWindow(testing_support::TestContext& c)
{
    c.db().execScript(QStringLiteral(
        "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov) VALUES (101, 'ALFA', 'Alfa Spa', 'MI');"
        "INSERT OR IGNORE INTO TipoScadenze (Scadenza) VALUES ('Bonifico 30 gg');"
        "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, Numerazione, "
        "AnnoCompet) VALUES (1, 1, '2019-01-15', 101, 'Bonifico 30 gg', 0, 0, 'F', '', 2019), "
        "(2, 2, '2019-02-15', 101, 'Bonifico 30 gg', 0, 0, 'F', '', 2019), (3, 3, '2019-01-10', 101, 'Bonifico 30 gg', 0, 0, 'F', '', 2019);"
        "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato) "
        "VALUES (1, 'Provvigioni', 1000, 22, 0, 0, 0, 0, 1220), (3, 'A1', 100, 22, 0, 0, 0, 0, 122), (3, 'A2', 200, 22, 0, 0, 0, 0, 244), "
        "(3, 'A3', 300, 22, 0, 0, 0, 0, 366);"));
    auto* w = new invoicing::TFatture_Provv(c.dm());
    return {std::unique_ptr<QDialog>(w), &w->TestaFattura, &w->RigheFattura, w->DBNEdit, w->DBNScroll, w->Grid_RigheFattura,
            w->Grp_Testata, w->IdMand, QStringLiteral("Importo"), QStringLiteral("€ 1.000,00"), w->Pan_Titolo,
            QStringLiteral("Gestione Fatture"), QStringLiteral("Importo"), QStringLiteral("500"), QStringLiteral("Desc_Fattura"),
            QStringLiteral("SELECT Desc_Fattura, Importo FROM RigheFattura WHERE IdFatt = 3 ORDER BY Desc_Fattura")};
}

DocumentWindow clientInvoiceWindow(testing_support::TestContext& c)
{
    c.db().execScript(QStringLiteral(
        "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (201, 'C1', 'Rossi Srl');"
        "INSERT OR IGNORE INTO TipoScadenze (Scadenza) VALUES ('Bonifico 30 gg');"
        "INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento, TipoDoc, Numerazione) VALUES "
        "(1, 1, '2019-09-10', 201, 'Bonifico 30 gg', 'F', ''), (2, 2, '2019-09-11', 201, 'Bonifico 30 gg', 'F', ''), "
        "(3, 3, '2019-09-09', 201, 'Bonifico 30 gg', 'F', '');"
        "INSERT INTO RigheFattAcc (IdDoc, CodProd, DescProd, Qta, PrzUn, Iva, ImpProd, ImpIvato, ImpTot) VALUES "
        "(1, 'A1', 'Articolo', 1, 100, 22, 100, 22, 122), (3, 'A1', 'Articolo 1', 1, 10, 22, 10, 2.2, 12.2), "
        "(3, 'A2', 'Articolo 2', 1, 20, 22, 20, 4.4, 24.4), (3, 'A3', 'Articolo 3', 1, 30, 22, 30, 6.6, 36.6);"));
    auto* w = new invoicing::TFatture_Clienti(c.dm());
    return {std::unique_ptr<QDialog>(w), &w->TestaFattAcc, &w->RigheFattAcc, w->DBNEdit, w->DBNScroll, w->Grid_RigheFattAcc,
            w->PageControl, w->IdCli, QStringLiteral("CosProd"), QStringLiteral("€ 100,00"), w->Pan_Titolo,
            QStringLiteral("Gestione Fatture a Clienti o Terzi"), QStringLiteral("Qta"), QStringLiteral("6"), QStringLiteral("CodProd"),
            QStringLiteral("SELECT CodProd, Qta FROM RigheFattAcc WHERE IdDoc = 3 ORDER BY CodProd")};
}

class DocumentWindows : public testing::TestWithParam<Case> {
protected:
    // The window of the case on its documents, shown and active, without a default button as the
    // program opens it.
    DocumentWindow shown()
    {
        c.connected();
        DocumentWindow d = GetParam().open(c);
        platform::removeDefaultButtons(*d.window);
        d.window->show();
        d.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.window.get()));
        return d;
    }

    testing_support::TestContext c;
};

// Where the one visible "Tabella:" of the window says the navigators act.
QString shownTable(QDialog& window)
{
    QStringList shown;
    for (QLabel* label : window.findChildren<QLabel*>(QStringLiteral("lbl_Tabella"))) {
        if (label->isVisible())
            shown << label->text();
    }
    return shown.size() == 1 ? shown.front() : QStringLiteral("%1 etichette").arg(shown.size());
}

void press(Nav* navigator, Nav::Button button)
{
    ASSERT_TRUE(navigator->button(button)->isEnabled()) << int(button);
    QTest::mouseClick(navigator->button(button), Qt::LeftButton);
}

// Another field of the header than `field`, to click on.
QLineEdit* otherHeaderField(const DocumentWindow& d, const QWidget& field)
{
    for (QLineEdit* edit : d.headerArea->findChildren<QLineEdit*>()) {
        if (!field.isAncestorOf(edit) && edit->isVisible() && edit->focusPolicy() != Qt::NoFocus)
            return edit;
    }
    return nullptr;
}

} // namespace

TEST_P(DocumentWindows, TheNavigatorsActOnThePartClickedAndTheFootersAndTitleFollowTheHeader)
{
    DocumentWindow d = shown();
    QDialog& w = *d.window;
    const auto on = [&d](const db::Dataset* table) {
        EXPECT_EQ(d.edit->dataset(), table);
        EXPECT_EQ(d.move->dataset(), table);
    };
    const auto footer = [&d] { return d.grid->footerText(d.footerField); };
    const QToolButton* insert = d.edit->button(Nav::Insert);
    const QPoint insertAt = insert->mapTo(&w, QPoint(0, 0));

    // The latest document, without rows: the header is named once.
    ASSERT_TRUE(d.rows->isEmpty());
    on(d.header);
    EXPECT_EQ(shownTable(w), QStringLiteral("Tabella: <b>Intestazione</b>"));
    EXPECT_EQ(footer(), QStringLiteral("€ 0,00"));

    // A click in the empty grid selects the rows; the name changes in its place and nothing moves.
    QWidget* viewport = d.grid->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->rect().center());
    on(d.rows);
    EXPECT_EQ(shownTable(w), QStringLiteral("Tabella: <b>Righe</b>"));
    EXPECT_EQ(insert->mapTo(&w, QPoint(0, 0)), insertAt);

    // A click on a disabled control of the header, or on the header where there is no control,
    // selects the header.
    QTest::mouseClick(d.headerControl, Qt::LeftButton, {}, d.headerControl->rect().center());
    on(d.header);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->rect().center());
    on(d.rows);
    QTest::mouseClick(d.headerArea, Qt::LeftButton, {}, QPoint(d.headerArea->width() - 4, d.headerArea->height() - 4));
    on(d.header);
    EXPECT_EQ(insert->mapTo(&w, QPoint(0, 0)), insertAt);

    // The footers follow every move of the header.
    press(d.move, Nav::Prior);
    EXPECT_FALSE(d.rows->isEmpty());
    EXPECT_EQ(footer(), d.footer);
    press(d.move, Nav::Last);
    EXPECT_EQ(footer(), QStringLiteral("€ 0,00"));
    press(d.move, Nav::Prior);
    EXPECT_EQ(footer(), d.footer);
    press(d.edit, Nav::Insert);
    EXPECT_EQ(footer(), QStringLiteral("€ 0,00"));
    press(d.edit, Nav::Cancel);
    EXPECT_EQ(footer(), d.footer);

    // The title follows the header: editing the header reads "(Modifica)", editing a row does not.
    const auto title = [&d](const char* state) { return d.title ? d.titleText + QString::fromUtf8(state) : QString(); };
    const auto shownTitle = [&d] { return d.title ? d.title->text() : QString(); };
    EXPECT_EQ(shownTitle(), title(" (Lettura)"));
    press(d.edit, Nav::Edit);
    ASSERT_TRUE(d.header->isEditing());
    EXPECT_EQ(shownTitle(), title(" (Modifica)"));
    press(d.edit, Nav::Cancel);
    EXPECT_EQ(shownTitle(), title(" (Lettura)"));
    const QModelIndex cell = d.grid->model()->index(0, 0);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, d.grid->visualRect(cell).center());
    on(d.rows);
    press(d.edit, Nav::Edit);
    ASSERT_TRUE(d.rows->isEditing());
    EXPECT_EQ(shownTitle(), title(" (Lettura)"));
    // While a row is edited a click elsewhere changes nothing.
    QTest::mouseClick(d.headerArea, Qt::LeftButton, {}, QPoint(d.headerArea->width() - 4, d.headerArea->height() - 4));
    on(d.rows);
    press(d.edit, Nav::Cancel);
    w.hide();
}

// A row edited in a cell, Tab to the next cell, "Conferma": the row is saved with what was typed and no
// cell stays open (what would be typed there went nowhere). "Annulla" closes the cell as well.
TEST_P(DocumentWindows, ConfermaAndAnnullaCloseTheCellBeingEdited)
{
    DocumentWindow d = shown();
    QDialog& w = *d.window;
    press(d.move, Nav::Prior);   // the document with a row
    ASSERT_FALSE(d.rows->isEmpty());
    QWidget* viewport = d.grid->viewport();
    const int column = d.grid->datasetModel()->columnOf(d.typedField);
    ASSERT_GE(column, 0);
    const QModelIndex cell = d.grid->model()->index(0, column);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, d.grid->visualRect(d.grid->model()->index(0, 0)).center());
    const auto openCell = [&d] { return d.grid->indexWidget(d.grid->currentIndex()); };

    press(d.edit, Nav::Edit);
    ASSERT_TRUE(d.rows->isEditing());
    d.grid->setCurrentIndex(cell);
    d.grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(d.grid->indexWidget(cell));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, d.typed);
    QTest::keyClick(editor, Qt::Key_Tab);
    press(d.edit, Nav::Post);
    EXPECT_FALSE(d.rows->isEditing());
    EXPECT_EQ(openCell(), nullptr);
    EXPECT_DOUBLE_EQ(d.rows->field(d.typedField).asDouble(), d.typed.toDouble());

    press(d.edit, Nav::Edit);
    d.grid->setCurrentIndex(cell);
    d.grid->edit(cell);
    ASSERT_NE(openCell(), nullptr);
    press(d.edit, Nav::Cancel);
    EXPECT_FALSE(d.rows->isEditing());
    EXPECT_EQ(openCell(), nullptr);
    w.hide();
}

// What is typed in a row's cell is stored in that row, whatever row was edited before: a table of edits
// on the three rows of a document in turn, each cell left with Enter, Tab or a click on another row, or
// given up with Escape.
// The grid writes nothing to the program's output meanwhile.
TEST_P(DocumentWindows, TypedValuesAreStoredInTheRowsTheyWereTypedIn)
{
    testing_support::OutputWatch output;
    DocumentWindow d = shown();
    QDialog& w = *d.window;
    press(d.move, Nav::First);   // the document with three rows
    ASSERT_EQ(d.rows->recordCount(), 3);
    const auto rowOf = [&d](const QString& key) {
        for (int row = 0; row < d.grid->model()->rowCount(); ++row) {
            if (d.grid->datasetModel()->value(row, d.keyField).toString() == key)
                return row;
        }
        return -1;
    };
    using testing_support::LeaveCell;
    const struct {
        const char* key;
        const char* typed;
        LeaveCell leave;
        const char* clicked;   // the row a click goes to
    } steps[] = {
        {"A2", "6", LeaveCell::Enter, nullptr}, {"A3", "7", LeaveCell::Tab, nullptr}, {"A1", "8", LeaveCell::Click, "A2"},
        {"A3", "9", LeaveCell::Click, "A1"},    {"A1", "99", LeaveCell::Escape, nullptr},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        const int row = rowOf(QString::fromUtf8(step.key));
        ASSERT_GE(row, 0);
        if (d.grid->datasetModel()->currentRow() != row)
            testing_support::clickCell(*d.grid, row, d.typedField);
        if (!d.rows->isEditing())
            press(d.edit, Nav::Edit);
        ASSERT_NE(testing_support::typeIntoCell(*d.grid, row, d.typedField, QString::fromUtf8(step.typed)), nullptr);
        testing_support::leaveCell(*d.grid, step.leave, step.clicked ? rowOf(QString::fromUtf8(step.clicked)) : -1, d.typedField);
    }
    if (d.rows->isEditing())
        press(d.edit, Nav::Post);
    EXPECT_FALSE(d.rows->isEditing());
    QStringList stored;
    for (const QVariantList& row : c.db().query(d.stored).rows)
        stored << row[0].toString() + QLatin1Char(' ') + QString::number(row[1].toDouble());
    EXPECT_EQ(stored, (QStringList{QStringLiteral("A1 8"), QStringLiteral("A2 6"), QStringLiteral("A3 9")}));
    EXPECT_EQ(output.warnings(), QStringList());
    w.hide();
}

// However a row's cell is entered, once the row is in edit (a click, Tab, Shift+Tab, a double-click, F2,
// Ctrl+A, a key typed at once), and left (Enter, Tab, Shift+Tab, Escape, a click on another row, the
// navigator's "Successivo", "Conferma"), what is typed is stored in that row alone; Escape gives the
// cell back its value.
TEST_P(DocumentWindows, TypedValuesStayInTheirRowsHoweverTheCellIsEnteredAndLeft)
{
    DocumentWindow d = shown();
    press(d.move, Nav::First);   // the document with three rows
    ASSERT_EQ(d.rows->recordCount(), 3);
    QDialog& w = *d.window;
    const auto stored = [&c = c, &d](int row, const QString&) {
        const QString key = d.grid->datasetModel()->value(row, d.keyField).toString();
        for (const QVariantList& r : c.db().query(d.stored).rows) {
            if (r[0].toString() == key)
                return QString::number(r[1].toDouble());
        }
        return QStringLiteral("?");
    };
    testing_support::GridEdits edits;
    edits.grid = d.grid;
    edits.row = 1;
    edits.fields = {d.typedField};
    edits.around = {.otherRow = 2, .button = d.move->button(Nav::Next), .save = [&d] { press(d.edit, Nav::Post); },
                    .focusButton = guide(d)};
    edits.waysIn.erase(std::find(edits.waysIn.begin(), edits.waysIn.end(), testing_support::WayIn::ClickFromAnotherRow));
    edits.beforeEach = [&d] {
        if (d.grid->datasetModel()->currentRow() != 1)
            testing_support::clickCell(*d.grid, 1, d.typedField);
        if (!d.rows->isEditing())
            press(d.edit, Nav::Edit);
        ASSERT_TRUE(d.rows->isEditing());
    };
    edits.settle = [&d] {
        if (d.rows->isEditing())
            press(d.edit, Nav::Post);
    };
    edits.value = stored;
    edits.rows = 3;
    testing_support::checkEditsOverEveryWay(edits);
    w.hide();
}

// A header date of each document window, holding a date or empty (the order's "Data Invio", the
// client invoice's "Scadenza"), takes a date typed whole however it is entered (a click in its text,
// Tab, Shift+Tab, a double-click, Ctrl+A) and left (Enter, Tab, Shift+Tab, a click on another field,
// "Conferma"); a commission invoice's number then follows the year of the date typed.
TEST_P(DocumentWindows, AHeaderDateIsTypedWholeHoweverItIsEnteredAndLeft)
{
    DocumentWindow d = shown();
    const struct {
        const char* window;
        const char* field;
        const char* table;
        const char* key;
    } dates[] = {{"Ordini", "DataTrasm", "TestaOrdine", "CodOrd"},
                 {"Veline", "DataVelina", "TestaVeline", "IdVelina"},
                 {"FattureProvvigioni", "DataFatt", "TestaFattura", "IdFatt"},
                 {"FattureClienti", "DataScadenza", "TestaFattAcc", "IdDoc"}};
    const auto* date = std::find_if(std::begin(dates), std::end(dates),
                                    [](const auto& k) { return QLatin1String(k.window) == QLatin1String(GetParam().name); });
    ASSERT_NE(date, std::end(dates));
    auto* field = d.window->findChild<QDateEdit*>(QString::fromLatin1(date->field));
    ASSERT_NE(field, nullptr);
    QLineEdit* elsewhere = otherHeaderField(d, *field);
    ASSERT_NE(elsewhere, nullptr);
    const qint64 key = d.header->field(QString::fromLatin1(date->key)).value().toLongLong();
    const auto stored = [&] {
        return c.db()
            .scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(QString::fromLatin1(date->field), QString::fromLatin1(date->table),
                                                                       QString::fromLatin1(date->key)),
                    {key})
            .toString();
    };
    const QString before = stored();
    const QVariant number = d.header->field(QStringLiteral("%1").arg(QLatin1String(date->field) == QLatin1String("DataFatt") ? "NFatt" : date->key)).value();
    using namespace testing_support;
    const Surroundings around{.elsewhere = elsewhere, .button = nullptr, .save = [&d] { press(d.edit, Nav::Post); }, .focusButton = guide(d)};
    const char* forms[] = {"13/12/2026", "13122026", "131226"};
    int n = 0;
    for (WayIn in : fieldWaysIn()) {
        for (WayOut out : {WayOut::Enter, WayOut::Tab, WayOut::ShiftTab, WayOut::ClickElsewhere, WayOut::ButtonWithFocus, WayOut::Save}) {
            if (!covers(around, out))
                continue;
            const QString keys = QString::fromLatin1(forms[n % 3]);
            const int day = 10 + n++ % 18;
            const QString typed = QString::number(day) + keys.mid(2);
            SCOPED_TRACE(name(in) + ", " + typed.toStdString() + ", " + name(out));
            QTest::mouseClick(d.headerArea, Qt::LeftButton, {}, QPoint(d.headerArea->width() - 4, d.headerArea->height() - 4));
            press(d.edit, Nav::Edit);
            ASSERT_TRUE(d.header->isEditing());
            enterField(*field, in, around);
            typeKeys(*field, typed);
            leaveField(*field, out, around);
            if (d.header->isEditing())
                press(d.edit, Nav::Post);
            ASSERT_FALSE(d.header->isEditing());
            EXPECT_EQ(stored(), QStringLiteral("2026-12-%1").arg(day));
            for (const QString& text : c.fakes.messages.texts())
                EXPECT_FALSE(text.startsWith(QStringLiteral("Data non valida"))) << text.toStdString();
            c.fakes.messages.shown.clear();
            if (QLatin1String(date->field) == QLatin1String("DataFatt")) {
                EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT NFatt FROM TestaFattura WHERE IdFatt = ?"), {key}).toInt(), 1);
            }
            if (QLatin1String(date->field) == QLatin1String("DataFatt"))
                c.db().exec(QStringLiteral("UPDATE TestaFattura SET NFatt = ? WHERE IdFatt = ?"), {number, key});
            c.db().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(QString::fromLatin1(date->table), QString::fromLatin1(date->field), QString::fromLatin1(date->key)),
                        {before.isEmpty() ? QVariant() : QVariant(before), key});
            d.header->requery();
        }
    }
    d.window->hide();
}

class InvoiceDates : public DocumentWindows {
protected:
    // The date and number fields of the window's header, and its table and key.
    struct Numbered {
        QString dateField;
        QString numberField;
        QString table;
        QString key;
    };
    static Numbered numbered()
    {
        if (QLatin1String(GetParam().name) == QLatin1String("FattureProvvigioni"))
            return {QStringLiteral("DataFatt"), QStringLiteral("NFatt"), QStringLiteral("TestaFattura"), QStringLiteral("IdFatt")};
        return {QStringLiteral("DataDoc"), QStringLiteral("NDoc"), QStringLiteral("TestaFattAcc"), QStringLiteral("IdDoc")};
    }
    // "yyyy-mm-dd n" of the document `id` as stored.
    QString stored(const Numbered& n, const QVariant& id)
    {
        return c.db()
            .scalar(QStringLiteral("SELECT %1 || ' ' || %2 FROM %3 WHERE %4 = ?").arg(n.dateField, n.numberField, n.table, n.key), {id})
            .toString();
    }
    // The window shown, the date field of its header, another field of the header to click on, and the
    // key of the document shown.
    struct HeaderDate {
        DocumentWindow d;
        Numbered n;
        QDateEdit* field = nullptr;
        QLineEdit* elsewhere = nullptr;
        QVariant id;
    };
    HeaderDate headerDate()
    {
        HeaderDate h{shown(), numbered(), nullptr, nullptr, {}};
        h.field = h.d.window->findChild<QDateEdit*>(h.n.dateField);
        h.elsewhere = h.field ? otherHeaderField(h.d, *h.field) : nullptr;
        h.id = h.d.header->field(h.n.key).value();
        return h;
    }
    // The header put in edit.
    static void editHeader(const DocumentWindow& d)
    {
        QTest::mouseClick(d.headerArea, Qt::LeftButton, {}, QPoint(d.headerArea->width() - 4, d.headerArea->height() - 4));
        press(d.edit, Nav::Edit);
        ASSERT_TRUE(d.header->isEditing());
    }
    // The date of the header moved: into its field the way `in` does (Shift+Tab: the year, Tab: the day),
    // then `key`, or the whole date `typed` over it; left with a click on another field of the header.
    struct Move {
        testing_support::WayIn in;
        Qt::Key key;
        const char* typed = nullptr;
    };
    static void moveDate(const HeaderDate& h, const Move& m)
    {
        using namespace testing_support;
        const Surroundings around{.elsewhere = h.elsewhere, .button = nullptr, .save = {}, .focusButton = nullptr};
        enterField(*h.field, m.in, around);
        if (m.typed) {
            QTest::keyClick(h.field, Qt::Key_A, Qt::ControlModifier);
            typeKeys(*h.field, QString::fromLatin1(m.typed));
        } else {
            QTest::keyClick(h.field, m.key);
        }
        leaveField(*h.field, WayOut::ClickElsewhere, around);
    }
};

const QString renumbering = QStringLiteral("Cambiando la data verrà ricalcolato il numero del documento.\r\nProcedo comunque ?");

// The date of an invoice's header, its month typed over or its year stepped with Up, asks once whether
// the document takes the next number of the new date's year, however the field is left and while the
// message box takes the focus: the answer stands ("No": the date and the number as they were), and a
// click on "Conferma" that left the field then confirms the header, as it would if it were clicked after
// the answer, also when it is held through the question and let go of afterwards. The window's refusal
// to close (the title bar's button, Escape) and a date refused are shown alone while the field keeps the
// focus; the question comes when it is then left.
TEST_P(InvoiceDates, TheRenumberingQuestionIsAskedOnceHoweverTheDateIsLeft)
{
    const HeaderDate h = headerDate();
    ASSERT_NE(h.elsewhere, nullptr);
    const DocumentWindow& d = h.d;
    const Numbered& n = h.n;
    QDateEdit* field = h.field;
    QLineEdit* elsewhere = h.elsewhere;
    const QVariant id = h.id;
    const QString before = stored(n, id);
    const QDate date = d.header->field(n.dateField).asDate();
    QString moved;
    using namespace testing_support;
    QAbstractButton* confirm = d.edit->button(Nav::Post);
    QuestionOnLeaving q;
    q.field = field;
    q.around = {.elsewhere = elsewhere, .button = confirm, .save = [&d] { press(d.edit, Nav::Post); }, .focusButton = guide(d)};
    q.question = renumbering;
    q.afterNo = {QStringLiteral("Operazione annullata")};
    q.messages = &c.fakes.messages;
    q.beforeEach = [&] { editHeader(d); };
    q.check = [&](WayOut out, bool yes) {
        // "Conferma" confirmed the header after the answer.
        EXPECT_EQ(d.header->isEditing(), out != WayOut::Save && out != WayOut::ButtonWithoutFocus);
        if (d.header->isEditing())
            press(d.edit, Nav::Post);
        ASSERT_FALSE(d.header->isEditing());
        EXPECT_EQ(stored(n, id), yes ? moved : before);
        c.db().exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?").arg(n.table, n.dateField, n.numberField, n.key),
                    {date.toString(Qt::ISODate), before.section(u' ', 1).toInt(), id});
        d.header->requery();
    };
    const QuestionOnLeaving::OtherBox closed{"the window's close refused", [&d] { d.window->close(); },
                                             QStringLiteral("Terminare le modifiche prima di uscire")};
    const QuestionOnLeaving::OtherBox escaped{"Escape: the window's close refused", [field] { QTest::keyClick(field, Qt::Key_Escape); },
                                              QStringLiteral("Terminare le modifiche prima di uscire")};
    const auto refusedBy = [field](QWidget* clicked, const char* what) {
        return QuestionOnLeaving::OtherBox{what,
                                           [field, clicked] {
                                               QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                                               typeKeys(*field, QStringLiteral("32132020"));
                                               QTest::mouseClick(clicked, Qt::LeftButton);
                                           },
                                           QStringLiteral("Data non valida")};
    };

    // The month typed over: the year's next number.
    {
        SCOPED_TRACE("the month typed");
        moved = QDate(date.year(), 11, date.day()).toString(Qt::ISODate) + QStringLiteral(" 4");
        q.edit = [&] {
            enterField(*field, WayIn::Tab, q.around);   // the day selected
            QTest::keyClick(field, Qt::Key_Tab);        // the month
            typeKeys(*field, QStringLiteral("11"));
        };
        q.otherBoxes = {closed};
        checkQuestionAskedOnceOverEveryWay(q);
    }
    // The year stepped with Up (Tab and Shift+Tab then move within the date): the next year's first number.
    {
        SCOPED_TRACE("the year stepped");
        moved = date.addYears(1).toString(Qt::ISODate) + QStringLiteral(" 1");
        q.edit = [&] {
            enterField(*field, WayIn::ShiftTab, q.around);   // the year selected
            QTest::keyClick(field, Qt::Key_Up);
        };
        std::erase_if(q.outs, [](WayOut out) { return out == WayOut::Tab || out == WayOut::ShiftTab; });
        q.otherBoxes = {closed, escaped, refusedBy(elsewhere, "a date refused by a click on another field"),
                        refusedBy(confirm, "a date refused by a click on \"Conferma\"")};
        checkQuestionAskedOnceOverEveryWay(q);
    }
    d.window->hide();
}

// A document date moved into another year takes that year's next number after the question, also when
// it is moved back to today from another year (the document dated there); a day of the same year takes
// the highest number of the year's other documents plus one, and today in the year stored asks nothing.
TEST_P(InvoiceDates, ADateMovedBackToTodayFromAnotherYearIsRenumbered)
{
    const HeaderDate h = headerDate();
    ASSERT_NE(h.elsewhere, nullptr);
    const DocumentWindow& d = h.d;
    const Numbered& n = h.n;
    const QVariant id = h.id;
    const QDate today = d.header->field(n.dateField).asDate();   // the document is dated today
    c.clock.set(QDateTime(today, QTime(9, 0)));
    using testing_support::WayIn;
    c.fakes.messages.answers = {platform::MessageAnswer::Yes, platform::MessageAnswer::Yes, platform::MessageAnswer::Yes};
    const struct {
        const char* what;
        WayIn in;   // Shift+Tab: the year, Tab: the day
        Qt::Key key;
        QString stored;
        bool asked;
    } steps[] = {
        {"to the next year", WayIn::ShiftTab, Qt::Key_Up, today.addYears(1).toString(Qt::ISODate) + QStringLiteral(" 1"), true},
        {"back to today", WayIn::ShiftTab, Qt::Key_Down, today.toString(Qt::ISODate) + QStringLiteral(" 4"), true},
        {"to the next day", WayIn::Tab, Qt::Key_Up, today.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 4"), true},
        {"back to today, the same year", WayIn::Tab, Qt::Key_Down, today.toString(Qt::ISODate) + QStringLiteral(" 4"), false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        c.fakes.messages.shown.clear();
        editHeader(d);
        moveDate(h, {step.in, step.key});
        EXPECT_EQ(c.fakes.messages.texts(), step.asked ? QStringList{renumbering} : QStringList());
        press(d.edit, Nav::Post);
        EXPECT_FALSE(d.header->isEditing()) << c.fakes.messages.texts().join(u'|').toStdString();
        EXPECT_EQ(stored(n, id), step.stored);
        if (d.header->isEditing())
            press(d.edit, Nav::Cancel);
    }
    d.window->hide();
}

// A document keeps its own number through a change of date, every question answered "Sì", then
// "Conferma" (today 12/09/2019, the year holding n. 1-4, n. 4 of today): a date brought back in the same
// edit to the one stored, or moved to today within the year stored, asks nothing and gives back the
// number stored; any other date asks and takes the highest number of the year's other documents plus
// one, so the year's last document keeps its number and an earlier one leaves its own unused.
TEST_P(InvoiceDates, ADocumentKeepsItsOwnNumberThroughAChangeOfDate)
{
    const HeaderDate h = headerDate();
    ASSERT_NE(h.elsewhere, nullptr);
    c.clock.set(QDateTime(QDate(2019, 9, 12), QTime(9, 0)));
    c.db().exec(h.n.table == u"TestaFattura"
                    ? QStringLiteral("INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, TipoDoc, Numerazione, AnnoCompet) "
                                     "VALUES (4, 4, '2019-09-12', 101, 'Bonifico 30 gg', 'F', '', 2019)")
                    : QStringLiteral("INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento, TipoDoc, Numerazione) "
                                     "VALUES (4, 4, '2019-09-12', 201, 'Bonifico 30 gg', 'F', '')"));
    const QStringList original = c.db()
                                     .scalar(QStringLiteral("SELECT group_concat(%1 || ' ' || %2, '|') FROM %3").arg(h.n.key, h.n.dateField, h.n.table))
                                     .toString()
                                     .split(u'|');
    using testing_support::WayIn;
    const Move nextYear{WayIn::ShiftTab, Qt::Key_Up};
    const Move yearBack{WayIn::ShiftTab, Qt::Key_Down};
    const Move nextDay{WayIn::Tab, Qt::Key_Up};
    const Move toToday{WayIn::Tab, Qt::Key_unknown, "12092019"};
    const Move toFebruary20{WayIn::Tab, Qt::Key_unknown, "20022019"};
    const QString storedDateOf2 = stored(h.n, 2).section(u' ', 0, 0);
    const struct {
        const char* what;
        int document;
        std::vector<Move> moves;
        QString stored;
        int questions;
    } cases[] = {
        {"n. 4 of today: to the next year and back to today", 4, {nextYear, yearBack}, QStringLiteral("2019-09-12 4"), 1},
        {"n. 4 of today: to the next day", 4, {nextDay}, QStringLiteral("2019-09-13 4"), 1},
        {"n. 2: to the next year and back to its stored date", 2, {nextYear, yearBack}, storedDateOf2 + QStringLiteral(" 2"), 1},
        {"n. 2: to the next year, then to today", 2, {nextYear, toToday}, QStringLiteral("2019-09-12 2"), 1},
        {"n. 2: to 20/02/2019", 2, {toFebruary20}, QStringLiteral("2019-02-20 5"), 1},
    };
    for (const auto& step : cases) {
        SCOPED_TRACE(step.what);
        h.d.header->requery();
        ASSERT_TRUE(h.d.header->locate(h.n.key, step.document));
        c.fakes.messages.shown.clear();
        c.fakes.messages.answers = {platform::MessageAnswer::Yes, platform::MessageAnswer::Yes};
        editHeader(h.d);
        for (const Move& m : step.moves)
            moveDate(h, m);
        press(h.d.edit, Nav::Post);
        EXPECT_FALSE(h.d.header->isEditing()) << c.fakes.messages.texts().join(u'|').toStdString();
        EXPECT_EQ(c.fakes.messages.texts(), QStringList(step.questions, renumbering));
        EXPECT_EQ(stored(h.n, step.document), step.stored);
        if (h.d.header->isEditing())
            press(h.d.edit, Nav::Cancel);
        // Every document back as it was: its key is its number.
        for (const QString& document : original) {
            const int key = document.section(u' ', 0, 0).toInt();
            c.db().exec(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?").arg(h.n.table, h.n.dateField, h.n.numberField, h.n.key),
                        {document.section(u' ', 1), key, key});
        }
    }
    h.d.window->hide();
}

INSTANTIATE_TEST_SUITE_P(EachInvoiceWindow, InvoiceDates,
                         testing::Values(Case{"FattureProvvigioni", commissionInvoiceWindow}, Case{"FattureClienti", clientInvoiceWindow}),
                         [](const testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

INSTANTIATE_TEST_SUITE_P(EachDocumentWindow, DocumentWindows,
                         testing::Values(Case{"Ordini", orderWindow}, Case{"Veline", velinaWindow},
                                         Case{"FattureProvvigioni", commissionInvoiceWindow},
                                         Case{"FattureClienti", clientInvoiceWindow}),
                         [](const testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });
