/*
 * Takes the default button off a dialog's push buttons and makes Enter press whichever push button
 * has the focus. removeDefaultButtons installs one shared filter per dialog; keepAsDefault marks a
 * button with a dynamic property so later removals spare it.
 */
#include "platform/DefaultButtons.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

namespace platform {

namespace {

// Dynamic property that marks a button keepAsDefault chose.
const char* const kKeptDefault = "corvaltoKeptDefault";

// Enter on a focused push button presses it; without the automatic default Qt would let it go on to
// the dialog.
class EnterPressesFocusedButton : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* button = qobject_cast<QPushButton*>(watched);
        Qt::KeyboardModifiers modifiers = key->modifiers();
        // Enter on the numeric keypad carries KeypadModifier; clearing it lets that key count too.
        modifiers.setFlag(Qt::KeypadModifier, false);
        if (!button || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || modifiers != Qt::NoModifier)
            return false;
        button->click();
        return true;
    }
};

} // namespace

void removeDefaultButtons(QDialog& dialog)
{
    EnterPressesFocusedButton* enter = nullptr;
    // An existing filter is reused, so calling this again installs no second one.
    for (QObject* child : dialog.children()) {
        if (auto* found = dynamic_cast<EnterPressesFocusedButton*>(child))
            enter = found;
    }
    if (!enter)
        enter = new EnterPressesFocusedButton(&dialog);
    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!keptAsDefault(*button)) {
            button->setDefault(false);
            button->setAutoDefault(false);
        }
        // Removing before installing means each button holds the filter at most once.
        button->removeEventFilter(enter);
        button->installEventFilter(enter);
    }
}

void keepAsDefault(QPushButton& button)
{
    button.setProperty(kKeptDefault, true);
    button.setDefault(true);
}

bool keptAsDefault(const QPushButton& button)
{
    return button.property(kKeptDefault).toBool();
}

} // namespace platform
