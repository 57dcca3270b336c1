/*
 * Builds the change-password window on PasswordWindow: three password edits and an OK handler that
 * passes the result of the check to store.
 */
#include "shell/Gest_LoginNWU.h"

#include "app/AccessPassword.h"
#include "app/DM_TarselloU.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace shell {

TGest_LoginNW::TGest_LoginNW(app::TDM_Tarsello& dm, QWidget* owner)
    : PasswordWindow(QStringLiteral("Gest_LoginNW"), QStringLiteral("Modifica Password "), dm, owner)
{
    txtPw = addPasswordEdit("txtPw", QStringLiteral("Vecchia Password :"));
    txtNPw = addPasswordEdit("txtNPw", QStringLiteral("Nuova Password :"));
    txtCNPw = addPasswordEdit("txtCNPw", QStringLiteral("Conferma Password :"));
    // The refusal text from refusePasswordChange, judged on the stored, old, new and confirmed
    // entries, goes to store together with the confirmation question and the new password.
    connect(Btn_OK, &QPushButton::clicked, this, [this] {
        // The stored password is read again at every try.
        const QString refusal = app::refusePasswordChange(app::storedPassword(dm_.cnTarsello()), txtPw->text(),
                                                          txtNPw->text(), txtCNPw->text());
        store(refusal, QStringLiteral("Confermi la modifica della password ? "), txtNPw->text());
    });
}

} // namespace shell
