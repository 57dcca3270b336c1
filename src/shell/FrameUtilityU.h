#pragma once
// The "Utility" frame: backup, configuration, the access password, the agent edition's price-list
// duplication and order exchange, labels and mail, the video guide and the remote assistance.

#include "shell/ButtonFrame.h"

namespace shell {

class TFrameUtility : public ButtonFrame {
    Q_OBJECT
public:
    explicit TFrameUtility(app::TDM_Tarsello& dm, QWidget* parent = nullptr);

    QPushButton* B_Password;
    QPushButton* B_NewPassword;
    QPushButton* B_DupListini;
    QPushButton* B_Export;
    QPushButton* B_ImportaDati;
    QPushButton* B_ExpDropBox;

private:
    // Only "Imposta Password" without a stored password, only "Modifica Password" with one.
    void showPasswordState();
};

} // namespace shell
