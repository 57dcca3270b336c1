#pragma once
// The common frame of the two password windows: password edits of at most 15 characters shown as
// "*", "OK" and "Esci"; storing asks a confirmation first. Alt+F4 is swallowed, but the close box that a
// window manager may show all the same, and Esc, act as "Esci".

#include "app/LockedDialog.h"

class QFormLayout;
class QLineEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace shell {

class PasswordWindow : public app::LockedDialog {
    Q_OBJECT
public:
    QPushButton* Btn_OK;
    QPushButton* Btn_Esci;

protected:
    PasswordWindow(const QString& objectName, const QString& caption, app::TDM_Tarsello& dm, QWidget* owner);
    QLineEdit* addPasswordEdit(const char* name, const QString& label);
    // Shows the refusal (error icon) and returns false, or asks `question` and stores `password`;
    // true when stored (the window then closes).
    bool store(const QString& refusal, const QString& question, const QString& password);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    app::TDM_Tarsello& dm_;

private:
    QFormLayout* form_;
};

} // namespace shell
