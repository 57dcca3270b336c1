#pragma once
// The date field of every window (the periods of the search, print and statistics windows, a record's
// dates): dd/mm/yyyy with a calendar. What the box shows is edited as text while it is typed
// (DateFieldText.h: a part of the date replaced, characters taken off or put in by the caret, or the
// date typed whole as in the date cells of the grids: "13/12/2026", "13122026" or "131226"; the
// shortcuts of a text, a paste, a cut, an undo, act in the box). Whatever changes the box counts as the
// key that does the same: an entry of the box's own menu ("Incolla" Ctrl+V, "Taglia" Ctrl+X, "Elimina"
// Delete, "Seleziona tutto" Ctrl+A, its steps Up and Down), a middle-click a paste where it lands. What
// the box shows is read whole in those forms when the field is left (Tab, Enter, a click elsewhere, also
// on a button that takes no focus as a navigator's does, the calendar, the arrows): that date is taken,
// or the text is refused with the date cells' message and the field keeps its date and the focus (no
// such day, a year before 1900 or after 2099, outside the field's range); an empty box empties a field
// that may stand empty and is refused elsewhere. Escape gives the typing up. Up and Down step the part of
// the date under the cursor and never leave the years 1900-2099; on an empty field they show today's
// date. The calendar of an empty field opens on the current month. The field tells its window once that
// it was left (editingFinished: the focus gone to another control of its window, Enter, a click
// elsewhere in it while it has the focus, a day chosen in the calendar); a message box, a menu, the
// calendar or another window taking the focus is no leaving, nor is a refusal, and a leaving told tells
// nothing more while the date is unchanged. A click that left it while the window asked acts once the
// question is answered (ClickStop.h).
//
//   auto* start = new widgets::DateField(box);   // or widgets::makeDateEdit(name, date, box)

#include "widgets/DateFieldText.h"

#include <QtWidgets/QDateEdit>

#include <functional>
#include <optional>

class QValidator;

namespace widgets {

class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

protected:
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool startsTyping(const QKeyEvent* event) const;
    // Whether the field stands empty (a field that may: DateEdit.h).
    bool showsEmpty() const;
    // The calendar of an empty field turns to the current month when it opens.
    void watchCalendar();
    void startTyping();
    // The date typed: invalid for an empty box that the field may take; nothing when it is refused.
    std::optional<QDate> typedDate() const;
    // Takes the date typed; false when it was refused (the user is told, the field keeps its date).
    bool finishTyping();
    // Back to the field's own editing, showing its date.
    void stopTyping();
    // The box shows what is typed.
    void showTyped();
    // Tells that the field is left while it keeps the focus; true when the window asked a question.
    bool announceLeaving();
    // Runs `announce`, which tells that the field is left (editingFinished), as one leaving; true when
    // the window asked a question meanwhile.
    bool announceOnce(const std::function<void()>& announce);
    // The focus gone to another control of the window (`event`): the date typed taken or refused, the
    // window told.
    void leave(QFocusEvent& event);
    // The spin box's own focus-out, its date taken, without telling the window (editingFinished).
    void endFocusOutUntold(QFocusEvent& event);
    // The focus taken by another window or a popup: where it comes back to another control of this
    // window, the field is left then.
    void awaitReturn();
    // A key the field's own editing takes; Enter tells that the field is left.
    void keyInField(QKeyEvent* event);

    std::optional<DateFieldText> typed_;   // while a date is typed
    const QValidator* ownValidator_ = nullptr;
    bool forwarding_ = false;   // a key typed is on its way to the box
    bool calendarWatched_ = false;
    bool announcing_ = false;      // the window is told that the field is left
    std::optional<QDate> told_;    // the date the window was told of, the field keeping the focus
    QMetaObject::Connection returnWatch_;   // while another window or a popup has the focus
};

} // namespace widgets
