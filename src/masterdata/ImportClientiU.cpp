/*
 * Imports the clients file and then the places file of a checked folder, each through the base
 * dialog's retrying import, gathering the lines of both files in one log.
 */
#include "masterdata/ImportClientiU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientImport.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace masterdata {

TImportClienti::TImportClienti(app::TDM_Tarsello& dm, QWidget* owner)
    : ImportLogDialog(dm, owner, QStringLiteral("ImportClienti"), QStringLiteral("Importazione Anagrafica Clienti"), QStringLiteral("Memo2"),
                      kHelpContext),
      Memo2(log_)
{
    connect(btn_Esegui, &QPushButton::clicked, this, &TImportClienti::btn_EseguiClick);
}

void TImportClienti::btn_EseguiClick()
{
    const QString folder = folderToImport(&clientimport::checkFolder);
    if (folder.isEmpty())
        return;
    QStringList log;
    // The places file is imported whatever the result of the clients file, and its lines follow
    // those already in the log.
    importFile(QDir(folder).filePath(clientimport::clientsFileName()), &clientimport::importClients, log);
    importFile(QDir(folder).filePath(clientimport::placesFileName()), &clientimport::importPlaces, log);
}

void TImportClienti::importFile(const QString& path, Import import, QStringList& log)
{
    clientimport::ImportOptions options;
    options.progress = progressOnBar();
    // The options are captured by reference: after a busy stop the next attempt begins at
    // report.nextRecord, with continuing set and the last report in before.
    runImport(QFileInfo(path).fileName(), [&] {
        const clientimport::FileReport report = import(dm_.cnTarsello(), path, options);
        options.firstRecord = report.nextRecord;
        options.continuing = true;
        options.before = report;
        return ImportAttempt{report.log, report.technical, report.failure, report.busy, report.nextRecord};
    }, log);
}

} // namespace masterdata
