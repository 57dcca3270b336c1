#pragma once
// Enter in a field never closes a window: a dialog of the program has no default button, so Qt's
// dialog does not press one when Enter reaches it. A push button that has the focus is still pressed
// by Enter, as by the space bar. The one exception is a window whose only purpose is its button (a
// reminder's "OK"): that button is kept as the default.

class QDialog;
class QPushButton;

namespace platform {

// Takes the default (and the automatic default) from every push button of the dialog but one kept.
void removeDefaultButtons(QDialog& dialog);
// Makes the button its dialog's default and keeps it so through removeDefaultButtons.
void keepAsDefault(QPushButton& button);
bool keptAsDefault(const QPushButton& button);

} // namespace platform
