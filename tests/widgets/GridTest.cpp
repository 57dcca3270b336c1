/*
 * Exercises DbGrid, the Qt table view bound to a db::Dataset, by driving it as a user would with
 * QTest mouse and key events and then checking both the grid's model cells and the dataset's
 * fields, state and current record. A fixture builds a four-column grid over the clients dataset
 * from makeClients and shows it, and most tests start from there. Other tests build their own
 * grid, or a GridWithNavigator window where a DbNavigator's buttons start, confirm and cancel
 * editing. Selection is checked as a list of dataset bookmarks, editing through the editor widgets
 * the view opens inside its viewport, and refusals through the texts collected by the FakeMessages
 * given to the navigator.
 */
#include "WidgetFixture.h"
#include "common/GridTyping.h"
#include "common/FakePlatform.h"
#include "common/WaysInAndOut.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"
#include "widgets/GridFooter.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

using namespace widget_tests;
using widgets::DbGrid;
using widgets::GridColumn;

namespace {

// Fixture shared by most tests: each test gets its own dataset and shown grid, so nothing carries
// over between tests.
class GridTest : public ::testing::Test {
protected:
    GridTest()
    {
        // Four columns: a text column with a fixed width of 120, a column with no kind given, a
        // CheckBox column and a Link column, so the tests can reach each kind by its column number
        // 0 to 3.
        grid.setColumns({
            {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 120},
            {.field = QStringLiteral("Fido"), .title = QStringLiteral("Fido")},
            {.field = QStringLiteral("Attivo"), .title = QStringLiteral("Attivo"), .kind = GridColumn::Kind::CheckBox},
            {.field = QStringLiteral("Note"), .title = QStringLiteral("Note"), .kind = GridColumn::Kind::Link},
        });
        grid.setDataset(clients.get());
        // The grid is given a real size and waited on until exposed, because clickCell and
        // clickTitle aim at the geometry the view computes; before that, visualRect and section
        // positions may not match where the cells are drawn.
        grid.resize(500, 300);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    // The helpers read through the grid's own model, so their row numbers are the grid's rows,
    // which follow any sort or filter rather than the order the records were loaded in.
    widgets::DatasetModel& model() { return *grid.datasetModel(); }
    QModelIndex cell(int row, int column) { return model().index(row, column); }
    QString text(int row, int column) { return cell(row, column).data().toString(); }
    void clickTitle(int column)
    {
        QHeaderView* header = grid.horizontalHeader();
        // The click lands 10 pixels inside the section's left edge and halfway down the header, so
        // it hits the title itself and not the border between two sections, where a press would
        // start a resize instead of a click.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
    }
    void clickCell(int row, int column, Qt::KeyboardModifiers modifiers = {})
    {
        // The centre of the cell's visualRect is used so the click hits the cell whatever the
        // column widths; modifiers let a caller Ctrl-click to add a row to a multiple selection.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, modifiers, grid.visualRect(cell(row, column)).center());
    }
    // The first column's text in every row, top to bottom; tests compare it to see the row order
    // after sorting.
    QStringList names()
    {
        QStringList list;
        for (int row = 0; row < model().rowCount(); ++row)
            list << text(row, 0);
        return list;
    }

    // clients is declared before grid, so the dataset exists when the constructor hands its
    // pointer to setDataset, and since members are destroyed in reverse order the grid goes first
    // and never outlives its dataset.
    std::unique_ptr<db::Dataset> clients = makeClients();
    DbGrid grid;
};

} // namespace

TEST_F(GridTest, ShowsTheRowsAndFollowsTheCurrentRecordBothWays)
{
    EXPECT_EQ(model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ragione Sociale"));
    EXPECT_EQ(grid.columnWidth(0), 120);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi"), QStringLiteral("Verdi")}));
    // The number is expected with a comma as decimal separator.
    EXPECT_EQ(text(0, 1), QStringLiteral("100,5"));
    EXPECT_EQ(cell(0, 2).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(cell(1, 2).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Both directions of the link: a click on a row moves the dataset's current record, and moving
    // the record moves the grid's current row.
    clickCell(2, 0);
    EXPECT_EQ(clients->recNo(), 2);
    clients->first();
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(GridTest, CellsAreEditableOnlyInTheRecordBeingEdited)
{
    // In browse state no cell takes an edit: the flags lack ItemIsEditable, setData is refused,
    // and the check box cannot be toggled.
    EXPECT_FALSE(model().flags(cell(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model().setData(cell(0, 0), QStringLiteral("X"), Qt::EditRole));
    EXPECT_FALSE(model().flags(cell(0, 2)) & Qt::ItemIsUserCheckable);

    ASSERT_TRUE(clients->edit());
    // Once edit() starts, only the row of the record being edited becomes editable; row 1 stays
    // read-only.
    EXPECT_TRUE(model().flags(cell(0, 0)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model().flags(cell(1, 0)) & Qt::ItemIsEditable);
    // The text "7,25" is read with a comma as decimal separator and stored as 7.25 in the field.
    EXPECT_TRUE(model().setData(cell(0, 1), QStringLiteral("7,25"), Qt::EditRole));
    EXPECT_DOUBLE_EQ(clients->field(QStringLiteral("Fido")).asDouble(), 7.25);
    EXPECT_TRUE(model().setData(cell(0, 2), Qt::Unchecked, Qt::CheckStateRole));   // the check box toggles
    EXPECT_FALSE(clients->field(QStringLiteral("Attivo")).asBool());

    // Typing into the cell's editor reaches the record at once.
    grid.setCurrentIndex(cell(0, 0));
    grid.edit(cell(0, 0));
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->maxLength(), 20);
    // Selecting all first makes the typed letters replace the old name rather than being inserted
    // into it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Bianco"));
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Bianco"));
    ASSERT_TRUE(clients->post());

    // A new record shows as the last row and is the one editable.
    clients->append();
    // append adds a fourth row and the current row follows it to index 3.
    EXPECT_EQ(model().rowCount(), 4);
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_TRUE(model().setData(cell(3, 0), QStringLiteral("Neri"), Qt::EditRole));
    EXPECT_EQ(text(3, 0), QStringLiteral("Neri"));
    ASSERT_TRUE(clients->post());
    // After post the row count stays 4 and row 3 still reads "Neri", so saving neither adds a
    // second row nor moves the new one.
    EXPECT_EQ(model().rowCount(), 4);
    EXPECT_EQ(text(3, 0), QStringLiteral("Neri"));
}

TEST_F(GridTest, ClickingAnotherRowSavesTheNewRecordOrStaysWhenTheSaveIsRefused)
{
    bool refuse = true;
    // While refuse is true, beforePost throws db::Abort, which makes every attempt to save the new
    // record fail.
    clients->beforePost = [&](db::Dataset&) {
        if (refuse)
            throw db::Abort();
    };
    clients->append();
    ASSERT_TRUE(model().setData(cell(3, 0), QStringLiteral("Neri"), Qt::EditRole));
    // Leaving the inserted row needs a save; with the save refused, the dataset stays in Insert
    // and the grid's current row stays on row 3 instead of following the click.
    clickCell(0, 0);
    EXPECT_EQ(clients->state(), db::DatasetState::Insert);
    EXPECT_EQ(grid.currentIndex().row(), 3);

    refuse = false;
    // The same click with saving allowed posts the record, leaving four records in browse state
    // and moving to row 0, Bianchi.
    clickCell(0, 0);
    EXPECT_EQ(clients->state(), db::DatasetState::Browse);
    EXPECT_EQ(clients->recordCount(), 4);
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Bianchi"));
    EXPECT_EQ(grid.currentIndex().row(), 0);
}

TEST_F(GridTest, TitleClickSortsAscendingThenDescendingKeepingTheCurrentRecord)
{
    grid.setTitleSort(true);
    clients->last();   // Verdi, the largest Fido
    QSignalSpy titles(&grid, &DbGrid::titleClicked);
    // First click sorts ascending on Fido, giving Rossi, Bianchi, Verdi; the second click on the
    // same title reverses it.
    clickTitle(1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Rossi"), QStringLiteral("Bianchi"), QStringLiteral("Verdi")}));
    clickTitle(1);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Verdi"), QStringLiteral("Bianchi"), QStringLiteral("Rossi")}));
    // The current record is still Verdi after both sorts, and the grid's current row follows it to
    // its new position, row 0.
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Verdi"));
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    // titleClicked fires once per click, with the clicked column's field name, not its title, as
    // the first argument.
    ASSERT_EQ(titles.count(), 2);
    EXPECT_EQ(titles.at(0).at(0).toString(), QStringLiteral("Fido"));
}

TEST_F(GridTest, MultipleSelectionIsAListOfBookmarksThatSurvivesSorting)
{
    grid.setMultiSelect(true);
    const auto bianchi = clients->bookmarkAt(0);
    const auto verdi = clients->bookmarkAt(2);
    // A plain click then a Ctrl-click selects rows 0 and 2 and leaves row 1 out.
    clickCell(0, 0);
    clickCell(2, 0, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedBookmarks(), (QList<db::Dataset::Bookmark>{bianchi, verdi}));

    // Sorting descending by name gives Verdi, Rossi, Bianchi: the selection is kept by bookmark,
    // so it is listed in the new row order and still marks the rows of Verdi and Bianchi, now rows
    // 0 and 2, while Rossi at row 1 stays unselected.
    clients->setSort({QStringLiteral("RagioneSociale DESC")});
    EXPECT_EQ(grid.selectedBookmarks(), (QList<db::Dataset::Bookmark>{verdi, bianchi}));
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 2);
    EXPECT_FALSE(grid.selectionModel()->isRowSelected(1, {}));

    // A Ctrl-click adds Rossi, making three selected records.
    clickCell(1, 0, Qt::ControlModifier);
    EXPECT_EQ(grid.selectedBookmarks().size(), 3);
    grid.clearSelection();
    EXPECT_TRUE(grid.selectedBookmarks().isEmpty());
}

// A selection column shows the selection and a click on it adds or removes one row, keeping the others.
TEST_F(GridTest, SelectionColumnTogglesOneRowAndMirrorsTheSelection)
{
    // The Selection column has no field; it only reflects and changes which rows are selected.
    grid.setColumns({{.title = QStringLiteral("Sel."), .kind = GridColumn::Kind::Selection},
                     {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale")}});
    grid.setMultiSelect(true);
    const auto checked = [this](int row) { return cell(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    // Two plain clicks on the selection column leave both rows selected, unlike plain clicks on an
    // ordinary cell.
    clickCell(0, 0);
    clickCell(2, 0);
    EXPECT_EQ(grid.selectedBookmarks(), (QList<db::Dataset::Bookmark>{clients->bookmarkAt(0), clients->bookmarkAt(2)}));
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
    EXPECT_TRUE(checked(2));
    // The selection column shows a check state only and no text.
    EXPECT_TRUE(text(0, 0).isEmpty());

    clickCell(0, 0);   // out again
    EXPECT_EQ(grid.selectedBookmarks(), QList<db::Dataset::Bookmark>{clients->bookmarkAt(2)});
    EXPECT_FALSE(checked(0));
    grid.selectAll();
    EXPECT_TRUE(checked(1));
    clickCell(1, 1);   // a plain click elsewhere selects that row alone
    EXPECT_EQ(grid.selectedBookmarks(), QList<db::Dataset::Bookmark>{clients->bookmarkAt(1)});
}

TEST_F(GridTest, ASelectionColumnShowsTheSelectionAndTheCornerButtonTogglesIt)
{
    grid.setColumns({{.title = QStringLiteral("Sel"), .kind = GridColumn::Kind::Selection},
                     {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale")}});
    grid.setMultiSelect(true);
    // MultiSelection mode makes every click toggle its row, even on the name column.
    grid.setSelectionMode(QAbstractItemView::MultiSelection);
    grid.setCornerToggle(QStringLiteral("Azzera tutte le selezioni"));
    const auto checked = [this](int row) { return cell(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked; };
    clickCell(0, 0);
    clickCell(2, 1);   // a click toggles one row and leaves the others
    EXPECT_TRUE(checked(0));
    EXPECT_FALSE(checked(1));
    EXPECT_TRUE(checked(2));
    // The selection column gives no display value at all, not even an empty string.
    EXPECT_EQ(cell(0, 0).data(Qt::DisplayRole), QVariant());

    // The filter hides Bianchi: it leaves the selection, and Verdi moves up to row 1, so the check
    // states are read again by the new row numbers.
    clients->setFilter([](db::Dataset& d) { return d.field(QStringLiteral("RagioneSociale")).asString() != QLatin1String("Bianchi"); });
    EXPECT_EQ(grid.selectedBookmarks().size(), 1);   // the hidden row left the selection
    EXPECT_FALSE(checked(0));
    EXPECT_TRUE(checked(1));   // Verdi

    // The corner button is looked for among the grid's direct children only, and it is expected to
    // carry the text passed to setCornerToggle as its tooltip.
    auto* corner = grid.findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->toolTip(), QStringLiteral("Azzera tutte le selezioni"));
    corner->click();   // some selected: none
    EXPECT_TRUE(grid.selectedBookmarks().isEmpty());
    corner->click();   // none selected: all
    // Only two rows are selected by the second click because the filter still hides Bianchi.
    EXPECT_EQ(grid.selectedBookmarks().size(), 2);
    EXPECT_TRUE(checked(0) && checked(1));
}

TEST_F(GridTest, SearchBoxLocatesTheFirstRowStartingWithTheTypedText)
{
    widgets::DbSearchBox search;
    // The search box is bound to the dataset and a field, not to the grid; the grid's current row
    // moves only because it follows the dataset's current record.
    search.bind(clients.get(), QStringLiteral("RagioneSociale"));
    // A lowercase "r" finds "Rossi" and, further on, "VER" finds "Verdi", so the match ignores
    // case.
    QTest::keyClicks(&search, QStringLiteral("r"));
    EXPECT_TRUE(search.found());
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Rossi"));
    EXPECT_EQ(grid.currentIndex().row(), 1);
    search.clear();
    QTest::keyClicks(&search, QStringLiteral("VER"));
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Verdi"));
    // "VERx" matches no row: found() turns false and the record stays on the last match instead of
    // moving.
    QTest::keyClicks(&search, QStringLiteral("x"));
    EXPECT_FALSE(search.found());
    EXPECT_EQ(nameAt(*clients), QStringLiteral("Verdi"));
}

TEST_F(GridTest, CellColoursHintsLinksAndFooterComeFromTheWindow)
{
    // The style callback is asked per row and field; only a Fido above 1000 gets a red bold cell,
    // which of the three rows is expected only of Verdi at row 2.
    grid.setCellStyle([this](int row, const QString& field, widgets::CellStyle& style) {
        if (field == QStringLiteral("Fido") && model().value(row, QStringLiteral("Fido")).toDouble() > 1000) {
            style.background = Qt::red;
            style.bold = true;
        }
    });
    // The hint callback returns the cell's own text, so each cell's tooltip repeats what it shows.
    grid.setCellHint([this](int row, const QString& field) { return text(row, model().columnOf(field)); });
    EXPECT_EQ(cell(2, 1).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_TRUE(cell(2, 1).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cell(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("Rossi"));
    // A Link column is drawn underlined without any style callback.
    EXPECT_TRUE(cell(0, 3).data(Qt::FontRole).value<QFont>().underline());

    QSignalSpy links(&grid, &DbGrid::linkClicked);
    // A click on the plain name column emits no linkClicked; only the click on the Link column
    // does, with the row number and the field name.
    clickCell(0, 0);
    clickCell(0, 3);
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.at(0).at(0).toInt(), 0);
    EXPECT_EQ(links.at(0).at(1).toString(), QStringLiteral("Note"));

    // The footer stays hidden until some footer text is set, and then appears directly below the
    // viewport, its top one pixel past the viewport's bottom.
    EXPECT_FALSE(grid.isFooterVisible());
    grid.setFooterText(QStringLiteral("Fido"), QStringLiteral("3.120,50"));
    EXPECT_TRUE(grid.isFooterVisible());
    EXPECT_EQ(grid.footerText(QStringLiteral("Fido")), QStringLiteral("3.120,50"));
    auto* footer = grid.findChild<widgets::GridFooter*>();
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    EXPECT_EQ(footer->geometry().top(), grid.viewport()->geometry().bottom() + 1);
}

TEST(GridLookupTest, ALookupColumnIsEditedByChoosingFromItsListAndStoresTheKey)
{
    auto subAgents = makeSubAgents();
    auto clients = std::make_unique<db::Dataset>(std::vector<db::FieldDef>{
        db::makeField(QStringLiteral("Nome"), db::FieldType::Text, 20),
        db::makeField(QStringLiteral("CodSubAge"), db::FieldType::Text, 5)});
    // SubAgente is a lookup field: the record's CodSubAge is matched against CodSubAgente in
    // subAgents and the SubAgente value found there is shown, so code S01 shows "Anna".
    clients->addLookupField(QStringLiteral("SubAgente"), QStringLiteral("CodSubAge"), subAgents.get(),
                            QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
    clients->open();
    clients->append();
    clients->field(QStringLiteral("Nome")).setValue(QStringLiteral("Bianchi"));
    clients->field(QStringLiteral("CodSubAge")).setValue(QStringLiteral("S01"));
    ASSERT_TRUE(clients->post());

    DbGrid grid;
    // Columns given only a field; the lookup column is placed like any stored field.
    grid.setColumns({{.field = QStringLiteral("Nome")}, {.field = QStringLiteral("SubAgente")}});
    grid.setDataset(clients.get());
    grid.show();
    const QModelIndex subAgent = grid.datasetModel()->index(0, 1);
    EXPECT_EQ(subAgent.data().toString(), QStringLiteral("Anna"));

    ASSERT_TRUE(clients->edit());
    grid.setCurrentIndex(subAgent);
    grid.edit(subAgent);
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Anna"));
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only on a user's
    // choice, so the test emits it to stand for choosing the second entry.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    // Choosing writes the key S02 into CodSubAge, and the lookup cell then shows the matching
    // name, "Bianco" being a different test; here "Bruno".
    EXPECT_EQ(clients->field(QStringLiteral("CodSubAge")).asString(), QStringLiteral("S02"));
    EXPECT_EQ(subAgent.data().toString(), QStringLiteral("Bruno"));
}

TEST(GridKeysTest, ACellEditorTakesOnlyTheColumnsKeysAndUpperCasesLetters)
{
    auto clients = makeClients();
    DbGrid grid;
    // keys lists the characters the editor accepts and upperCase turns letters into capitals.
    grid.setColumns({{.field = QStringLiteral("Prov"), .keys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
                      .upperCase = true}});
    grid.setDataset(clients.get());
    grid.show();
    ASSERT_TRUE(clients->edit());
    const QModelIndex prov = grid.datasetModel()->index(0, 0);
    grid.setCurrentIndex(prov);
    grid.edit(prov);
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->clear();
    // Typing "m1i" stores "MI": the digit is dropped because it is not in keys, and both letters
    // are made uppercase.
    QTest::keyClicks(editor, QStringLiteral("m1i"));
    EXPECT_EQ(clients->field(QStringLiteral("Prov")).asString(), QStringLiteral("MI"));
}

// A click below the last row, where there is no row, changes none of the rows chosen.
TEST_F(GridTest, AClickWhereThereIsNoRowKeepsTheRowsChosen)
{
    grid.setMultiSelect(true);
    clickCell(0, 0);
    clickCell(2, 0, Qt::ControlModifier);
    // A point 30 pixels below the bottom of the last row, inside the 300 pixel tall viewport; the
    // assertion makes sure no row lies there before clicking.
    const QPoint below(20, grid.visualRect(cell(2, 0)).bottom() + 30);
    ASSERT_FALSE(grid.indexAt(below).isValid());
    // A plain click with no modifier, which on a row would replace the selection with that row
    // alone.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(grid.selectedBookmarks(), (QList<db::Dataset::Bookmark>{clients->bookmarkAt(0), clients->bookmarkAt(2)}));
}

// A check box of the record being edited toggles at each click on it, its row chosen or not, and at
// Space; in a grid of chosen rows its click leaves the rows chosen, while a click on a check box that
// takes no input chooses its row as a click on any cell does.
TEST_F(GridTest, ACheckBoxTogglesAtEachClickAndOnlyAReadOnlyOneChoosesItsRow)
{
    const int attivo = 2;
    // The state is read from the record's field, not from the cell, so the test sees what reaches
    // the data.
    const auto ticked = [this] { return clients->field(QStringLiteral("Attivo")).asBool(); };
    const auto clickBox = [this, attivo](int row) {
        // checkBoxOf gives the point of the check box itself inside the cell, so the click hits
        // the box and not just the cell around it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, testing_support::checkBoxOf(grid, cell(row, attivo)));
    };
    // The same toggling is checked with single and with multiple selection.
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "rows chosen" : "one row");
        grid.setMultiSelect(multi);
        // Row 1 is made current before edit(), so it is Rossi's record that is edited and its
        // check box that can toggle.
        grid.setCurrentIndex(cell(1, 0));
        ASSERT_TRUE(clients->edit());
        const bool before = ticked();
        clickBox(1);
        EXPECT_EQ(ticked(), !before);
        clickBox(1);
        EXPECT_EQ(ticked(), before);
        // NoUpdate moves the current cell onto the check box column without touching the
        // selection, so the Space key goes to the check box.
        grid.selectionModel()->setCurrentIndex(cell(1, attivo), QItemSelectionModel::NoUpdate);
        QTest::keyClick(&grid, Qt::Key_Space);
        EXPECT_EQ(ticked(), !before);
        // Cancelling restores the field, so the next pass starts from the stored value again.
        clients->cancel();
    }
    grid.setMultiSelect(true);
    clickCell(0, 0, Qt::ControlModifier);
    // Rossi's row becomes current without being selected, leaving Bianchi as the only selected
    // record when Rossi's box is clicked.
    grid.selectionModel()->setCurrentIndex(cell(1, 0), QItemSelectionModel::NoUpdate);
    ASSERT_TRUE(clients->edit());
    clickBox(1);
    EXPECT_EQ(grid.selectedBookmarks(), QList<db::Dataset::Bookmark>{clients->bookmarkAt(0)});
    clients->cancel();
    // Resetting the columns makes the check box read-only; a click on it then selects its row
    // alone like a click on any cell.
    grid.setColumns({{.field = QStringLiteral("RagioneSociale")},
                     {.field = QStringLiteral("Fido")},
                     {.field = QStringLiteral("Attivo"), .kind = GridColumn::Kind::CheckBox, .readOnly = true}});
    clickBox(2);
    EXPECT_EQ(grid.selectedBookmarks(), QList<db::Dataset::Bookmark>{clients->bookmarkAt(2)});
}

namespace {

// A grid and its navigator in one window, as the program's windows have them.
struct GridWithNavigator {
    // Builds navigator, grid and a save button in one laid-out window and shows it; all three
    // pointers are Qt children of window.
    explicit GridWithNavigator(std::vector<GridColumn> columns)
    {
        auto* layout = new QVBoxLayout(&window);
        navigator = new widgets::DbNavigator(&window);
        // The navigator gets the edit buttons and the fake message sink, so refusals shown by the
        // grid or navigator land in messages.texts().
        navigator->setButtons(widgets::DbNavigator::editButtons());
        navigator->setMessages(&messages);
        navigator->setDataset(clients.get());
        grid = new DbGrid(&window);
        grid->setColumns(std::move(columns));
        grid->setDataset(clients.get());
        save = new QPushButton(QStringLiteral("Salva"), &window);   // takes the focus
        layout->addWidget(navigator);
        layout->addWidget(grid);
        layout->addWidget(save);
        window.resize(600, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // Clicks the navigator's button with the mouse; the tests rely on navigator buttons not taking
    // the focus from an open cell.
    void press(widgets::DbNavigator::Button button) { QTest::mouseClick(navigator->button(button), Qt::LeftButton); }
    // Opens the editor of a cell of the current row, as a double click does.
    QLineEdit* open(int column)
    {
        // The row is the dataset's current record number, so the editor opens in the record being
        // edited rather than in whatever row is current in the view.
        const QModelIndex cell = grid->datasetModel()->index(clients->recNo(), column);
        grid->setCurrentIndex(cell);
        grid->edit(cell);
        // qobject_cast gives null if the editor opened for the cell is missing or is not a
        // QLineEdit, which the tests check with ASSERT_NE.
        return qobject_cast<QLineEdit*>(grid->indexWidget(cell));
    }
    // The editor widget in the current cell, or null when no cell is open; tests use it to see
    // whether a cell has been closed.
    QWidget* openEditor() const { return grid->indexWidget(grid->currentIndex()); }

    // Declared before window, so the dataset and message sink are destroyed after the window and
    // its child widgets that point to them.
    std::unique_ptr<db::Dataset> clients = makeClients();
    FakeMessages messages;
    QWidget window;
    widgets::DbNavigator* navigator = nullptr;
    DbGrid* grid = nullptr;
    QPushButton* save = nullptr;
};

} // namespace

// "Conferma" saves what the open cell holds and closes it; "Annulla" closes it and the record stays as
// it was. Nothing typed afterwards goes anywhere.
TEST(GridEditorTest, ConfermaAndAnnullaCloseTheCellBeingEdited)
{
    GridWithNavigator g({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 150},
                         {.field = QStringLiteral("Fido"), .title = QStringLiteral("Fido")}});
    using Nav = widgets::DbNavigator;
    // Edit starts editing the current record, Bianchi, before the cell is opened.
    g.press(Nav::Edit);
    QLineEdit* name = g.open(0);
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Bianco"));
    QTest::keyClick(name, Qt::Key_Tab);   // on to "Fido", whose editor opens
    ASSERT_NE(g.openEditor(), nullptr);
    // Post with the Fido editor open saves the record and closes the editor.
    g.press(Nav::Post);
    EXPECT_FALSE(g.clients->isEditing());
    EXPECT_EQ(g.openEditor(), nullptr);
    EXPECT_EQ(nameAt(*g.clients), QStringLiteral("Bianco"));

    g.press(Nav::Edit);
    QLineEdit* fido = g.open(1);
    ASSERT_NE(fido, nullptr);
    fido->selectAll();
    QTest::keyClicks(fido, QStringLiteral("7"));
    // Cancel with "7" typed into Fido closes the editor and leaves Fido at its stored 100.5, with
    // no message shown.
    g.press(Nav::Cancel);
    EXPECT_EQ(g.openEditor(), nullptr);
    EXPECT_DOUBLE_EQ(g.clients->field(QStringLiteral("Fido")).asDouble(), 100.5);
    EXPECT_TRUE(g.messages.texts().isEmpty());
}

// A date cell reads "13122026" and "131226" as 13/12/2026, with Tab or "Conferma"; anything else is
// refused with a message and the cell keeps its date: never emptied. Emptying the box empties it. The
// open editor stays inside its cell, with a first column that stays in place too, and nothing is
// written to the program's output.
TEST(GridEditorTest, ADateCellReadsTheDayMonthAndYearTypedAndRefusesAnythingElse)
{
    // Collects warnings written to the program's output during the test, checked empty at the end.
    testing_support::OutputWatch output;
    GridWithNavigator g({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 150},
                         {.field = QStringLiteral("DataIns"), .title = QStringLiteral("Data"), .chars = 10,
                          .kind = GridColumn::Kind::Date},
                         {.field = QStringLiteral("Fido"), .title = QStringLiteral("Fido")}});
    // A fixed first column is switched on so the editor's placement is checked with it in place
    // too.
    g.grid->setFirstColumnFixed(true);
    using Nav = widgets::DbNavigator;
    const auto stored = [&g] { return g.clients->field(QStringLiteral("DataIns")).value().toDate(); };
    // Each case gives the keys typed, whether Tab leaves the cell before Post, and the date
    // expected; the refused cases include day 32, a four-digit entry and 31 February.
    const struct {
        const char* typed;
        bool byTab;
        QDate date;     // invalid: refused
    } cases[] = {
        {"13122026", true, QDate(2026, 12, 13)}, {"131226", false, QDate(2026, 12, 13)}, {"01/02/2027", true, QDate(2027, 2, 1)},
        {"32122026", true, QDate()},             {"1312", false, QDate()},                {"31022026", false, QDate()},
        {"31123112", true, QDate()},             {"01011899", false, QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Messages are cleared at each case so the count checked below belongs to that case alone.
        g.messages.shown.clear();
        const QDate before = stored();
        g.press(Nav::Edit);
        QLineEdit* date = g.open(1);
        ASSERT_NE(date, nullptr);
        // The editor's geometry must lie within the cell's visual rectangle.
        EXPECT_TRUE(g.grid->visualRect(g.grid->currentIndex()).contains(date->geometry()));
        // The editor opens on the stored date written as dd/MM/yyyy.
        EXPECT_EQ(date->text(), before.toString(QStringLiteral("dd/MM/yyyy")));
        date->selectAll();
        QTest::keyClicks(date, QString::fromUtf8(c.typed));
        if (c.byTab)
            QTest::keyClick(date, Qt::Key_Tab);
        g.press(Nav::Post);
        if (c.date.isValid()) {
            EXPECT_FALSE(g.clients->isEditing());
            EXPECT_EQ(stored(), c.date);
            EXPECT_TRUE(g.messages.texts().isEmpty());
        } else {
            EXPECT_EQ(stored(), before);
            ASSERT_EQ(g.messages.texts().size(), c.byTab ? 2 : 1);   // told at each way out: Tab, then "Conferma"
            EXPECT_TRUE(g.messages.texts().front().startsWith(QStringLiteral("Data non valida")));
            // The grid still shows the stored date in the cell's model value, whatever the editor
            // holds.
            EXPECT_EQ(g.grid->datasetModel()->index(0, 1).data().toString(), before.toString(QStringLiteral("dd/MM/yyyy")));
            // The cell stays open on what was typed, selected, to be typed again.
            auto* kept = qobject_cast<QLineEdit*>(g.openEditor());
            ASSERT_NE(kept, nullptr);
            EXPECT_EQ(kept->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(kept->selectedText(), QString::fromUtf8(c.typed));
            // Cancel closes the editor and ends the edit, so the check after the branch holds for
            // refused cases as well.
            g.press(Nav::Cancel);
        }
        EXPECT_EQ(g.openEditor(), nullptr);
    }

    g.press(Nav::Edit);
    QLineEdit* date = g.open(1);
    ASSERT_NE(date, nullptr);
    date->selectAll();
    // Delete on the selected text empties the editor, and Post then stores a null date instead of
    // refusing it.
    QTest::keyClick(date, Qt::Key_Delete);
    g.press(Nav::Post);
    EXPECT_TRUE(g.clients->field(QStringLiteral("DataIns")).isNull());
    EXPECT_EQ(output.warnings(), QStringList());
}

// A date typed in a cell is saved with its row when the record is left without leaving the cell first:
// a navigator's button or a title that sorts (neither takes the focus), a new filter. A date refused
// there is told and stops the button: the row keeps its date and the cell what was typed.
TEST(GridEditorTest, ADateTypedInACellIsSavedWhenTheRecordIsLeft)
{
    GridWithNavigator g({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 150},
                         {.field = QStringLiteral("DataIns"), .title = QStringLiteral("Data"), .chars = 10,
                          .kind = GridColumn::Kind::Date}});
    using Nav = widgets::DbNavigator;
    // Move buttons are added so Next is there to leave the record.
    g.navigator->setButtons(Nav::moveButtons() + Nav::editButtons());
    g.grid->setTitleSort(true);
    enum class Leave { Next, TitleSort, Filter };
    const struct {
        const char* name;   // the row typed in
        const char* typed;
        Leave leave;
        QDate date;         // invalid: refused, the row keeps its date
    } cases[] = {
        {"Bianchi", "13122026", Leave::Next, QDate(2026, 12, 13)},
        {"Rossi", "010227", Leave::TitleSort, QDate(2027, 2, 1)},
        {"Verdi", "28/02/2025", Leave::Filter, QDate(2025, 2, 28)},
        {"Bianchi", "31022026", Leave::Next, QDate()},
    };
    // Finds a row by name across every record through valueAt, so the date can be read whatever
    // record is current and however the rows are sorted; gives an invalid date if no record has
    // that name.
    const auto dateOf = [&g](const QString& name) {
        for (int row = 0; row < g.clients->recordCount(); ++row) {
            if (g.clients->valueAt(row, g.clients->fieldIndex(QStringLiteral("RagioneSociale"))).toString() == name)
                return g.clients->valueAt(row, g.clients->fieldIndex(QStringLiteral("DataIns"))).toDate();
        }
        return QDate();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString name = QString::fromUtf8(c.name);
        g.messages.shown.clear();
        // The filter is cleared at each case so the named record can be located.
        g.clients->setFilter(nullptr);
        // locate makes the named record current, so Edit and open(1) act on that row.
        ASSERT_TRUE(g.clients->locate(QStringLiteral("RagioneSociale"), name));
        const QDate before = dateOf(name);
        g.press(Nav::Edit);
        QLineEdit* date = g.open(1);
        ASSERT_NE(date, nullptr);
        date->selectAll();
        QTest::keyClicks(date, QString::fromUtf8(c.typed));
        switch (c.leave) {
        case Leave::Next:
            g.press(Nav::Next);
            break;
        case Leave::TitleSort: {
            QHeaderView* header = g.grid->horizontalHeader();
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
            break;
        }
        case Leave::Filter:
            // A filter keeping records with Fido above 50 is set while the cell is still open.
            g.clients->setFilter([](db::Dataset& d) { return d.field(QStringLiteral("Fido")).asDouble() > 50; });
            break;
        }
        // A refused date keeps the record and its cell open on what was typed.
        EXPECT_EQ(g.clients->isEditing(), !c.date.isValid());
        EXPECT_EQ(g.openEditor() != nullptr, !c.date.isValid());
        EXPECT_EQ(dateOf(name), c.date.isValid() ? c.date : before);
        EXPECT_EQ(g.messages.texts().size(), c.date.isValid() ? 0 : 1);
        // After a refusal the record is still in edit, so Cancel ends it before the next case.
        if (!c.date.isValid())
            g.press(Nav::Cancel);
    }
}

// Escape gives up what was typed in a cell: the record holds again what the cell showed when it
// opened, as a date cell does; Enter and Tab keep it.
TEST(GridEditorTest, EscapeGivesUpWhatWasTypedInTheCell)
{
    GridWithNavigator g({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 150},
                         {.field = QStringLiteral("Fido"), .title = QStringLiteral("Fido")}});
    using Nav = widgets::DbNavigator;
    // Steps run in turn on one edited record, so each expected name and Fido include what earlier
    // steps kept.
    const struct {
        int column;
        const char* typed;
        Qt::Key leave;
        const char* name;   // what the record holds afterwards
        double fido;
    } steps[] = {
        {1, "7", Qt::Key_Escape, "Bianchi", 100.5}, {0, "Bianco", Qt::Key_Escape, "Bianchi", 100.5},
        {1, "7", Qt::Key_Return, "Bianchi", 7},     {0, "Bianco", Qt::Key_Tab, "Bianco", 7},
        {1, "9", Qt::Key_Escape, "Bianco", 7},
    };
    // One Edit for all steps; the record stays in edit until the Post at the end.
    g.press(Nav::Edit);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.typed);
        QApplication::processEvents();   // a cell left with Tab has opened the next one
        QLineEdit* editor = qobject_cast<QLineEdit*>(g.openEditor());
        // The editor a Tab opened is reused only if it sits on the step's column; otherwise the
        // step's column is opened, as after Escape or Enter.
        if (!editor || g.grid->currentIndex().column() != step.column)
            editor = g.open(step.column);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(step.typed));
        // Step 1 escapes "7" so Fido stays 100.5; step 3 keeps "7" with Return; step 5 escapes "9"
        // in the cell opened by step 4's Tab, so Fido stays 7.
        QTest::keyClick(editor, step.leave);
        EXPECT_EQ(nameAt(*g.clients), QString::fromUtf8(step.name));
        EXPECT_DOUBLE_EQ(g.clients->field(QStringLiteral("Fido")).asDouble(), step.fido);
    }
    g.press(Nav::Post);
    EXPECT_EQ(nameAt(*g.clients), QStringLiteral("Bianco"));
    EXPECT_DOUBLE_EQ(g.clients->field(QStringLiteral("Fido")).asDouble(), 7);
}

// However a cell of a number or date column is entered (a click, Tab, Shift+Tab, a double-click, F2,
// Ctrl+A, a key typed at once) and left (Enter, Tab, Shift+Tab, Escape, a
// click on another row, "Conferma"), what is typed is stored in its row alone; Escape gives it back.
TEST(GridEditorTest, WhatIsTypedStaysInItsCellHoweverTheCellIsEnteredAndLeft)
{
    GridWithNavigator g({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Ragione Sociale"), .width = 150},
                         {.field = QStringLiteral("Fido"), .title = QStringLiteral("Fido")},
                         {.field = QStringLiteral("DataIns"), .title = QStringLiteral("Data"), .chars = 10, .kind = GridColumn::Kind::Date},
                         {.field = QStringLiteral("Prov"), .title = QStringLiteral("Prov")}});
    using Nav = widgets::DbNavigator;
    db::Dataset& clients = *g.clients;
    // The grid, the row typed in, the two fields typed into and the callbacks below are gathered
    // in edits for checkEditsOverEveryWay.
    testing_support::GridEdits edits;
    edits.grid = g.grid;
    edits.row = 1;
    edits.fields = {QStringLiteral("Fido"), QStringLiteral("DataIns")};
    edits.around = {.otherRow = 2, .button = nullptr, .save = [&g] { g.press(Nav::Post); }, .focusButton = g.save};
    // The record is edited after "Modifica": a click from another row leaves it first.
    edits.waysIn.erase(std::find(edits.waysIn.begin(), edits.waysIn.end(), testing_support::WayIn::ClickFromAnotherRow));
    // A number into "Fido", a date into "Data" in one of the forms typed.
    edits.typing = [](int n) -> std::pair<QString, QString> {
        // Gives the keys to type and the value expected. Even n types n itself. Odd n types a date
        // with day n % 28 + 1, always 1 to 28 and so valid in December: n = 3 gives "04/12/2026",
        // n = 7 gives "08122026", n = 5 gives "061226", each expected as "2026-12-0" and its day,
        // as in "2026-12-04".
        if (n % 2 == 0)
            return {QString::number(n), QString::number(n)};
        const QString day = QStringLiteral("%1").arg(n % 28 + 1, 2, 10, QLatin1Char('0'));
        const QString keys = n % 3 == 0 ? day + QStringLiteral("/12/2026") : n % 3 == 1 ? day + QStringLiteral("122026") : day + QStringLiteral("1226");
        return {keys, QStringLiteral("2026-12-") + day};
    };
    // Before each way in, row 1 is made current if it is not and the record put in edit, as the
    // erased way in would otherwise have needed.
    edits.beforeEach = [&g, &clients] {
        if (clients.recNo() != 1)
            g.grid->setCurrentIndex(g.grid->model()->index(1, 0));
        if (!clients.isEditing())
            g.press(Nav::Edit);
    };
    // Posts whatever is still being edited, so each way leaves the record saved before its values
    // are compared.
    edits.settle = [&g, &clients] {
        if (clients.isEditing())
            g.press(Nav::Post);
    };
    edits.value = [&clients](int row, const QString& field) {
        const QVariant v = clients.valueAt(row, clients.fieldIndex(field));
        // Dates are given in ISO form and numbers through QString::number, matching the second
        // string typing returns, so 4 reads "4".
        return field == QLatin1String("DataIns") ? v.toDate().toString(Qt::ISODate) : QString::number(v.toDouble());
    };
    // Prov is compared too although nothing is typed into it, along with the two typed fields.
    edits.comparedFields = {QStringLiteral("Fido"), QStringLiteral("DataIns"), QStringLiteral("Prov")};
    edits.rows = 3;
    testing_support::checkEditsOverEveryWay(edits);
    // No way in or out may have shown a message.
    EXPECT_TRUE(g.messages.texts().isEmpty());
}
