/*
 * The order search dialog. The constructor opens the principal and client datasets, builds the
 * criteria controls, a button row and a grid bound to QryCercaOrdini, and sets the period to the
 * current calendar year. Btn_EseguiClick reads the criteria from the controls at click time and
 * hands runCheckedQuery the criteria's refusal text, the search SQL and its parameters. A click on
 * an order number confirms with a question, then moves the owning order window to that order. done
 * writes the criteria to the last-search file on every way of closing and then closes the two
 * lookup datasets.
 */
#include "orders/CercaOrdiniU.h"

#include "app/DM_TarselloU.h"
#include "core/AppPaths.h"
#include "db/Errors.h"
#include "core/Money.h"
#include "orders/OrderSearch.h"
#include "orders/OrdiniU.h"
#include "orders/ReportDialogParts.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/GridCells.h"
#include "widgets/FieldText.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

// ordini_ comes from qobject_cast, so it is null when there is no owner or the owner is not a
// TOrdini. Every later use checks it first.
TCercaOrdini::TCercaOrdini(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), QryCercaOrdini(dm.cnTarsello()), Mandante(dm.cnTarsello()), Cliente(dm.cnTarsello()), dm_(dm),
      ordini_(qobject_cast<TOrdini*>(owner))
{
    setObjectName(QStringLiteral("CercaOrdini"));
    setWindowTitle(QStringLiteral("Cerca Ordini"));
    // These two datasets feed the principal and client choice boxes built just below. done closes
    // them.
    openPrincipalsAndClients(Mandante, Cliente);
    addMoneyCopy(QryCercaOrdini, QStringLiteral("TotOrdine"), QStringLiteral("SommaTotOrdine"));

    auto* layout = new QVBoxLayout(this);
    const CriteriaControls controls = addCriteriaControls(this, layout, Mandante, Cliente, QStringLiteral("Inizio periodo"),
                                                          QStringLiteral("fine periodo"));
    DT_Ini = controls.start;
    DT_Fin = controls.end;
    RG_Ditta = controls.principal;
    RG_Clienti = controls.client;

    auto* buttons = new QHBoxLayout;
    Btn_Esegui = makeButton(this, "Btn_Esegui", QStringLiteral("Esegui"));
    sButton1 = makeButton(this, "sButton1", QStringLiteral("Esci"));
    buttons->addWidget(Btn_Esegui);
    buttons->addStretch(1);
    buttons->addWidget(sButton1);
    layout->addLayout(buttons);

    Grid_Ordini = new widgets::DbGrid(this);
    Grid_Ordini->setObjectName(QStringLiteral("Grid_Ordini"));
    // ch is the advance of a '0' in the dialog's font, so every column width follows the font. For
    // example, the name columns are 26 digits wide.
    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    using Col = widgets::GridColumn;
    // The NOrd_Ditta column is the Link kind, so its clicks arrive as linkClicked and go to
    // Grid_OrdiniURLOpen. The two flag columns are read-only check boxes: P/O for quotation or
    // order, and S/N for sent.
    Grid_Ordini->setColumns(
        {Col{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 26 * ch},
         Col{.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 26 * ch},
         Col{.field = QStringLiteral("NOrd_Ditta"), .title = QStringLiteral("N° Ord"), .width = 8 * ch, .kind = Col::Kind::Link},
         Col{.field = QStringLiteral("DataOrd"), .title = QStringLiteral("Data Ordine"), .width = 12 * ch},
         Col{.field = QStringLiteral("DataCons"), .title = QStringLiteral("Data Cons."), .width = 12 * ch},
         Col{.field = QStringLiteral("FlagPreventivo"), .title = QStringLiteral("Prev."), .width = 6 * ch, .kind = Col::Kind::CheckBox,
             .readOnly = true, .checkedValue = QStringLiteral("P"), .uncheckedValue = QStringLiteral("O")},
         Col{.field = QStringLiteral("FlagInviato"), .title = QStringLiteral("Inv."), .width = 6 * ch, .kind = Col::Kind::CheckBox,
             .readOnly = true, .checkedValue = QStringLiteral("S"), .uncheckedValue = QStringLiteral("N")},
         Col{.field = QStringLiteral("TotOrdine"), .title = QStringLiteral("Tot. Ordine"), .width = 14 * ch,
             .format = widgets::numberFormat(widgets::NumberStyle::Money)}});
    Grid_Ordini->setDataset(&QryCercaOrdini);
    Grid_Ordini->setTitleSort(true);
    Grid_Ordini->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    widgets::setTextHints(*Grid_Ordini);
    layout->addWidget(Grid_Ordini, 1);

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { Btn_EseguiClick(); });
    connect(sButton1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid_Ordini, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { Grid_OrdiniURLOpen(row); });

    // The default period is the whole year on the application clock. In 2024 this gives 01/01/2024
    // to 31/12/2024.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // Only the "Ultima Ricerca" entry (tag 2 of an owning order window) replaces these defaults
    // with the saved criteria and searches at once. Any other opening waits for "Esegui".
    if (ordini_ && ordini_->vRicercaOrdTag == 2) {
        applyCriteria(OrderCriteria::fromLastSearch(
            core::readLastSearch(dm_.paths().file(kOrderLastSearchFile), dm_.clock().today())));
        Btn_EseguiClick();
    }
    resize(1000, 600);
}

// Keys are set only for a single choice. With "all" chosen, the choice box keeps whatever key it
// held before.
void TCercaOrdini::applyCriteria(const OrderCriteria& c)
{
    DT_Ini->setDate(c.start);
    DT_Fin->setDate(c.end);
    RG_Ditta->setSingle(c.singlePrincipal);
    if (c.singlePrincipal)
        RG_Ditta->setKey(c.idMand);
    RG_Clienti->setSingle(c.singleClient);
    if (c.singleClient)
        RG_Clienti->setKey(c.idCli);
}

OrderCriteria TCercaOrdini::criteria() const
{
    return criteriaOf(DT_Ini, DT_Fin, RG_Ditta, RG_Clienti);
}

// The result of runCheckedQuery is passed through unchanged, so callers get false for refused
// criteria as well as for a failed search.
bool TCercaOrdini::Btn_EseguiClick()
{
    const OrderCriteria c = criteria();
    return runCheckedQuery(dm_, this, QryCercaOrdini, c.refusal(), orderSearchSql(c), orderSearchParams(c));
}

// The question shows NOrd_Ditta, but the window is moved by NOrd, the row's key. An empty number
// only beeps. Declining the question leaves the dialog open.
void TCercaOrdini::Grid_OrdiniURLOpen(int row)
{
    const widgets::DatasetModel* m = Grid_Ordini->datasetModel();
    const QString number = m->value(row, QStringLiteral("NOrd_Ditta")).toString();
    if (number.isEmpty()) {
        QApplication::beep();
        return;
    }
    if (!dm_.messages().question(this, goToOrderQuestion(number)))
        return;
    if (ordini_)
        ordini_->showOrder(m->value(row, QStringLiteral("NOrd")).toLongLong());
    // The dialog is accepted even when there is no order window to move.
    accept();
}

// Closing, by any way, keeps the criteria for "Ultima Ricerca".
void TCercaOrdini::done(int result)
{
    // The criteria are saved before the datasets close and before QDialog::done. A failed write
    // only shows an error, and the dialog still closes.
    if (const core::WriteResult saved = core::writeLastSearch(dm_.paths().file(kOrderLastSearchFile), criteria().toLastSearch()); !saved)
        dm_.messages().error(this, saved.message());
    Mandante.close();
    Cliente.close();
    QDialog::done(result);
}

} // namespace orders
