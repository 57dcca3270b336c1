/*
 * Finds the messages object for a widget by walking up through its window and the windows that
 * contain that window, reading a pointer stored as a property on each. When none is found, it uses
 * the program-wide pointer, which may be null.
 */
#include "widgets/WindowMessages.h"

#include "platform/Messages.h"

#include <QtCore/QVariant>
#include <QtWidgets/QWidget>

namespace widgets {

namespace {

const char* const kMessages = "corvaltoMessages";
platform::Messages* program = nullptr;

} // namespace

void setWindowMessages(QWidget* window, platform::Messages* messages)
{
    if (window)
        window->setProperty(kMessages, QVariant::fromValue(static_cast<void*>(messages)));
}

platform::Messages* windowMessages(const QWidget* widget)
{
    // Each step moves from a window to the window holding that window's parent, so dialogs reach
    // the window that opened them.
    for (const QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        // A property that was never set, or one set to null, reads as null, so the walk goes on to
        // the next window up.
        if (auto* messages = static_cast<platform::Messages*>(window->property(kMessages).value<void*>()))
            return messages;
    }
    return program;
}

void tellRefused(QWidget* widget, const QString& text)
{
    // With no messages at all, the refusal goes only to the debug log through qWarning.
    if (platform::Messages* messages = windowMessages(widget))
        messages->warning(widget, text);
    else
        qWarning("%s", qPrintable(text));
}

void setProgramMessages(platform::Messages* messages)
{
    program = messages;
}

platform::Messages* programMessages()
{
    return program;
}

} // namespace widgets
