/*
 * Dialog that ranks a principal's ordered articles for one period in a grid and two bar charts,
 * and opens chart previews and history reports from a print menu. The constructor installs the
 * vertical layout, then the toolbar, the filter panel, and the result grid beside the chart tabs;
 * the grid and the charts stay hidden until the first run. Each "Esegui" builds a filter (filtro),
 * reopens QryFattOrd with the SQL built from that filter, binds it to the grid and has showResult
 * fill the footers and charts from the same rows. History reports pass through the same filtro
 * with different checks. Each preview is tracked by a QPointer and deleted before the document it
 * shows is replaced, and again in the destructor.
 */
#include "statistics/Ges_Stat_ArticoliU.h"

#include "app/DM_TarselloU.h"
#include "core/Clock.h"
#include "core/Format.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "platform/Platform.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportPreview.h"
#include "statistics/ArticoliFiltri.h"
#include "statistics/StatCharts.h"
#include "statistics/StatPickGrid.h"
#include "statistics/StatPanel.h"
#include "statistics/StatWidgets.h"
#include "statistics/StatPickLists.h"
#include "statistics/StatPictures.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DateEdit.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/Icons.h"

#include <QtGui/QCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace statistics {

namespace {

// Help context that the Guida button passes to showContext.
constexpr int kHelpContext = 3300;
// Each chart is paged at five articles per page.
constexpr int kBarsPerPage = 5;
constexpr qreal kBarWidth = 0.35;   // of each bar's place

// Both charts share this setup; only the object name and the value prefix differ ("€ " for the
// value chart, none for the weight chart).
reports::BarChartView* makeChart(const char* name, const QString& prefix, QWidget* parent)
{
    auto* chart = new reports::BarChartView(parent);
    chart->setObjectName(QLatin1String(name));
    chart->setHorizontal(true);
    chart->setFirstOnTop(true);
    chart->setFullLastPage(true);
    chart->setBarWidth(kBarWidth);
    chart->setValueAffixes(prefix, {});
    chart->setCategoriesPerPage(kBarsPerPage);
    chart->setLegendVisible(false);
    chart->setValueMarksVisible(true);
    chart->setPageCaptionAlwaysShown(true);   // "Pagina 1 di 1" also for one page
    return chart;
}

QString number2(const QVariant& v)
{
    return core::fmt::number(v.toDouble(), 2);
}

} // namespace

// QryFattOrd is bound to the connection here but stays closed until esegui opens it.
TGes_Stat_Articoli::TGes_Stat_Articoli(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), QryFattOrd(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Ges_Stat_Articoli"));
    setWindowTitle(QStringLiteral("Statistiche su articoli"));
    auto* layout = new QVBoxLayout(this);
    // buildToolbar reads layout(), so it must run after the QVBoxLayout above is installed on the
    // dialog.
    buildToolbar();
    layout->addLayout(buildPanel());

    Grid_Risultato = new widgets::DbGrid(this);
    Grid_Risultato->setObjectName(QStringLiteral("Grid_Risultato"));
    Grid_Risultato->setColumns(
        {{.field = QStringLiteral("CodArt"), .title = QStringLiteral("Cod. Art"), .width = 80},
         {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Articoli"), .width = 190},
         {.field = QStringLiteral("SommaDiTQtaConf"), .title = QStringLiteral("Qta"), .width = 60, .format = number2},
         {.field = QStringLiteral("SommaDiQta"), .title = QStringLiteral("Qta P.V(Kg)"), .width = 80, .format = number2},
         {.field = QStringLiteral("SommaDiTotArt"), .title = QStringLiteral("Tot. Ord."), .width = 95,
          .format = [](const QVariant& v) { return statPicture(Picture::ReportAmount, v.toDouble()); }},
         {.field = QStringLiteral("Categoria"), .title = QStringLiteral("Categ. Art."), .width = 80}});
    Grid_Risultato->setFooterVisible(true);
    Grid_Risultato->setHintDuration(10000);
    // The hint shows the cell's whole text for ten seconds, which helps with descriptions cut off
    // by the column width.
    Grid_Risultato->setCellHint([this](int row, const QString& field) -> QString {
        return Grid_Risultato->datasetModel()->value(row, field).toString();
    });
    PG_Grafici = new QTabWidget(this);
    PG_Grafici->setObjectName(QStringLiteral("PG_Grafici"));
    // The tab order matters: stampaGrafico takes its title from tab 0 for chart 1 and from tab 1
    // for chart 2.
    DBChart1 = makeChart("DBChart1", QStringLiteral("€ "), PG_Grafici);
    DBChart2 = makeChart("DBChart2", {}, PG_Grafici);
    PG_Grafici->addTab(DBChart1, QStringLiteral("Grafico Articoli Ordinati"));
    PG_Grafici->addTab(DBChart2, QStringLiteral("Grafico Articoli Quantità in peso"));
    auto* result = new QHBoxLayout;
    result->addWidget(Grid_Risultato, 1);
    result->addWidget(PG_Grafici, 1);
    layout->addLayout(result, 1);
    // Both stay hidden until showResult runs after a successful esegui.
    Grid_Risultato->hide();
    PG_Grafici->hide();

    resize(1300, 700);
}

TGes_Stat_Articoli::~TGes_Stat_Articoli()
{
    // The previews show this window's charts and report: they go before them.
    delete chartPreview_.data();
    delete reportPreview_.data();
    // QryFattOrd is a member and is destroyed before the QWidget base deletes the child grid, so
    // the grid is detached from it first.
    Grid_Risultato->setDataset(nullptr);
}

void TGes_Stat_Articoli::buildToolbar()
{
    // The static_cast assumes the dialog's layout is the QVBoxLayout the constructor installed.
    const StatToolbar t = addStatToolbar(this, static_cast<QVBoxLayout*>(layout()), QStringLiteral("BTNStampa"),
                                         QStringLiteral("Statistiche su Articoli"));
    Btn_Esegui = t.esegui;
    BTNStampa = t.stampa;
    BtnGuida = t.guida;
    BtnGuida->setObjectName(QStringLiteral("BtnGuida"));
    Btn_Esci = t.esci;

    Menu_Stampe = new QMenu(this);
    Menu_Stampe->setObjectName(QStringLiteral("Menu_Stampe"));
    GraficoOrdinati = masterdata::addMenuItem(Menu_Stampe, "GraficoOrdinati", QStringLiteral("Grafico Articoli &Ordinati"));
    GraficoQuantita = masterdata::addMenuItem(Menu_Stampe, "GraficoQuantita", QStringLiteral("Grafico Articoli &Quantità"));
    Menu_Stampe->addSeparator();
    StoricoPrezziSconti = masterdata::addMenuItem(Menu_Stampe, "StoricoPrezziSconti", QStringLiteral("&Storico Art. Prezzi e Sconti"));
    // Each submenu holds a details item and a totals item, and the new actions are written into
    // the member references passed in.
    const auto subMenu = [this](const char* name, const QString& title, const char* details, const char* totals, const QString& totalsText,
                                QAction*& detailsItem, QAction*& totalsItem) {
        QMenu* menu = Menu_Stampe->addMenu(title);
        menu->setObjectName(QLatin1String(name));
        detailsItem = masterdata::addMenuItem(menu, details, QStringLiteral("&Dettagli"));
        totalsItem = masterdata::addMenuItem(menu, totals, totalsText);
    };
    subMenu("Menu_Clienti", QStringLiteral("Storico &Art. Prezzi e Quantità x Clienti"), "ClientiDettagli", "ClientiRiepiloghi",
            QStringLiteral("Solo &Riepiloghi"), ClientiDettagli, ClientiRiepiloghi);
    subMenu("Menu_Categoria", QStringLiteral("Storico Art. Prezzi e Quantità x &Categoria"), "CategoriaDettagli", "CategoriaRiepiloghi",
            QStringLiteral("&Solo Riepiloghi"), CategoriaDettagli, CategoriaRiepiloghi);
    subMenu("Menu_Articolo", QStringLiteral("Storico Art. &Prezzi e Quantità x Articolo"), "ArticoloDettagli", "ArticoloRiepiloghi",
            QStringLiteral("Solo Riepiloghi"), ArticoloDettagli, ArticoloRiepiloghi);

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    connect(BTNStampa, &QPushButton::clicked, this, [this] { Menu_Stampe->popup(QCursor::pos()); });
    connect(GraficoOrdinati, &QAction::triggered, this, [this] { stampaGrafico(1); });
    connect(GraficoQuantita, &QAction::triggered, this, [this] { stampaGrafico(2); });
    // Every history item calls storico with its own kind, so adding a report means adding a row
    // here.
    const std::pair<QAction*, Storico> reportItems[] = {
        {StoricoPrezziSconti, Storico::PrezziSconti}, {ClientiDettagli, Storico::PerCliente},   {ClientiRiepiloghi, Storico::PerClienteRiep},
        {CategoriaDettagli, Storico::PerCategoria},   {CategoriaRiepiloghi, Storico::PerCategoriaRiep},
        {ArticoloDettagli, Storico::PerArticolo},     {ArticoloRiepiloghi, Storico::PerArticoloRiep}};
    for (const auto& [item, kind] : reportItems)
        connect(item, &QAction::triggered, this, [this, kind] { storico(kind); });
    connect(BtnGuida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

QLayout* TGes_Stat_Articoli::buildPanel()
{
    auto* panel = new QHBoxLayout;
    // The filter controls belong to ArticoliFiltri; the dialog's members only point to them.
    Filtri = new ArticoliFiltri(dm_, this);
    DT_Ini = Filtri->DT_Ini;
    DT_Fin = Filtri->DT_Fin;
    RagioneSociale = Filtri->RagioneSociale;
    CBStagione = Filtri->CBStagione;
    CBAgeSubAge = Filtri->CBAgeSubAge;
    CBZone = Filtri->CBZone;
    Clienti = Filtri->Clienti;
    panel->addWidget(Filtri->periodBox, 0, Qt::AlignTop);
    panel->addWidget(Filtri->filtersBox, 0, Qt::AlignTop);
    // The category picker is kept outside ArticoliFiltri, and filtro adds its ticks to the
    // options.
    Categorie = new StatPickGrid(QStringLiteral("RG_Cat"), QStringLiteral(" Categorie "), {QStringLiteral("Tutte"), QStringLiteral("Singole")},
                                 QStringLiteral("Grid_Cat"),
                                 {{.field = QStringLiteral("Categoria"), .title = QStringLiteral("Categoria"), .width = 150}}, this);
    Clienti->setFixedHeight(190);
    Categorie->setFixedHeight(190);
    panel->addWidget(Clienti, 2);
    panel->addWidget(Categorie, 1);
    // If loading the categories fails, the error is shown and the panel is still returned, so the
    // window opens anyway.
    try {
        Categorie->load(dm_.cnTarsello(), categoriesQuery());
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    return panel;
}

std::optional<FiltroStatOrdini> TGes_Stat_Articoli::filtro(SelectionChecks checks)
{
    StatOrdiniOptions o = Filtri->options();
    // With "Tutte", the categories stay as options() gave them; only "Singole" adds the ticked
    // ones.
    if (Categorie->single()) {
        for (const QVariant& c : Categorie->ticked(QStringLiteral("Categoria")))
            o.categories << c.toString();
    }
    FiltroStatOrdini f(o);
    QString refusal = f.refusal();
    // The filter's own refusal comes first; the selection checks run only when it has none. They
    // receive whether a principal is named, the client mode and count, and the category mode and
    // count, and the first non-empty message is the one shown.
    if (refusal.isEmpty())
        refusal = selectionRefusal(checks, {!o.principalName.isEmpty(), Clienti->single(), int(o.clientIds.size()), Categorie->single(),
                                            int(o.categories.size())});
    if (!refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return std::nullopt;
    }
    return f;
}

bool TGes_Stat_Articoli::esegui()
{
    try {
        // esegui uses the Statistic checks, while storico uses the History checks.
        const std::optional<FiltroStatOrdini> f = filtro(SelectionChecks::Statistic);
        if (!f)
            return false;
        const StatSql q = statArticoliQuery(*f);
        QryFattOrd.close();
        // The dataset is closed before its SQL is replaced, so open runs the new query with its
        // parameters.
        QryFattOrd.setQuery(q.sql, q.params);
        QryFattOrd.open();
        Grid_Risultato->setDataset(&QryFattOrd);
        showResult();
        return true;
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    return false;
}

// The grid with its footers (none under "Qta") and the two charts, one bar per row.
void TGes_Stat_Articoli::showResult()
{
    // Footers are set only for weight and total; the totals are computed over the same dataset the
    // grid shows.
    const StatArticoliTotals totals = statArticoliTotals(QryFattOrd);
    Grid_Risultato->setFooterText(QStringLiteral("SommaDiQta"), core::fmt::number(totals.peso, 2));
    Grid_Risultato->setFooterText(QStringLiteral("SommaDiTotArt"), statPicture(Picture::Total, totals.totale.toDouble()));
    QStringList labels;
    std::vector<double> values, weights;
    // One label, value and weight per record, in dataset order, so bar i matches grid row i.
    for (int i = 0; i < QryFattOrd.recordCount(); ++i) {
        // The chart breaks a long description between words where its place ends; the tip shows it whole.
        labels << QryFattOrd.valueAt(i, QryFattOrd.fieldIndex(QStringLiteral("DesArticolo"))).toString().trimmed();
        values.push_back(QryFattOrd.valueAt(i, QryFattOrd.fieldIndex(QStringLiteral("SommaDiTotArt"))).toDouble());
        weights.push_back(QryFattOrd.valueAt(i, QryFattOrd.fieldIndex(QStringLiteral("SommaDiQta"))).toDouble());
    }
    // Both charts use the same labels; they differ only in the values and the series name.
    DBChart1->setData(coloredSeries(QStringLiteral("Tot. Ord."), labels, values));
    DBChart2->setData(coloredSeries(QStringLiteral("Qta P.V(Kg)"), labels, weights));
    Grid_Risultato->show();
    PG_Grafici->show();
}

bool TGes_Stat_Articoli::stampaGrafico(int chart)
{
    // The old preview shows the old chartDocument_, so it is deleted before the document is
    // replaced; a QPointer that is already null makes this a no-op.
    delete chartPreview_.data();
    // Chart 1 gives DBChart1 with the first tab's title; any other number gives DBChart2 with the
    // second tab's title.
    chartDocument_ = std::make_unique<reports::ChartDocument>((chart == 1 ? DBChart1 : DBChart2)->chart(),
                                                              PG_Grafici->tabText(chart == 1 ? 0 : 1));
    chartPreview_ = reports::showPreview(*chartDocument_, dm_.platform(), this);
    return chartPreview_ != nullptr;
}

bool TGes_Stat_Articoli::storico(Storico kind)
{
    try {
        const std::optional<FiltroStatOrdini> f = filtro(SelectionChecks::History);
        if (!f)
            return false;
        // The preview shows report_->report, so it goes before report_ is replaced.
        delete reportPreview_.data();
        report_ = std::make_unique<StoricoArticoliReport>(dm_.cnTarsello(), kind);
        // When open finds nothing, the new report stays in report_, but lastReport returns null
        // because the preview was just deleted.
        if (!report_->open(*f, historyTitle(f->options(), Filtri->zone()))) {
            dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
            return false;
        }
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // Showing the preview is outside the try, so only building and opening the report are covered
    // by the db::Error handler.
    reportPreview_ = reports::showPreview(report_->report, dm_.platform(), this);
    return reportPreview_ != nullptr;
}

StoricoArticoliReport* TGes_Stat_Articoli::lastReport() const
{
    // Non-null only while a report exists and its preview object is still alive.
    return report_ && reportPreview_ ? report_.get() : nullptr;
}

} // namespace statistics
