/*
 * Lists the orders of a period, for one principal or all of them, lets the user tick them in a
 * grid, and prints the ticked ones to a printer or to PDF files in a chosen folder. The layout
 * given at construction sets the caption, the principals offered and the search, and is passed to
 * the batch printer. Btn_EseguiClick must run first: btn_StampaClick reads the ticked rows of the
 * query it opened and finds nothing otherwise. Both handlers return at once while a batch is
 * running.
 */
#include "orders/StampaOrdMultiU.h"

#include "app/DM_TarselloU.h"
#include "orders/OrderBatchBar.h"
#include "orders/OrderHeader.h"
#include "platform/Messages.h"
#include "shell/MakerLinks.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace orders {

namespace {

constexpr int kHelpContext = 3170;

// Standard, and any value the switch does not name, gets the standard caption.
QString caption(MultiLayout layout)
{
    switch (layout) {
    case MultiLayout::SizesWithVat:
        return QStringLiteral("Stampa Ordini Multipli formato Taglie Colori (IVA Inclusa)");
    case MultiLayout::SizesWithoutVat:
        return QStringLiteral("Stampa Ordini Multipli formato Taglie Colori (IVA Esclusa)");
    case MultiLayout::Standard:
        break;
    }
    return QStringLiteral("Stampa Ordini Multipli formato standard");
}

} // namespace

TStampaOrdMulti::TStampaOrdMulti(app::TDM_Tarsello& dm, QWidget* owner, MultiLayout layout)
    : OrderBatchDialog(dm, owner, caption(layout), caption(layout), QStringLiteral("Inizio"), QStringLiteral("fine"), kHelpContext),
      tb_Mandanti(dm.cnTarsello()),
      QryCercaOrdini(dm.cnTarsello()),
      layout_(layout)
{
    setObjectName(QStringLiteral("StampaOrdMulti"));
    const bool sizes = layout != MultiLayout::Standard;
    // The size/colour layouts offer only principals flagged Flg_TaglieColori = 'S'. The standard
    // layout offers every principal.
    tb_Mandanti.setQuery(sizes ? QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante WHERE Flg_TaglieColori = 'S' "
                                                "ORDER BY RagioneSociale, Idmand")
                               : QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Mandanti.open();

    RG_Ditta = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("Ditta_RagioneSociale"),
                                      &tb_Mandanti, QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), true, this);
    criteria_->addWidget(RG_Ditta, 1);
    auto* destination = new QGroupBox(QStringLiteral("  Invio documenti su .... "), this);
    destination->setObjectName(QStringLiteral("RG_Destinazione"));
    auto* destinationLayout = new QHBoxLayout(destination);
    RG_Destinazione_Stampante = new QRadioButton(QStringLiteral("Stampante"), destination);
    RG_Destinazione_Stampante->setObjectName(QStringLiteral("RG_Destinazione_Stampante"));
    RG_Destinazione_PDF = new QRadioButton(QStringLiteral("PDF"), destination);
    RG_Destinazione_PDF->setObjectName(QStringLiteral("RG_Destinazione_PDF"));
    // The printer is the preset destination, so PDF must be picked before pressing Stampa.
    RG_Destinazione_Stampante->setChecked(true);
    destinationLayout->addWidget(RG_Destinazione_Stampante);
    destinationLayout->addWidget(RG_Destinazione_PDF);
    criteria_->addWidget(destination);

    // The first column holds each order's tick, and chosenOrders reads the ticked rows back by
    // bookmark.
    Grid_Ordini->setColumns({{.width = 28, .kind = widgets::GridColumn::Kind::Selection},
                             {.field = QStringLiteral("DataOrd"), .title = QStringLiteral("Data Ordine"), .width = 100},
                             {.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 260},
                             {.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 260},
                             {.field = QStringLiteral("NOrd_Ditta"), .title = QStringLiteral("N° Ordine"), .width = 80}});
    Grid_Ordini->setCornerToggle(QStringLiteral("Azzera tutte le selezioni"));

    Btn_Esegui = addButton("Btn_Esegui", QStringLiteral("Seleziona"));
    btn_Stampa = addButton("btn_Stampa", QStringLiteral("Stampa"));
    sButton1 = addButton("sButton1", QStringLiteral("Esci"));
    connect(Btn_Esegui, &QPushButton::clicked, this, &TStampaOrdMulti::Btn_EseguiClick);
    connect(btn_Stampa, &QPushButton::clicked, this, &TStampaOrdMulti::btn_StampaClick);
    connect(sButton1, &QPushButton::clicked, this, &TStampaOrdMulti::reject);
    resize(900, 600);
}

TStampaOrdMulti::~TStampaOrdMulti() = default;

void TStampaOrdMulti::Btn_EseguiClick()
{
    if (batchBar->running())
        return;
    if (!periodAccepted())
        return;
    QVariant idMand;
    // When the box is set to one principal, no choice yet falls back to the first principal in the
    // list. Otherwise idMand stays null and is passed on as null.
    if (RG_Ditta->single()) {
        // The principal chosen, or the first of the list before any choice.
        idMand = RG_Ditta->key();
        if (idMand.isNull() && !tb_Mandanti.isEmpty()) {
            tb_Mandanti.first();
            idMand = tb_Mandanti.field(QStringLiteral("Idmand")).value();
        }
        // This is reached with an empty principal list or a null key, and then no search is run.
        if (idMand.isNull()) {
            dm_.messages().warning(this, QStringLiteral("Nessuna Ditta selezionata."));
            return;
        }
    }
    const BatchQuery q = multiPrintQuery(DT_Ini->date(), DT_Fin->date(), idMand, layout_ != MultiLayout::Standard);
    // The grid is detached before the query is closed and reloaded, then attached again to the new
    // result.
    Grid_Ordini->setDataset(nullptr);
    QryCercaOrdini.close();
    QryCercaOrdini.setQuery(q.sql, q.params);
    QryCercaOrdini.open();
    Grid_Ordini->setDataset(&QryCercaOrdini);
}

std::vector<BatchOrder> TStampaOrdMulti::chosenOrders()
{
    std::vector<BatchOrder> orders;
    // Before any search the query is not active, so no order counts as chosen.
    if (!QryCercaOrdini.isActive())
        return orders;
    for (const db::Dataset::Bookmark b : Grid_Ordini->selectedBookmarks()) {
        // A ticked row that the query can no longer reach is skipped, and the others are still
        // collected.
        if (!QryCercaOrdini.gotoBookmark(b))
            continue;
        BatchOrder o;
        o.codOrd = QryCercaOrdini.field(QStringLiteral("CodOrd")).asInteger();
        o.nOrdDitta = QryCercaOrdini.field(QStringLiteral("NOrd_Ditta")).value();
        o.dataOrd = orderDate(QryCercaOrdini.field(QStringLiteral("DataOrd")).value());
        o.ditta = QryCercaOrdini.field(QStringLiteral("Ditta")).asString();
        o.cliente = QryCercaOrdini.field(QStringLiteral("Cliente")).asString();
        orders.push_back(o);
    }
    return orders;
}

void TStampaOrdMulti::btn_StampaClick()
{
    if (batchBar->running())
        return;
    const std::vector<BatchOrder> orders = chosenOrders();
    if (orders.empty()) {
        askToSelectNow();
        return;
    }
    QString folder;
    const bool pdf = RG_Destinazione_PDF->isChecked();
    // Cancelling the folder choice gives an empty path and ends the print with nothing written.
    if (pdf) {
        folder = dm_.platform().folderDialog->chooseFolder(this, QStringLiteral("Indicare dove salvare i PDF"), QString());
        if (folder.isEmpty())
            return;
    }
    OrderMultiPrint batch(dm_.cnTarsello(), shell::MakerLinks::load(dm_.paths()).supportContact(), layout_);
    BatchOutcome outcome;
    QStringList written;
    // The job lambda fills outcome and written through references, and the code after run reads
    // them as the batch's result.
    batchBar->run(
        [&](const BatchProgress& progress) {
            if (pdf) {
                outcome = batch.toPdf(orders, folder, progress, &written);
            } else {
                // A new high-resolution printer is made on each press and handed to toPrinter with
                // the platform's printing service.
                QPrinter printer(QPrinter::HighResolution);
                outcome = batch.toPrinter(orders, *dm_.platform().printing, printer, this, progress);
            }
        },
        {Btn_Esegui, btn_Stampa, sButton1, Grid_Ordini, RG_Ditta, DT_Ini, DT_Fin});
    OrderBatchBar::showLastOrder(parentWidget(), outcome.lastOrder, false);
    // An error is shown with the count reached when some orders were done. For example, 3 of 5
    // done appends "Ordini già stampati: 3 di 5.".
    if (!outcome.error.isEmpty()) {
        const QString done = outcome.done > 0 ? QStringLiteral("\r\nOrdini già stampati: %1 di %2.").arg(outcome.done).arg(orders.size())
                                              : QString();
        dm_.messages().error(this, outcome.error + done);
    } else if (outcome.stopped && outcome.done > 0) {
        dm_.messages().information(this, QStringLiteral("Stampa interrotta: ordini stampati %1 di %2.").arg(outcome.done).arg(orders.size()));
    } else if (pdf && !outcome.stopped) {
        dm_.messages().information(this, QStringLiteral("Documenti PDF salvati: %1.").arg(written.size()));
    }
}

} // namespace orders
