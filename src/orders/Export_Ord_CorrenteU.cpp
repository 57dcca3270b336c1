/*
 * The dialog that exports one order to an Excel workbook. The constructor builds the column box
 * from the saved ticks. It takes the order from the owner when the owner is an order window view
 * with a current order; otherwise codOrd_ stays 0 until setOrder is called. btn_EseguiClick checks
 * the ticks, builds the sheet, asks for a path and writes the file, stopping with false at each
 * failure. done saves the ticks however the dialog closes.
 */
#include "orders/Export_Ord_CorrenteU.h"

#include "app/DM_TarselloU.h"
#include "core/AppPaths.h"
#include "db/Errors.h"
#include "masterdata/OrderAccess.h"
#include "orders/ExportColumnsBox.h"
#include "orders/OrderExport.h"

#include <QtCore/QDir>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

TExport_Ord_Corrente::TExport_Ord_Corrente(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Export_Ord_Corrente"));
    setWindowTitle(QStringLiteral("Export Ordine corrente (excel)"));

    auto* layout = new QVBoxLayout(this);
    auto* box = new ExportColumnsBox(orderExportColumns(), readExportColumns(dm_.paths().file(kExportColumnsFile)), this);
    // Only the pointers are copied; the box owns the check boxes.
    CKL_Colonne = box->checks;
    columns_ = box;
    layout->addWidget(box, 1);

    const orders::ExportButtons buttons = orders::addExportButtons(this, layout);
    btn_Seleziona = buttons.seleziona;
    btn_Esegui = buttons.esegui;
    btn_Esci = buttons.esci;
    connect(btn_Seleziona, &QPushButton::clicked, this, &TExport_Ord_Corrente::btn_SelezionaClick);
    connect(btn_Esegui, &QPushButton::clicked, this, [this] { btn_EseguiClick(); });
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

    // dynamic_cast yields null for a missing owner or one that is not an order window view. An
    // empty currentOrderRef also leaves the order unset.
    if (masterdata::OrderWindowView* view = dynamic_cast<masterdata::OrderWindowView*>(owner)) {
        if (const std::optional<masterdata::OrderRef> order = view->currentOrderRef())
            setOrder(order->codOrd, order->number, order->date);
    }
}

void TExport_Ord_Corrente::setOrder(qint64 codOrd, const QVariant& nOrdDitta, const QDate& dataOrd)
{
    codOrd_ = codOrd;
    nOrdDitta_ = nOrdDitta;
    dataOrd_ = dataOrd;
}

std::vector<bool> TExport_Ord_Corrente::ticks() const
{
    return columns_->ticks();
}

void TExport_Ord_Corrente::btn_SelezionaClick()
{
    columns_->toggleAll();
}

bool TExport_Ord_Corrente::btn_EseguiClick()
{
    const std::vector<bool> t = ticks();
    // noneTicked reads the same boxes as t, so an all-false t is refused here before any query
    // runs.
    if (columns_->noneTicked()) {
        dm_.messages().warning(this, QStringLiteral("Nessuna colonna selezionata per l'esportazione."));
        return false;
    }
    reports::XlsxSheet sheet;
    try {
        // Database errors are shown with the standard message and end the export.
        sheet = orderExportSheet(dm_.cnTarsello(), codOrd_, t);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    if (sheet.rows.empty()) {
        dm_.messages().warning(this, QStringLiteral("Nessuna colonna estratta."));
        return false;
    }
    // The file name is built from the order number and date and proposed in the home directory.
    // Cancelling returns an empty path and ends silently with false.
    const QString path = dm_.platform().fileDialogs->saveFile(this, QStringLiteral("Export Ordine corrente"),
                                                              QDir::home().filePath(orderExportFileName(nOrdDitta_, dataOrd_)),
                                                              QStringLiteral("Tutti (*.xls *.xlsx)"));
    if (path.isEmpty())
        return false;
    const reports::XlsxResult written = reports::writeWorkbook(path, {sheet});
    if (!written.ok) {
        dm_.messages().error(this, written.error);
        return false;
    }
    dm_.messages().information(this, QStringLiteral("Esportazione terminata."));
    return true;
}

// Closing, by any way, keeps the ticks.
void TExport_Ord_Corrente::done(int result)
{
    // The ticks are saved even after a refused, failed or cancelled export. A write error is
    // shown, but closing goes on.
    if (const core::WriteResult saved = writeExportColumns(dm_.paths().file(kExportColumnsFile), ticks()); !saved)
        dm_.messages().error(this, saved.message());
    QDialog::done(result);
}

} // namespace orders
