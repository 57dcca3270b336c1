#include "platform/WindowOpener.h"

#include <QtWidgets/QDialog>

namespace platform {

int QtWindowOpener::showModal(QDialog& dialog)
{
    return dialog.exec();
}

void QtWindowOpener::showModeless(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace platform
