/*
 * Builds a modal dialog whose only exit is leave(). Esc, Alt+F4, the window close and reject() are
 * all swallowed until leave() sets the leaving flag.
 */
#include "app/LockedDialog.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>

namespace app {

LockedDialog::LockedDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(true);
}

void LockedDialog::leave(int result)
{
    // Set first because closeEvent and reject refuse while it is false, and this exit must get
    // through them.
    leaving_ = true;
    done(result);
}

void LockedDialog::keyPressEvent(QKeyEvent* event)
{
    const bool altF4 = event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier);
    if (altF4 || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LockedDialog::closeEvent(QCloseEvent* event)
{
    if (leaving_)
        event->accept();
    else
        event->ignore();
}

void LockedDialog::reject()
{
    if (leaving_)
        QDialog::reject();
}

} // namespace app
