#include "widgets/DateField.h"

#include "core/TypedDate.h"
#include "widgets/ClickStop.h"
#include "widgets/DateTyping.h"
#include "widgets/WheelGuard.h"
#include "widgets/WindowMessages.h"

#include <QtCore/QPointer>
#include <QtCore/QScopedValueRollback>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <map>
#include <utility>

namespace widgets {

namespace {

DateFieldText::Box boxOf(const QLineEdit* line)
{
    return {line->text(), line->cursorPosition(), line->hasSelectedText() ? line->selectionStart() : 0, int(line->selectedText().size())};
}

// The focus taken by a message box, another window or a popup (a menu, the calendar), which gives it
// back: no leaving of the field.
bool leaves(Qt::FocusReason reason)
{
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

// The key that does to the text what an entry of a text box's own menu does; none for an entry that
// changes nothing ("Copia").
std::optional<QKeyCombination> keyOfEntry(const QAction* entry)
{
    const QString label = entry->text().section(u'\t', 0, 0);
    const struct {
        const char* label;
        QKeySequence::StandardKey key;
    } edits[] = {{"&Undo", QKeySequence::Undo},   {"&Redo", QKeySequence::Redo},           {"Cu&t", QKeySequence::Cut},
                 {"&Paste", QKeySequence::Paste}, {"Select All", QKeySequence::SelectAll}};
    for (const auto& edit : edits) {
        if (label == QLineEdit::tr(edit.label))
            return QKeySequence(edit.key)[0];
    }
    if (label == QLineEdit::tr("Delete"))
        return QKeyCombination(Qt::Key_Delete);
    return std::nullopt;
}

} // namespace

DateField::DateField(QWidget* parent) : QDateEdit(parent)
{
    guardWheel();
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setDateRange(core::firstRecordDate(), core::lastRecordDate());
    lineEdit()->installEventFilter(this);   // a middle-click that pastes
    // What the window was told holds only while the date stays: a date changed since is told anew, even
    // when it comes back to the one told.
    connect(this, &QDateTimeEdit::dateChanged, this, [this](QDate shown) {
        if (told_ && *told_ != shown)
            told_.reset();
    });
}

// A character, Backspace or Delete starts typing the date as text, and so does a shortcut that changes
// the text (a paste, a cut, an undo, a word deleted): what it leaves in the box is read whole as a typed
// date. The other keys (arrows, Tab, Enter, Ctrl+A) keep the field's own meaning.
bool DateField::startsTyping(const QKeyEvent* event) const
{
    if (isReadOnly())
        return false;
    for (QKeySequence::StandardKey edit : {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Undo, QKeySequence::Redo,
                                           QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord}) {
        if (event->matches(edit))
            return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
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

// An empty field steps to today; a step that would leave the years 1900-2099 (or empty a field that may
// stand empty, whose lowest date stands for empty) is not taken.
void DateField::stepBy(int steps)
{
    if (showsEmpty()) {
        setDate(qBound(core::firstRecordDate(), QDate::currentDate(), core::lastRecordDate()));
        return;
    }
    const QDate before = date();
    QDateEdit::stepBy(steps);
    if (!core::isRecordDate(date()) || showsEmpty())
        setDate(before);
}

QAbstractSpinBox::StepEnabled DateField::stepEnabled() const
{
    if (showsEmpty())
        return StepUpEnabled | StepDownEnabled;
    return QDateEdit::stepEnabled();
}

// While the date is typed the box is a text of our own (DateFieldText): the field hears nothing of it
// until the typing ends. A click anywhere else ends it first (see eventFilter).
void DateField::startTyping()
{
    QLineEdit* line = lineEdit();
    typed_.emplace(boxOf(line), showsEmpty());
    ownValidator_ = line->validator();
    line->blockSignals(true);
    line->setValidator(nullptr);
    showTyped();
}

void DateField::showTyped()
{
    QLineEdit* line = lineEdit();
    const DateFieldText::Box& box = typed_->box();
    if (line->text() != box.text)
        line->setText(box.text);
    if (box.selectionLength > 0)
        line->setSelection(box.selectionStart, box.selectionLength);
    else
        line->setCursorPosition(box.cursor);
}

void DateField::stopTyping()
{
    if (!typed_)
        return;
    typed_.reset();
    lineEdit()->setValidator(ownValidator_);
    lineEdit()->blockSignals(false);
    setDate(date());   // shows the field's date again
}

// What the box shows, however it came to show it while the date was typed (a key the field handles or
// one it passes on to the box, an entry of the box's menu, a middle-click paste).
std::optional<QDate> DateField::typedDate() const
{
    const QString text = lineEdit()->text().trimmed();
    // A field that may stand empty shows its lowest date as an empty box (DateEdit.h).
    const bool mayBeEmpty = !specialValueText().isEmpty();
    if (text.isEmpty())
        return mayBeEmpty ? std::optional<QDate>(QDate()) : std::nullopt;
    const QDate typed = core::parseTypedDate(text);
    if (!typed.isValid() || typed < minimumDate() || typed > maximumDate() || (mayBeEmpty && typed == minimumDate()))
        return std::nullopt;
    return typed;
}

bool DateField::finishTyping()
{
    if (!typed_)
        return true;
    const std::optional<QDate> typed = typedDate();
    stopTyping();
    if (!typed) {
        tellRefused(this, refusedDateText());
        return false;
    }
    setDate(typed->isValid() ? *typed : minimumDate());
    return true;
}

// A click elsewhere, while the field has the focus, takes the date typed before it acts, also on a
// button that takes no focus (a navigator's "Conferma", a tool button), which a focus leaving the field
// would not tell: the field is left there (editingFinished, which a window may follow), whether its date
// was typed or stepped. A date refused there stops the click, as it stops a click on the field itself.
// A click in a popup (a menu, the calendar), or one stopped already, does not leave the field.
bool DateField::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && calendarWatched_ && watched == calendarWidget()->window()) {
        // The calendar offers no day outside the years a field holds (a field that may stand empty has
        // a lower date standing for empty): the field hears nothing of the calendar's selection moved.
        const QSignalBlocker quiet(calendarWidget());
        calendarWidget()->setMinimumDate(qMax(minimumDate(), core::firstRecordDate()));
        if (showsEmpty()) {
            const QDate today = QDate::currentDate();
            calendarWidget()->setCurrentPage(today.year(), today.month());
        }
    }
    // A middle-click pastes the selection where it lands, as Ctrl+V there: the text it leaves is typed.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton && !isReadOnly() && !typed_
        && QGuiApplication::clipboard()->supportsSelection())
        startTyping();
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) && watched->isWidgetType()
        && hasFocus()) {
        auto* widget = static_cast<QWidget*>(watched);
        // A click stopped by a date refused (the field took the focus back) does not leave it.
        if (widget != this && !isAncestorOf(widget) && widget->window()->windowType() != Qt::Popup && !isStoppedPress(widget)) {
            if (!finishTyping())
                return true;
            const QPointer<QWidget> clicked(widget);
            const bool asked = announceLeaving();
            if (!clicked)
                return true;   // gone while the window answered
            // The window asked a question meanwhile: the click acts once it is answered.
            if (asked)
                completeClick(clicked, *static_cast<QMouseEvent*>(event));
        }
    }
    return QDateEdit::eventFilter(watched, event);
}

// Tells the window that the field is left, keeping the focus (a click on a button that takes none, a
// day chosen in the calendar), unless it was told so of the date the field holds; true when the window
// asked a question meanwhile.
bool DateField::announceLeaving()
{
    if (told_ == date())
        return false;
    const bool asked = announceOnce([this] { emit editingFinished(); });
    told_ = date();
    return asked;
}

// The field is left once per leaving: while the window answers one announcement (its question box takes
// the focus) the field announces nothing more. True when the window asked a question meanwhile (a
// message box was shown over it).
bool DateField::announceOnce(const std::function<void()>& announce)
{
    if (announcing_) {
        const QSignalBlocker quiet(this);
        announce();
        return false;
    }
    const BoxWatch asked(window());
    const QScopedValueRollback<bool> once(announcing_, true);
    announce();
    return asked.boxShown();
}

void DateField::watchCalendar()
{
    if (calendarWatched_ || !calendarPopup() || !calendarWidget())
        return;
    calendarWatched_ = true;
    calendarWidget()->window()->installEventFilter(this);
    // A day chosen in the calendar, with the mouse or the keys: the field is left once the calendar has
    // closed.
    for (auto chosen : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(calendarWidget(), chosen, this,
                [this] { QMetaObject::invokeMethod(this, [this] { announceLeaving(); }, Qt::QueuedConnection); });
}

// Enter tells that the field is left (editingFinished), as a leaving does.
void DateField::keyInField(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        announceOnce([this, event] { QDateEdit::keyPressEvent(event); });
        told_ = date();
    } else {
        QDateEdit::keyPressEvent(event);
    }
}

void DateField::keyPressEvent(QKeyEvent* event)
{
    watchCalendar();
    if (!typed_ && !startsTyping(event)) {
        keyInField(event);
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
            keyInField(event);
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
    if (!typed_)
        startTyping();
    typed_->moveTo(boxOf(lineEdit()));   // the caret or the selection moved by a click or the arrows
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    const QString text = event->text();
    if (plain && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        typed_->erase(event->key() == Qt::Key_Backspace);
        showTyped();
    } else if (plain && text.size() == 1 && text.front().isPrint()) {
        if (typed_->type(text.front()))
            showTyped();
    } else {
        // The arrows, Home, End and the shortcuts of a text (Ctrl+A) act in the box.
        forwarding_ = true;
        QApplication::sendEvent(lineEdit(), event);
        forwarding_ = false;
    }
    event->accept();
}

// Tab after a typed date leaves the field (without it, Tab moves between day, month and year).
bool DateField::focusNextPrevChild(bool next)
{
    if (!typed_)
        return QDateEdit::focusNextPrevChild(next);
    if (!finishTyping())
        return true;
    return QWidget::focusNextPrevChild(next);
}

// A message box, another window or a popup taking the focus is no leaving: a typing goes on (its caret
// hidden meanwhile), a date the box holds reaches the record, and the window is told nothing. Where the
// focus then comes back to another control of the window (a window that moves it on its return), the
// field was left there.
void DateField::focusOutEvent(QFocusEvent* event)
{
    qApp->removeEventFilter(this);
    if (leaves(event->reason())) {
        leave(*event);
        return;
    }
    if (typed_) {
        QCoreApplication::sendEvent(lineEdit(), event);
    } else {
        interpretText();
        endFocusOutUntold(*event);
    }
    awaitReturn();
}

void DateField::endFocusOutUntold(QFocusEvent& event)
{
    const QSignalBlocker quiet(this);
    QDateEdit::focusOutEvent(&event);
}

void DateField::awaitReturn()
{
    disconnect(returnWatch_);
    returnWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != window())
            return;   // still away: another box, a menu
        disconnect(returnWatch_);
        if (now != this && !isAncestorOf(now)) {
            QFocusEvent left(QEvent::FocusOut, Qt::OtherFocusReason);
            leave(left);
        }
    });
}

// The field is left when the focus goes to another control of its window: a date typed is taken and
// the window told (editingFinished), unless it was told already of the date the field holds. A date
// refused keeps the field: the user is told, the click that left it does not act and the field takes the
// focus back.
void DateField::leave(QFocusEvent& event)
{
    if (typed_ && !typedDate()) {
        if (event.reason() == Qt::MouseFocusReason)
            stopClickUnderWay();
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
        finishTyping();
        if (!hasFocus())   // else taken back while the user was told
            endFocusOutUntold(event);
        return;
    }
    finishTyping();
    // A click elsewhere that already told the window the field was left, its date unchanged since, tells
    // it no more.
    if (std::exchange(told_, std::nullopt) == date()) {
        endFocusOutUntold(event);
        return;
    }
    // Left by a click whose leaving the window asked a question about: the click acts once it is answered.
    QWidget* clicked = event.reason() == Qt::MouseFocusReason && QGuiApplication::mouseButtons() != Qt::NoButton
                           ? QApplication::focusWidget()
                           : nullptr;
    if (announceOnce([this, &event] { QDateEdit::focusOutEvent(&event); }))
        completeClickUnderWay(clicked);
}

// While the field has the focus a click elsewhere leaves it (see eventFilter). Entered anew, it has told
// nothing yet; the focus back from a message box or a popup keeps what it told.
void DateField::focusInEvent(QFocusEvent* event)
{
    disconnect(returnWatch_);
    if (leaves(event->reason()))
        told_.reset();
    qApp->installEventFilter(this);
    QDateEdit::focusInEvent(event);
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

// The box's own menu edits the date as the keys do: each entry that changes the box is the key that does
// the same ("Incolla" Ctrl+V, "Taglia" Ctrl+X, "Elimina" Delete, "Seleziona tutto" Ctrl+A, the steps Up
// and Down), with or without a typing under way. Opening it leaves the box as it is and is no leaving.
void DateField::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    if (!hasFocus())
        return;   // a click on it stopped: another field kept the focus
    const QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    std::map<const QAction*, QKeyCombination> keys;
    for (QAction* entry : menu->actions()) {
        if (const std::optional<QKeyCombination> key = keyOfEntry(entry)) {
            QObject::disconnect(entry, &QAction::triggered, nullptr, nullptr);
            keys.emplace(entry, *key);
        }
    }
    menu->addSeparator();
    const StepEnabled steps = stepEnabled();
    QAction* up = menu->addAction(QAbstractSpinBox::tr("&Step up"));
    up->setEnabled(steps & StepUpEnabled);
    keys.emplace(up, QKeyCombination(Qt::Key_Up));
    QAction* down = menu->addAction(QAbstractSpinBox::tr("Step &down"));
    down->setEnabled(steps & StepDownEnabled);
    keys.emplace(down, QKeyCombination(Qt::Key_Down));

    const QPointer<DateField> self(this);
    const QPoint at = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(rect().center());
    const QAction* chosen = menu->exec(at);
    const auto key = keys.find(chosen);
    const bool typesKey = key != keys.end();
    const QKeyCombination pressed = typesKey ? key->second : QKeyCombination();
    delete menu;
    if (self && typesKey) {
        QKeyEvent press(QEvent::KeyPress, pressed.key(), pressed.keyboardModifiers());
        QApplication::sendEvent(this, &press);
        QKeyEvent release(QEvent::KeyRelease, pressed.key(), pressed.keyboardModifiers());
        if (self)
            QApplication::sendEvent(this, &release);
    }
}

} // namespace widgets
