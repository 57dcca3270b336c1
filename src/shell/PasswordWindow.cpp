/*
 * Provides the shared base of the password windows: an empty form above OK and Esci, to which
 * addPasswordEdit adds masked edits. store either shows a refusal, or asks for confirmation,
 * writes the password through the database and closes with Accepted. Esc and the close box both go
 * through the Esci button; OK is not connected here.
 */
#include "shell/PasswordWindow.h"

#include "app/AccessPassword.h"
#include "app/DM_TarselloU.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

PasswordWindow::PasswordWindow(const QString& objectName, const QString& caption, app::TDM_Tarsello& dm, QWidget* owner)
    : app::LockedDialog(owner), dm_(dm), form_(new QFormLayout)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    Btn_OK = new QPushButton(QStringLiteral("OK"), this);
    Btn_OK->setObjectName(QStringLiteral("Btn_OK"));
    Btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    Btn_Esci->setObjectName(QStringLiteral("Btn_Esci"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Esci);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addLayout(buttons);
    // Esci is the one route to a rejected close, and Esc and the close box reach it by clicking
    // the button.
    connect(Btn_Esci, &QPushButton::clicked, this, [this] { leave(QDialog::Rejected); });
    setFixedWidth(420);
}

QLineEdit* PasswordWindow::addPasswordEdit(const char* name, const QString& label)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(name));
    // The edit takes at most the shared maximum password length from the app layer.
    edit->setMaxLength(app::kPasswordMaxLength);
    edit->setEchoMode(QLineEdit::Password);
    form_->addRow(label, edit);
    return edit;
}

bool PasswordWindow::store(const QString& refusal, const QString& question, const QString& password)
{
    platform::Messages& messages = dm_.messages();
    // A non-empty refusal stops the work before any question is asked, and the window stays open.
    if (!refusal.isEmpty()) {
        messages.error(this, refusal);
        return false;
    }
    // Answering no reports the cancellation and leaves the window open.
    if (!messages.question(this, question)) {
        messages.standardError(this, QStringLiteral("Operazione annullata"));
        return false;
    }
    try {
        // A failure while storing is shown and the window stays open, so the user can try again.
        app::setPassword(dm_.cnTarsello(), password, dm_.random());
    } catch (const std::exception& e) {
        messages.standardError(this, e);
        return false;
    }
    messages.information(this, QStringLiteral("Password inserita correttamente"));
    leave(QDialog::Accepted);
    return true;
}

void PasswordWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc maps to Esci; Esc with any modifier falls through to the base handler.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Btn_Esci->click();
        return;
    }
    app::LockedDialog::keyPressEvent(event);
}

void PasswordWindow::closeEvent(QCloseEvent* event)
{
    // While the window is visible, a close request goes through Esci first, so it takes the same
    // path as the button. Once the window is hidden, the click is skipped.
    if (isVisible())
        Btn_Esci->click();
    app::LockedDialog::closeEvent(event);   // accepted once "Esci" left

}

} // namespace shell
