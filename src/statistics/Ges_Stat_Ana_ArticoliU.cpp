/*
 * The article statistics dialog: a filter panel, an article pick grid, a compare year, a bar chart
 * and a print menu. filtro turns the panel into a FiltroStatOrdini and shows the first refusal.
 * esegui sums the line totals of the period, and of the compare period when active, into the
 * chart. The menu items either print that chart or open a history or comparison report through
 * showReport or confronto. Each report object is kept in a member while its preview is open, and
 * any old preview is deleted before the report it shows is replaced. Both reports share
 * reportPreview_.
 */
#include "statistics/Ges_Stat_Ana_ArticoliU.h"

#include "app/DM_TarselloU.h"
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
#include "statistics/StatPickGrid.h"
#include "statistics/StatPanel.h"
#include "statistics/StatWidgets.h"
#include "statistics/StatPickLists.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbGrid.h"
#include "widgets/Icons.h"

#include <QtCharts/QChart>
#include <QtGui/QCursor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace statistics {

namespace {

constexpr int kHelpContext = 3300;

} // namespace

TGes_Stat_Ana_Articoli::TGes_Stat_Ana_Articoli(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("Ges_Stat_Ana_Articoli"));
    setWindowTitle(QStringLiteral("Statistiche su articoli"));
    auto* layout = new QVBoxLayout(this);
    // buildToolbar reads layout(), so it must run after the QVBoxLayout above has been set on the
    // dialog.
    buildToolbar();
    layout->addLayout(buildPanel());
    DBChart1 = new reports::BarChartView(this);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setLogarithmic(true);
    DBChart1->setValueMarksVisible(true);
    DBChart1->setLegendOnTop(true);
    // The values ordered "€ #,##0.00" (the first and third series), the quantities as plain numbers.
    DBChart1->setValueText([](int series, double value) -> QString {
        // This relies on showChart adding, for each period, the value series before the quantity
        // series.
        return series % 2 == 0 ? core::fmt::currency(value) : reports::chartValueText(value);
    });
    layout->addWidget(DBChart1, 1);
    // This runs before the connection, so the dialog opens with the year combo and the "Confronto"
    // item matching the unticked box.
    applyCompareState();
    connect(CKAnno, &QCheckBox::toggled, this, [this] { applyCompareState(); });
    resize(1300, 700);
}

TGes_Stat_Ana_Articoli::~TGes_Stat_Ana_Articoli()
{
    // The destructor body runs before the members are destroyed, so both previews go before the
    // reports and chart document they show.
    delete chartPreview_.data();
    delete reportPreview_.data();
}

void TGes_Stat_Ana_Articoli::buildToolbar()
{
    // The cast relies on the dialog's layout being the QVBoxLayout made in the constructor.
    const StatToolbar t = addStatToolbar(this, static_cast<QVBoxLayout*>(layout()), QStringLiteral("BTNStampa"),
                                         QStringLiteral("Statistica Analitica su Articoli"));
    Btn_Esegui = t.esegui;
    BTNStampa = t.stampa;
    BtnGuida = t.guida;
    BtnGuida->setObjectName(QStringLiteral("BtnGuida"));
    Btn_Esci = t.esci;

    Menu_Stampe = new QMenu(this);
    Menu_Stampe->setObjectName(QStringLiteral("Menu_Stampe"));
    AnalisiArticoli = masterdata::addMenuItem(Menu_Stampe, "AnalisiArticoli", QStringLiteral("&Analisi Articoli"));
    FreqArticoli = masterdata::addMenuItem(Menu_Stampe, "FreqArticoli", QStringLiteral("Freq. Articoli"));
    Grafico = masterdata::addMenuItem(Menu_Stampe, "Grafico", QStringLiteral("Grafico"));
    Confronto = masterdata::addMenuItem(Menu_Stampe, "Confronto", QStringLiteral("Confronto e scostamenti"));

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    connect(BTNStampa, &QPushButton::clicked, this, [this] { Menu_Stampe->popup(QCursor::pos()); });
    connect(AnalisiArticoli, &QAction::triggered, this, [this] { analisi(); });
    connect(FreqArticoli, &QAction::triggered, this, [this] { frequenze(); });
    connect(Grafico, &QAction::triggered, this, [this] { stampaGrafico(); });
    connect(Confronto, &QAction::triggered, this, [this] { confronto(); });
    connect(BtnGuida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

QLayout* TGes_Stat_Ana_Articoli::buildPanel()
{
    auto* panel = new QHBoxLayout;
    Filtri = new ArticoliFiltri(dm_, this);
    DT_Ini = Filtri->DT_Ini;
    DT_Fin = Filtri->DT_Fin;
    RagioneSociale = Filtri->RagioneSociale;
    CBStagione = Filtri->CBStagione;
    CBAgeSubAge = Filtri->CBAgeSubAge;
    CBZone = Filtri->CBZone;
    Clienti = Filtri->Clienti;
    Filtri->periodBox->setTitle(QStringLiteral("Periodo"));

    db::Database& db = dm_.cnTarsello();
    CBTipoCliente = new QComboBox(Filtri->filtersBox);
    CBTipoCliente->setObjectName(QStringLiteral("CBTipoCliente"));
    CBTipoCliente->addItem(QStringLiteral("Tutte le Tipologie"));
    auto* compare = new QGroupBox(QStringLiteral(" Anno confronto "), this);
    auto* compareLayout = new QVBoxLayout(compare);
    CKAnno = new QCheckBox(QStringLiteral("Attivo Confronto"), compare);
    CKAnno->setObjectName(QStringLiteral("CKAnno"));
    CB_Anno = new QComboBox(compare);
    CB_Anno->setObjectName(QStringLiteral("CB_Anno"));
    // One try covers both loads. If the types query fails, the years are not loaded either,
    // CB_Anno stays empty and no compare year can be chosen.
    try {
        const StatSql types = clientTypesQuery();
        for (const QVariantList& row : db.query(types.sql, types.params).rows)
            CBTipoCliente->addItem(row.at(1).toString(), row.at(0));
        for (const int year : orderYears(db))
            CB_Anno->addItem(QString::number(year));
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    static_cast<QFormLayout*>(Filtri->filtersBox->layout())->addRow(QStringLiteral(" Tipo Cliente  "), CBTipoCliente);
    compareLayout->addWidget(CKAnno);
    compareLayout->addWidget(CB_Anno);
    compareLayout->addStretch(1);

    auto* left = new QVBoxLayout;
    left->addWidget(Filtri->periodBox);
    left->addWidget(compare);
    left->addStretch(1);
    panel->addLayout(left);
    panel->addWidget(Filtri->filtersBox, 0, Qt::AlignTop);
    Articoli = new StatPickGrid(QStringLiteral("RG_Art"), QStringLiteral(" Articoli "), {QStringLiteral("Tutti"), QStringLiteral("Singoli")},
                                QStringLiteral("Grid_Art"),
                                {{.field = QStringLiteral("CodiceArticolo"), .title = QStringLiteral("Cod. Art."), .width = 90},
                                 {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Articolo"), .width = 220}},
                                this);
    Clienti->setFixedHeight(230);
    Articoli->setFixedHeight(230);
    panel->addWidget(Clienti, 1);
    panel->addWidget(Articoli, 1);

    // The article grid is reloaded with the articles of the principal chosen in RagioneSociale.
    // byCode is true only after the code column's title is clicked.
    const auto loadArticles = [this](bool byCode) {
        try {
            Articoli->load(dm_.cnTarsello(), principalArticlesQuery(RagioneSociale->currentData(), byCode));
        } catch (const db::Error& e) {
            dm_.messages().standardError(this, e);
        }
    };
    loadArticles(false);
    // A change of principal reloads the articles in the default, non-code mode.
    Filtri->onPrincipalChanged = [loadArticles] { loadArticles(false); };
    connect(Articoli->grid, &widgets::DbGrid::titleClicked, this, [loadArticles](const QString& field) {
        if (field == QStringLiteral("CodiceArticolo") || field == QStringLiteral("DesArticolo"))
            loadArticles(field == QStringLiteral("CodiceArticolo"));
    });
    return panel;
}

// "Attivo Confronto" enables the years (the first chosen) and the comparison item; cleared, it disables
// both and clears the year.
void TGes_Stat_Ana_Articoli::applyCompareState()
{
    const bool on = CKAnno->isChecked();
    CB_Anno->setEnabled(on);
    // Index -1 leaves no year selected, which filtro reads as no compare year. An empty combo
    // stays at -1 even when the box is ticked.
    CB_Anno->setCurrentIndex(on && CB_Anno->count() > 0 ? 0 : -1);
    Confronto->setEnabled(on);
}

QString TGes_Stat_Ana_Articoli::typePart() const
{
    // Index 0 is "Tutte le Tipologie", so any index above 0 is a real client type.
    return QStringLiteral("  Tipo Cli. : < ") + (CBTipoCliente->currentIndex() > 0 ? CBTipoCliente->currentText() : QStringLiteral("Tutti"))
           + QStringLiteral(" > ");
}

std::optional<FiltroStatOrdini> TGes_Stat_Ana_Articoli::filtro(bool withCompare)
{
    StatOrdiniOptions o = Filtri->options();
    // The ticked codes are added to the articles Filtri already gave, skipping any code already in
    // the list.
    if (Articoli->single()) {
        for (const QVariant& code : Articoli->ticked(QStringLiteral("CodiceArticolo")))
            if (!o.articles.contains(code.toString()))
                o.articles << code.toString();
    }
    if (CBTipoCliente->currentIndex() > 0)
        o.idTipoCliente = CBTipoCliente->currentData().toLongLong();
    // A compare year is set only when the caller wants one, the combo is enabled and a year is
    // selected. The reports call with false, so they always cover only the period.
    if (withCompare && CB_Anno->isEnabled() && CB_Anno->currentIndex() >= 0)
        o.compareYear = CB_Anno->currentText().toInt();
    FiltroStatOrdini f(o);
    QString refusal = f.refusal();
    // The period and principal checks run first; the analytic selection checks run only when those
    // pass.
    if (refusal.isEmpty())
        refusal = selectionRefusal(SelectionChecks::Analytic, {!o.principalName.isEmpty(), Clienti->single(), int(o.clientIds.size()),
                                                               Articoli->single(), Articoli->tickedCount()});
    if (!refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return std::nullopt;
    }
    return f;
}

void TGes_Stat_Ana_Articoli::showChart(const FiltroStatOrdini& f, const LineTotals& current, const std::optional<LineTotals>& compare)
{
    const StatPeriod p = f.period();
    const QString dates = QStringLiteral(" dal ") + compareLabel(p.start) + QStringLiteral(" al ") + compareLabel(p.end);
    reports::CategoryData bars;
    bars.categories = {RagioneSociale->currentText().trimmed()};
    // Each period contributes two series, value then quantity, in a single category named after
    // the principal shown.
    bars.series = {{QStringLiteral("Ord.") + dates, {current.valore.toDouble()}, {}, QColor(0, 128, 255)},
                   {QStringLiteral("Qta") + dates, {current.qta}, {}, QColor(Qt::red)}};
    if (compare) {
        const StatPeriod c = f.comparePeriod();
        const QString compareDates = QStringLiteral(" dal ") + compareLabel(c.start) + QStringLiteral(" al ") + compareLabel(c.end);
        bars.series.push_back({QStringLiteral("Ord.") + compareDates, {compare->valore.toDouble()}, {}, QColor(255, 128, 64)});
        bars.series.push_back({QStringLiteral("Qta") + compareDates, {compare->qta}, {}, QColor(0, 128, 64)});
    }
    DBChart1->setData(bars);
    const QVariantList ticked = Articoli->single() ? Articoli->ticked(QStringLiteral("DesArticolo")) : QVariantList();
    // A title appears only when comparing with exactly one article ticked; otherwise it is
    // cleared.
    DBChart1->setTitle(compare && ticked.size() == 1 ? ticked.front().toString().trimmed() : QString());
}

bool TGes_Stat_Ana_Articoli::esegui()
{
    try {
        const std::optional<FiltroStatOrdini> f = filtro(true);
        if (!f)
            return false;
        db::Database& db = dm_.cnTarsello();
        const LineTotals current = lineTotals(db, *f, f->period());
        std::optional<LineTotals> compare;
        // The compare totals are read only when a compare year was set in filtro, and with the
        // same terms as the period.
        if (f->compareActive())
            compare = lineTotals(db, *f, f->comparePeriod());
        // The chart is refreshed even when nothing matched, so an empty result clears the old bars
        // before the warning.
        showChart(*f, current, compare);
        if (!current.any) {
            dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
            return false;
        }
        return true;
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
    return false;
}

bool TGes_Stat_Ana_Articoli::showReport(Storico kind)
{
    try {
        const std::optional<FiltroStatOrdini> f = filtro(false);
        if (!f)
            return false;
        // The old preview shows the current report_, so it is deleted before make_unique replaces
        // and destroys that report.
        delete reportPreview_.data();
        report_ = std::make_unique<StoricoArticoliReport>(dm_.cnTarsello(), kind);
        if (!report_->open(*f, historyTitle(f->options(), Filtri->zone()) + QStringLiteral(" ") + typePart())) {
            dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
            return false;
        }
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    reportPreview_ = reports::showPreview(report_->report, dm_.platform(), this);
    return reportPreview_ != nullptr;
}

bool TGes_Stat_Ana_Articoli::analisi()
{
    // The analysis report opens only after esegui has redrawn the chart and found lines.
    return esegui() && showReport(Storico::Analisi);
}

bool TGes_Stat_Ana_Articoli::frequenze()
{
    // Frequencies skip esegui, so the chart is not refreshed.
    return showReport(Storico::Frequenze);
}

bool TGes_Stat_Ana_Articoli::stampaGrafico()
{
    // The old preview goes first, because it shows the chart document that the next line replaces.
    delete chartPreview_.data();
    // The document takes the chart as esegui last drew it; nothing is recomputed here.
    chartDocument_ = std::make_unique<reports::ChartDocument>(DBChart1->chart(), QStringLiteral("Statistica Analitica su Articoli"));
    chartPreview_ = reports::showPreview(*chartDocument_, dm_.platform(), this);
    return chartPreview_ != nullptr;
}

bool TGes_Stat_Ana_Articoli::confronto()
{
    // The "Confronto" item is disabled unless the box is ticked, so this check returns false
    // without a message.
    if (!CKAnno->isChecked())
        return false;
    if (const QString refusal = crossYearRefusal(DT_Ini->date(), DT_Fin->date()); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    // esegui validates the choices and redraws the chart with both periods before the comparison
    // rows are built.
    if (!esegui())
        return false;
    try {
        const std::optional<FiltroStatOrdini> f = filtro(true);
        if (!f)
            return false;
        db::Database& db = dm_.cnTarsello();
        const std::vector<ScostArtRow> rows = scostArticoli(db, *f);
        // The computed rows are stored in the database before the report opens, so the report can
        // read them from there.
        storeScostArticoli(db, rows);
        delete reportPreview_.data();
        comparison_ = std::make_unique<ScostArticoliReport>(db);
        const QString zonePart = Filtri->zone() ? QStringLiteral("  Zona : < ") + *Filtri->zone() + QStringLiteral(" > ") : QStringLiteral("  Zona : < Tutte > ");
        if (!comparison_->open(scostTitle(f->options(), zonePart, typePart()))) {
            dm_.messages().warning(this, QStringLiteral("Nessun elenco da stampare."));
            return false;
        }
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // The comparison preview takes the same slot as the history reports, so at most one of the two
    // previews is open at a time.
    reportPreview_ = reports::showPreview(comparison_->Rep_Appo_Scost_Art, dm_.platform(), this);
    return reportPreview_ != nullptr;
}

StoricoArticoliReport* TGes_Stat_Ana_Articoli::lastReport() const
{
    return report_ && reportPreview_ ? report_.get() : nullptr;
}

ScostArticoliReport* TGes_Stat_Ana_Articoli::lastComparison() const
{
    return comparison_ && reportPreview_ ? comparison_.get() : nullptr;
}

} // namespace statistics
