/*
 * Runs the order import from the dialog. The run button checks the folder, then calls importOrders
 * on the data module's connection, adds each pass's log to what the dialog shows, and sends the
 * technical lines to the error log. When a pass stops because the database is busy, the user is
 * asked whether to go on. The next pass then starts from the records and counts the last pass
 * reached.
 */
#include "exchange/ImportOrdiniU.h"

#include "app/DM_TarselloU.h"
#include "exchange/OrderImport.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

namespace exchange {

TImportOrdini::TImportOrdini(app::TDM_Tarsello& dm, QWidget* owner)
    : ImportLogDialog(dm, owner, QStringLiteral("ImportOrdini"), QStringLiteral("Importazione Ordini"), QStringLiteral("Memo1"), kHelpContext),
      Memo1(log_)
{
    btn_Esci->setText(QStringLiteral("Esci"));
    connect(btn_Esegui, &QPushButton::clicked, this, &TImportOrdini::btn_EseguiClick);
}

void TImportOrdini::btn_EseguiClick()
{
    const QString folder = folderToImport(&checkImportFolder);
    if (folder.isEmpty())
        return;
    OrderImportOptions options;
    options.progress = progressOnBar();
    QStringList log;
    // Each loop is one pass. It ends when a pass finishes or fails without being busy, or when the
    // user declines to try again.
    for (;;) {
        OrderImportReport report;
        running([&] { report = importOrders(dm_.cnTarsello(), folder, options); });
        log << report.log;
        for (const QString& technical : report.technical)
            dm_.errorLog().append(QStringLiteral("db::Error"), technical);
        showLog(log);
        if (!report.busy) {
            // Setting the range to 0..1 and the value to 1 shows the bar full once the run has
            // ended, whatever the last pass reported.
            ProgressBar1->setRange(0, 1);
            ProgressBar1->setValue(1);
            if (!report.failure.isEmpty())
                dm_.messages().error(this, report.failure);
            return;
        }
        if (!askRetry(QStringLiteral("Sono stati importati gli ordini fino al record no. %1 e le righe fino al record no. %2.")
                          .arg(report.nextHeader)
                          .arg(report.nextLine),
                      log))
            return;
        options.firstHeader = report.nextHeader;
        options.firstLine = report.nextLine;
        options.lineMatches = report.lineMatches;
        // The counts so far go in, so the final totals and the failure text cover every pass.
        // Setting continuing keeps the table names from being logged a second time, and makes an
        // unreadable file an interruption rather than nothing imported.
        options.before = report;
        options.continuing = true;
    }
}

} // namespace exchange
