/*
 * Shows how far each month of a period deviates from the same month of the compare year, as a line
 * chart and as a table. The constructor computes deviation_ from the run, writes it to
 * Appo_Scostamento, and then opens tb_Scostamento on that table in rowid order. The grid reads the
 * stored rows, while the chart, the title and the footers use deviation_ in memory. The print menu
 * previews the chart, or a ScostamentoReport opened on the run's dates and compare year. Both
 * previews are deleted before they are replaced and in the destructor.
 */
#include "statistics/Grafo_ScostamentoU.h"

#include "app/DM_TarselloU.h"
#include "db/Errors.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Messages.h"
#include "reports/ChartDocument.h"
#include "reports/LineChartView.h"
#include "reports/ReportPreview.h"
#include "statistics/StatCharts.h"
#include "statistics/StatOrdiniReports.h"
#include "statistics/StatPictures.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/Icons.h"

#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace statistics {

namespace {

// Adapts statPicture to a grid column formatter, reading each cell as a double.
core::TextFunction<const QVariant&> picture(Picture p)
{
    return [p](const QVariant& v) -> QString { return statPicture(p, v.toDouble()); };
}

} // namespace

// deviation_ is initialised from run_, not from run, which is valid only because run_ is declared
// before deviation_ and so is constructed first.
TGrafo_Scostamento::TGrafo_Scostamento(app::TDM_Tarsello& dm, CompareRun run, QWidget* owner)
    : QDialog(owner), tb_Scostamento(dm.cnTarsello()), dm_(dm), run_(std::move(run)), deviation_(statistics::deviation(run_))
{
    setObjectName(QStringLiteral("Grafo_Scostamento"));
    setWindowTitle(QStringLiteral("Scostamento "));
    // The rows are stored before the dataset opens, so its query reads this run rather than the
    // previous contents. A db::Error here leaves the constructor; scostamento catches it.
    storeDeviation(dm.cnTarsello(), deviation_);
    tb_Scostamento.setQuery(QStringLiteral("SELECT Mese, NumMese, FattAnCorrente, FattAnConfronto, Diff_Fatturato, Scostamento "
                                           "FROM Appo_Scostamento ORDER BY rowid"));
    tb_Scostamento.open();

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    BTNStampa = masterdata::makeToolButton(QStringLiteral("BTNStampa"), QStringLiteral("Stampa"), QStringLiteral("Gestione Stampe"), this);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    widgets::setIcon(BTNStampa, widgets::Icon::Print);
    widgets::setIcon(Btn_Esci, widgets::Icon::Exit);
    bar->addWidget(BTNStampa);
    bar->addStretch(1);
    bar->addWidget(Btn_Esci);
    layout->addLayout(bar);

    Pagine = new QTabWidget(this);
    Pagine->setObjectName(QStringLiteral("Pagine"));
    DBChart1 = new reports::LineChartView(Pagine);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setValueAffixes({}, QStringLiteral(" %"));   // the axis: "48 %"
    // The point labels use the chart percent picture, while the axis uses the " %" suffix above.
    DBChart1->setValueText([](double v) -> QString { return statPicture(Picture::PercentChart, v); });
    QStringList labels;
    std::vector<double> values;
    // One point per deviation row, in row order, labelled with the month.
    for (const DeviationRow& r : deviation_.rows) {
        labels << r.mese;
        values.push_back(r.percent);
    }
    DBChart1->setData(coloredSeries(QStringLiteral("Scostamento"), labels, values));
    DBChart1->setTitle(chartTitle({overallTitle(deviation_)}));
    Pagine->addTab(DBChart1, QStringLiteral("Grafico"));

    Grid_Scostamento = new widgets::DbGrid(Pagine);
    Grid_Scostamento->setObjectName(QStringLiteral("Grid_Scostamento"));
    const QFontMetrics metrics = Grid_Scostamento->fontMetrics();
    // Each amount column is 22 average characters wide.
    const int amount = 22 * metrics.averageCharWidth();
    // The month as wide as its widest label ("Mag-19") with room on either side.
    int month = 8 * metrics.averageCharWidth();
    // Worked example: with an average character of 7 px and a label 40 px wide, 40 + 21 = 61 beats
    // the minimum of 56, so the column is 61 px.
    for (const DeviationRow& r : deviation_.rows)
        month = std::max(month, metrics.horizontalAdvance(r.mese) + 3 * metrics.averageCharWidth());
    // The Scostamento column has no width set; it keeps the grid's default.
    Grid_Scostamento->setColumns({
        {.field = QStringLiteral("Mese"), .title = QStringLiteral("Mese"), .width = month, .readOnly = true},
        {.field = QStringLiteral("FattAnCorrente"), .title = QStringLiteral("Ordinato Periodo Corrente"), .width = amount, .readOnly = true,
         .format = picture(Picture::ReportAmount)},
        {.field = QStringLiteral("FattAnConfronto"), .title = QStringLiteral("Ordinato Periodo Confronto"), .width = amount, .readOnly = true,
         .format = picture(Picture::ReportAmount)},
        {.field = QStringLiteral("Diff_Fatturato"), .title = QStringLiteral("Differenza Periodo"), .width = amount, .readOnly = true,
         .format = picture(Picture::ReportAmount)},
        {.field = QStringLiteral("Scostamento"), .title = QStringLiteral("Scostamento (%)"), .readOnly = true,
         .format = picture(Picture::PercentGrid)},
    });
    Grid_Scostamento->setDataset(&tb_Scostamento);
    // A negative deviation in white on red.
    Grid_Scostamento->setCellStyle([this](int row, const QString& field, widgets::CellStyle& style) {
        // Only strictly negative values are coloured; zero keeps the normal style. The value comes
        // from the model by row, not from deviation_.
        if (field == QLatin1String("Scostamento") && Grid_Scostamento->datasetModel()->value(row, field).toDouble() < 0) {
            style.background = Qt::red;
            style.foreground = Qt::white;
        }
    });
    Grid_Scostamento->setFooterVisible(true);
    // The footers show the totals from deviation_, and the difference is computed from those two
    // totals. Scostamento has no footer.
    Grid_Scostamento->setFooterText(QStringLiteral("FattAnCorrente"), statPicture(Picture::Total, deviation_.totCorrente.toDouble()));
    Grid_Scostamento->setFooterText(QStringLiteral("FattAnConfronto"), statPicture(Picture::Total, deviation_.totConfronto.toDouble()));
    Grid_Scostamento->setFooterText(QStringLiteral("Diff_Fatturato"),
                                    statPicture(Picture::Total, (deviation_.totCorrente - deviation_.totConfronto).toDouble()));
    Pagine->addTab(Grid_Scostamento, QStringLiteral("Dati Tabellari"));
    layout->addWidget(Pagine, 1);

    Stampe = new QMenu(this);
    Stampe->setObjectName(QStringLiteral("Stampe"));
    Grafico = masterdata::addMenuItem(Stampe, "Grafico", QStringLiteral("&Grafico"));
    Tabulato = masterdata::addMenuItem(Stampe, "Tabulato", QStringLiteral("&Tabulato"));
    connect(BTNStampa, &QPushButton::clicked, this, [this] { Stampe->popup(QCursor::pos()); });
    connect(Grafico, &QAction::triggered, this, [this] { stampaGrafico(); });
    connect(Tabulato, &QAction::triggered, this, [this] { tabulato(); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 620);
}

// The previews show chartDocument_ and report_, which the member destructors free after this body
// runs, so the previews go first.
TGrafo_Scostamento::~TGrafo_Scostamento()
{
    delete chartPreview_.data();
    delete reportPreview_.data();
}

bool TGrafo_Scostamento::stampaGrafico()
{
    delete chartPreview_.data();
    chartDocument_ = std::make_unique<reports::ChartDocument>(DBChart1->chart(), QStringLiteral("Scostamento"));
    chartPreview_ = reports::showPreview(*chartDocument_, dm_.platform(), this);
    return chartPreview_ != nullptr;
}

// The report is opened before its preview is shown, on the run's start, end and compare year
// (passed as text). No rows gives a warning and false; a db::Error gives its message and false.
bool TGrafo_Scostamento::tabulato()
{
    delete reportPreview_.data();
    report_ = std::make_unique<ScostamentoReport>(dm_.cnTarsello());
    try {
        if (!report_->open(run_.start, run_.end, QString::number(run_.compareYear))) {
            dm_.messages().warning(this, QStringLiteral("Nessun dato da stampare nel periodo selezionato."));
            return false;
        }
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    reportPreview_ = reports::showPreview(report_->Rep_Appo_Scostamento, dm_.platform(), this);
    return reportPreview_ != nullptr;
}

// Returns null once the report preview has closed.
ScostamentoReport* TGrafo_Scostamento::lastReport() const
{
    return report_ && reportPreview_ ? report_.get() : nullptr;
}

} // namespace statistics
