/*
 * Builds and drives the order-summary dialog for either clients or principals, chosen once by
 * `per`. The constructor fills the look-up dataset tb_Lista, lays out the toolbar, period box,
 * choice box and grid, and then runs esegui() over the current calendar year. esegui() checks the
 * choice with riepilogoRefusal, reopens QryCercaOrdini on documentListQuery and shows its record
 * count. The grid reads that same dataset, so vaiAllOrdine takes a clicked row's keys from it.
 * top20, topDown and esportaExcel open further windows over the same period; topDown keeps its
 * report and preview in report_ and reportPreview_ until they are replaced or the dialog goes.
 */
#include "statistics/RiepAcqU.h"

#include "app/DM_TarselloU.h"
#include "commissions/GoToOrder.h"
#include "core/Clock.h"
#include "db/Errors.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/WindowOpener.h"
#include "reports/ReportPreview.h"
#include "statistics/Export_Ord_ExcelU.h"
#include "statistics/StatPanel.h"
#include "statistics/TopDownReport.h"
#include "statistics/TopPieU.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DatasetModel.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/Icons.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace statistics {

// tb_Lista and QryCercaOrdini both run on the data module's connection; `per` is kept in per_ for
// the button handlers and is also tested directly while building.
TRiepAcq::TRiepAcq(app::TDM_Tarsello& dm, RiepilogoPer per, QWidget* owner)
    : QDialog(owner), tb_Lista(dm.cnTarsello()), QryCercaOrdini(dm.cnTarsello()), dm_(dm), per_(per)
{
    const bool perCliente = per == RiepilogoPer::Cliente;
    // Sorted by name with the id as tie-breaker, so clients or principals with equal names keep a
    // stable order in the look-up.
    tb_Lista.setQuery(perCliente ? QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente")
                                 : QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Lista.open();

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Btn_Esegui = masterdata::makeToolButton(QStringLiteral("Btn_Esegui"), QStringLiteral("Esegui"), QStringLiteral("Esegui"), this);
    btn_Top20 = masterdata::makeToolButton(QStringLiteral("btn_Top20"), QStringLiteral("TOP 20"),
                                           perCliente ? QStringLiteral("Top 20 Clienti") : QStringLiteral("Top 20 Ditte"), this);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    widgets::setIcon(Btn_Esegui, widgets::Icon::Refresh);
    widgets::setIcon(btn_Top20, widgets::Icon::Statistics);
    widgets::setIcon(Btn_Esci, widgets::Icon::Exit);
    bar->addWidget(Btn_Esegui);
    bar->addWidget(btn_Top20);
    // Each dialog gets only one of the two extra buttons, so btn_TopDown stays null in the
    // principal summary and btn_Excel in the client one; applyChoice tests btn_TopDown for that
    // reason.
    if (perCliente) {
        btn_TopDown = masterdata::makeToolButton(QStringLiteral("btn_TopDown"), QStringLiteral("Top Down"), QStringLiteral("Ordinato Clienti"), this);
        widgets::setIcon(btn_TopDown, widgets::Icon::Print);
        bar->addWidget(btn_TopDown);
        connect(btn_TopDown, &QPushButton::clicked, this, [this] { topDown(); });
    } else {
        btn_Excel = masterdata::makeToolButton(QStringLiteral("btn_Excel"), QStringLiteral("Esporto in excel"), QStringLiteral("Esporto in excel"), this);
        widgets::setIcon(btn_Excel, widgets::Icon::Document);
        bar->addWidget(btn_Excel);
        connect(btn_Excel, &QPushButton::clicked, this, [this] { esportaExcel(); });
    }
    bar->addSpacing(16);
    bar->addWidget(statHeading(perCliente ? QStringLiteral("Riepilogo ordini per cliente") : QStringLiteral("Riepilogo ordini per Ditta"), this));
    bar->addStretch(1);
    bar->addWidget(Btn_Esci);
    layout->addLayout(bar);

    auto* panel = new QHBoxLayout;
    const widgets::PeriodBox periodBox = widgets::makePeriodBox(this);
    DT_Ini = periodBox.start;
    DT_Fin = periodBox.end;
    panel->addWidget(periodBox.box);
    RG_Scelta = perCliente ? clientChoice(&tb_Lista, QStringLiteral("Cli_RagioneSociale"), this)
                           : principalChoice(&tb_Lista, QStringLiteral("Ditta_RagioneSociale"), this);
    panel->addWidget(RG_Scelta, 1);
    layout->addLayout(panel);

    lbl_NumOrdini = new QLabel(this);
    lbl_NumOrdini->setObjectName(QStringLiteral("lbl_NumOrdini"));
    layout->addWidget(lbl_NumOrdini);
    Grid_Ordini = new widgets::DbGrid(this);
    Grid_Ordini->setObjectName(QStringLiteral("Grid_Ordini"));
    using Col = widgets::GridColumn;
    const Col cliente{.field = QStringLiteral("Cliente"), .title = QStringLiteral("Cliente"), .width = 360};
    const Col ditta{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 360};
    // The second column is the summarised party and the third the other one, so the client summary
    // shows Cliente before Ditta and the principal summary the reverse; only the order number is a
    // link, and it feeds vaiAllOrdine.
    Grid_Ordini->setColumns({Col{.field = QStringLiteral("DataOrd"), .title = QStringLiteral("Data Ordine"), .chars = 10, .kind = Col::Kind::Date},
                             perCliente ? cliente : ditta, perCliente ? ditta : cliente,
                             Col{.field = QStringLiteral("NOrd_Ditta"), .title = QStringLiteral("N° Ordine"), .chars = 10, .kind = Col::Kind::Link}});
    Grid_Ordini->setDataset(&QryCercaOrdini);
    // Errors raised while the grid reads QryCercaOrdini are shown through the data module's
    // standard error message, parented to this dialog.
    Grid_Ordini->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    layout->addWidget(Grid_Ordini, 1);

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    connect(btn_Top20, &QPushButton::clicked, this, [this] { top20(); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // Only the Singola button is watched: moving between the two radio buttons toggles it either
    // way, and applyChoice reads the current state afresh.
    connect(RG_Scelta->Singola, &QRadioButton::toggled, this, [this] { applyChoice(); });
    connect(Grid_Ordini, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { vaiAllOrdine(row); });

    // The period defaults to 1 January through 31 December of the clock's current year;
    // applyChoice runs before esegui so the ranking buttons already match the initial choice.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    applyChoice();
    resize(1000, 640);
    esegui();
}

TRiepAcq::~TRiepAcq()
{
    // The QPointer reads null once the preview has been closed and destroyed, so only a live
    // preview is deleted; this happens in the body, before the member report_ it was made from is
    // destroyed.
    delete reportPreview_.data();
}

// "Singoli"/"Singola" leaves the rankings out: they are of every client or principal.
void TRiepAcq::applyChoice()
{
    const bool all = !RG_Scelta->single();
    btn_Top20->setEnabled(all);
    if (btn_TopDown)
        btn_TopDown->setEnabled(all);
}

StatPeriod TRiepAcq::period() const
{
    return {DT_Ini->date(), DT_Fin->date()};
}

bool TRiepAcq::esegui()
{
    const QVariant key = RG_Scelta->key();
    // The key and the combo text go along with the single flag so a single pick can be judged; a
    // non-empty text is the refusal, shown as a warning, and nothing is queried.
    if (const QString refusal = riepilogoRefusal(per_, period(), RG_Scelta->single(), key, RG_Scelta->combo->currentText()); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    try {
        // The key narrows the list only when the choice is single; otherwise a null QVariant is
        // passed, so a key still left in the combo is ignored.
        const StatSql q = documentListQuery(period(), per_, RG_Scelta->single() ? key : QVariant());
        // The dataset is closed before the new statement is set; if opening throws, the count
        // label keeps its previous text because it is set only after success.
        QryCercaOrdini.close();
        QryCercaOrdini.setQuery(q.sql, q.params);
        QryCercaOrdini.open();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    lbl_NumOrdini->setText(QStringLiteral("N° Ordini eseguiti : ") + QString::number(QryCercaOrdini.recordCount()));
    return true;
}

bool TRiepAcq::top20()
{
    // Guards direct calls as well: applyChoice has already disabled the button for a single
    // choice.
    if (RG_Scelta->single())
        return false;
    std::unique_ptr<TTopPie> pie;
    if (per_ == RiepilogoPer::Cliente)
        pie = std::make_unique<TTopClienti>(dm_, period(), this);
    else
        pie = std::make_unique<TTopDitte>(dm_, period(), this);
    // Shown modally, so the pie object is destroyed when this method returns.
    dm_.platform().windows->showModal(*pie);
    return true;
}

bool TRiepAcq::topDown()
{
    if (per_ != RiepilogoPer::Cliente || RG_Scelta->single())
        return false;
    // Checked with single false and no key, since the ranking covers all clients; only the period
    // is left to judge.
    if (const QString refusal = riepilogoRefusal(per_, period(), false, {}, {}); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    // The earlier preview is removed before report_ is replaced, because the assignment below
    // destroys the old report it was built from.
    delete reportPreview_.data();
    report_ = std::make_unique<TopDownReport>(dm_.cnTarsello());
    try {
        // open returning false means no data in the period and gives a warning; a db::Error from
        // reading is shown as a standard error instead.
        if (!report_->open(period())) {
            dm_.messages().warning(this, QStringLiteral("Nessun dato da stampare nel periodo selezionato."));
            return false;
        }
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // The preview is kept through a QPointer, so closing it later makes reportPreview_ null and
    // lastReport return null.
    reportPreview_ = reports::showPreview(report_->Rep_TopDown, dm_.platform(), this);
    return reportPreview_ != nullptr;
}

bool TRiepAcq::esportaExcel()
{
    // The Excel export belongs only to the principal summary; the client dialog has no button for
    // it.
    if (per_ != RiepilogoPer::Ditta)
        return false;
    // Hands the export window the current period, the single flag, the chosen key and the combo
    // text as they stand at the click.
    TExport_Ord_Excel window(dm_, {period(), RG_Scelta->single(), RG_Scelta->key(), RG_Scelta->combo->currentText()}, this);
    dm_.platform().windows->showModal(window);
    return true;
}

bool TRiepAcq::vaiAllOrdine(int row)
{
    // The keys come from the dataset row, not the visible columns: CodOrd, IdMand and IdCli are
    // read by field name although the grid shows only date, names and number.
    const widgets::DatasetModel* m = Grid_Ordini->datasetModel();
    return commissions::goToOrder(dm_, this,
                                  {m->value(row, QStringLiteral("CodOrd")), m->value(row, QStringLiteral("IdMand")),
                                   m->value(row, QStringLiteral("IdCli")), m->value(row, QStringLiteral("NOrd_Ditta")),
                                   m->value(row, QStringLiteral("DataOrd"))});
}

TopDownReport* TRiepAcq::lastReport() const
{
    // Null once the preview is gone, even though report_ may still be held.
    return report_ && reportPreview_ ? report_.get() : nullptr;
}

TRiepAcqCli::TRiepAcqCli(app::TDM_Tarsello& dm, QWidget* owner) : TRiepAcq(dm, RiepilogoPer::Cliente, owner)
{
    // The object name and title are the only differences from the base dialog; the behaviour is
    // chosen by the RiepilogoPer passed up.
    setObjectName(QStringLiteral("RiepAcqCli"));
    setWindowTitle(QStringLiteral("Riepilogo ordini per cliente"));
}

TRiepAcqDitta::TRiepAcqDitta(app::TDM_Tarsello& dm, QWidget* owner) : TRiepAcq(dm, RiepilogoPer::Ditta, owner)
{
    setObjectName(QStringLiteral("RiepAcqDitta"));
    setWindowTitle(QStringLiteral("Riepilogo ordini per Ditta"));
}

} // namespace statistics
