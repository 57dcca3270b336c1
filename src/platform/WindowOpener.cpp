#include "platform/WindowOpener.h"

#include "platform/WindowFit.h"

#include <QtWidgets/QDialog>

namespace platform {

int QtWindowOpener::showModal(QDialog& dialog)
{
    // Every modal window opens whole on the screen of its owner; one placed already keeps its place.
    fitWindow(dialog, dialog.parentWidget());
    return dialog.exec();
}

void QtWindowOpener::showModeless(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace platform
