/*
 * Runs the check before a deletion, with a progress dialog and a wait cursor. The optional
 * dependents finder may refuse the deletion with a message. Otherwise the user is asked to
 * confirm, and only a yes returns true. BusyProgress ties the dialog and the cursor to its scope,
 * and pauses them while a message box is open.
 */
#include "shell/DeleteCheck.h"

#include "platform/Messages.h"
#include "shell/ProgressU.h"

#include <QtWidgets/QApplication>
#include <memory>

namespace shell {

namespace {

// The hourglass and the dialog, both undone when the check ends, however it ends.
class BusyProgress {
public:
    BusyProgress(QWidget* owner, const ProgressObserver& observer) : dialog_(new TProgressDlg(owner)), observer_(observer)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyProgress()
    {
        // The cursor is restored only if it is not paused, keeping override and restore calls
        // balanced.
        dialog_->hide();
        dialog_.reset();
        if (!paused_)
            QApplication::restoreOverrideCursor();
    }
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    void step(int percent, const QString& message, TProgressDlg::Animation animation)
    {
        dialog_->setAnimation(animation);
        dialog_->ShowProgress(percent, message);
        if (observer_)
            observer_(percent, message);
    }
    // Out of the way while a message box is up: the box is never covered by the dialog, and the
    // pointer is a pointer again until the box is answered.
    void hide()
    {
        dialog_->hide();
        if (!paused_) {
            paused_ = true;
            QApplication::restoreOverrideCursor();
        }
    }
    void resume()
    {
        if (paused_) {
            paused_ = false;
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    }

private:
    std::unique_ptr<TProgressDlg> dialog_;
    // Held by reference, so the caller's observer must outlive this object, as it does within
    // confirmDelete.
    const ProgressObserver& observer_;
    bool paused_ = false;
};

const QString kCancelled = QStringLiteral("Operazione annullata");

} // namespace

QString deleteConfirmationText(const QString& description)
{
    return QStringLiteral("Confermi la cancellazione di\r\n< ") + description + QStringLiteral(" >");
}

bool confirmDelete(QWidget* owner, platform::Messages& messages, const DeleteCheck& check, const ProgressObserver& observer)
{
    BusyProgress progress(owner, observer);
    progress.step(10, QStringLiteral("Controllo dati collegati..."), TProgressDlg::Animation::FindFile);

    // With no finder the refusal is empty, and the deletion goes on to the question.
    const QString refusal = check.findDependents ? check.findDependents() : QString();
    if (!refusal.isEmpty()) {
        progress.hide();
        messages.warning(owner, refusal);
        // Some callers also want the standard "cancelled" error after the refusal.
        if (check.refusalReportsAbort)
            messages.standardError(owner, kCancelled);
        return false;
    }

    progress.step(25, QStringLiteral("Cancellazione possibile."), TProgressDlg::Animation::FindFile);
    progress.hide();
    // A "no" answer is reported as a cancelled operation.
    if (!messages.question(owner, deleteConfirmationText(check.description))) {
        messages.standardError(owner, kCancelled);
        return false;
    }
    // The cursor comes back before the last step, so the destructor restores it exactly once.
    progress.resume();
    progress.step(100, QStringLiteral("Cancellazione completata"), TProgressDlg::Animation::DeleteFile);
    return true;
}

} // namespace shell
