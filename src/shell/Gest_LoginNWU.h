#pragma once
// "Modifica Password ": changes the access password, or removes it with an empty new one.

#include "shell/PasswordWindow.h"

namespace shell {

class TGest_LoginNW : public PasswordWindow {
    Q_OBJECT
public:
    TGest_LoginNW(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLineEdit* txtPw;
    QLineEdit* txtNPw;
    QLineEdit* txtCNPw;
};

} // namespace shell
