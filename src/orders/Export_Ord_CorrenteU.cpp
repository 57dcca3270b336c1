#include "orders/Export_Ord_CorrenteU.h"

#include "app/DM_TarselloU.h"
#include "core/AppPaths.h"
#include "db/Errors.h"
#include "masterdata/OrderAccess.h"
#include "orders/OrderExport.h"

#include <QtCore/QDir>
#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

TExport_Ord_Corrente::TExport_Ord_Corrente(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Export_Ord_Corrente"));
    setWindowTitle(QStringLiteral("Export Ordine corrente (excel)"));

    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QStringLiteral(" Colonne da esportare "), this);
    box->setObjectName(QStringLiteral("CKL_Colonne"));
    auto* grid = new QGridLayout(box);
    const std::vector<ExportColumn>& columns = orderExportColumns();
    const int half = int(columns.size() + 1) / 2;
    const std::vector<bool> ticked = readExportColumns(dm_.paths().file(kExportColumnsFile));
    for (int i = 0; i < int(columns.size()); ++i) {
        auto* check = new QCheckBox(columns[size_t(i)].caption, box);
        check->setObjectName(QStringLiteral("CKL_Colonne_%1").arg(i + 1));
        check->setChecked(ticked[size_t(i)]);
        grid->addWidget(check, i % half, i / half);
        CKL_Colonne << check;
    }
    layout->addWidget(box, 1);

    auto* buttons = new QHBoxLayout;
    btn_Seleziona = new QPushButton(QStringLiteral("Seleziona / Deseleziona"), this);
    btn_Seleziona->setObjectName(QStringLiteral("btn_Seleziona"));
    btn_Seleziona->setToolTip(QStringLiteral("Selezona Deseleziona tutte le colonne"));
    btn_Esegui = new QPushButton(QStringLiteral("Esporta"), this);
    btn_Esegui->setObjectName(QStringLiteral("btn_Esegui"));
    btn_Esci = new QPushButton(QStringLiteral("Esci"), this);
    btn_Esci->setObjectName(QStringLiteral("btn_Esci"));
    buttons->addWidget(btn_Seleziona);
    buttons->addStretch(1);
    buttons->addWidget(btn_Esegui);
    buttons->addWidget(btn_Esci);
    layout->addLayout(buttons);
    connect(btn_Seleziona, &QPushButton::clicked, this, &TExport_Ord_Corrente::btn_SelezionaClick);
    connect(btn_Esegui, &QPushButton::clicked, this, [this] { btn_EseguiClick(); });
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);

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
    std::vector<bool> t;
    for (const QCheckBox* check : CKL_Colonne)
        t.push_back(check->isChecked());
    return t;
}

void TExport_Ord_Corrente::btn_SelezionaClick()
{
    const std::vector<bool> t = ticks();
    const bool none = std::find(t.begin(), t.end(), true) == t.end();
    for (QCheckBox* check : CKL_Colonne)
        check->setChecked(none);
}

bool TExport_Ord_Corrente::btn_EseguiClick()
{
    const std::vector<bool> t = ticks();
    if (std::find(t.begin(), t.end(), true) == t.end()) {
        dm_.messages().warning(this, QStringLiteral("Nessuna colonna selezionata per l'esportazione."));
        return false;
    }
    reports::XlsxSheet sheet;
    try {
        sheet = orderExportSheet(dm_.cnTarsello(), codOrd_, t);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    if (sheet.rows.empty()) {
        dm_.messages().warning(this, QStringLiteral("Nessuna colonna estratta."));
        return false;
    }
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
    writeExportColumns(dm_.paths().file(kExportColumnsFile), ticks());
    QDialog::done(result);
}

} // namespace orders
