#pragma once
// The messages through which the controls of a window tell the user what they refuse (a date that
// does not exist, typed in a field or in a cell of a grid): the window's own (a navigator gives its
// window its messages when pressed), else those of the window that opened it, else the program's,
// which the data module sets for as long as it lives.

class QString;
class QWidget;

namespace platform {
class Messages;
}

namespace widgets {

void setWindowMessages(QWidget* window, platform::Messages* messages);
// The messages of the window that holds `widget`, as above; nullptr when there are none at all.
platform::Messages* windowMessages(const QWidget* widget);
// Tells the user why `widget` refused what was typed (a warning through its window's messages).
void tellRefused(QWidget* widget, const QString& text);

void setProgramMessages(platform::Messages* messages);
platform::Messages* programMessages();

} // namespace widgets
