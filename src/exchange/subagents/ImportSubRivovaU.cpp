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
    const QString folder = Btn_Destinazione->text();
    if (const QString warning = checkImportFolder(folder); !warning.isEmpty()) {
        dm_.messages().warning(this, warning);
        return;
    }
    Memo1->clear();
    ProgressBar1->setValue(0);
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
    for (;;) {
        SubAgentFileReport report;
        running([&] { report = importSubAgentFile(dm_.cnTarsello(), file, kind, options); });
        log << report.log;
        for (const QString& technical : report.technical)
            dm_.errorLog().append(QStringLiteral("db::Error"), technical);
        showLog(log);
        if (!report.busy) {
            if (!report.failure.isEmpty())
                dm_.messages().error(this, report.failure);
            return true;
        }
        if (!askRetry(QStringLiteral("Del file %1 sono stati importati i record fino al no. %2.").arg(QFileInfo(file.path).fileName()).arg(report.nextRecord),
                      log))
            return false;
        options.firstRecord = report.nextRecord;
        options.continuing = true;
    }
}

} // namespace exchange::subagents
