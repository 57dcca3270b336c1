#pragma once
// The ways a user comes into a field or a cell of a grid, types and goes out of it: a test of a field
// or of a grid that edits in place runs its cases over every one of them, so that no way behaves other
// than the one its code expects.
//
//   for (WayIn in : fieldWaysIn())
//       for (WayOut out : waysOut()) {
//           SCOPED_TRACE(name(in) + " / " + name(out));
//           enterField(*field, in, place);
//           typeKeys(*field, "13122026");
//           leaveField(*field, out, place);
//           ...
//       }

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class FakeMessages;
class QAbstractButton;
class QDialog;
class QDate;
class QModelIndex;
class QWidget;

namespace db {
class Dataset;
}
namespace widgets {
class DbGrid;
}

namespace testing_support {

enum class WayIn {
    Click,                // a click in the text (the caret there, nothing selected); on a cell of the current row
    ClickFromAnotherRow,  // a cell: a click on it while another row is current
    Tab,                  // from the field or cell before
    ShiftTab,             // from the field or cell after
    DoubleClick,
    F2,                   // a cell: made current, then F2
    CtrlA,                // a field: Ctrl+A; a cell: opened, then Ctrl+A in it
    TypeAtOnce,           // a cell: made current, then typed into
};

enum class WayOut {
    Enter,
    Tab,
    ShiftTab,
    Escape,
    ClickElsewhere,       // a field: a click on another control; a cell: on another row
    ButtonWithoutFocus,   // a button that takes no focus (a navigator's, a tool button)
    ButtonWithFocus,      // a button that takes the focus ("Esci", "Salva")
    Save,                 // the window's save
    // A cell only: the keys that move to another cell.
    Up,
    Down,
    PageUp,
    PageDown,
};

std::string name(WayIn way);
std::string name(WayOut way);

// The ways into a field, into a cell, out of a field and out of a cell.
const std::vector<WayIn>& fieldWaysIn();
const std::vector<WayIn>& cellWaysIn();
const std::vector<WayOut>& waysOut();
const std::vector<WayOut>& cellWaysOut();

// What is around a field or a cell: where a click goes elsewhere, a button that takes no focus and the
// window's save. Ways out without theirs are skipped by `covers`.
struct Surroundings {
    QWidget* elsewhere = nullptr;                  // a field: a control to click on
    int otherRow = -1;                             // a cell: a row to come from or to click on
    QAbstractButton* button = nullptr;             // takes no focus
    std::function<void()> save;
    QAbstractButton* focusButton = nullptr;        // takes the focus
};
bool covers(const Surroundings& around, WayOut way);

// A field: entered, typed into, left. The field loses the focus first, so that every way comes in anew.
void enterField(QWidget& field, WayIn way, const Surroundings& around);
void leaveField(QWidget& field, WayOut way, const Surroundings& around);

// A cell of `field` in `row`: entered the way `way` does (an editor opens, or the cell becomes current
// for the first key to open it), `text` typed key by key where the focus would take it, then left.
void enterCell(widgets::DbGrid& grid, int row, const QString& field, WayIn way, const Surroundings& around);
void typeKeys(widgets::DbGrid& grid, const QString& text);
void typeKeys(QWidget& field, const QString& text);
void leaveCell(widgets::DbGrid& grid, const QString& field, WayOut way, const Surroundings& around);

// A grid that edits in place, run over every way in `waysIn` and every way out the surroundings cover:
// a new value typed each time into the cells of `fields` in `row` (in turn). After each, once
// `settle` has run (the record saved where the window needs it), the row holds the number (Escape:
// what it held), no other cell of any row changed, and the rows chosen are the ones chosen before.
// `beforeEach` readies the grid (a record put in edit); `value(row, field)` reads what a row holds.
struct GridEdits {
    widgets::DbGrid* grid = nullptr;
    int row = 0;
    QStringList fields;
    Surroundings around;
    std::vector<WayIn> waysIn = cellWaysIn();
    std::function<void()> beforeEach = [] {};
    std::function<void()> settle = [] {};
    std::function<QString(int row, const QString& field)> value;
    // The keys typed the n-th time, and what the row then holds as `value` reads it: a number by default.
    std::function<std::pair<QString, QString>(int n)> typing = [](int n) { return std::pair{QString::number(n), QString::number(n)}; };
    int rows = 0;                  // the rows compared
    QStringList comparedFields;    // the fields compared in every row (default: `fields`)
};
void checkEditsOverEveryWay(const GridEdits& edits);

// The ways a check box of a grid is toggled, as in any table: a click on it in the current row, a click
// on it from another row, two clicks on it in a row (the second on the row the first made current), and
// Space on it.
enum class CheckWay { ClickOnCurrentRow, ClickFromAnotherRow, TwiceInARow, Space };
std::string name(CheckWay way);
const std::vector<CheckWay>& checkWays();

// The point of a check box in a cell of `grid`, brought into sight.
QPoint checkBoxOf(widgets::DbGrid& grid, const QModelIndex& cell);

// A check-box column of a grid, its box in `row` toggled every way: after each, once `settle` has run
// (the record saved where the window needs it), the row holds the other value (twice: the one it held),
// no other row changed, and the rows chosen are the ones chosen before. `ticked(row)` reads what a row
// holds.
struct CheckBoxToggles {
    widgets::DbGrid* grid = nullptr;
    int row = 0;
    int otherRow = 1;
    QString field;
    int rows = 0;
    std::function<void()> beforeEach = [] {};
    std::function<void()> settle = [] {};
    std::function<bool(int row)> ticked;
};
void checkTogglesOverEveryWay(const CheckBoxToggles& toggles);

// `window` shown and made the active window, on a display without a window manager too.
bool showActive(QWidget& window);

// The entry `entry` ("Incolla", "Seleziona tutto") of a field's own menu, opened by a right-click that the
// platform delivers through the window in the middle of the field's text, chosen with the mouse; the
// entry must be there and enabled.
void chooseFromMenu(QWidget& field, const QString& entry);
// Whether the platform keeps a selection that a middle-click pastes (an X display; not offscreen).
bool middleClickPastes();
// A middle-click through the window at `where` in the field's text, `selection` being the selection: it is
// pasted where the click lands.
void middleClickPaste(QWidget& field, const QString& selection, QPoint where);

// A record's date field of a window that may stand empty, edited with its box's own menu and the mouse,
// then left by Tab, a click on another control and the window's save (a button that takes no focus): a
// date pasted into the empty field by a middle-click (where the platform has a selection) or by "Incolla"
// with the caret beside its blank, and a date emptied by "Seleziona tutto" and "Elimina", are what the
// record stores once saved, and what its box then shows. `reset(date)` puts the record in edit with
// the date (invalid: empty); `stored()` reads the date saved.
struct MenuAndMouseEdits {
    QWidget* field = nullptr;
    Surroundings around;   // elsewhere and button (the save)
    FakeMessages* messages = nullptr;
    std::function<void(const QDate&)> reset;
    std::function<QDate()> stored;
};
void checkMenuAndMouseEdits(const MenuAndMouseEdits& e);

// What a message box does while the user reads it: a modal window takes the focus and blocks the input
// to every other window, and an event loop of its own runs, as its exec() does. A mouse button held when
// it opens is let go of on the box, and the release the test sends afterwards is lost; or, `KeptDown`, the
// user keeps it held while answering with the keys and lets it go once the box has closed. The window
// under the box takes the focus back once the box has returned, as the window system gives it back. Set
// as a fake box's onShow, so that what the real box would let happen meanwhile happens.
enum class HeldButton { LetGoOnTheBox, KeptDown };
void runAsAMessageBox(HeldButton held = HeldButton::LetGoOnTheBox);

// A field whose leaving makes its window ask a question (a date that renumbers a document): readied by
// `beforeEach`, entered and typed into by `edit`, then left every way out `around` covers but Escape,
// the question answered "No" and then "Sì", while a message box takes the focus (runAsAMessageBox). Each
// time the question is asked once and nothing else is said (after "No", `afterNo`), and
// `check(out, yes)` tells what the answer and the click that left the field did. Then:
// - left by Enter, answered, and a button that takes no focus (else the save) clicked: the window is told
//   once (editingFinished), the focus coming back from the question telling nothing more;
// - a button held while the question is answered (`around.button`, `around.focusButton`), let go of
//   afterwards, through the window: over it, it acts once, as `check(out, yes)` tells; elsewhere it
//   does not act, as after Enter (a button that takes no focus) or a click elsewhere (one that takes it);
//   let go of unheard (the next click elsewhere comes first), it does not act either; it is drawn up;
// - boxes that something else shows while the field, edited, has the focus (the window's close refused,
//   a date typed over it refused), or what else takes the focus and gives it back (its menu, its
//   calendar, another window: `shown` empty): the box is shown alone, its text beginning with `shown`,
//   the field keeps the focus, and the question comes once it is then left by a click elsewhere;
// - another window taking the focus while the field's window moves its own to another control (as a
//   window may on its return): the field is left when the focus comes back, the question asked once.
struct QuestionOnLeaving {
    struct OtherBox {
        std::string what;
        std::function<void()> show;
        QString shown;
    };
    QWidget* field = nullptr;
    Surroundings around;
    QString question;
    QStringList afterNo;
    FakeMessages* messages = nullptr;
    std::function<void()> beforeEach = [] {};
    std::function<void()> edit;
    std::function<void(WayOut out, bool yes)> check;
    std::vector<WayOut> outs = waysOut();   // where Tab only moves within the field, without it
    std::vector<OtherBox> otherBoxes;
};
void checkQuestionAskedOnceOverEveryWay(const QuestionOnLeaving& q);

// A picker's list of six articles shown in `grid`: the third and the fifth ticked by their "Sel" boxes,
// then every way in and out over the cells of `fields` of the sixth (checkEditsOverEveryWay), the rows
// read from `list`; the ticks stay.
void checkPickerEdits(widgets::DbGrid& grid, db::Dataset& list, const QStringList& fields);

// A picker shown with a list of six articles in `grid`: three rows ticked and the quantity `field` of one
// corrected to 5, then Tab to a cell that opens no editor; Escape asks, "No" leaves the picker as it was,
// Escape in an open cell gives the cell back its value without asking, and "Sì" closes it. The picker is
// left closed.
void checkEscapeAsksBeforeThePicksAreLost(QDialog& picker, widgets::DbGrid& grid, db::Dataset& list, const QString& field,
                                          FakeMessages& messages);

} // namespace testing_support
