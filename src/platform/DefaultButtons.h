#pragma once
// Enter in a field never closes a window: a dialog of the program has no default button, so Qt's
// dialog does not press one when Enter reaches it. A push button that has the focus is still pressed
// by Enter, as by the space bar.

class QDialog;

namespace platform {

// Takes the default (and the automatic default) from every push button of the dialog.
void removeDefaultButtons(QDialog& dialog);

} // namespace platform
