/*
 * Builds the start-up password dialog and decides whether the typed password is accepted. OK
 * compares the text with the password stored in the database. A match sets the accepted flag and
 * closes with Accepted. A mismatch shows an error and leaves the dialog open for another try.
 * Chiudi closes with Rejected. Both exits go through leave(), because the base dialog refuses
 * every other way out.
 */
#include "app/Gest_LoginOKU.h"

#include "app/AccessPassword.h"
#include "app/DM_TarselloU.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace app {

TGest_LoginOK::TGest_LoginOK(TDM_Tarsello& dm, QWidget* parent)
    : LockedDialog(parent), dm_(dm)
{
    setObjectName(QStringLiteral("Gest_LoginOK"));
    setWindowTitle(QStringLiteral("Inserire password per accedere a Corvalto Rivova ....."));

    auto* label = new QLabel(QStringLiteral("Password :"), this);
    txtPw = new QLineEdit(this);
    txtPw->setObjectName(QStringLiteral("txtPw"));
    // Typing is capped at the length constant shared with the password module.
    txtPw->setMaxLength(kPasswordMaxLength);
    txtPw->setEchoMode(QLineEdit::Password);
    label->setBuddy(txtPw);

    Btn_OK = new QPushButton(QStringLiteral("OK"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Chiudi = new QPushButton(QStringLiteral("Chiudi"), this);
    Btn_Chiudi->setObjectName(QStringLiteral("Btn_Chiudi"));

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(txtPw, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Chiudi);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setFixedWidth(460);

    connect(Btn_OK, &QPushButton::clicked, this, &TGest_LoginOK::Btn_OKClick);
    connect(Btn_Chiudi, &QPushButton::clicked, this, &TGest_LoginOK::Btn_ChiudiClick);
}

void TGest_LoginOK::Btn_OKClick()
{
    // The window reads the stored password itself, at every try.
    if (!verifyPassword(txtPw->text(), storedPassword(dm_.cnTarsello()))) {
        dm_.messages().error(this, QStringLiteral("La Password inserita non è valida"));
        return;
    }
    // Set before leave(), so passwordAccepted() is already true when the modal call in the data
    // module returns.
    accepted_ = true;
    leave(QDialog::Accepted);
}

void TGest_LoginOK::Btn_ChiudiClick()
{
    leave(QDialog::Rejected);
}

} // namespace app
