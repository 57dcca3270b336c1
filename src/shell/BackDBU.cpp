/*
 * The backup dialog: a folder field, a progress bar and the standard button row. On Esegui,
 * backupDatabase copies the database of cnTarsello into the typed folder and reports percentages
 * to the bar. Its outcome then picks the message: a warning for a missing folder or one equal to
 * the original, an error with its cause for a failed copy, or a confirmation on success, after
 * which the dialog closes.
 */
#include "shell/BackDBU.h"

#include "app/DM_TarselloU.h"
#include "shell/ActionButtons.h"
#include "shell/DatabaseBackup.h"
#include "shell/FolderField.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace shell {

TBackDB::TBackDB(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), dm_(dm)
{
    setObjectName(QStringLiteral("BackDB"));
    setWindowTitle(QStringLiteral("Backup DataBase"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare la cartella di destinazione :"), this));
    // The field's line edit and browse button become the dialog's own fields, so the click handler
    // reads the folder from Btn_Destinazione.
    auto* field = new FolderField(*dm.platform().folderDialog, QStringLiteral("Seleziona la cartella di destinazione ...."), this);
    Btn_Destinazione = field->Btn_Destinazione;
    Btn_Sfoglia = field->Btn_Sfoglia;
    layout->addWidget(field);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    const shell::ActionButtons buttons =
        shell::addActionButtons(*this, *layout, QStringLiteral("Esegui"), *dm.platform().help, kHelpContext);
    btn_Guida = buttons.btn_Guida;
    btn_Esegui = buttons.btn_Esegui;
    btn_Esci = buttons.btn_Esci;
    connect(btn_Esegui, &QPushButton::clicked, this, &TBackDB::btn_EseguiClick);
    setFixedWidth(520);
}

void TBackDB::btn_EseguiClick()
{
    platform::Messages& messages = dm_.messages();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The copy runs inside this call. repaint draws the bar at once instead of waiting for the
    // event loop, which stays busy until the copy ends.
    const BackupResult result = backupDatabase(dm_.cnTarsello(), Btn_Destinazione->text().trimmed(), [this](int percent) {
        ProgressBar1->setValue(percent);
        ProgressBar1->repaint();
    });
    // The cursor is restored before any message appears, so no message box shows under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    switch (result.outcome) {
    case BackupResult::Outcome::NoFolder:
        messages.warning(this, QStringLiteral("Indicare una cartella di destinazione."));
        return;
    case BackupResult::Outcome::SameAsLive:
        messages.warning(this, QStringLiteral("Indicare una cartella di destinazione\r\ndiversa dall'originale."));
        return;
    case BackupResult::Outcome::Failed: {
        // The bar goes back to zero, so a partial percentage does not stay on screen.
        ProgressBar1->setValue(0);
        platform::Message m;
        m.icon = platform::MessageIcon::Question;
        m.buttons = platform::MessageButtons::YesNo;
        m.text = QStringLiteral("Si è verificato un errore durante la copia. \r\nContattare il servizio di assistenza.");
        // The cause in Italian; its technical text goes to error.log.
        try {
            // Rethrowing is how the stored exception is reached to describe it; an empty failure
            // skips this, and the message keeps only its generic text.
            if (result.failure)
                std::rethrow_exception(result.failure);
        } catch (const std::exception& e) {
            m.text += QStringLiteral("\r\n\r\n") + messages.describe(e, {}, result.target);
        }
        messages.show(this, m);
        return;
    }
    case BackupResult::Outcome::Done:
        messages.information(this, QStringLiteral("Copia di sicurezza eseguita con successo."));
        // Only success closes the dialog; after a warning or an error it stays open for another
        // try.
        accept();
        return;
    }
}

} // namespace shell
