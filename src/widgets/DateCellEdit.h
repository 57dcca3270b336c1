#pragma once
// The editor of a date cell of a grid: the date is typed as a user writes it ("13/12/2026", "13122026",
// "131226": core::fmt::parseTypedDate) or picked from the calendar of the button at its right. Only
// digits and the separators "/", "." and "-" can be typed.

#include <QtCore/QDate>
#include <QtWidgets/QLineEdit>

class QCalendarWidget;
class QFrame;

namespace widgets {

class DateCellEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateCellEdit(QWidget* parent = nullptr);

    // Shows `date` as dd/mm/yyyy; an invalid date shows an empty box.
    void setDate(const QDate& date);
    // The date typed: invalid while the box is empty or holds no date.
    QDate date() const;
    // Whether the box holds a date or nothing at all (an empty date).
    bool holdsDate() const;

    // The width that shows a whole date and the calendar button in the font of `view`: a date column
    // is never narrower, so that its open editor stays inside the cell.
    static int widthFor(const QWidget& view);

    // The calendar under the box, on the date typed; a click on a day writes it.
    void showCalendar();
    QCalendarWidget* calendar() const { return calendar_; }

private:
    QFrame* popup_ = nullptr;
    QCalendarWidget* calendar_ = nullptr;
};

} // namespace widgets
