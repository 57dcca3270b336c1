/*
 * Runs the sub-agent import from the Esegui button. It reads the header and line files of the
 * chosen folder under the progress bar. If any file cannot be read, it shows that log and an error
 * and stops. Otherwise it imports the headers and then, unless the user gave up on them, the
 * lines. Each file goes through runImport, which can call its attempt again, and each new attempt
 * resumes where the previous one stopped.
 */
#include "exchange/subagents/ImportSubRivovaU.h"

#include "app/DM_TarselloU.h"
#include "exchange/OrderImport.h"
#include "exchange/subagents/SubAgentImport.h"

#include <QtCore/QFileInfo>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace exchange::subagents {

TImportSubRivova::TImportSubRivova(app::TDM_Tarsello& dm, QWidget* owner)
    : ImportLogDialog(dm, owner, QStringLiteral("ImportSubRivova"), QStringLiteral("Importazione files SubRivova"), QStringLiteral("Memo1"),
                      kHelpContext),
      Memo1(log_)
{
    connect(btn_Esegui, &QPushButton::clicked, this, &TImportSubRivova::btn_EseguiClick);
}

void TImportSubRivova::btn_EseguiClick()
{
    const QString folder = folderToImport(&checkImportFolder);
    if (folder.isEmpty())
        return;
    SubAgentFiles files;
    const auto progress = progressOnBar();
    running([&] { files = readSubAgentFiles(folder, orderFileLimits(), [&](int records) { progress(records, 0); }); });
    if (!files.unreadable.isEmpty()) {
        const SubAgentFileReport report = unreadableSubAgentFiles(folder, files.unreadable);
        showLog(report.log);
        ProgressBar1->setRange(0, 1);
        dm_.messages().error(this, report.failure);
        return;
    }
    QStringList log;
    // The lines follow their headers: a run stopped on the headers leaves the lines alone.
    if (importFile(files.headers, kHeaderKind, log))
        importFile(files.lines, kLineKind, log);
}

bool TImportSubRivova::importFile(const SubAgentFile& file, int kind, QStringList& log)
{
    SubAgentImportOptions options;
    options.progress = progressOnBar();
    // The lambda can run more than once. Each run starts at the previous report's nextRecord, is
    // marked as continuing, and is given that earlier report in before.
    return runImport(QFileInfo(file.path).fileName(), [&] {
        const SubAgentFileReport report = importSubAgentFile(dm_.cnTarsello(), file, kind, options);
        options.firstRecord = report.nextRecord;
        options.continuing = true;
        options.before = report;
        return ImportAttempt{report.log, report.technical, report.failure, report.busy, report.nextRecord};
    }, log);
}

} // namespace exchange::subagents
