/*
 * Shows the ordered totals of the sub-agents' orders per month of a chosen year, for all
 * sub-agents or for one, in a bar chart. For a single sub-agent, clicking a month shows that
 * month's clients in a pie chart and in a table. The constructor loads the sub-agent list and the
 * years that have orders, fills the year box, and runs esegui at once when there is any year.
 * esegui keeps the months in months_ together with their year, so a later bar click maps to a
 * month of that same year even if the box has changed since. The clients fetched for that month go
 * to clients_, which the pie's hover note and the table both read.
 */
#include "exchange/subagents/Stat_SubRivovaU.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "core/Clock.h"
#include "db/Errors.h"
#include "exchange/subagents/SubAgentChartCommander.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "platform/Messages.h"
#include "reports/BarChartView.h"
#include "reports/PieChartView.h"
#include "statistics/StatCharts.h"
#include "statistics/StatPanel.h"
#include "statistics/StatPictures.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/FieldText.h"

#include <QtCharts/QChart>
#include <QtGui/QCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace exchange::subagents {

namespace {

constexpr int kHelpContext = 6400;

// Shown when the year box is empty, because no order has been imported.
const QString kNoData = QStringLiteral("Non è stato importato nessun dato \r\nrelativo a subRivova.");
const QString kNoAgent = QStringLiteral("Nessuna Agente selezionato.");

} // namespace

// QryClienti is built from two field definitions and no query. It is an in-memory set that
// showClients fills.
TStat_SubRivova::TStat_SubRivova(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner),
      QrySubAgenti(dm.cnTarsello()),
      QryClienti({db::makeField(QStringLiteral("NomeCliente"), db::FieldType::Text, 80),
                  db::makeField(QStringLiteral("OrdinatoCli"), db::FieldType::Currency)}),
      dm_(dm)
{
    setObjectName(QStringLiteral("Stat_SubRivova"));
    setWindowTitle(QStringLiteral("Statistiche su ordini"));
    QrySubAgenti.setQuery(subAgentListSql());
    QryClienti.open();
    QList<int> years;
    // When this fails, the error is shown and years stays empty. The window then opens with no
    // year, and esegui is not run.
    try {
        // Opened before the sub-agent box, which then starts with no sub-agent chosen.
        QrySubAgenti.open();
        years = subAgentOrderYears(dm_.cnTarsello());
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }

    auto* layout = new QVBoxLayout(this);
    buildToolbar();
    layout->addWidget(buildPanel());
    layout->addWidget(buildCharts(), 1);

    for (const int year : years)
        CB_Anno->addItem(QString::number(year));
    // defaultYearIndex picks the starting entry among the loaded years, using today's year.
    CB_Anno->setCurrentIndex(defaultYearIndex(years, dm_.clock().today().year()));
    // Applied once here by hand, because toggled only fires on later changes.
    applyChoice();
    // In an exclusive pair, Singola's toggled fires both when it is checked and when Tutti takes
    // its place, so this one connection covers both choices.
    connect(RG_Rivova->Singola, &QRadioButton::toggled, this, [this] { applyChoice(); });
    resize(1240, 700);
    // With no imported order the window stays empty.
    if (CB_Anno->count() > 0)
        esegui();
}

void TStat_SubRivova::buildToolbar()
{
    // layout() is the QVBoxLayout the constructor created just before calling buildToolbar, which
    // is what makes this cast hold.
    const statistics::StatToolbar bar =
        statistics::addStatToolbar(this, static_cast<QVBoxLayout*>(layout()), QStringLiteral("BTNStampa"), QStringLiteral("Statistiche "));
    Btn_Esegui = bar.esegui;
    BTNStampa = bar.stampa;
    Btn_Guida = bar.guida;
    Btn_Esci = bar.esci;

    Stampe = new QMenu(this);
    Stampe->setObjectName(QStringLiteral("Stampe"));
    StampaBarre = masterdata::addMenuItem(Stampe, "StampaBarre", QStringLiteral("&Ordinato complessivo (Barre)"));
    StampaTorta = masterdata::addMenuItem(Stampe, "StampaTorta", QStringLiteral("Ordinato per Agente (Torta)"));

    connect(Btn_Esegui, &QPushButton::clicked, this, [this] { esegui(); });
    connect(BTNStampa, &QPushButton::clicked, this, [this] { Stampe->popup(QCursor::pos()); });
    connect(StampaBarre, &QAction::triggered, this, [this] { stampaBarre(); });
    connect(StampaTorta, &QAction::triggered, this, [this] { stampaTorta(); });
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TStat_SubRivova::buildPanel()
{
    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* period = new QGroupBox(QStringLiteral("  Periodo  "), panel);
    auto* periodRow = new QHBoxLayout(period);
    CB_Anno = new QComboBox(period);
    CB_Anno->setObjectName(QStringLiteral("CB_Anno"));
    CB_Anno->setMinimumContentsLength(6);
    CB_Anno->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    periodRow->addWidget(new QLabel(QStringLiteral("Anno considerato"), period));
    periodRow->addWidget(CB_Anno);
    row->addWidget(period);

    RG_Rivova = new widgets::ChoiceBox(QStringLiteral("  Rivova  "), QStringLiteral("RG_Rivova"), QStringLiteral("CB_SubAgente"), &QrySubAgenti,
                                       QStringLiteral("CodAgente"), QStringLiteral("Agente"), true, panel);
    RG_Rivova->Tutte->setText(QStringLiteral("Tutti"));
    RG_Rivova->Singola->setText(QStringLiteral("Singolo"));
    row->addWidget(RG_Rivova, 1);
    return panel;
}

QWidget* TStat_SubRivova::buildCharts()
{
    PC_Ordinato = new QTabWidget(this);
    PC_Ordinato->setObjectName(QStringLiteral("PC_Ordinato"));
    auto* page = new QWidget(PC_Ordinato);
    auto* pageLayout = new QVBoxLayout(page);
    auto* split = new QSplitter(Qt::Horizontal, page);

    auto* left = new QWidget(split);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    DBChart1 = new reports::BarChartView(left);
    DBChart1->setObjectName(QStringLiteral("DBChart1"));
    DBChart1->setValueAffixes(QStringLiteral("€ "), {});
    DBChart1->setValueMarksVisible(true);
    DBChart1->setLegendVisible(false);
    DBChart1->setThreeD(true);
    // Only the category is used: it is the bar's index into months_.months.
    DBChart1->onBarClicked = [this](int, int category) { barClicked(category); };
    ChartCommander = new SubAgentChartCommander(DBChart1, left);
    ChartCommander->onVistaCompleta = [this] { vistaCompleta(); };
    leftLayout->addWidget(ChartCommander);
    leftLayout->addWidget(DBChart1, 1);

    PC_Clienti = new QTabWidget(split);
    PC_Clienti->setObjectName(QStringLiteral("PC_Clienti"));
    auto* piePage = new QWidget(PC_Clienti);
    auto* pieLayout = new QVBoxLayout(piePage);
    pieLayout->setContentsMargins(0, 0, 0, 0);
    DBChart2 = new reports::PieChartView(piePage);
    DBChart2->setObjectName(QStringLiteral("DBChart2"));
    // Slices are built in clients_ order, so the hovered index maps straight into clients_. An
    // index outside clients_ hides the note. The text is changed only while shown, so a hidden
    // note keeps its last text.
    DBChart2->onSliceHovered = [this](int index, bool on) {
        const bool shown = on && index >= 0 && index < int(clients_.size());
        if (shown) {
            lbl_Nota->setText(clientSliceNote(clients_[size_t(index)].nomeCliente, clients_[size_t(index)].ordinatoCli.toDouble()));
        }
        lbl_Nota->setVisible(shown);
    };
    // The note keeps its place above the pie while hidden, so that the pie never moves.
    lbl_Nota = new QLabel(piePage);
    lbl_Nota->setObjectName(QStringLiteral("lbl_Nota"));
    lbl_Nota->setFrameShape(QFrame::Box);
    lbl_Nota->setMargin(4);
    lbl_Nota->setAutoFillBackground(true);
    // Two blank lines give the hidden label a two-line height, and that height is the space it
    // keeps reserved above the pie.
    lbl_Nota->setText(QStringLiteral(" \n "));
    QSizePolicy keep = lbl_Nota->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lbl_Nota->setSizePolicy(keep);
    lbl_Nota->hide();
    pieLayout->addWidget(lbl_Nota, 0, Qt::AlignLeft);
    pieLayout->addWidget(DBChart2, 1);
    PC_Clienti->addTab(piePage, QStringLiteral("Grafico"));

    Grid_Clienti = new widgets::DbGrid(PC_Clienti);
    Grid_Clienti->setObjectName(QStringLiteral("Grid_Clienti"));
    Grid_Clienti->setColumns({{.field = QStringLiteral("NomeCliente"), .title = QStringLiteral("Cliente"), .width = 200},
                              {.field = QStringLiteral("OrdinatoCli"), .title = QStringLiteral("Tot. Ordinato"), .chars = 14,
                               .format = widgets::numberFormat(widgets::NumberStyle::Money)}});
    Grid_Clienti->setDataset(&QryClienti);
    PC_Clienti->addTab(Grid_Clienti, QStringLiteral("Tabella"));

    split->addWidget(left);
    split->addWidget(PC_Clienti);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 1);
    pageLayout->addWidget(split);
    PC_Ordinato->addTab(page, QStringLiteral("Ordinato complessivo"));
    return PC_Ordinato;
}

// "Singolo" enables the sub-agent and the clients; "Tutti" clears the sub-agent and disables both.
void TStat_SubRivova::applyChoice()
{
    const bool single = RG_Rivova->single();
    PC_Clienti->setEnabled(single);
    // The pointing hand appears only for Singolo, the only mode in which clicking a bar shows
    // clients.
    ChartCommander->setNormalCursor(single ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

// Returns true for Tutti, and for Singolo when a sub-agent is chosen. Singolo with a null key
// warns and returns false.
bool TStat_SubRivova::chosen()
{
    if (!RG_Rivova->single() || !RG_Rivova->key().isNull())
        return true;
    dm_.messages().warning(this, kNoAgent);
    return false;
}

bool TStat_SubRivova::esegui()
{
    if (CB_Anno->currentIndex() < 0) {
        dm_.messages().warning(this, kNoData);
        return false;
    }
    if (!chosen())
        return false;
    // The box holds only year numbers, so its text converts directly to the year.
    const int year = CB_Anno->currentText().toInt();
    const bool single = RG_Rivova->single();
    try {
        // A null QVariant asks for all sub-agents.
        months_ = subAgentMonths(dm_.cnTarsello(), year, single ? RG_Rivova->key() : QVariant());
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    // Set only after the query succeeds, so monthsYear_ always matches months_.
    monthsYear_ = year;
    // The previous pie is cleared, and the clients stay disabled until a bar is clicked, even
    // under Singolo.
    clearClients();
    PC_Clienti->setEnabled(false);

    QStringList labels;
    std::vector<double> values;
    for (const SubAgentMonth& m : months_.months) {
        labels << m.mese;
        values.push_back(m.fatMensile.toDouble());
    }
    DBChart1->setData(statistics::coloredSeries(QStringLiteral("Ordinato"), labels, values));
    DBChart1->setTitle(statistics::chartTitle(
        subAgentStatsTitle(year, single, single ? RG_Rivova->combo->currentText().trimmed() : QString(), months_.total())));
    return true;
}

void TStat_SubRivova::clearClients()
{
    DBChart2->setSlices({});
    DBChart2->setTitle({});
    lbl_Nota->hide();
}

bool TStat_SubRivova::barClicked(int index)
{
    // A click outside the loaded months does nothing and returns false.
    if (index < 0 || index >= int(months_.months.size()))
        return false;
    const int month = months_.months[size_t(index)].numMese;
    const MonthPeriod period = monthPeriod(monthsYear_, month);
    // Set before the Tutti return, so the clicked month is recorded in both modes.
    strMesePub = monthOfYearName(monthsYear_, month);
    if (!RG_Rivova->single())
        return true;
    if (!chosen())
        return false;
    try {
        clients_ = subAgentClients(dm_.cnTarsello(), RG_Rivova->key(), period);
        // Month and sub-agent are stored only when the query succeeds, so they always describe the
        // clients_ shown.
        clientsMonth_ = strMesePub;
        clientsAgent_ = RG_Rivova->combo->currentText().trimmed();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
        return false;
    }
    showClients();
    return true;
}

void TStat_SubRivova::showClients()
{
    QryClienti.close();
    QryClienti.open();
    std::vector<std::vector<QVariant>> rows;
    std::vector<reports::PieSliceData> slices;
    for (const ClientTotal& c : clients_) {
        rows.push_back({c.nomeCliente, c.ordinatoCli.toDb()});
        // Every client goes into the table, but only the first kPieSlices of them get a slice.
        if (int(slices.size()) < kPieSlices) {
            const QString label = clientChartLabel(c.nomeCliente);
            slices.push_back({label, c.ordinatoCli.toDouble(), {},
                              label + QStringLiteral("  ") + statistics::statPicture(statistics::Picture::ChartValue, c.ordinatoCli.toDouble())});
        }
    }
    QryClienti.appendRows(std::move(rows));
    QryClienti.first();
    slicesAdded_ = int(slices.size());
    // Clearing first hides the previous pie's note before the new slices arrive.
    clearClients();
    DBChart2->setSlices(std::move(slices));
    // An index of -1 leaves every slice in place, with none pulled out.
    DBChart2->setExplodedSlice(-1);
    // Escaped because the chart reads its title as rich text, where a character such as & or < in
    // the month text would otherwise be taken as markup.
    DBChart2->setTitle(clientPieTitle(strMesePub).toHtmlEscaped());
    PC_Clienti->setEnabled(true);
}

void TStat_SubRivova::vistaCompleta()
{
    // Opens the complete pie window through the window registry by its registered name, passing
    // the data module along.
    dm_.windows().open(QStringLiteral("TTortaCompletaRivova"), this, dm_);
}

bool TStat_SubRivova::stampaBarre()
{
    return print_.show(DBChart1->chart(), QStringLiteral("Ordinato complessivo"), dm_.platform(), this);
}

bool TStat_SubRivova::stampaTorta()
{
    return print_.show(DBChart2->chart(), QStringLiteral("Ordinato per Agente"), dm_.platform(), this);
}

} // namespace exchange::subagents
