#pragma once
// The date field of every window (the periods of the search, print and statistics windows, a record's
// dates): dd/mm/yyyy with a calendar, whose date is also typed whole, as in the date cells of the
// grids (DateTyping.h): "13/12/2026", "13122026" or "131226", however the field was entered (a click,
// Tab, Shift+Tab, a double-click, Ctrl+A), empty or holding a date: the first key typed starts the date
// afresh. One or two digits typed over the day the field selects on entering with Tab change the day
// only; anywhere else they are no date. What is typed is taken when the field is left (Tab, Enter, a
// click elsewhere, also on a button that takes no focus as a navigator's does, the calendar, the
// arrows); a date the field cannot hold (no such day, a year before 1900 or after 2099, outside the
// field's range) is refused with the date cells' message and the field keeps its date, never a part
// of what was typed. Escape gives the typing up. Up and Down still step the part of the date under
// the cursor. The calendar of an empty field opens on the current month.
//
//   auto* start = new widgets::DateField(box);   // or widgets::makeDateEdit(name, date, box)

#include <QtWidgets/QDateEdit>

class QValidator;

namespace widgets {

class DateField : public QDateEdit {
    Q_OBJECT
public:
    explicit DateField(QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;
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
    // Takes the date typed; false when it was refused (the user is told, the field keeps its date).
    bool finishTyping();
    // Back to the field's own editing, showing its date.
    void stopTyping();

    QValidator* typedDate_;
    const QValidator* ownValidator_ = nullptr;
    bool typing_ = false;
    bool forwarding_ = false;   // a key typed is on its way to the box
    bool overDay_ = false;   // the typing began over the day, selected alone
    bool calendarWatched_ = false;
};

} // namespace widgets
