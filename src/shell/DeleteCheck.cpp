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
        dialog_->hide();
        dialog_.reset();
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
    // Out of the way while a message box is up.
    void hide() { dialog_->hide(); }

private:
    std::unique_ptr<TProgressDlg> dialog_;
    const ProgressObserver& observer_;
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

    const QString refusal = check.findDependents ? check.findDependents() : QString();
    if (!refusal.isEmpty()) {
        progress.hide();
        messages.warning(owner, refusal);
        if (check.refusalReportsAbort)
            messages.standardError(owner, kCancelled);
        return false;
    }

    progress.step(25, QStringLiteral("Cancellazione possibile."), TProgressDlg::Animation::FindFile);
    if (!messages.question(owner, deleteConfirmationText(check.description))) {
        progress.hide();
        messages.standardError(owner, kCancelled);
        return false;
    }
    progress.step(100, QStringLiteral("Cancellazione completata"), TProgressDlg::Animation::DeleteFile);
    return true;
}

} // namespace shell
