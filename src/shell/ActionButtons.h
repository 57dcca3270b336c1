#pragma once
// The bottom row of the folder windows (backup, import): the help button on the left, the window's
// action and "Annulla" on the right. "Annulla" closes the window; help opens the window's help page.

#include <QtCore/QString>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace platform {
class Help;
}

namespace shell {

struct ActionButtons {
    QPushButton* btn_Guida;
    QPushButton* btn_Esegui;
    QPushButton* btn_Esci;
};

ActionButtons addActionButtons(QDialog& window, QBoxLayout& layout, const QString& action, platform::Help& help,
                               int helpContext);

} // namespace shell
