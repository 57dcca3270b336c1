#include "app/Gest_LoginOKU.h"

#include "app/AccessPassword.h"
#include "app/DM_TarselloU.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace app {

TGest_LoginOK::TGest_LoginOK(TDM_Tarsello& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      dm_(dm)
{
    setObjectName(QStringLiteral("Gest_LoginOK"));
    setWindowTitle(QStringLiteral("Inserire password per accedere a Corvalto Rivova ....."));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Password :"), this);
    txtPw = new QLineEdit(this);
    txtPw->setObjectName(QStringLiteral("txtPw"));
    txtPw->setMaxLength(kPasswordMaxLength);
    txtPw->setEchoMode(QLineEdit::Password);
    label->setBuddy(txtPw);

    Btn_OK = new QPushButton(QStringLiteral("OK"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_OK->setDefault(true);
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
    accepted_ = true;
    leaving_ = true;
    accept();
}

void TGest_LoginOK::Btn_ChiudiClick()
{
    leaving_ = true;
    done(QDialog::Rejected);
}

void TGest_LoginOK::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) {
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TGest_LoginOK::closeEvent(QCloseEvent* event)
{
    if (leaving_)
        event->accept();
    else
        event->ignore();
}

void TGest_LoginOK::reject()
{
    if (leaving_)
        QDialog::reject();
}

} // namespace app
