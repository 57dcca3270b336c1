#pragma once
// "Gestione Login ": sets the access password when none is stored.

#include "shell/PasswordWindow.h"

namespace shell {

class TGest_Login : public PasswordWindow {
    Q_OBJECT
public:
    TGest_Login(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QLineEdit* txtPw;
    QLineEdit* txtCPw;
};

} // namespace shell
