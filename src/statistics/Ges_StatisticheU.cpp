/*
 * Shows the net ordered value of each month of a period as a bar chart, with an optional second
 * chart for the same months of a compare year, and opens the print previews and the deviation
 * window. The constructor builds the toolbar, the panel and both charts, sets the dates to the
 * current year, then runs esegui once. esegui turns the panel into StatOrdiniOptions and a
 * FiltroStatOrdini, and reads the months, plus the compare months when that is active. Only after
 * every read succeeds does it replace current_, lastRun_ and lastCompare_ and redraw. scostamento
 * reads lastCompare_ and tabulato reads lastRun_. Previews are held by QPointer and deleted before
 * they are replaced.
 */
#include "statistics/Ges_StatisticheU.h"

#include "app/DM_TarselloU.h"
#include "core/Clock.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "masterdata/ClientChoice.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "platform/WindowOpener.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportPreview.h"
#include "statistics/Grafo_ScostamentoU.h"
#include "statistics/StatCharts.h"
#include "statistics/StatPanel.h"
#include "statistics/StatOrdiniReports.h"
#include "statistics/StatPickLists.h"
#include "statistics/StatWidgets.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/Icons.h"

#include <QtCharts/QChart>
#include <QtGui/QCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace statistics {

namespace {

constexpr int kHelpContext = 3200;

// Both charts share these settings: values carry a "€ " prefix, twelve categories show per page,
// and there is no legend. So a period of eighteen months pages as twelve plus six.
reports::BarChartView* makeChart(const char* name, QWidget* parent)
{
    auto* chart = new reports::BarChartView(parent);
    chart->setObjectName(QLatin1String(name));
    chart->setValueAffixes(QStringLiteral("€ "), {});
    chart->setCategoriesPerPage(12);
    chart->setLegendVisible(false);
    return chart;
}

// Turns each StatMonth, in the order given, into one label (mese) and one value (fatMensile as a
// double) of the single series "Ordinato mensile"; the title lines go through chartTitle.
void showMonths(reports::BarChartView& chart, const std::vector<StatMonth>& months, const QStringList& title)
{
    QStringList labels;
    std::vector<double> values;
    for (const StatMonth& m : months) {
        labels << m.mese;
        values.push_back(m.fatMensile.toDouble());
    }
    chart.setData(coloredSeries(QStringLiteral("Ordinato mensile"), labels, values));
    chart.setTitle(chartTitle(title));
}

} // namespace

// tb_Mandanti is opened before buildPanel because principalChoice is handed a pointer to it.
TGes_Statistiche::TGes_Statistiche(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_Mandanti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Ges_Statistiche"));
    setWindowTitle(QStringLiteral("Statistiche su ordini"));
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Mandanti.open();

    auto* layout = new QVBoxLayout(this);
    // buildToolbar reaches the layout through layout(), so the QVBoxLayout above must already
    // exist.
    buildToolbar();
    layout->addLayout(buildPanel());
    DBChart1 = makeChart("DBChart1", this);
    DBChart2 = makeChart("DBChart2", this);
    DBChart2->hide();
    layout->addWidget(DBChart1, 1);
    layout->addWidget(DBChart2, 1);

    // The default period is the whole current calendar year, taken from the data module's clock
    // rather than the system date.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // Brings the year combo, the deviation button and the compare print item in step with the
    // checkbox's starting state, before the toggle handler is connected.
    applyCompareState();
    connect(CKAnno, &QCheckBox::toggled, this, [this] { applyCompareState(); });
    connect(RG_Visualizzazione, &widgets::ChoiceGroup::indexChanged, this, [this] { applyView(); });
    // Index 0 is "Si": value marks are shown on both charts only then.
    connect(RG_Etichette, &widgets::ChoiceGroup::indexChanged, this, [this](int index) {
        DBChart1->setValueMarksVisible(index == 0);
        DBChart2->setValueMarksVisible(index == 0);
    });
    // Defaults are "3D" and "No". applyView is also called directly, so the 3D setting reaches the
    // charts whether or not setIndex signals a change.
    RG_Visualizzazione->setIndex(1);
    RG_Etichette->setIndex(1);
    applyView();
    resize(1200, 700);
    // The first run happens while the window is built; a refusal or database error shows its
    // message and leaves both charts empty.
    esegui();
}

TGes_Statistiche::~TGes_Statistiche()
{
    // The previews show this window's charts and report: they go before them.
    closePreviews();
}

// A QPointer whose preview was already closed yields null, and deleting null does nothing, so this
// is harmless for either preview.
void TGes_Statistiche::closePreviews()
{
    delete chartPreview_.data();
    delete reportPreview_.data();
}

// Builds the shared statistics toolbar with btn_Scostamento added, and the print menu. "Grafico"
// prints chart 1, "Grafico confronto" prints chart 2, and "Tabulato" prints the order list.
void TGes_Statistiche::buildToolbar()
{
    btn_Scostamento = masterdata::makeToolButton(QStringLiteral("btn_Scostamento"), QStringLiteral("Scostamento"),
                                                 QStringLiteral("Grafico Scostamento"), this);
    widgets::setIcon(btn_Scostamento, widgets::Icon::ZoomFit);
    // The cast holds only because the constructor installed a QVBoxLayout before calling this.
    const StatToolbar bar = addStatToolbar(this, static_cast<QVBoxLayout*>(layout()), QStringLiteral("BTNStampa"),
                                           QStringLiteral("Statistiche su Ordinato"), {btn_Scostamento});
    Btn_Esegui = bar.esegui;
    BTNStampa = bar.stampa;
    Btn_Guida = bar.guida;
    Btn_Esci = bar.esci;

    Stampe = new QMenu(this);
    Stampe->setObjectName(QStringLiteral("Stampe"));
    Grafico = masterdata::addMenuItem(Stampe, "Grafico", QStringLiteral("&Grafico"));
    GraficoConfronto = masterdata::addMenuItem(Stampe, "GraficoConfronto", QStringLiteral("Grafico &confronto"));
    Tabulato = masterdata::addMenuItem(Stampe, "Tabulato", QStringLiteral("&Tabulato"));

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    connect(BTNStampa, &QPushButton::clicked, this, [this] { Stampe->popup(QCursor::pos()); });
    connect(btn_Scostamento, &QPushButton::clicked, this, [this] { scostamento(); });
    connect(Grafico, &QAction::triggered, this, [this] { stampaGrafico(false); });
    connect(GraficoConfronto, &QAction::triggered, this, [this] { stampaGrafico(true); });
    connect(Tabulato, &QAction::triggered, this, [this] { tabulato(); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

// Grid columns: the period in column 0, the principal over the client in column 1, the filters in
// column 2, and the compare, note, view and labels stacked in column 3. Only column 1 stretches.
QLayout* TGes_Statistiche::buildPanel()
{
    auto* panel = new QGridLayout;
    const widgets::PeriodBox period = widgets::makePeriodBox(this);
    DT_Ini = period.start;
    DT_Fin = period.end;
    panel->addWidget(period.box, 0, 0, 4, 1);

    RG_Ditta = principalChoice(&tb_Mandanti, QStringLiteral("RagioneSociale"), this);
    RG_Clienti = new masterdata::ClientChoice(dm_, QStringLiteral("RG_Clienti"), QStringLiteral("Cli_RagioneSociale"), this);
    panel->addWidget(RG_Ditta, 0, 1, 2, 1);
    panel->addWidget(RG_Clienti, 2, 1, 2, 1);

    auto* filters = new QGroupBox(QStringLiteral("  Filtri  "), this);
    auto* filtersLayout = new QGridLayout(filters);
    db::Database& db = dm_.cnTarsello();
    // Fallbacks for when the reads below fail: seasons and zones hold only kTutte, sub-agents hold
    // only the agent entry, and there are no years. The error is shown and the panel is still
    // built. Lists read before a later failure keep their read values.
    QStringList seasons{kTutte}, zones{kTutte}, subAgents = {commissions::kComboAgente};
    QList<int> years;
    try {
        seasons = seasonItems(db);
        zones = zoneItems(db);
        subAgents = subAgentItems(db);
        years = orderYears(db);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    CBStagione = makeStatCombo("CBStagione", seasons, 10, filters);
    CBZone = makeStatCombo("CBZone", zones, 12, filters);
    CBAgeSubAge = makeStatCombo("CBAgeSubAge", subAgents, 20, filters);
    filtersLayout->addWidget(new QLabel(QStringLiteral("Stagione"), filters), 0, 0);
    filtersLayout->addWidget(CBStagione, 0, 1);
    filtersLayout->addWidget(new QLabel(QStringLiteral("Zona"), filters), 0, 2);
    filtersLayout->addWidget(CBZone, 0, 3);
    filtersLayout->addWidget(new QLabel(QStringLiteral("Agente / SubRivova"), filters), 1, 0);
    filtersLayout->addWidget(CBAgeSubAge, 1, 1, 1, 3);
    panel->addWidget(filters, 0, 2, 4, 1);

    auto* compare = new QGroupBox(QStringLiteral("  Confronto  "), this);
    auto* compareLayout = new QVBoxLayout(compare);
    CKAnno = new QCheckBox(QStringLiteral("Attivo Confronto"), compare);
    CKAnno->setObjectName(QStringLiteral("CKAnno"));
    CB_Anno = new QComboBox(compare);
    CB_Anno->setObjectName(QStringLiteral("CB_Anno"));
    // With no order years the combo stays empty, so applyCompareState leaves it at -1 and options
    // sets no compare year.
    for (const int y : years)
        CB_Anno->addItem(QString::number(y));
    CB_Anno->setMinimumContentsLength(6);
    CB_Anno->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    compareLayout->addWidget(CKAnno);
    compareLayout->addWidget(CB_Anno);
    panel->addWidget(compare, 0, 3);

    auto* note = new QLabel(QStringLiteral("Non sono considerati\neventuali Sconti finanziari."), this);
    note->setObjectName(QStringLiteral("lbl_Nota"));
    panel->addWidget(note, 1, 3);
    RG_Visualizzazione = new widgets::ChoiceGroup(QStringLiteral("RG_Visualizzazione"), QStringLiteral(" Visualizzazione "),
                                                  {QStringLiteral("2D"), QStringLiteral("3D")}, this);
    RG_Etichette = new widgets::ChoiceGroup(QStringLiteral("RG_Etichette"), QStringLiteral(" Visualizza valori "),
                                            {QStringLiteral("Si"), QStringLiteral("No")}, this);
    panel->addWidget(RG_Visualizzazione, 2, 3);
    panel->addWidget(RG_Etichette, 3, 3);
    panel->setColumnStretch(1, 1);
    return panel;
}

// "Attivo Confronto" enables the years and chooses the first, the deviation button and the compare
// chart's print item; cleared, it disables them and clears the year.
void TGes_Statistiche::applyCompareState()
{
    // With the box ticked but no years, the index stays -1 rather than 0.
    const bool on = CKAnno->isChecked();
    CB_Anno->setEnabled(on);
    CB_Anno->setCurrentIndex(on && CB_Anno->count() > 0 ? 0 : -1);
    btn_Scostamento->setEnabled(on);
    GraficoConfronto->setEnabled(on);
}

// "2D" draws the charts' bars flat, "3D" shades them like lit columns.
void TGes_Statistiche::applyView()
{
    // Index 1 is "3D".
    const bool depth = RG_Visualizzazione->index() == 1;
    DBChart1->setThreeD(depth);
    DBChart2->setThreeD(depth);
}

// A zone or season is set only when an entry past the first (index 0) is chosen; index 0 means no
// filter. The sub-agent choice is resolved against the database at this point. compareYear is set
// only when the box is ticked and a year is selected.
StatOrdiniOptions TGes_Statistiche::options() const
{
    StatOrdiniOptions o;
    o.start = DT_Ini->date();
    o.end = DT_Fin->date();
    o.singlePrincipal = RG_Ditta->single();
    o.idMand = RG_Ditta->key();
    o.principalName = RG_Ditta->single() ? RG_Ditta->combo->currentText().trimmed() : QString();
    o.singleClient = RG_Clienti->single();
    o.idCli = RG_Clienti->key();
    o.clientName = RG_Clienti->single() ? RG_Clienti->name->text().trimmed() : QString();
    if (CBZone->currentIndex() > 0)
        o.zone = CBZone->currentText();
    if (CBStagione->currentIndex() > 0)
        o.season = CBStagione->currentText();
    o.subAgent = commissions::FiltroSubAgente::fromStatCombo(dm_.cnTarsello(), CBAgeSubAge->currentText());
    if (CKAnno->isChecked() && CB_Anno->currentIndex() >= 0)
        o.compareYear = CB_Anno->currentText().toInt();
    return o;
}

// Every read happens before any member changes, so a refusal or db::Error leaves the previous run,
// both charts, lastRun_ and lastCompare_ as they were. A run without the compare sets lastCompare_
// to empty.
bool TGes_Statistiche::esegui()
{
    try {
        const FiltroStatOrdini filtro(options());
        if (const QString refusal = filtro.refusal(); !refusal.isEmpty()) {
            dm_.messages().warning(this, refusal);
            return false;
        }
        db::Database& db = dm_.cnTarsello();
        MonthlyOrders current = monthlyOrders(db, filtro, filtro.period());
        std::optional<CompareRun> run;
        MonthlyOrders compare;
        // The compare months are completed against the current months over the compare period and
        // stored in the work table before the run is committed.
        if (filtro.compareActive()) {
            compare = monthlyOrders(db, filtro, filtro.comparePeriod());
            run = CompareRun{filtro.options().start, filtro.options().end, *filtro.options().compareYear, current.months,
                             completeCompare(current.months, compare.months, filtro.comparePeriod())};
            storeCompareMonths(db, run->compare);
        }
        // Everything read: the window shows the new run.
        current_ = std::move(current);
        lastRun_ = filtro;
        lastCompare_ = run;
        showMonths(*DBChart1, current_.months, titleLines(filtro.options(), filtro.period(), current_));
        if (run)
            showMonths(*DBChart2, run->compare, compareTitleLines(filtro.options(), filtro.comparePeriod(), compare));
        // Chart 2 is visible only after a run with the compare; scostamento checks this.
        DBChart2->setVisible(run.has_value());
        // Each run resets the labels to "No". The marks are also hidden directly, since setIndex
        // may not signal when the index is already 1.
        RG_Etichette->setIndex(1);
        DBChart1->setValueMarksVisible(false);
        DBChart2->setValueMarksVisible(false);
        return true;
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    return false;
}

// Refused with a warning unless the last run had the compare and chart 2 is showing. The window's
// constructor writes the deviation table and can throw db::Error. The modal window is freed on
// return.
bool TGes_Statistiche::scostamento()
{
    if (!lastCompare_ || DBChart2->isHidden()) {
        dm_.messages().warning(this, QStringLiteral("Non è stato eseguito ancora nessun confronto."));
        return false;
    }
    std::unique_ptr<TGrafo_Scostamento> window;
    try {
        window = std::make_unique<TGrafo_Scostamento>(dm_, *lastCompare_, this);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    dm_.platform().windows->showModal(*window);
    return true;
}

// The compare chart is refused while "Attivo Confronto" is unticked. The old preview is deleted
// before chartDocument_, which it shows, is replaced.
bool TGes_Statistiche::stampaGrafico(bool confronto)
{
    if (confronto && !CKAnno->isChecked())
        return false;
    delete chartPreview_.data();
    reports::BarChartView* chart = confronto ? DBChart2 : DBChart1;
    chartDocument_ = std::make_unique<reports::ChartDocument>(chart->chart(), QStringLiteral("Statistiche su ordini"));
    chartPreview_ = reports::showPreview(*chartDocument_, dm_.platform(), this);
    return chartPreview_ != nullptr;
}

// Runs esegui first so that lastRun_ matches the panel as it is now; a refused or failed run stops
// here. The old preview goes before report_ is replaced.
bool TGes_Statistiche::tabulato()
{
    if (!esegui())
        return false;
    delete reportPreview_.data();
    report_ = std::make_unique<OrdiniDetReport>(dm_.cnTarsello());
    // The orders are read once the preview shows, with progress and "Annulla".
    const reports::RowsReader reader{&dm_.cnTarsello(), [this] {
        // Dereferencing lastRun_ is valid because the esegui above succeeded. With no rows the
        // reader warns and returns false.
        if (report_->open(*lastRun_))
            return true;
        dm_.messages().warning(this, QStringLiteral("Nessun dato da stampare nel periodo selezionato."));
        return false;
    }};
    reportPreview_ = reports::showPreview(report_->Rep_Qry_FAttOrd_Det, dm_.platform(), this, reader);
    return reportPreview_ != nullptr;
}

// Returns null once the preview is closed, since the QPointer then clears, even though report_
// still exists.
OrdiniDetReport* TGes_Statistiche::lastReport() const
{
    return report_ && reportPreview_ ? report_.get() : nullptr;
}

} // namespace statistics
