#include "masterdata/ImportClientiU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientImport.h"
#include "shell/ActionButtons.h"
#include "shell/FolderField.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace masterdata {

TImportClienti::TImportClienti(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("ImportClienti"));
    setWindowTitle(QStringLiteral("Importazione Anagrafica Clienti"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Selezionare la cartella :"), this));
    auto* field = new shell::FolderField(*dm.platform().folderDialog, QStringLiteral("Seleziona una cartella ...."), this);
    Btn_Destinazione = field->Btn_Destinazione;
    Btn_Sfoglia = field->Btn_Sfoglia;
    layout->addWidget(field);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setReadOnly(true);
    Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo2->setMinimumSize(560, 300);
    layout->addWidget(Memo2, 1);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    layout->addWidget(ProgressBar1);
    const shell::ActionButtons buttons =
        shell::addActionButtons(*this, *layout, QStringLiteral("Accetta"), *dm.platform().help, kHelpContext);
    btn_Guida = buttons.btn_Guida;
    btn_Esegui = buttons.btn_Esegui;
    btn_Esci = buttons.btn_Esci;
    connect(btn_Esegui, &QPushButton::clicked, this, &TImportClienti::btn_EseguiClick);
}

void TImportClienti::btn_EseguiClick()
{
    const QString folder = Btn_Destinazione->text();
    if (const QString warning = clientimport::checkFolder(folder); !warning.isEmpty()) {
        dm_.messages().warning(this, warning);
        return;
    }
    Memo2->clear();
    ProgressBar1->setValue(0);
    QStringList log;
    importFile(QDir(folder).filePath(clientimport::clientsFileName()), &clientimport::importClients, log);
    importFile(QDir(folder).filePath(clientimport::placesFileName()), &clientimport::importPlaces, log);
}

void TImportClienti::importFile(const QString& path, Import import, QStringList& log)
{
    clientimport::ImportOptions options;
    options.progress = [this](int done, int total) {
        ProgressBar1->setRange(0, total);
        ProgressBar1->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    for (;;) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const clientimport::FileReport report = import(dm_.cnTarsello(), path, options);
        QApplication::restoreOverrideCursor();
        log << report.log;
        for (const QString& technical : report.technical)
            dm_.errorLog().append(QStringLiteral("db::Error"), technical);
        // The log is shown whole, once per run of the file: appending line by line holds the window.
        Memo2->setPlainText(log.join(QLatin1Char('\n')));
        if (!report.busy) {
            if (!report.failure.isEmpty())
                dm_.messages().error(this, report.failure);
            return;
        }
        platform::Message retry;
        retry.icon = platform::MessageIcon::Warning;
        retry.buttons = platform::MessageButtons::YesNo;
        retry.text = QStringLiteral("Il database è occupato da un altro programma (per esempio l'altra edizione di Corvalto "
                                    "o un programma di copia).\r\nDel file %1 sono stati importati i record fino al no. %2.\r\n"
                                    "Riprovare ora?")
                         .arg(QFileInfo(path).fileName())
                         .arg(report.nextRecord);
        if (dm_.messages().show(this, retry) != platform::MessageAnswer::Yes) {
            log << QStringLiteral(" ") << QStringLiteral("Importazione interrotta: il database è occupato da un altro programma. "
                                                         "Record importati fino al no. %1.")
                                              .arg(report.nextRecord);
            Memo2->setPlainText(log.join(QLatin1Char('\n')));
            return;
        }
        options.firstRecord = report.nextRecord;
        options.continuing = true;
    }
}

} // namespace masterdata
