/*
 * Dialog that charts the monthly ordered amount and commission of a period, filtered by principal,
 * client and agent/sub-agent, and prints either the chart or a commission list. The constructor
 * opens three lookup datasets for the choice controls, sets the period to the clock's current year
 * and runs esegui at once. Each run turns the controls into StatProvvOptions, lets StatProvv
 * refuse them, reads the months with a progress bar and draws two series on one chart.
 * stampaDistinta applies the stricter refusal and hands the lines to the preview through a reader,
 * and each preview is deleted before its document is replaced.
 */
#include "statistics/Ges_Stat_ProvvU.h"

#include "app/DM_TarselloU.h"
#include "core/Clock.h"
#include "db/Errors.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportPreview.h"
#include "statistics/DistintaReport.h"
#include "statistics/StatCharts.h"
#include "statistics/StatPanel.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/Icons.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QCursor>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

namespace statistics {

namespace {

// Help context that the Guida button passes to showContext.
constexpr int kHelpContext = 3700;

} // namespace

TGes_Stat_Provv::TGes_Stat_Provv(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_Mandanti(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()), tb_SubAge(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Ges_Stat_Provv"));
    setWindowTitle(QStringLiteral("Statistiche su ordini"));
    // Names are sorted with their key second, so entries with the same name keep a stable order.
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Clienti.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    tb_SubAge.setQuery(QStringLiteral("SELECT CodSubAgente, SubAgente FROM SubRivova ORDER BY SubAgente, CodSubAgente"));
    // The lookups are opened here, before the esegui that ends the constructor.
    tb_Mandanti.open();
    tb_Clienti.open();
    tb_SubAge.open();

    auto* layout = new QVBoxLayout(this);
    buildToolbar();
    layout->addLayout(buildPanel());
    DBChart1 = new reports::BarChartView(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setValueAffixes(QStringLiteral("€ "), {});
    DBChart1->setCategoriesPerPage(12);
    layout->addWidget(DBChart1, 1);

    // The default period runs from January 1 to December 31 of the clock's current year.
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // Only the SubAgente choice enables the combo; the other choices clear its key, so options()
    // passes an empty codSubAgente for them.
    connect(RG_SubAge, &widgets::ChoiceGroup::indexChanged, this, [this](int index) {
        const bool one = index == int(ProvvChoice::SubAgente);
        if (!one)
            RagSoc_SubAge->setCurrentKey({});
        RagSoc_SubAge->setEnabled(one);
    });
    // This matches the start state to the default choice, because the handler above runs only when
    // the index changes.
    RagSoc_SubAge->setCurrentKey({});
    RagSoc_SubAge->setEnabled(false);
    // Index 1 ("3D") switches the chart to 3D, and index 0 ("Si") shows the value marks.
    connect(RG_Visualizzazione, &widgets::ChoiceGroup::indexChanged, this, [this](int index) { DBChart1->setThreeD(index == 1); });
    connect(RG_Etichette, &widgets::ChoiceGroup::indexChanged, this, [this](int index) { DBChart1->setValueMarksVisible(index == 0); });
    // The dialog opens in 3D without value labels; setThreeD is also called directly, so the start
    // state does not rest on the handler firing.
    RG_Visualizzazione->setIndex(1);
    RG_Etichette->setIndex(1);
    DBChart1->setThreeD(true);
    resize(1200, 700);
    esegui();
}

TGes_Stat_Provv::~TGes_Stat_Provv()
{
    delete chartPreview_.data();
    delete reportPreview_.data();
}

void TGes_Stat_Provv::buildToolbar()
{
    const StatToolbar bar = addStatToolbar(this, static_cast<QVBoxLayout*>(layout()), QStringLiteral("BTNStampe"),
                                           QStringLiteral("Statistiche Provvigioni"));
    Btn_Esegui = bar.esegui;
    BTNStampe = bar.stampa;
    Btn_Guida = bar.guida;
    Btn_Esci = bar.esci;

    Menu_Stampe = new QMenu(this);
    Menu_Stampe->setObjectName(QStringLiteral("Menu_Stampe"));
    StampaGrafico = masterdata::addMenuItem(Menu_Stampe, "StampaGrafico", QStringLiteral("Stampa &Grafico"));
    StampaDistinta = masterdata::addMenuItem(Menu_Stampe, "StampaDistinta", QStringLiteral("Stampa Distinta &Provvigioni"));

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    connect(BTNStampe, &QPushButton::clicked, this, [this] { Menu_Stampe->popup(QCursor::pos()); });
    connect(StampaGrafico, &QAction::triggered, this, [this] { stampaGrafico(); });
    connect(StampaDistinta, &QAction::triggered, this, [this] { stampaDistinta(); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

QLayout* TGes_Stat_Provv::buildPanel()
{
    auto* panel = new QGridLayout;
    const widgets::PeriodBox period = widgets::makePeriodBox(this);
    DT_Ini = period.start;
    DT_Fin = period.end;
    panel->addWidget(period.box, 0, 0, 2, 1);

    RG_Ditta = principalChoice(&tb_Mandanti, QStringLiteral("RagioneSociale"), this);
    RG_Clienti = clientChoice(&tb_Clienti, QStringLiteral("Cli_RagioneSociale"), this);
    panel->addWidget(RG_Ditta, 0, 1);
    panel->addWidget(RG_Clienti, 1, 1);

    RG_SubAge = new widgets::ChoiceGroup(QStringLiteral("RG_SubAge"), QStringLiteral("  SubRivova  "),
                                         {QStringLiteral("Agente"), QStringLiteral("SubAgente"), QStringLiteral("Agen. e SubAge")}, this,
                                         Qt::Vertical);
    // The combo sits in the group's own layout, below its three choices.
    RagSoc_SubAge = new widgets::DbLookupCombo(RG_SubAge);
    RagSoc_SubAge->setObjectName(QStringLiteral("RagSoc_SubAge"));
    RagSoc_SubAge->setList(&tb_SubAge, QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
    RagSoc_SubAge->setMinimumContentsLength(20);
    RG_SubAge->layout()->addWidget(RagSoc_SubAge);
    panel->addWidget(RG_SubAge, 0, 2, 2, 1);

    RG_Visualizzazione = new widgets::ChoiceGroup(QStringLiteral("RG_Visualizzazione"), QStringLiteral(" Visualizzazione "),
                                                  {QStringLiteral("2D"), QStringLiteral("3D")}, this);
    RG_Etichette = new widgets::ChoiceGroup(QStringLiteral("RG_Etichette"), QStringLiteral(" Visualizza valori "),
                                            {QStringLiteral("Si"), QStringLiteral("No")}, this);
    panel->addWidget(RG_Visualizzazione, 0, 3);
    panel->addWidget(RG_Etichette, 1, 3);
    auto* note = new QLabel(QStringLiteral("Non sono considerati\neventuali Sconti finanziari."), this);
    note->setObjectName(QStringLiteral("lbl_Nota"));
    panel->addWidget(note, 0, 4, 2, 1);
    // The bar fills the third row across all five columns and is shown only while readMonths runs.
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->hide();
    panel->addWidget(ProgressBar, 2, 0, 1, 5);
    panel->setColumnStretch(1, 1);
    return panel;
}

StatProvvOptions TGes_Stat_Provv::options() const
{
    StatProvvOptions o;
    StatOrdiniOptions& b = o.base;
    b.start = DT_Ini->date();
    b.end = DT_Fin->date();
    b.singlePrincipal = RG_Ditta->single();
    b.idMand = RG_Ditta->key();
    // Names are filled only for a single choice and are empty for "all".
    b.principalName = RG_Ditta->single() ? RG_Ditta->combo->currentText().trimmed() : QString();
    b.singleClient = RG_Clienti->single();
    b.idCli = RG_Clienti->key();
    b.clientName = RG_Clienti->single() ? RG_Clienti->combo->currentText().trimmed() : QString();
    // The cast relies on ProvvChoice following the order of the three buttons, as the SubAgente
    // test in the constructor also does.
    o.choice = ProvvChoice(RG_SubAge->index());
    o.subAgentText = RagSoc_SubAge->currentText();
    o.codSubAgente = RagSoc_SubAge->currentKey();
    return o;
}

bool TGes_Stat_Provv::esegui()
{
    try {
        const StatProvv stat(options());
        // refusal(false) is used for the chart, and stampaDistinta uses refusal(true).
        if (const QString refusal = stat.refusal(false); !refusal.isEmpty()) {
            dm_.messages().warning(this, refusal);
            return false;
        }
        // current_ changes only after the read succeeds, so after a db::Error the previous chart
        // stays.
        current_ = readMonths(stat);
        QStringList labels;
        std::vector<double> fat, provv;
        for (const ProvvMonth& m : current_.months) {
            labels << m.mese;
            fat.push_back(m.fatMensile.toDouble());
            provv.push_back(m.provvMensile.toDouble());
        }
        reports::CategoryData chartData = coloredSeries(QStringLiteral("Ordinato"), labels, fat);
        // The second series is the first series of a separate coloredSeries call; both share the
        // same month labels.
        chartData.series.push_back(coloredSeries(QStringLiteral("Provvigione"), labels, provv).series.front());
        DBChart1->setData(chartData);
        DBChart1->setTitle(chartTitle(stat.titleLines(current_)));
        // After every run the labels go back to "No" and the value marks are hidden.
        RG_Etichette->setIndex(1);
        DBChart1->setValueMarksVisible(false);
        return true;
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    return false;
}

// Ten years take a moment: the pointer waits, so do the window's controls, and the bar follows the
// years read while the window keeps painting.
ProvvMonths TGes_Stat_Provv::readMonths(const StatProvv& stat)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    ProgressBar->reset();
    ProgressBar->show();
    // The guard also runs when provvMonths throws, so the cursor, the controls and the bar are
    // restored before esegui's catch.
    const auto restore = qScopeGuard([this] {
        ProgressBar->hide();
        setEnabled(true);
        QApplication::restoreOverrideCursor();
    });
    return provvMonths(dm_.cnTarsello(), stat, [this](int done, int total) {
        // Percent of the years done, for example 3 of 10 gives 30; user input is held back while
        // painting goes on.
        ProgressBar->setValue(done * 100 / total);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
}

bool TGes_Stat_Provv::stampaGrafico()
{
    // The old preview shows the old chartDocument_, so it goes first.
    delete chartPreview_.data();
    chartDocument_ = std::make_unique<reports::ChartDocument>(DBChart1->chart(), QStringLiteral("Statistiche Provvigioni"));
    chartPreview_ = reports::showPreview(*chartDocument_, dm_.platform(), this);
    return chartPreview_ != nullptr;
}

bool TGes_Stat_Provv::stampaDistinta()
{
    const StatProvv stat(options());
    if (const QString refusal = stat.refusal(true); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    // The old preview shows the old report_, so it is deleted before report_ is replaced.
    delete reportPreview_.data();
    report_ = std::make_unique<DistintaReport>(dm_.cnTarsello());
    // A year holds thousands of pages: the lines are read once the preview shows, with progress and
    // "Annulla", and each page can be seen as soon as it is laid out.
    const reports::RowsReader reader{&dm_.cnTarsello(), [this, &stat] {
        // The reader opens the report and shows the warning itself when nothing is found,
        // returning false.
        if (report_->open(stat))
            return true;
        dm_.messages().warning(this, QStringLiteral("Nessun dato da stampare nel periodo selezionato."));
        return false;
    }};
    reportPreview_ = reports::showPreview(report_->Rep_Distinta, dm_.platform(), this, reader);
    return reportPreview_ != nullptr;
}

DistintaReport* TGes_Stat_Provv::lastReport() const
{
    // Non-null only while a list exists and its preview object is still alive.
    return report_ && reportPreview_ ? report_.get() : nullptr;
}

} // namespace statistics
