/*
 * Builds the revenue statistics window and turns its panel into InvoiceStatsOptions for the chart
 * and the report. The constructor opens the principals look-up, fills the competence years once,
 * sets the period to the current year and runs esegui, so the chart is filled on opening. esegui
 * and fatturatoIva read the options afresh, while the chart preview prints the chart as last
 * drawn. Each new preview deletes the previous one of its kind. The previews are held by guarded
 * pointers and deleted in the destructor, before the chart document and the report they show.
 */
#include "invoicing/stats/Ges_Stat_FattU.h"

#include "app/DM_TarselloU.h"
#include "core/Clock.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "invoicing/stats/InvoiceStatsReport.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ChartStyle.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/Icons.h"

#include <QtCharts/QChart>
#include <QtGui/QCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace invoicing {

namespace {

constexpr int kHelpContext = 3700;

} // namespace

TGes_Stat_Fatt::TGes_Stat_Fatt(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), tb_Mandanti(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Ges_Stat_Fatt"));
    setWindowTitle(QStringLiteral("Statistiche Fatturato"));
    // Opened before RG_Ditta is created on it.
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Mandanti.open();

    auto* layout = new QVBoxLayout(this);
    buildToolbar(layout);

    auto* panel = new QHBoxLayout;
    const widgets::PeriodBox period = widgets::makePeriodBox(this);
    DT_Ini = period.start;
    DT_Fin = period.end;
    panel->addWidget(period.box);
    RG_Ditta = new widgets::ChoiceBox(QStringLiteral("  Ditte  "), QStringLiteral("RG_Ditta"), QStringLiteral("RagioneSociale"), &tb_Mandanti,
                                      QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"), true, this);
    panel->addWidget(RG_Ditta, 1);
    // Index 0 is No and index 1 is Selezionato, as applyYearState and options test.
    RG_AnnoComp = new widgets::ChoiceGroup(QStringLiteral("RG_AnnoComp"), QStringLiteral("  Anno di competenza se gestito  "),
                                           {QStringLiteral("No"), QStringLiteral("Selezionato")}, this);
    CBAnnoComp = new QComboBox(RG_AnnoComp);
    CBAnnoComp->setObjectName(QStringLiteral("CBAnnoComp"));
    CBAnnoComp->setMinimumContentsLength(6);
    CBAnnoComp->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo sits inside the group's own layout, next to the two choices.
    RG_AnnoComp->layout()->addWidget(CBAnnoComp);
    panel->addWidget(RG_AnnoComp);
    layout->addLayout(panel);

    DBChart1 = new reports::BarChartView(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    // A euro prefix and no suffix on the value marks.
    DBChart1->setValueAffixes(QStringLiteral("€ "), {});
    // Twelve categories a page, so a year of months fits on one page.
    DBChart1->setCategoriesPerPage(12);
    DBChart1->setValueMarksVisible(true);
    DBChart1->setLegendVisible(false);
    DBChart1->chart()->setAnimationOptions(QChart::SeriesAnimations);
    DBChart1->chart()->setAnimationDuration(400);
    layout->addWidget(DBChart1, 1);

    // The competence years, read once.
    try {
        // A failed read is reported and the window still opens with an empty year list.
        // Selezionato then chooses no year, and refusal stops a run by year.
        for (const int year : competenceYears(dm_.cnTarsello()))
            CBAnnoComp->addItem(QString::number(year));
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    const int year = dm_.clock().today().year();
    DT_Ini->setDate(QDate(year, 1, 1));
    DT_Fin->setDate(QDate(year, 12, 31));
    // Applied directly once, because the signal connected next only reacts to later changes.
    applyYearState();
    connect(RG_AnnoComp, &widgets::ChoiceGroup::indexChanged, this, [this] { applyYearState(); });
    resize(1100, 680);
    // Runs at once; options that are refused show their warning over the new window.
    esegui();
}

TGes_Stat_Fatt::~TGes_Stat_Fatt()
{
    // The previews show this window's chart and report: they go before them.
    closePreviews();
}

void TGes_Stat_Fatt::closePreviews()
{
    // Deleting a null pointer does nothing, and a preview closed elsewhere has already cleared its
    // QPointer. The destructor body runs before chartDocument_ and report_ are destroyed.
    delete chartPreview_.data();
    delete reportPreview_.data();
}

void TGes_Stat_Fatt::buildToolbar(QLayout* layout)
{
    auto* bar = new QHBoxLayout;
    Btn_Esegui = masterdata::makeToolButton(QStringLiteral("Btn_Esegui"), QStringLiteral("Esegui"), QStringLiteral("Esegui"), this);
    Btn_Stampa = masterdata::makeToolButton(QStringLiteral("Btn_Stampa"), QStringLiteral("Stampa"), QStringLiteral("Stampa"), this);
    Btn_Guida = masterdata::makeToolButton(QStringLiteral("Btn_Guida"), QStringLiteral("Guida"), QStringLiteral("Guida"), this);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    widgets::setIcon(Btn_Esegui, widgets::Icon::Refresh);
    widgets::setIcon(Btn_Stampa, widgets::Icon::Print);
    widgets::setIcon(Btn_Guida, widgets::Icon::Help);
    widgets::setIcon(Btn_Esci, widgets::Icon::Exit);
    bar->addWidget(Btn_Esegui);
    bar->addWidget(Btn_Stampa);
    bar->addWidget(Btn_Guida);
    bar->addStretch(1);
    bar->addWidget(Btn_Esci);
    // Assumes a QVBoxLayout, which the constructor passes.
    static_cast<QVBoxLayout*>(layout)->addLayout(bar);

    Menu_Stampe = new QMenu(this);
    Menu_Stampe->setObjectName(QStringLiteral("Menu_Stampe"));
    StampaGrafico = masterdata::addMenuItem(Menu_Stampe, "StampaGrafico", QStringLiteral("Stampa &Grafico"));
    FatturatoIva = masterdata::addMenuItem(Menu_Stampe, "FatturatoIva", QStringLiteral("&Fatturato e conteggio IVA"));

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    // The print commands are reached only through this menu, popped up at the cursor.
    connect(Btn_Stampa, &QPushButton::clicked, this, [this] { Menu_Stampe->popup(QCursor::pos()); });
    connect(StampaGrafico, &QAction::triggered, this, [this] { stampaGrafico(); });
    connect(FatturatoIva, &QAction::triggered, this, [this] { fatturatoIva(); });
    // Opens the help at this window's context.
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

// "Selezionato" enables the years and chooses the newest; "No" disables them and clears the choice.
void TGes_Stat_Fatt::applyYearState()
{
    const bool selezionato = RG_AnnoComp->index() == 1;
    CBAnnoComp->setEnabled(selezionato);
    // Index 0 is the newest year, because competenceYears reads them newest first. With no years
    // the index is -1, leaving no year for refusal to accept.
    CBAnnoComp->setCurrentIndex(selezionato && CBAnnoComp->count() > 0 ? 0 : -1);
}

InvoiceStatsOptions TGes_Stat_Fatt::options() const
{
    InvoiceStatsOptions o;
    o.start = DT_Ini->date();
    o.end = DT_Fin->date();
    o.singlePrincipal = RG_Ditta->single();
    o.idMand = RG_Ditta->key();
    // The trimmed combo text, only for Singola, used in the chart title.
    o.principalName = RG_Ditta->single() ? RG_Ditta->combo->currentText().trimmed() : QString();
    o.byYear = RG_AnnoComp->index() == 1;
    // With no current year, o.year stays invalid and refusal reports it.
    if (o.byYear && CBAnnoComp->currentIndex() >= 0)
        o.year = CBAnnoComp->currentText().toInt();
    return o;
}

bool TGes_Stat_Fatt::checked(const InvoiceStatsOptions& o)
{
    const QString refusal = o.refusal();
    if (refusal.isEmpty())
        return true;
    // The warning is shown here, so callers only return false.
    dm_.messages().warning(this, refusal);
    return false;
}

bool TGes_Stat_Fatt::esegui()
{
    const InvoiceStatsOptions o = options();
    if (!checked(o))
        return false;
    try {
        // stats_ is replaced only on success; after an error the chart keeps its previous data and
        // title.
        stats_ = invoiceStats(dm_.cnTarsello(), o);
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // One series, each bar in its own colour, in calendar order.
    reports::CategoryData chartData;
    // A single series named Fatturato, one bar per month in the order the query returns.
    reports::ChartSeries fat{QStringLiteral("Fatturato"), {}, {}, {}};
    for (const MonthlyInvoiceTotal& m : stats_.months) {
        chartData.categories << m.mese;
        fat.values.push_back(m.fatMensile.toDouble());
        // The palette index is the bar's position, so the first month takes colour 0, the second
        // colour 1, and so on.
        fat.colors.push_back(reports::paletteColor(int(fat.colors.size())));
    }
    chartData.series = {fat};
    DBChart1->setData(std::move(chartData));
    QStringList title;
    for (const QString& line : invoiceStatsTitle(o, stats_.total()))
        title << line.toHtmlEscaped();
    DBChart1->setTitle(title.join(QStringLiteral("<br>")));
    return true;
}

bool TGes_Stat_Fatt::stampaGrafico()
{
    // The old preview goes before chartDocument_ is replaced, because it shows that document.
    delete chartPreview_.data();
    chartDocument_ = std::make_unique<reports::ChartDocument>(DBChart1->chart(), QStringLiteral("Statistiche Fatturato"));
    chartPreview_ = reports::showPreview(*chartDocument_, dm_.platform(), this);
    // false when showPreview returned no preview.
    return chartPreview_ != nullptr;
}

bool TGes_Stat_Fatt::fatturatoIva()
{
    const InvoiceStatsOptions o = options();
    if (!checked(o))
        return false;
    // The old preview goes before report_ is replaced, because it shows report_'s report.
    delete reportPreview_.data();
    report_ = std::make_unique<InvoiceStatsReport>(dm_.cnTarsello());
    try {
        // open returning false means no data for the options, reported as a warning, and no
        // preview is shown.
        if (!report_->open(o)) {
            dm_.messages().warning(this, QStringLiteral("Nessun dato da stampare nel periodo selezionato."));
            return false;
        }
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    reportPreview_ = reports::showPreview(report_->Rep_Qry_FAttOrd_Report, dm_.platform(), this);
    return reportPreview_ != nullptr;
}

reports::Report* TGes_Stat_Fatt::lastReport() const
{
    // Null when no report was opened or its preview has been closed, which clears the QPointer.
    return report_ && reportPreview_ ? &report_->Rep_Qry_FAttOrd_Report : nullptr;
}

} // namespace invoicing
