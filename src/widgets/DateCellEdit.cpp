/*
 * A line edit for a grid's date cells. Typed text is checked by the typed-date validator and read
 * back through core::parseTypedDate. A trailing calendar action opens a popup calendar, built on
 * first use and reused after that. A day clicked there is written into the box as formatted text
 * and marked as modified.
 */
#include "widgets/DateCellEdit.h"

#include "core/Format.h"
#include "core/TypedDate.h"
#include "widgets/DateTyping.h"
#include "widgets/Icons.h"

#include <QtGui/QAction>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

namespace widgets {

DateCellEdit::DateCellEdit(QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("DateCellEdit"));
    setValidator(makeTypedDateValidator(this));
    QAction* open = addAction(icon(Icon::Calendar), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("act_Calendario"));
    open->setToolTip(QStringLiteral("Calendario"));
    connect(open, &QAction::triggered, this, &DateCellEdit::showCalendar);
}

void DateCellEdit::setDate(const QDate& date)
{
    // The text is set by code rather than typed, so the modified flag is cleared. The calendar's
    // click handler sets the flag again after calling setDate.
    setText(core::fmt::date(date));
    setModified(false);
}

QDate DateCellEdit::date() const
{
    return core::parseTypedDate(text());
}

bool DateCellEdit::holdsDate() const
{
    return text().trimmed().isEmpty() || date().isValid();
}

int DateCellEdit::widthFor(const QWidget& view)
{
    // The line edit's own size hint holds its frame, margins and the button, around 17 "x".
    DateCellEdit probe;
    probe.setFont(view.font());
    const QFontMetrics metrics(probe.font());
    // Worked example: with a size hint of 150 px and an 'x' of 7 px, 150 − 119 leaves 31 px for
    // the frame and button. With a 70 px date text this gives 31 + 70 + 2 = 103.
    return probe.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'))
        + metrics.horizontalAdvance(QStringLiteral("00/00/0000")) + 2;
}

void DateCellEdit::showCalendar()
{
    // The popup is built only on the first opening. Later openings reuse the same frame and
    // calendar, only reselecting the date and moving the popup under the box.
    if (!popup_) {
        // A child of the box, so the grid sees the focus stay inside its editor while the calendar is open.
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setFrameShape(QFrame::Box);
        auto* layout = new QVBoxLayout(popup_);
        layout->setContentsMargins(0, 0, 0, 0);
        calendar_ = new QCalendarWidget(popup_);
        calendar_->setObjectName(QStringLiteral("Calendario"));
        calendar_->setGridVisible(true);
        calendar_->setDateRange(core::firstRecordDate(), core::lastRecordDate());
        layout->addWidget(calendar_);
        connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& picked) {
            setDate(picked);
            setModified(true);
            popup_->hide();
            setFocus();
        });
    }
    calendar_->setSelectedDate(date().isValid() ? date() : QDate::currentDate());
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    calendar_->setFocus();
}

} // namespace widgets
