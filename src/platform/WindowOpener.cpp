#include "platform/WindowOpener.h"

#include "platform/DefaultButtons.h"
#include "platform/WindowFit.h"

#include <QtWidgets/QDialog>

namespace platform {

int QtWindowOpener::showModal(QDialog& dialog)
{
    // Every modal window opens whole on the screen of its owner; one placed already keeps its place.
    fitWindow(dialog, dialog.parentWidget());
    removeDefaultButtons(dialog);
    return dialog.exec();
}

void QtWindowOpener::showModeless(QWidget& window)
{
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        removeDefaultButtons(*dialog);
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace platform
