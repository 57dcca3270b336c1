/*
 * Builds the create-password window: two password edits, and an OK handler that passes
 * refuseNewPassword's verdict on the pair, the confirmation question and the typed password to
 * PasswordWindow::store.
 */
#include "shell/Gest_LoginU.h"

#include "app/AccessPassword.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace shell {

TGest_Login::TGest_Login(app::TDM_Tarsello& dm, QWidget* owner)
    : PasswordWindow(QStringLiteral("Gest_Login"), QStringLiteral("Gestione Login "), dm, owner)
{
    txtPw = addPasswordEdit("txtPw", QStringLiteral("Password :"));
    txtCPw = addPasswordEdit("txtCPw", QStringLiteral("Conferma Password :"));
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        store(app::refuseNewPassword(txtPw->text(), txtCPw->text()), QStringLiteral("Confermi la creazione della password ? "),
              txtPw->text());
    });
}

} // namespace shell
