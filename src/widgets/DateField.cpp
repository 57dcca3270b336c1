#include "widgets/DateField.h"

#include "core/TypedDate.h"
#include "widgets/DateTyping.h"
#include "widgets/WheelGuard.h"
#include "widgets/WindowMessages.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>

namespace widgets {

namespace {

// The years a date field holds, as the typed dates do.
const QDate kFirstDate(1900, 1, 1);
const QDate kLastDate(2099, 12, 31);

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent), typedDate_(makeTypedDateValidator(this))
{
    guardWheel();
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDateRange(kFirstDate, kLastDate);
}

// A character, Backspace or Delete starts typing the date as text; the other keys (arrows, Tab, Enter,
// shortcuts) keep the field's own meaning.
bool DateField::startsTyping(const QKeyEvent* event) const
{
    if (isReadOnly() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)
        return true;
    const QString text = event->text();
    return text.size() == 1 && text.front().isPrint();
}

bool DateField::showsEmpty() const
{
    return !specialValueText().isEmpty() && date() == minimumDate();
}

// While the date is typed, the box behaves as a line edit of typed dates, started empty whatever it
// showed and however much of it was selected; the field hears nothing of it until the typing ends. A
// click anywhere else ends it first (see eventFilter).
void DateField::startTyping()
{
    QLineEdit* line = lineEdit();
    overDay_ = !showsEmpty() && line->selectionStart() == 0 && line->selectedText().size() == 2;
    typing_ = true;
    ownValidator_ = line->validator();
    line->blockSignals(true);
    line->setValidator(typedDate_);
    line->clear();
    qApp->installEventFilter(this);
}

void DateField::stopTyping()
{
    if (!typing_)
        return;
    typing_ = false;
    qApp->removeEventFilter(this);
    lineEdit()->setValidator(ownValidator_);
    lineEdit()->blockSignals(false);
    setDate(date());   // shows the field's date again
}

bool DateField::finishTyping()
{
    if (!typing_)
        return true;
    const QString text = lineEdit()->text().trimmed();
    stopTyping();
    // A field that may stand empty shows its lowest date as an empty box (DateEdit.h).
    const bool mayBeEmpty = !specialValueText().isEmpty();
    if (text.isEmpty() && mayBeEmpty) {
        setDate(minimumDate());
        return true;
    }
    static const QRegularExpression dayAlone(QStringLiteral("^[0-9]{1,2}$"));
    const QDate typed = overDay_ && dayAlone.match(text).hasMatch() ? QDate(date().year(), date().month(), text.toInt())
                                                                    : core::parseTypedDate(text);
    if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate() && !(mayBeEmpty && typed == minimumDate())) {
        setDate(typed);
        return true;
    }
    tellRefused(this, refusedDateText());
    return false;
}

// A click elsewhere takes the date typed before it acts, also on a button that takes no focus (a
// navigator's "Conferma", a tool button), which a focus leaving the field would not tell: the date is
// taken as when the field is left (editingFinished, which a window may follow). A date refused there
// stops the click, as it stops a click on the field itself.
bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && calendarWatched_ && watched == calendarWidget()->window() && showsEmpty()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    if (typing_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget != this && !isAncestorOf(widget)) {
            if (!finishTyping())
                return true;
            emit editingFinished();
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateField::watchCalendar()
{
    if (calendarWatched_ || !calendarPopup() || !calendarWidget())
        return;
    calendarWatched_ = true;
    calendarWidget()->window()->installEventFilter(this);
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    watchCalendar();
    if (!typing_ && !startsTyping(event)) {
        QDateEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        stopTyping();
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_F4:
        if (finishTyping())
            QDateEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    default:
        break;
    }
    if (forwarding_) {
        // The box did not take the key (Shift alone, pressed for "/"): it goes on to the window.
        event->ignore();
        return;
    }
    if (!typing_)
        startTyping();
    forwarding_ = true;
    QApplication::sendEvent(lineEdit(), event);
    forwarding_ = false;
    event->accept();
}

// Tab after a typed date leaves the field (without it, Tab moves between day, month and year).
bool DateField::focusNextPrevChild(bool next)
{
    if (!typing_)
        return QDateEdit::focusNextPrevChild(next);
    if (!finishTyping())
        return true;
    return QWidget::focusNextPrevChild(next);
}

void DateField::focusOutEvent(QFocusEvent* event)
{
    if (typing_) {
        if (event->reason() == Qt::PopupFocusReason)
            return;   // a menu over the field: the typing goes on
        finishTyping();
    }
    QDateEdit::focusOutEvent(event);
}

void DateField::mousePressEvent(QMouseEvent* event)
{
    watchCalendar();
    if (finishTyping())
        QDateEdit::mousePressEvent(event);
}

void DateField::wheelEvent(QWheelEvent* event)
{
    if (finishTyping())
        QDateEdit::wheelEvent(event);
}

void DateField::contextMenuEvent(QContextMenuEvent* event)
{
    if (finishTyping())
        QDateEdit::contextMenuEvent(event);
}

} // namespace widgets
