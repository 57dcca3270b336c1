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
    options.progress = progressOnBar();
    for (;;) {
        clientimport::FileReport report;
        running([&] { report = import(dm_.cnTarsello(), path, options); });
        log << report.log;
        for (const QString& technical : report.technical)
            dm_.errorLog().append(QStringLiteral("db::Error"), technical);
        showLog(log);
        if (!report.busy) {
            if (!report.failure.isEmpty())
                dm_.messages().error(this, report.failure);
            return;
        }
        if (!askRetry(QStringLiteral("Del file %1 sono stati importati i record fino al no. %2.").arg(QFileInfo(path).fileName()).arg(report.nextRecord),
                      log))
            return;
        options.firstRecord = report.nextRecord;
        options.continuing = true;
    }
}

} // namespace masterdata
