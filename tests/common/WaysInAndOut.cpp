/*
 * Drives the program's widgets with QTest mouse and key events the way a user would, entering a
 * field or grid cell by one way, typing, and leaving by another. The check functions loop over
 * every pairing of these ways, snapshot the values before each pass, patch in the one value the
 * typing should leave, and compare. Each step ends with processEvents so queued work such as
 * closing an editor runs before anything is checked. runAsAMessageBox puts up a real modal box in
 * place of a fake message, with event filters blocking other windows and dropping a lost button
 * release. It shares one static window pointer so that a box's queued focus-return can pass the
 * focus back correctly.
 */
#include "common/WaysInAndOut.h"

#include "common/FakePlatform.h"
#include "common/QtPrinters.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

#include <QtCore/QDate>
#include <QtCore/QEventLoop>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QMouseEvent>
#include <QtGui/QWindow>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>
#include <gtest/gtest.h>

namespace testing_support {

namespace {

// A composite field is searched for its first child line edit; the result is null when there is
// none, and callers assert on that.
QLineEdit* textOf(QWidget& field)
{
    if (auto* line = qobject_cast<QLineEdit*>(&field))
        return line;
    return field.findChild<QLineEdit*>();
}

// The dataset model maps the field name to a column; a negative column is recorded as a nonfatal
// failure naming the field, and the index is still returned.
QModelIndex cellOf(widgets::DbGrid& grid, int row, const QString& field)
{
    const int column = grid.datasetModel()->columnOf(field);
    EXPECT_GE(column, 0) << field.toStdString();
    return grid.model()->index(row, column);
}

// The cell that Tab (`step` 1) or Shift+Tab (-1) would leave for `cell`: the one before or after it,
// across the end of a row, skipping hidden columns.
QModelIndex besideOf(widgets::DbGrid& grid, const QModelIndex& cell, int step)
{
    const int columns = grid.model()->columnCount();
    int row = cell.row();
    int column = cell.column();
    // At most two rows' worth of columns are tried. Example: 4 columns, cell (3,3), step 1 gives
    // column 4, so the search wraps to row 4, column 0; if row 4 is past the last row the search
    // stops with a failure.
    for (int tries = 0; tries < 2 * columns; ++tries) {
        column += step;
        if (column < 0 || column >= columns) {
            row += step;
            column = step > 0 ? 0 : columns - 1;
        }
        // Stepping before the first row or past the last ends the search, since there is no
        // neighbour there.
        if (row < 0 || row >= grid.model()->rowCount())
            break;
        if (!grid.isColumnHidden(column))
            return grid.model()->index(row, column);
    }
    ADD_FAILURE() << "no cell beside " << cell.row() << ", " << cell.column();
    return cell;
}

QPoint centreOf(widgets::DbGrid& grid, const QModelIndex& cell)
{
    // Scrolling comes first because visualRect is only useful for a cell inside the viewport; the
    // point is in viewport coordinates.
    grid.scrollTo(cell);
    return grid.visualRect(cell).center();
}

void click(widgets::DbGrid& grid, const QModelIndex& cell)
{
    // Item views take mouse input on their viewport, not on the grid widget itself; processEvents
    // lets any editor the click opens appear.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centreOf(grid, cell));
    QApplication::processEvents();
}

void doubleClick(widgets::DbGrid& grid, const QModelIndex& cell)
{
    // As the system delivers it: a press and release, then the second press as a double-click.
    const QPoint at = centreOf(grid, cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
    // The closing release leaves no button held down in the view.
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

QWidget* openEditor(widgets::DbGrid& grid)
{
    // Whatever widget the grid holds on its current cell is treated as the open editor; null means
    // no editor is open.
    return grid.indexWidget(grid.currentIndex());
}

// Where the keys go: the cell's editor when one is open, else the grid.
QWidget& keyTarget(widgets::DbGrid& grid)
{
    QWidget* editor = openEditor(grid);
    // The cast gives both branches of the conditional the same QWidget& type.
    return editor ? *editor : static_cast<QWidget&>(grid);
}

} // namespace

// Labels used in SCOPED_TRACE and failure messages; "?" covers a value outside the enumeration.
std::string name(WayIn way)
{
    switch (way) {
    case WayIn::Click: return "click";
    case WayIn::ClickFromAnotherRow: return "click from another row";
    case WayIn::Tab: return "Tab in";
    case WayIn::ShiftTab: return "Shift+Tab in";
    case WayIn::DoubleClick: return "double-click";
    case WayIn::F2: return "F2";
    case WayIn::CtrlA: return "Ctrl+A";
    case WayIn::TypeAtOnce: return "typed at once";
    }
    return "?";
}

std::string name(WayOut way)
{
    switch (way) {
    case WayOut::Enter: return "Enter";
    case WayOut::Tab: return "Tab out";
    case WayOut::ShiftTab: return "Shift+Tab out";
    case WayOut::Escape: return "Escape";
    case WayOut::ClickElsewhere: return "click elsewhere";
    case WayOut::ButtonWithoutFocus: return "button without focus";
    case WayOut::ButtonWithFocus: return "button with focus";
    case WayOut::Save: return "save";
    case WayOut::Up: return "Up";
    case WayOut::Down: return "Down";
    case WayOut::PageUp: return "PageUp";
    case WayOut::PageDown: return "PageDown";
    }
    return "?";
}

const std::vector<WayIn>& fieldWaysIn()
{
    // Plain fields can't be entered by ClickFromAnotherRow, F2 or TypeAtOnce, so those are left
    // out here; enterField reports a failure for them.
    static const std::vector<WayIn> ways{WayIn::Click, WayIn::Tab, WayIn::ShiftTab, WayIn::DoubleClick, WayIn::CtrlA};
    return ways;
}

const std::vector<WayIn>& cellWaysIn()
{
    static const std::vector<WayIn> ways{WayIn::Click, WayIn::ClickFromAnotherRow, WayIn::Tab, WayIn::ShiftTab,
                                         WayIn::DoubleClick, WayIn::F2, WayIn::CtrlA, WayIn::TypeAtOnce};
    return ways;
}

// The ways out shared by fields and cells, built once; cellWaysOut copies them and appends the
// arrow and page keys.
const std::vector<WayOut>& waysOut()
{
    static const std::vector<WayOut> ways{WayOut::Enter,          WayOut::Tab,
                                          WayOut::ShiftTab,       WayOut::Escape,
                                          WayOut::ClickElsewhere, WayOut::ButtonWithoutFocus,
                                          WayOut::ButtonWithFocus, WayOut::Save};
    return ways;
}

const std::vector<WayOut>& cellWaysOut()
{
    // The lambda runs once at the first call, so the list is the shared ways followed by Up, Down,
    // PageUp, PageDown in that order.
    static const std::vector<WayOut> ways = [] {
        std::vector<WayOut> all = waysOut();
        all.insert(all.end(), {WayOut::Up, WayOut::Down, WayOut::PageUp, WayOut::PageDown});
        return all;
    }();
    return ways;
}

// Tells whether the surroundings provide what a way out needs, so the loops can skip it. A click
// elsewhere works with either a separate widget or another grid row, and Save needs a callable.
// Every key-based way needs nothing.
bool covers(const Surroundings& around, WayOut way)
{
    switch (way) {
    case WayOut::ClickElsewhere: return around.elsewhere || around.otherRow >= 0;
    case WayOut::ButtonWithoutFocus: return around.button;
    case WayOut::ButtonWithFocus: return around.focusButton;
    case WayOut::Save: return bool(around.save);
    default: return true;
    }
}

void enterField(QWidget& field, WayIn way, const Surroundings& around)
{
    // The focus is moved off the field first, so each way in produces a real focus-in rather than
    // finding the focus already there.
    if (around.elsewhere)
        around.elsewhere->setFocus(Qt::OtherFocusReason);
    else
        field.clearFocus();
    QLineEdit* text = textOf(field);
    ASSERT_NE(text, nullptr);
    // Mouse events go to the line edit's centre, because a click on a composite field must land on
    // its text part.
    const QPoint middle = text->rect().center();
    switch (way) {
    case WayIn::Click:
        QTest::mouseClick(text, Qt::LeftButton, {}, middle);
        break;
    case WayIn::Tab:
        // Tab and Shift+Tab are modelled by setting the focus with the matching reason, which is
        // what the field sees when the key moves the focus to it.
        field.setFocus(Qt::TabFocusReason);
        break;
    case WayIn::ShiftTab:
        field.setFocus(Qt::BacktabFocusReason);
        break;
    case WayIn::DoubleClick:
        // Same sequence as the grid's doubleClick: click, double-click press, then a release so no
        // button stays down.
        QTest::mouseClick(text, Qt::LeftButton, {}, middle);
        QTest::mouseDClick(text, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(text, Qt::LeftButton, {}, middle);
        break;
    case WayIn::CtrlA:
        field.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        break;
    default:
        ADD_FAILURE() << "a field is not entered by " << name(way);
    }
    // Every way in must end with the field holding the focus.
    QApplication::processEvents();
    EXPECT_TRUE(field.hasFocus()) << name(way);
}

void typeKeys(QWidget& field, const QString& text)
{
    // Keys go straight to the field widget, not to its inner line edit.
    QTest::keyClicks(&field, text);
}

void leaveField(QWidget& field, WayOut way, const Surroundings& around)
{
    switch (way) {
    case WayOut::Enter: QTest::keyClick(&field, Qt::Key_Return); break;
    case WayOut::Tab: QTest::keyClick(&field, Qt::Key_Tab); break;
    // Shift+Tab arrives as Backtab with the Shift modifier, which is how Qt reports it.
    case WayOut::ShiftTab: QTest::keyClick(&field, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case WayOut::Escape: QTest::keyClick(&field, Qt::Key_Escape); break;
    case WayOut::ClickElsewhere: QTest::mouseClick(around.elsewhere, Qt::LeftButton); break;
    case WayOut::ButtonWithoutFocus: QTest::mouseClick(around.button, Qt::LeftButton); break;
    case WayOut::ButtonWithFocus: QTest::mouseClick(around.focusButton, Qt::LeftButton); break;
    case WayOut::Save: around.save(); break;
    // Up, Down, PageUp and PageDown are for grids only and are recorded as a failure here.
    default: ADD_FAILURE() << "a field is not left by " << name(way);
    }
    QApplication::processEvents();
}

void enterCell(widgets::DbGrid& grid, int row, const QString& field, WayIn way, const Surroundings& around)
{
    const QModelIndex cell = cellOf(grid, row, field);
    // When an editor is already open the focus stays with it; otherwise the grid takes the focus
    // before the way in starts.
    if (!openEditor(grid))
        grid.setFocus(Qt::OtherFocusReason);   // the user is in the grid
    switch (way) {
    case WayIn::Click:
        // For a click on the current row, the row is made current first through a neighbouring
        // cell on it: the left neighbour, or the right one at column 0, because stepping left from
        // column 0 would wrap into the previous row.
        if (grid.currentIndex().row() != row)
            grid.setCurrentIndex(besideOf(grid, cell, cell.column() > 0 ? -1 : 1));
        click(grid, cell);
        break;
    case WayIn::ClickFromAnotherRow:
        // This way needs a second row to start from; the same field on that row becomes current
        // before the click.
        ASSERT_GE(around.otherRow, 0);
        grid.setCurrentIndex(cellOf(grid, around.otherRow, field));
        click(grid, cell);
        break;
    case WayIn::Tab:
        // The cell before the target becomes current so that Tab moves onto the target; Shift+Tab
        // below starts from the cell after it.
        grid.setCurrentIndex(besideOf(grid, cell, -1));
        QTest::keyClick(&grid, Qt::Key_Tab);
        break;
    case WayIn::ShiftTab:
        grid.setCurrentIndex(besideOf(grid, cell, 1));
        QTest::keyClick(&grid, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case WayIn::DoubleClick:
        doubleClick(grid, cell);
        break;
    case WayIn::F2:
        grid.setCurrentIndex(cell);
        QTest::keyClick(&grid, Qt::Key_F2);
        break;
    case WayIn::CtrlA:
        // The double-click opens the editor, and Ctrl+A is sent only if an editor did appear.
        doubleClick(grid, cell);
        if (QWidget* editor = openEditor(grid))
            QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        break;
    case WayIn::TypeAtOnce:
        // Only the cell is made current; the first typed key, sent to the grid, is what opens the
        // editor.
        grid.setCurrentIndex(cell);
        break;
    }
    QApplication::processEvents();
    // Every way in must leave the target cell current.
    EXPECT_EQ(grid.currentIndex(), cell) << name(way);
}

void typeKeys(widgets::DbGrid& grid, const QString& text)
{
    // The key target is looked up again for each character, so a first key sent to the grid can
    // open an editor that receives the rest; each character is sent as its Latin-1 key.
    for (const QChar c : text)
        QTest::keyClick(&keyTarget(grid), c.toLatin1());
}

void leaveCell(widgets::DbGrid& grid, const QString& field, WayOut way, const Surroundings& around)
{
    switch (way) {
    case WayOut::Enter: QTest::keyClick(&keyTarget(grid), Qt::Key_Return); break;
    case WayOut::Tab: QTest::keyClick(&keyTarget(grid), Qt::Key_Tab); break;
    case WayOut::ShiftTab: QTest::keyClick(&keyTarget(grid), Qt::Key_Backtab, Qt::ShiftModifier); break;
    case WayOut::Escape: QTest::keyClick(&keyTarget(grid), Qt::Key_Escape); break;
    // For a grid, a click elsewhere means clicking the same field on around.otherRow, not the
    // separate widget.
    case WayOut::ClickElsewhere: click(grid, cellOf(grid, around.otherRow, field)); break;
    case WayOut::ButtonWithoutFocus: QTest::mouseClick(around.button, Qt::LeftButton); break;
    case WayOut::ButtonWithFocus: QTest::mouseClick(around.focusButton, Qt::LeftButton); break;
    case WayOut::Save: around.save(); break;
    case WayOut::Up: QTest::keyClick(&keyTarget(grid), Qt::Key_Up); break;
    case WayOut::Down: QTest::keyClick(&keyTarget(grid), Qt::Key_Down); break;
    case WayOut::PageUp: QTest::keyClick(&keyTarget(grid), Qt::Key_PageUp); break;
    case WayOut::PageDown: QTest::keyClick(&keyTarget(grid), Qt::Key_PageDown); break;
    }
    QApplication::processEvents();   // the view closes an editor in a queued call
}

void checkEditsOverEveryWay(const GridEdits& e)
{
    widgets::DbGrid& grid = *e.grid;
    // Without an explicit list, every edited field is compared.
    const QStringList compared = e.comparedFields.isEmpty() ? e.fields : e.comparedFields;
    // Snapshot entries read "row field value" for every row and compared field, row by row, so one
    // entry's position follows from its row and field.
    const auto snapshot = [&] {
        QStringList values;
        for (int r = 0; r < e.rows; ++r)
            for (const QString& f : compared)
                values << QStringLiteral("%1 %2 %3").arg(r).arg(f, e.value(r, f));
        return values;
    };
    const QList<db::Dataset::Bookmark> chosen = grid.selectedBookmarks();
    // This counter picks both the field and the typing for each pass. Example: with 3 fields, the
    // first pass edits field 2 and the next field 0.
    int typed = 2;
    // A key that would not leave the row (Down on the last) leaves the cell open: it is no way out.
    const auto leavesRow = [&](WayOut out) {
        const bool up = out == WayOut::Up || out == WayOut::PageUp;
        const bool down = out == WayOut::Down || out == WayOut::PageDown;
        // Example: on row 0, Up and PageUp are skipped; on the last row, Down and PageDown are.
        return !(up && e.row == 0) && !(down && e.row == grid.model()->rowCount() - 1);
    };
    for (WayIn in : e.waysIn) {
        for (WayOut out : cellWaysOut()) {
            if (!covers(e.around, out) || !leavesRow(out))
                continue;
            const QString field = e.fields.at(typed % e.fields.size());
            // typing gives the keys to send and the text the field should hold once they are
            // committed.
            const auto [keys, holds] = e.typing(typed++);
            SCOPED_TRACE(field.toStdString() + " " + keys.toStdString() + ": " + name(in) + ", " + name(out));
            // The hook puts the data back, so each pass starts from the same state as the snapshot
            // taken next.
            e.beforeEach();
            QStringList expected = snapshot();
            enterCell(grid, e.row, field, in, e.around);
            typeKeys(grid, keys);
            leaveCell(grid, field, out, e.around);
            e.settle();
            // Escape must leave all values unchanged. Any other way out changes exactly one entry.
            // Example: row 5, two compared fields, edited field second, so entry 5*2+1 = 11.
            if (out != WayOut::Escape) {
                const int at = int(e.row * compared.size() + compared.indexOf(field));
                expected[at] = QStringLiteral("%1 %2 %3").arg(e.row).arg(field, holds);
            }
            EXPECT_EQ(snapshot(), expected);
            // No way of editing may change which rows are chosen.
            EXPECT_EQ(grid.selectedBookmarks(), chosen);
            // Stops at the first failing pass, because later passes would start from whatever
            // state it left.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

std::string name(CheckWay way)
{
    switch (way) {
    case CheckWay::ClickOnCurrentRow: return "click on the current row";
    case CheckWay::ClickFromAnotherRow: return "click from another row";
    case CheckWay::TwiceInARow: return "two clicks in a row";
    case CheckWay::Space: return "Space";
    }
    return "?";
}

// Built once; the toggle check runs these ways in this order.
const std::vector<CheckWay>& checkWays()
{
    static const std::vector<CheckWay> ways{CheckWay::ClickOnCurrentRow, CheckWay::ClickFromAnotherRow, CheckWay::TwiceInARow,
                                            CheckWay::Space};
    return ways;
}

QPoint checkBoxOf(widgets::DbGrid& grid, const QModelIndex& cell)
{
    grid.scrollTo(cell);
    // The option is set up as the view would set it for a checkable item, so the style gives the
    // indicator's rectangle inside the cell. The result is in viewport coordinates, as visualRect
    // is.
    QStyleOptionViewItem option;
    option.initFrom(grid.viewport());
    option.rect = grid.visualRect(cell);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    return grid.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &grid).center();
}

namespace {

// `cell` made current as the arrow keys make it, the rows chosen left as they are.
void makeCurrent(widgets::DbGrid& grid, const QModelIndex& cell)
{
    // In single selection, setting the current index also selects it, which is the chosen row in
    // that mode. Other modes move only the current index, with NoUpdate, so the chosen rows stay.
    if (grid.selectionMode() == QAbstractItemView::SingleSelection)
        grid.setCurrentIndex(cell);
    else
        grid.selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    QApplication::processEvents();
}

void clickBox(widgets::DbGrid& grid, const QModelIndex& cell)
{
    // Clicks on the indicator itself, not the cell's centre, so the press reaches the check box.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, checkBoxOf(grid, cell));
    QApplication::processEvents();
}

} // namespace

// For each check way, the box on t.row must flip exactly once, or stay as it was after two clicks.
// The row must end current, and the chosen rows must not change.
void checkTogglesOverEveryWay(const CheckBoxToggles& t)
{
    widgets::DbGrid& grid = *t.grid;
    const QModelIndex box = cellOf(grid, t.row, t.field);
    const QModelIndex other = cellOf(grid, t.otherRow, t.field);
    const auto snapshot = [&] {
        QList<bool> values;
        for (int r = 0; r < t.rows; ++r)
            values << t.ticked(r);
        return values;
    };
    const QList<db::Dataset::Bookmark> chosen = grid.selectedBookmarks();
    // The grid takes the focus once, so Space and the current-row moves act on it.
    grid.setFocus(Qt::OtherFocusReason);
    for (CheckWay way : checkWays()) {
        SCOPED_TRACE(t.field.toStdString() + ": " + name(way));
        t.beforeEach();
        QList<bool> expected = snapshot();
        switch (way) {
        case CheckWay::ClickOnCurrentRow:
            makeCurrent(grid, box);
            clickBox(grid, box);
            break;
        case CheckWay::ClickFromAnotherRow:
            makeCurrent(grid, other);
            clickBox(grid, box);
            break;
        case CheckWay::TwiceInARow:
            makeCurrent(grid, other);
            clickBox(grid, box);
            clickBox(grid, box);
            break;
        case CheckWay::Space:
            makeCurrent(grid, box);
            QTest::keyClick(&grid, Qt::Key_Space);
            QApplication::processEvents();
            break;
        }
        // The current row is checked before settle so the result of the clicks themselves is what
        // is judged.
        EXPECT_EQ(grid.currentIndex().row(), t.row);
        t.settle();
        // Two clicks toggle twice, so only the other ways expect the row's value inverted.
        if (way != CheckWay::TwiceInARow)
            expected[t.row] = !expected[t.row];
        EXPECT_EQ(snapshot(), expected);
        EXPECT_EQ(grid.selectedBookmarks(), chosen);
        if (::testing::Test::HasFailure())
            return;
    }
}

void checkPickerEdits(widgets::DbGrid& grid, db::Dataset& list, const QStringList& fields)
{
    // The picker must hold 6 rows: rows 2 and 4 are chosen by clicking their first column, the
    // edits go to row 5, and clicks elsewhere land on row 0.
    ASSERT_EQ(list.recordCount(), 6);
    for (int row : {2, 4})
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, 0)).center());
    ASSERT_EQ(grid.selectedBookmarks(), (QList<db::Dataset::Bookmark>{list.bookmarkAt(2), list.bookmarkAt(4)}));
    GridEdits edits;
    edits.grid = &grid;
    edits.row = 5;
    edits.fields = fields;
    edits.around.otherRow = 0;
    edits.rows = 6;
    // Values are compared as numbers formatted by QString::number, so a stored 5.0 reads "5" and
    // matches typed "5".
    edits.value = [&list](int row, const QString& field) { return QString::number(list.valueAt(row, list.fieldIndex(field)).toDouble()); };
    checkEditsOverEveryWay(edits);
}

namespace {

// The event types a modal box keeps from other windows; ShortcutOverride is included so shortcuts
// there can't fire either.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
}

// While a box is shown, no input reaches the program's other windows.
class InputBlock final : public QObject {
public:
    // Installed on the application so it sees every object's events; the destructor removes it, so
    // the block lasts as long as the object's scope.
    explicit InputBlock(QWidget* box) : box_(box) { qApp->installEventFilter(this); }
    ~InputBlock() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Input to any widget whose top-level window is not the box is swallowed; events to
        // non-widget objects pass through.
        return watched->isWidgetType() && isInput(event->type()) && static_cast<QWidget*>(watched)->window() != box_;
    }

private:
    QWidget* box_;
};

// The release of a mouse button held when a box opened, which the user makes on the box while reading
// it, is lost for the widget pressed: the one the test sends afterwards is dropped. Gone with it, or at a
// second press (the first may be the press under way, delivered once the box is answered).
class LostRelease final : public QObject {
public:
    // Parented to the application so it is deleted with it if never finished; finish removes it
    // earlier.
    explicit LostRelease(Qt::MouseButtons held) : QObject(qApp), held_(held) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only spontaneous events to widgets are looked at; events sent directly pass untouched.
        if (!watched->isWidgetType() || !event->spontaneous())
            return false;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // The first press passes, since it may be the press already under way; a second ends
            // the watch without swallowing anything.
            if (++presses_ > 1)
                finish();
            return false;
        }
        // Only a release of a button that was held is swallowed, once, and then the filter goes
        // away.
        if (event->type() != QEvent::MouseButtonRelease || !(static_cast<QMouseEvent*>(event)->button() & held_))
            return false;
        finish();
        return true;
    }

private:
    void finish()
    {
        qApp->removeEventFilter(this);
        // deleteLater rather than delete, because the object is still running its own eventFilter.
        deleteLater();
    }

    Qt::MouseButtons held_;
    int presses_ = 0;
};

} // namespace

namespace {

// Property name marking boxes made here, so the queued focus-return can tell them from other modal
// widgets.
const char* const kMessageBox = "testMessageBox";

// The window a message box closed gives the focus back to, until the window system does.
QPointer<QWidget>& windowUnderTheBox()
{
    // A QPointer goes null if the window is destroyed, so the focus is never handed back to a
    // deleted window.
    static QPointer<QWidget> window;
    return window;
}

} // namespace

// Shows a real application-modal warning box for about 20 ms, then hides it, so focus changes and
// mouse effects happen as they would under a box; the answer itself is not read from it. Held
// mouse buttons are released on OK unless KeptDown is asked for.
void runAsAMessageBox(HeldButton keep)
{
    // The window the box is over: the active one, or the one a box just closed is giving the focus back to.
    QWidget* before = QApplication::activeWindow() ? QApplication::activeWindow() : windowUnderTheBox().data();
    // With KeptDown, no button counts as held, so no release is made and the pressed button stays
    // down through the question.
    const Qt::MouseButtons held = keep == HeldButton::KeptDown ? Qt::NoButton : QGuiApplication::mouseButtons();
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ATTENZIONE"), QString(), QMessageBox::Ok);
    box.setProperty(kMessageBox, true);
    box.setWindowModality(Qt::ApplicationModal);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    // The block starts before the box shows and ends when this function returns, after the box is
    // hidden.
    const InputBlock block(&box);
    box.show();
    // The box is made the active window with OK focused, as a shown box would be.
    QApplication::setActiveWindow(&box);
    ok->setFocus(Qt::OtherFocusReason);
    if (held != Qt::NoButton) {
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held & button)
                QTest::mouseRelease(ok, button);   // the user lets go of it while reading
        }
        // The filter owns itself: it is deleted by its own finish or with the application.
        new LostRelease(held);
    }
    QEventLoop loop;
    // A local loop quit by a 20 ms timer stands in for the box's exec, so the box goes away by
    // itself; the timer is tied to the loop.
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    box.hide();
    // The window system gives the focus back to the window under the box once the box has gone, after
    // its exec() has returned; a box shown meanwhile gives it back when it goes.
    windowUnderTheBox() = before;
    // Runs once the event loop resumes. If another box from here is now modal, it does nothing:
    // that box took over the pointer through its own before and gives the focus back when it goes.
    // Otherwise the window is reactivated and the pointer cleared.
    QTimer::singleShot(0, qApp, [] {
        const QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->property(kMessageBox).toBool())
            return;
        if (QWidget* window = windowUnderTheBox())
            QApplication::setActiveWindow(window);
        windowUnderTheBox() = nullptr;
    });
}

namespace {

// The centre of `widget` in its window, where a click through the window lands on it.
QPoint inWindow(QWidget& widget)
{
    return widget.mapTo(widget.window(), widget.rect().center());
}

} // namespace

void checkQuestionAskedOnceOverEveryWay(const QuestionOnLeaving& q)
{
    // Every message the fake shows becomes a real box, so focus leaves the field's window while
    // the question is up.
    q.messages->onShow = [](const platform::Message&) { runAsAMessageBox(); };
    const QStringList asked = QStringList{q.question};
    // Each pass resets the state, clears the shown messages, queues one answer and edits the
    // field, so leaving it must ask.
    const auto ready = [&q](bool yes) {
        q.beforeEach();
        q.messages->shown.clear();
        q.messages->answers = {yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No};
        q.edit();
    };
    // After a No, the texts in afterNo must follow the question; after a Yes, the question alone.
    const auto answered = [&](bool yes) -> QStringList { return asked + (yes ? QStringList() : q.afterNo); };
    for (WayOut out : q.outs) {
        // Escape is no way of leaving that asks, and ways the surroundings can't provide are
        // skipped.
        if (out == WayOut::Escape || !covers(q.around, out))
            continue;
        for (bool yes : {false, true}) {
            SCOPED_TRACE(name(out) + (yes ? ", Sì" : ", No"));
            ready(yes);
            leaveField(*q.field, out, q.around);
            // The question must be shown exactly once whatever way the field is left.
            EXPECT_EQ(q.messages->texts(), answered(yes));
            q.check(out, yes);
            if (::testing::Test::HasFailure())
                return;
        }
    }

    // Enter, the answer, then a click: the focus back from the question tells the window nothing more.
    const WayOut click = q.around.button ? WayOut::ButtonWithoutFocus : WayOut::Save;
    for (bool yes : {false, true}) {
        SCOPED_TRACE(std::string("Enter, then ") + name(click) + (yes ? ", Sì" : ", No"));
        ready(yes);
        QSignalSpy told(q.field, SIGNAL(editingFinished()));
        leaveField(*q.field, WayOut::Enter, q.around);
        EXPECT_EQ(q.messages->texts(), answered(yes));
        EXPECT_TRUE(q.field->hasFocus());
        leaveField(*q.field, click, q.around);
        EXPECT_EQ(q.messages->texts(), answered(yes));
        // Enter and the click together must emit editingFinished once: the focus coming back from
        // the box must not finish the editing again.
        EXPECT_EQ(told.count(), 1);
        q.check(click, yes);
        if (::testing::Test::HasFailure())
            return;
    }

    // A button held while the question is answered, let go of afterwards over it, elsewhere, or where
    // the program never hears of it (the next click, elsewhere, comes first).
    enum class LetGo { Over, Elsewhere, Unheard };
    // From here the box leaves the pressed button down, so the release comes from the test.
    q.messages->onShow = [](const platform::Message&) { runAsAMessageBox(HeldButton::KeptDown); };
    // Each of the two buttons present is pressed and held; a missing one is skipped.
    for (const auto& [button, out] : {std::pair{q.around.button, WayOut::ButtonWithoutFocus}, std::pair{q.around.focusButton, WayOut::ButtonWithFocus}}) {
        if (!button)
            continue;
        for (LetGo letGo : {LetGo::Over, LetGo::Elsewhere, LetGo::Unheard}) {
            for (bool yes : {false, true}) {
                SCOPED_TRACE(name(out) + " held, let go of "
                             + (letGo == LetGo::Over ? "over it" : letGo == LetGo::Elsewhere ? "elsewhere" : "unheard, a click elsewhere")
                             + (yes ? ", Sì" : ", No"));
                ready(yes);
                QWindow* window = button->window()->windowHandle();
                // Events go to the window handle at window coordinates, so they pass through the
                // platform path as a real press would.
                QTest::mousePress(window, Qt::LeftButton, {}, inWindow(*button));
                QApplication::processEvents();
                // The press alone must ask the question once.
                EXPECT_EQ(q.messages->texts(), answered(yes));
                // In the unheard case a press elsewhere comes before the release.
                if (letGo == LetGo::Unheard)
                    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(*q.around.elsewhere));
                QTest::mouseRelease(window, Qt::LeftButton, {}, letGo == LetGo::Over ? inWindow(*button) : inWindow(*q.around.elsewhere));
                QApplication::processEvents();
                // However it is let go of, the button must not stay shown as pressed.
                EXPECT_FALSE(button->isDown());
                EXPECT_EQ(q.messages->texts(), answered(yes));
                if (letGo == LetGo::Unheard) {
                    EXPECT_TRUE(q.around.elsewhere->hasFocus());   // the click elsewhere reached it
                }
                // What the outcome should match: the button's action when let go over it, a click
                // elsewhere when unheard or when the focus button was pressed, else the same as
                // Enter.
                const WayOut acted = letGo == LetGo::Over            ? out
                                     : letGo == LetGo::Unheard       ? WayOut::ClickElsewhere
                                     : out == WayOut::ButtonWithFocus ? WayOut::ClickElsewhere
                                                                     : WayOut::Enter;
                q.check(acted, yes);
                if (::testing::Test::HasFailure())
                    break;
            }
        }
    }
    q.messages->onShow = [](const platform::Message&) { runAsAMessageBox(); };
    if (::testing::Test::HasFailure())
        return;

    // Another window takes the focus while the field's window moves its own to another control (as a
    // window may on its return): the field was left then.
    QWidget another;
    // Another window becomes active while the field's window moves its own focus to the other
    // control, then it is hidden and the field's window reactivated.
    const auto away = [&q, &another] {
        QWidget* window = q.field->window();
        EXPECT_TRUE(showActive(another));
        q.around.elsewhere->setFocus(Qt::OtherFocusReason);
        another.hide();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    };
    for (bool yes : {false, true}) {
        SCOPED_TRACE(std::string("another window, and back on another control") + (yes ? ", Sì" : ", No"));
        ready(yes);
        away();
        EXPECT_EQ(q.messages->texts(), answered(yes));
        // The field must have lost the focus, and the result must be that of a click elsewhere.
        EXPECT_FALSE(q.field->hasFocus());
        q.check(WayOut::ClickElsewhere, yes);
        if (::testing::Test::HasFailure())
            return;
    }

    // Another box while the field has the focus: it alone; the question when the field is left.
    for (const QuestionOnLeaving::OtherBox& other : q.otherBoxes) {
        for (bool yes : {false, true}) {
            SCOPED_TRACE(other.what + (yes ? ", Sì" : ", No"));
            ready(yes);
            // The other box must be the only message while the field keeps the focus; an empty
            // shown text means it shows no message at all.
            other.show();
            QApplication::processEvents();
            const qsizetype boxes = other.shown.isEmpty() ? 0 : 1;
            ASSERT_EQ(q.messages->texts().size(), boxes) << q.messages->texts().join(u'|').toStdString();
            if (boxes > 0) {
                EXPECT_TRUE(q.messages->texts().front().startsWith(other.shown)) << q.messages->texts().front().toStdString();
            }
            EXPECT_TRUE(q.field->hasFocus());
            leaveField(*q.field, WayOut::ClickElsewhere, q.around);
            // The question must follow any other box's text once the field is left.
            EXPECT_EQ(q.messages->texts().mid(boxes), answered(yes));
            q.check(WayOut::ClickElsewhere, yes);
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// Waits for the window to be exposed, then activated; false when either wait times out.
bool showActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    // Qt's own active window is also set directly, in case the platform does not activate the
    // window.
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

void chooseFromMenu(QWidget& field, const QString& entry)
{
    QLineEdit* text = textOf(field);
    ASSERT_NE(text, nullptr);
    bool chosen = false;
    // The menu runs an event loop of its own while it is open.
    QTimer::singleShot(0, text, [&entry, &chosen] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            // Entries are matched on the text before any tab, with ampersands removed. Example:
            // "&Abc\tCtrl+X" matches "Abc".
            if (action->text().section(u'\t', 0, 0).remove(u'&') != entry)
                continue;
            EXPECT_TRUE(action->isEnabled()) << entry.toStdString();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            chosen = true;
            return;
        }
        // With no match the menu is closed so its loop returns, and the failure is reported below.
        menu->close();
    });
    // The right-click goes through the window handle at the field's centre in window coordinates,
    // as the platform would deliver it.
    QTest::mouseClick(text->window()->windowHandle(), Qt::RightButton, {}, text->mapTo(text->window(), text->rect().center()));
    QApplication::processEvents();
    // The window keeps the focus under its menu on an X display; the offscreen platform gives it to the
    // menu, even once closed.
    if (QApplication::activeWindow() != text->window())
        QApplication::setActiveWindow(text->window());
    EXPECT_TRUE(chosen) << "no entry " << entry.toStdString();
}

bool middleClickPastes()
{
    // Only platforms with a selection clipboard paste on a middle-click.
    return QGuiApplication::clipboard()->supportsSelection();
}

void middleClickPaste(QWidget& field, const QString& selection, QPoint where)
{
    QLineEdit* text = textOf(field);
    ASSERT_NE(text, nullptr);
    // The selection clipboard is filled first, then the middle-click at `where` (in field
    // coordinates) pastes it.
    QGuiApplication::clipboard()->setText(selection, QClipboard::Selection);
    QTest::mouseClick(text->window()->windowHandle(), Qt::MiddleButton, {}, text->mapTo(text->window(), where));
    QApplication::processEvents();
}

void checkMenuAndMouseEdits(const MenuAndMouseEdits& e)
{
    const QDate held(2026, 12, 14);
    const struct {
        const char* what;
        bool empty;   // else holding 14/12/2026
        std::function<void(QWidget&)> edit;
        QDate stored;
    } rows[] = {
        {"a middle-click paste", true,
         [](QWidget& field) { middleClickPaste(field, QStringLiteral("03/03/2027"), textOf(field)->rect().center()); },
         QDate(2027, 3, 3)},
        {"\"Incolla\" beside the blank", true, [](QWidget& field) { chooseFromMenu(field, QStringLiteral("Incolla")); },
         QDate(2027, 4, 4)},
        {"\"Seleziona tutto\", \"Elimina\"", false,
         [](QWidget& field) {
             chooseFromMenu(field, QStringLiteral("Seleziona tutto"));
             chooseFromMenu(field, QStringLiteral("Elimina"));
         },
         QDate()},
    };
    for (const auto& row : rows) {
        // The middle-click row is skipped where there is no selection clipboard.
        if (QLatin1String(row.what) == QLatin1String("a middle-click paste") && !middleClickPastes())
            continue;
        for (WayOut out : {WayOut::Tab, WayOut::ClickElsewhere, WayOut::ButtonWithoutFocus}) {
            SCOPED_TRACE(std::string(row.what) + ", " + name(out));
            e.messages->shown.clear();
            // The ordinary clipboard holds a different date from the selection, so the stored date
            // shows which one an edit pasted.
            QGuiApplication::clipboard()->setText(QStringLiteral("04/04/2027"));
            // The field starts empty or holding the fixed date, as the row says.
            e.reset(row.empty ? QDate() : held);
            // The focus starts elsewhere, so the edit itself must bring the focus to the field.
            e.around.elsewhere->setFocus(Qt::OtherFocusReason);
            row.edit(*e.field);
            EXPECT_TRUE(e.field->hasFocus());
            leaveField(*e.field, out, e.around);
            // When the way out was not the button, the button is clicked afterwards to save.
            if (out != WayOut::ButtonWithoutFocus)
                leaveField(*e.field, WayOut::ButtonWithoutFocus, e.around);   // the save
            EXPECT_EQ(e.stored(), row.stored);
            // An invalid stored date must leave the field's text blank.
            EXPECT_EQ(textOf(*e.field)->text().trimmed(), row.stored.isValid() ? row.stored.toString(QStringLiteral("dd/MM/yyyy")) : QString());
            EXPECT_EQ(e.messages->texts(), QStringList());
        }
    }
}

// Chooses rows 0, 2 and 4, changes row 2's value, then presses Escape twice. A No must keep the
// picker, picks and value; a Yes must close it rejected.
void checkEscapeAsksBeforeThePicksAreLost(QDialog& picker, widgets::DbGrid& grid, db::Dataset& list, const QString& field,
                                          FakeMessages& messages)
{
    ASSERT_EQ(list.recordCount(), 6);
    ASSERT_TRUE(picker.isVisible());
    const auto quantities = [&list, &field] {
        QStringList values;
        for (int row = 0; row < list.recordCount(); ++row)
            values << QString::number(list.valueAt(row, list.fieldIndex(field)).toDouble());
        return values;
    };
    for (int row : {0, 2, 4})
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(row, 0)).center());
    const QList<db::Dataset::Bookmark> ticked = grid.selectedBookmarks();
    ASSERT_EQ(ticked.size(), 3);
    enterCell(grid, 2, field, WayIn::TypeAtOnce, {});
    typeKeys(grid, QStringLiteral("5"));
    QTest::keyClick(&keyTarget(grid), Qt::Key_Tab);   // on to a cell that opens no editor
    QApplication::processEvents();
    // No editor may be open, so the Escape that follows reaches the grid rather than an editor.
    ASSERT_EQ(grid.indexWidget(grid.currentIndex()), nullptr);
    const QStringList corrected = quantities();
    ASSERT_EQ(corrected.at(2), QStringLiteral("5"));

    messages.shown.clear();
    // Answering No must leave the picker open with its picks and corrected values.
    messages.answers = {platform::MessageAnswer::No};
    QTest::keyClick(&grid, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().front().endsWith(QStringLiteral("Uscire comunque ?")));
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(grid.selectedBookmarks(), ticked);
    EXPECT_EQ(quantities(), corrected);

    // Escape in an open cell gives it back its value: nothing asked.
    enterCell(grid, 2, field, WayIn::TypeAtOnce, {});
    typeKeys(grid, QStringLiteral("9"));
    QTest::keyClick(&keyTarget(grid), Qt::Key_Escape);
    QApplication::processEvents();
    // Still one message: the Escape only closed the cell, and the value typed there was dropped.
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(quantities(), corrected);

    // Answering Yes must add a second question and close the picker as rejected.
    messages.answers = {platform::MessageAnswer::Yes};
    QTest::keyClick(&grid, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts().size(), 2);
    EXPECT_FALSE(picker.isVisible());
    EXPECT_EQ(picker.result(), int(QDialog::Rejected));
}

} // namespace testing_support
