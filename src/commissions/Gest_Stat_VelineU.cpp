/*
 * Builds the commission statistics window: a panel of period, date type, principal, client and
 * sub-agent choices above a bar chart. The choices are read into VelinaRowOptions by options() and
 * checked by commissionStatsRefusal. esegui computes commissionStats and turns its months into
 * three chart series with a subtitle and a warning line. It runs on the first show, on "Esegui"
 * and whenever one of the two previews this window opened is destroyed. The Stampa menu opens a
 * preview of either the chart or a CommissionsListReport; the window owns the document or report
 * each preview shows.
 */
#include "commissions/Gest_Stat_VelineU.h"

#include "app/DM_TarselloU.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "masterdata/MasterDataShared.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/DbLookupCombo.h"

#include <QtGui/QCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace commissions {

namespace {

const QString kGuida = QStringLiteral(
    "Nella selezione per Agente / Subrivova,\n"
    "l'ammontare del fatturato Agente tiene conto del complessivo\n"
    "Agente e tutti i Subrivova, le provvigioni sono calcolate per la\n"
    "sola parte di competenza dell'Agente o del Subagente \n"
    "come da tabella di ripartizione\n"
    "\n"
    "(Premere il bottone Guida per uscire dalla guida) ");

} // namespace

TGest_Stat_Veline::TGest_Stat_Veline(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_Mandanti(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Gest_Stat_Veline"));
    setWindowTitle(QStringLiteral("Statistiche Veline - Provvigioni"));
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Clienti.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    tb_Mandanti.open();
    tb_Clienti.open();

    auto* layout = new QVBoxLayout(this);
    buildToolbar(layout);

    auto* panel = new QGridLayout;
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), this);
    auto* periodLayout = new QGridLayout(period);
    DT_Ini = widgets::makeDateEdit(QStringLiteral("DT_Ini"), QDate(), period);
    DT_Fin = widgets::makeDateEdit(QStringLiteral("DT_Fin"), QDate(), period);
    periodLayout->addWidget(new QLabel(QStringLiteral("Inizio periodo"), period), 0, 0);
    periodLayout->addWidget(DT_Ini, 0, 1);
    periodLayout->addWidget(new QLabel(QStringLiteral("fine periodo"), period), 1, 0);
    periodLayout->addWidget(DT_Fin, 1, 1);
    panel->addWidget(period, 0, 0);
    RG_TipoData = new widgets::ChoiceGroup(QStringLiteral("RG_TipoData"), QStringLiteral("  Data di riferimento  "),
                                           {QStringLiteral("Data Documento"), QStringLiteral("Data Scadenza")}, this, Qt::Vertical);
    panel->addWidget(RG_TipoData, 0, 1);
    RG_Etichette = new widgets::ChoiceGroup(QStringLiteral("RG_Etichette"), QStringLiteral("  Visualizza valori  "),
                                            {QStringLiteral("Si"), QStringLiteral("No")}, this, Qt::Vertical);
    panel->addWidget(RG_Etichette, 0, 2);
    RG_Visualizzazione = new widgets::ChoiceGroup(QStringLiteral("RG_Visualizzazione"), QStringLiteral(" Visualizzazione "),
                                                  {QStringLiteral("2D"), QStringLiteral("3D")}, this, Qt::Vertical);
    panel->addWidget(RG_Visualizzazione, 0, 3);

    RG_Ditta = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("RagioneSociale"), &tb_Mandanti,
                                      QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), true, this);
    RG_Clienti = new widgets::ChoiceBox(QStringLiteral("  Clienti  "), QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"),
                                        &tb_Clienti, QStringLiteral("IdCliente"), QStringLiteral("RagioneSociale"), true, this);
    RG_Clienti->Tutte->setText(QStringLiteral("Tutti"));
    RG_Clienti->Singola->setText(QStringLiteral("Singolo"));
    panel->addWidget(RG_Ditta, 1, 0, 1, 4);
    panel->addWidget(RG_Clienti, 2, 0, 1, 4);

    RG_SubAge = new widgets::ChoiceGroup(QStringLiteral("RG_SubAge"), QStringLiteral(" Agente / SubRivova (calc. provv. completo ripartito) "),
                                         {QStringLiteral("Tutti"), QStringLiteral("Selezione")}, this);
    SubAgente = new QComboBox(RG_SubAge);
    SubAgente->setObjectName(QStringLiteral("SubAgente"));
    SubAgente->setMinimumContentsLength(24);
    SubAgente->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    RG_SubAge->layout()->addWidget(SubAgente);
    panel->addWidget(RG_SubAge, 3, 0, 1, 4);

    PanelGuida = new QLabel(kGuida, this);
    PanelGuida->setObjectName(QStringLiteral("PanelGuida"));
    PanelGuida->setFrameShape(QFrame::StyledPanel);
    PanelGuida->setMargin(6);
    PanelGuida->hide();
    panel->addWidget(PanelGuida, 0, 4, 4, 1);
    panel->setColumnStretch(4, 1);
    layout->addLayout(panel);

    DBChart1 = new reports::BarChartView(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setTitle(QStringLiteral("Statistica veline"));
    DBChart1->setValueAffixes(QStringLiteral("€ "), {});
    DBChart1->setCategoriesPerPage(12);
    DBChart1->setThreeD(true);
    DBChart1->setGrowIn(true);
    layout->addWidget(DBChart1, 1);
    lbl_Avviso = new QLabel(this);
    lbl_Avviso->setObjectName(QStringLiteral("lbl_Avviso"));
    lbl_Avviso->setWordWrap(true);
    lbl_Avviso->hide();
    layout->addWidget(lbl_Avviso);

    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // The defaults are values hidden ("No", index 1) and 3D (index 1), matching setThreeD(true)
    // above.
    RG_Etichette->setIndex(1);
    RG_Visualizzazione->setIndex(1);
    // Keeps the chart's 3D look in step with the radio; index 0 is "2D".
    connect(RG_Visualizzazione, &widgets::ChoiceGroup::indexChanged, this, [this](int index) { DBChart1->setThreeD(index == 1); });
    applySubAgentState();
    connect(RG_SubAge, &widgets::ChoiceGroup::indexChanged, this, [this] { applySubAgentState(); });
    // Index 0 is "Si", so only that choice shows the value marks.
    connect(RG_Etichette, &widgets::ChoiceGroup::indexChanged, this,
            [this](int index) { DBChart1->setValueMarksVisible(index == 0); });
    resize(1100, 680);
}

TGest_Stat_Veline::~TGest_Stat_Veline()
{
    // The previews show this window's chart and list: they go first, without running the statistics.
    for (reports::ReportPreview* preview : {chartPreview_.data(), listPreview_.data()}) {
        if (preview) {
            disconnect(preview, nullptr, this, nullptr);
            delete preview;
        }
    }
}

void TGest_Stat_Veline::buildToolbar(QVBoxLayout* layout)
{
    auto* bar = new QHBoxLayout;
    Btn_Esegui = masterdata::makeToolButton(QStringLiteral("Btn_Esegui"), QStringLiteral("Esegui"), QStringLiteral("Esegui"), this);
    Btn_Stampa = masterdata::makeToolButton(QStringLiteral("Btn_Stampa"), QStringLiteral("Stampa"), QStringLiteral("Stampa Grafico"), this);
    Btn_Guida = masterdata::makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), this);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    bar->addWidget(Btn_Esegui);
    bar->addWidget(Btn_Stampa);
    bar->addWidget(Btn_Guida);
    bar->addStretch(1);
    bar->addWidget(Btn_Esci);
    layout->addLayout(bar);

    Menu_Stampe = new QMenu(this);
    Menu_Stampe->setObjectName(QStringLiteral("Menu_Stampe"));
    act_StampaGrafico = masterdata::addMenuItem(Menu_Stampe, "act_StampaGrafico", QStringLiteral("&Stampa Grafico"));
    act_DistintaProvvigioni = masterdata::addMenuItem(Menu_Stampe, "act_DistintaProvvigioni", QStringLiteral("&Distinta Provvigioni"));

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    // The print choices are a popup menu opened at the mouse position rather than a direct action.
    connect(Btn_Stampa, &QPushButton::clicked, this, [this] { Menu_Stampe->popup(QCursor::pos()); });
    connect(act_StampaGrafico, &QAction::triggered, this, [this] { stampaGrafico(); });
    connect(act_DistintaProvvigioni, &QAction::triggered, this, [this] { distintaProvvigioni(); });
    // The window's own help: the panel beside the choices, shown and hidden by the button.
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { PanelGuida->setVisible(PanelGuida->isHidden()); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

// "Selezione" offers the agent, all sub-agents and each sub-agent, the agent chosen; "Tutti" empties and
// disables the combo.
void TGest_Stat_Veline::applySubAgentState()
{
    const bool selezione = RG_SubAge->index() == 1;
    // The items are rebuilt on every switch to "Selezione", so the list follows the current
    // sub-agents.
    SubAgente->clear();
    if (selezione) {
        SubAgente->addItems(subAgentComboItems(dm_.cnTarsello()));
        SubAgente->setCurrentIndex(0);
    }
    SubAgente->setEnabled(selezione);
}

// The chart is filled when the window opens; later runs come from "Esegui" and after the window's own
// previews, never from each activation (a warning would come back at every one).
void TGest_Stat_Veline::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        esegui();
    }
}

VelinaRowOptions TGest_Stat_Veline::options()
{
    VelinaRowOptions o;
    o.start = DT_Ini->date();
    o.end = DT_Fin->date();
    // Only two date types exist here: index 1 gives Scadenza, and any other index, including -1,
    // gives Documento.
    o.date = RG_TipoData->index() == 1 ? VelinaDate::Scadenza : VelinaDate::Documento;
    // Unlike the remittance window, the principal may be left on all principals here.
    o.singlePrincipal = RG_Ditta->single();
    o.idMand = RG_Ditta->key();
    o.singleClient = RG_Clienti->single();
    o.idCli = RG_Clienti->key();
    o.subAgent = FiltroSubAgente::fromPanel(dm_.cnTarsello(), RG_SubAge->index() == 1, SubAgente->currentText(), &o.subAgentMissing);
    return o;
}

// Shared by esegui and distintaProvvigioni, so both refuse the same choices with the same warning.
bool TGest_Stat_Veline::checked(const VelinaRowOptions& o)
{
    const QString refusal = commissionStatsRefusal(o);
    if (refusal.isEmpty())
        return true;
    dm_.messages().warning(this, refusal);
    return false;
}

bool TGest_Stat_Veline::esegui()
{
    const VelinaRowOptions o = options();
    if (!checked(o))
        return false;
    try {
        // stats_ is replaced only on success; a failing read leaves the previous chart and totals
        // on screen.
        stats_ = commissionStats(dm_.cnTarsello(), o);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // Each month adds one category and one value to each series, so the three series stay aligned
    // with the categories. For example, 12 months give 12 categories with 3 bars each.
    reports::CategoryData chartData;
    reports::ChartSeries fat{QStringLiteral("Imponibile"), {}, {}, {}};
    reports::ChartSeries sald{QStringLiteral("Saldato"), {}, {}, {}};
    reports::ChartSeries provv{QStringLiteral("Provvigioni"), {}, {}, {}};
    for (const MonthlyCommission& m : stats_.months) {
        chartData.categories << m.mese;
        fat.values.push_back(m.fatMensile);
        sald.values.push_back(m.saldMensile);
        provv.values.push_back(m.provvMensile);
    }
    chartData.series = {fat, sald, provv};
    // A run starts with the values hidden.
    RG_Etichette->setIndex(1);
    DBChart1->setValueMarksVisible(false);
    DBChart1->setData(std::move(chartData));
    const QString subtitle = commissionStatsSubtitle(o.date, o.subAgent, stats_.total());
    // The subtitle is escaped because the title is HTML, joined to it by a line break.
    DBChart1->setTitle(QStringLiteral("Statistica veline<br>") + subtitle.toHtmlEscaped());
    // The count of rows left out of the paid amount is shown only when above zero; otherwise the
    // line is hidden.
    if (stats_.rowsWithoutPaidBase > 0) {
        lbl_Avviso->setText(QString::number(stats_.rowsWithoutPaidBase)
                            + QStringLiteral(" righe con sconto finanziario del 100% non sono comprese nel saldato."));
        lbl_Avviso->show();
    } else {
        lbl_Avviso->hide();
    }
    return true;
}

// A null preview returns false and leaves the slot unchanged. A shown preview is remembered, and
// its destruction reruns esegui so the chart is read again.
bool TGest_Stat_Veline::showPreview(reports::ReportPreview* preview, QPointer<reports::ReportPreview>& slot)
{
    if (!preview)
        return false;
    slot = preview;
    connect(preview, &QObject::destroyed, this, [this] { esegui(); });
    return true;
}

bool TGest_Stat_Veline::stampaGrafico()
{
    // The old preview is disconnected and deleted before chartDocument_ is replaced, so it never
    // shows a deleted document and its deletion does not rerun esegui.
    if (chartPreview_) {
        disconnect(chartPreview_, nullptr, this, nullptr);
        delete chartPreview_.data();
    }
    chartDocument_ = std::make_unique<reports::ChartDocument>(DBChart1->chart(), QStringLiteral("Statistica veline"));
    return showPreview(reports::showPreview(*chartDocument_, dm_.platform(), this), chartPreview_);
}

bool TGest_Stat_Veline::distintaProvvigioni()
{
    const VelinaRowOptions o = options();
    if (!checked(o))
        return false;
    // Same order as for the chart: the old list preview goes before list_ is replaced underneath
    // it.
    if (listPreview_) {
        disconnect(listPreview_, nullptr, this, nullptr);
        delete listPreview_.data();
    }
    list_ = std::make_unique<CommissionsListReport>(dm_.cnTarsello());
    // The list is read once its preview shows, with progress and "Annulla".
    const reports::RowsReader reader{&dm_.cnTarsello(), [this, &o] {
        // open fails when the list has nothing to print; the reader then reports false after the
        // warning.
        if (list_->open(o))
            return true;
        dm_.messages().warning(this, QStringLiteral("Nessuna distinta da stampare."));
        return false;
    }};
    return showPreview(reports::showPreview(list_->report, dm_.platform(), this, reader), listPreview_);
}

// Null when no list was built or its preview has been closed, because the QPointer empties on
// destruction.
reports::Report* TGest_Stat_Veline::lastReport() const
{
    return list_ && listPreview_ ? &list_->report : nullptr;
}

} // namespace commissions
