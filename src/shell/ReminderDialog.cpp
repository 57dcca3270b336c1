/*
 * Implements the base of the reminders: the constructor makes the unticked check box that takes no
 * focus. done writes the marker file before closing when the box is ticked, whichever way the
 * dialog closes. A failed write is reported with the file name and its cause, and the dialog
 * closes anyway.
 */
#include "shell/ReminderDialog.h"

#include "app/DM_TarselloU.h"
#include "core/SystemError.h"
#include "platform/DefaultButtons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>

namespace shell {

ReminderDialog::ReminderDialog(Marker marker, app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), dm_(dm), marker_(std::move(marker))
{
    CK_Ricordo = new QCheckBox(QStringLiteral("non ricordarmelo più"), this);
    CK_Ricordo->setObjectName(QStringLiteral("CK_Ricordo"));
    CK_Ricordo->setChecked(false);
    CK_Ricordo->setFocusPolicy(Qt::NoFocus);
}

void ReminderDialog::setOwnButton(QPushButton* button)
{
    platform::keepAsDefault(*button);
    // With the focus on the default button, Enter and Space press it as soon as the dialog opens.
    button->setFocus();
}

void ReminderDialog::done(int result)
{
    // The marker is written before the base closes the dialog, so an error message can still use
    // the dialog as its parent.
    rememberChoice();
    QDialog::done(result);
}

void ReminderDialog::rememberChoice()
{
    if (!CK_Ricordo->isChecked())
        return;
    if (!dm_.paths().createMarker(marker_.file, marker_.line))
        dm_.messages().standardError(this, core::withCause(QStringLiteral("Impossibile scrivere il file \"%1\"").arg(marker_.file),
                                                           core::fileWriteCause(dm_.paths().file(marker_.file))));
}

} // namespace shell
