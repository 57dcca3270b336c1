/*
 * Builds the shared import window from top to bottom and runs imports through it. A subclass gets
 * the folder from folderToImport, then passes runImport a function that makes one attempt.
 * runImport wraps each attempt in running, gathers its lines and technical texts, and loops
 * through askRetry while the database stays busy. Imports report their progress through the
 * callback that progressOnBar returns.
 */
#include "masterdata/ImportLogDialog.h"

#include "app/DM_TarselloU.h"
#include "shell/ActionButtons.h"
#include "shell/FolderField.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

ImportLogDialog::ImportLogDialog(app::TDM_Tarsello& dm, QWidget* owner, const QString& objectName, const QString& title,
                                 const QString& logName, int helpContext)
    : QDialog(owner), dm_(dm)
{
    setObjectName(objectName);
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare la cartella :"), this));
    auto* field = new shell::FolderField(*dm.platform().folderDialog, QStringLiteral("Seleziona una cartella ...."), this);
    Btn_Destinazione = field->Btn_Destinazione;
    Btn_Sfoglia = field->Btn_Sfoglia;
    layout->addWidget(field);
    log_ = new QPlainTextEdit(this);
    log_->setObjectName(logName);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setMinimumSize(560, 300);
    layout->addWidget(log_, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    const shell::ActionButtons buttons = shell::addActionButtons(*this, *layout, QStringLiteral("Accetta"), *dm.platform().help, helpContext);
    btn_Guida = buttons.btn_Guida;
    btn_Esegui = buttons.btn_Esegui;
    btn_Esci = buttons.btn_Esci;
}

QString ImportLogDialog::folderToImport(const std::function<QString(const QString& folder)>& check)
{
    const QString folder = Btn_Destinazione->text();
    // An empty text from check lets the folder pass; any other text is the warning shown, and the
    // empty return tells the caller to stop.
    if (const QString warning = check(folder); !warning.isEmpty()) {
        dm_.messages().warning(this, warning);
        return {};
    }
    log_->clear();
    ProgressBar1->setValue(0);
    return folder;
}

void ImportLogDialog::running(const std::function<void()>& import)
{
    btn_Esegui->setEnabled(false);
    btn_Esci->setEnabled(false);
    // The import runs synchronously inside this call; Esegui and Esci stay disabled until it
    // returns.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    import();
    QApplication::restoreOverrideCursor();
    btn_Esegui->setEnabled(true);
    btn_Esci->setEnabled(true);
}

std::function<void(int, int)> ImportLogDialog::progressOnBar()
{
    return [this](int done, int total) {
        // A total of 0 gives a range of 0 to 0, which QProgressBar draws as a busy indicator;
        // otherwise 30 done of 120 shows 25%.
        ProgressBar1->setRange(0, total);
        ProgressBar1->setValue(total > 0 ? done : 0);
        // Lets the window repaint while user input waits unprocessed, so the bar moves during a
        // long import.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void ImportLogDialog::showLog(const QStringList& log)
{
    log_->setPlainText(log.join(QLatin1Char('\n')));
}

bool ImportLogDialog::askRetry(const QString& done, QStringList& log)
{
    platform::Message retry;
    retry.icon = platform::MessageIcon::Warning;
    retry.buttons = platform::MessageButtons::YesNo;
    retry.text = QStringLiteral("Il database è occupato da un altro programma (per esempio l'altra edizione di Corvalto "
                                "o un programma di copia).\r\n%1\r\nRiprovare ora?")
                     .arg(done);
    if (dm_.messages().show(this, retry) == platform::MessageAnswer::Yes)
        return true;
    // A blank line sets the interruption apart from the import's lines.
    log << QStringLiteral(" ") << QStringLiteral("Importazione interrotta: il database è occupato da un altro programma. ") + done;
    showLog(log);
    return false;
}

bool ImportLogDialog::runImport(const QString& fileName, const std::function<ImportAttempt()>& attempt, QStringList& log)
{
    for (;;) {
        ImportAttempt a;
        // Each attempt's lines are appended, so after retries the log holds the lines of every
        // attempt in order.
        running([&] { a = attempt(); });
        log << a.log;
        for (const QString& technical : a.technical)
            dm_.errorLog().append(QStringLiteral("db::Error"), technical);
        showLog(log);
        if (!a.busy) {
            if (!a.failure.isEmpty())
                dm_.messages().error(this, a.failure);
            // True even when the attempt reported a failure; false only when the user declines to
            // retry.
            return true;
        }
        // The question names the file and the record the attempt stopped before: a nextRecord of
        // 250 gives "fino al no. 250".
        if (!askRetry(QStringLiteral("Del file %1 sono stati importati i record fino al no. %2.").arg(fileName).arg(a.nextRecord), log))
            return false;
    }
}

} // namespace masterdata
