#pragma once
// The password window of the start: asked before anything else is shown when a password is set.
// It has no close box and ignores Alt+F4 and Esc; only the right password ("OK") or "Chiudi" leave it,
// and there is no limit on the tries.

#include "app/LockedDialog.h"

class QLineEdit;
class QPushButton;

namespace app {

class TDM_Tarsello;

class TGest_LoginOK : public LockedDialog {
    Q_OBJECT
public:
    explicit TGest_LoginOK(TDM_Tarsello& dm, QWidget* parent = nullptr);
    bool passwordAccepted() const { return accepted_; }

    QLineEdit* txtPw;
    QPushButton* Btn_OK;
    QPushButton* Btn_Chiudi;

private:
    void Btn_OKClick();
    void Btn_ChiudiClick();

    TDM_Tarsello& dm_;
    bool accepted_ = false;
};

} // namespace app
