/*
 * A dialog that writes the order lines of the summary's period to an Excel workbook, using only
 * the columns the user ticked. The column box takes its starting ticks from the saved file, and
 * ticks() reads the current ones whenever they are needed. esporta runs its steps in order: the
 * summary's refusal, at least one ticked column, a count of the lines (zero stops it), the save
 * path, then writeWithProgress. writeWithProgress sets writing_ while the workbook is written, and
 * done checks that flag so the window cannot close, or save its ticks, during the write.
 */
#include "statistics/Export_Ord_ExcelU.h"

#include "app/DM_TarselloU.h"
#include "core/AppPaths.h"
#include "db/Errors.h"
#include "orders/ExportColumnsBox.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "statistics/OrderLinesExport.h"
#include "statistics/StatRiepilogo.h"

#include <QtCore/QDir>
#include <QtCore/QScopeGuard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace statistics {

TExport_Ord_Excel::TExport_Ord_Excel(app::TDM_Tarsello& dm, ExportContext context, QWidget* owner)
    : QDialog(owner), dm_(dm), context_(std::move(context))
{
    setObjectName(QStringLiteral("Export_Ord_Excel"));
    setWindowTitle(QStringLiteral("Export Ordini (excel)"));

    auto* layout = new QVBoxLayout(this);
    // The box gets the full column list plus the ticks read from the saved file, so each check box
    // lines up with its column by position.
    columns_ = new orders::ExportColumnsBox(orderLinesExportColumns(),
                                            orders::readExportColumns(dm_.paths().file(orders::kExportColumnsFile), orderLinesExportColumns()), this);
    CKL_Colonne = columns_->checks;
    layout->addWidget(columns_, 1);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();
    layout->addWidget(ProgressBar);

    const orders::ExportButtons buttons = orders::addExportButtons(this, layout);
    btn_Seleziona = buttons.seleziona;
    btn_Esegui = buttons.esegui;
    btn_Esci = buttons.esci;
    connect(btn_Seleziona, &QPushButton::clicked, this, [this] { columns_->toggleAll(); });
    connect(btn_Esegui, &QPushButton::clicked, this, [this] { esporta(); });
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<bool> TExport_Ord_Excel::ticks() const
{
    return columns_->ticks();
}

bool TExport_Ord_Excel::esporta()
{
    const ExportContext& c = context_;
    // The principal and period checks come first, so no count query runs on a choice the summary
    // would refuse.
    if (const QString refusal = riepilogoRefusal(RiepilogoPer::Ditta, c.period, c.singlePrincipal, c.idMand, c.principalText);
        !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    if (columns_->noneTicked()) {
        dm_.messages().warning(this, QStringLiteral("Nessuna colonna selezionata per l'esportazione."));
        return false;
    }
    // A null principal means every principal; the chosen id is passed only in "Singola" mode.
    const QVariant idMand = c.singlePrincipal ? c.idMand : QVariant();
    qint64 lines = 0;
    try {
        // The override cursor is restored on both paths, in the normal flow and in the catch.
        // Without that, the wait cursor would stay stacked after a database error.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        lines = orderLinesCount(dm_.cnTarsello(), ticks(), c.period, idMand);
        QApplication::restoreOverrideCursor();
    } catch (const db::Error& e) {
        QApplication::restoreOverrideCursor();
        dm_.messages().standardError(this, e);
        return false;
    }
    // The count comes from the same ticks, period and principal as the write, so zero here means
    // the workbook would hold no lines.
    if (lines == 0) {
        dm_.messages().warning(this, QStringLiteral("Nessuna colonna estratta."));
        return false;
    }
    // The suggested name is built from the period and placed in the home directory; a cancelled
    // dialog returns an empty path and ends the export quietly.
    const QString path = dm_.platform().fileDialogs->saveFile(this, QStringLiteral("Export Ordini"),
                                                              QDir::home().filePath(orderLinesFileName(c.period)),
                                                              QStringLiteral("Tutti (*.xls *.xlsx)"));
    if (path.isEmpty())
        return false;
    reports::XlsxResult written;
    try {
        // The line count is passed on as the progress total, so the bar can be scaled without a
        // second count.
        written = writeWithProgress(path, idMand, lines);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // Two kinds of failure are reported differently: database errors arrive as db::Error, while
    // workbook-writing failures come back in the result with their message.
    if (!written.ok) {
        dm_.messages().error(this, written.error);
        return false;
    }
    dm_.messages().information(this, QStringLiteral("Esportazione terminata."));
    return true;
}

// A year of lines takes some seconds: the bar follows the rows written and the window keeps painting,
// while its buttons wait.
reports::XlsxResult TExport_Ord_Excel::writeWithProgress(const QString& path, const QVariant& idMand, qint64 lines)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    writing_ = true;
    ProgressBar->setValue(0);
    ProgressBar->show();
    // The guard runs on every way out, including a db::Error thrown by writeOrderLines. That
    // re-enables the window and clears writing_ before esporta reports the error.
    const auto restore = qScopeGuard([this] {
        ProgressBar->hide();
        writing_ = false;
        setEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    return writeOrderLines(dm_.cnTarsello(), ticks(), context_.period, idMand, lines, path, [this](qint64 rows, qint64 total) {
        // Percent done is computed in 64-bit, e.g. 250 rows of 1000 gives 250*100/1000 = 25. A
        // zero total shows 100 rather than dividing by zero.
        ProgressBar->setValue(total > 0 ? int(rows * 100 / total) : 100);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

// Closing, by any way, keeps the ticks; not while the workbook is being written.
void TExport_Ord_Excel::done(int result)
{
    // writing_ is set only inside writeWithProgress. Returning here leaves the dialog open and
    // skips saving the ticks while the workbook is being written.
    if (writing_)
        return;
    // The ticks are saved whatever the result code. A failed save shows its message, but the
    // dialog still closes.
    if (const core::WriteResult saved =
            orders::writeExportColumns(dm_.paths().file(orders::kExportColumnsFile), orderLinesExportColumns(), ticks());
        !saved)
        dm_.messages().error(this, saved.message());
    QDialog::done(result);
}

} // namespace statistics
