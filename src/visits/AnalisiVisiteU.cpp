/*
 * Builds and drives a two-page visit analysis dialog: a grid of filter controls on top, then a tab
 * widget. The visits page shows the analysis rows, the visit count per client and a total; the
 * topics page shows the topics per client. Every run reads the criteria once through
 * currentFilter, checks the period in runChecked, then closes, rebinds and reopens the datasets of
 * the page shown. Printing first reruns that page and then builds report rows, while export writes
 * the rows of Qry_Analisi. At opening both pages are run, so switching tab needs no run.
 */
#include "visits/AnalisiVisiteU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/ClientWindowView.h"
#include "platform/FileDialogs.h"
#include "platform/Help.h"
#include "visits/VisitReports.h"
#include "visits/FilterLists.h"
#include "visits/VisitsHelp.h"
#include "visits/HintGrid.h"
#include "widgets/DateEdit.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace visits {

namespace {

// Tab indices follow the order of the addTab calls in the constructor (visits first, topics
// second); runAnalysis, pageChanged and stampa all depend on that order.
constexpr int kVisitsPage = 0;
constexpr int kTopicsPage = 1;

// Closes before rebinding so the new SQL and its parameters replace those of the current result,
// then opens to fetch the rows for every grid bound to this dataset.
void reopen(db::Dataset& query, const BoundQuery& statement)
{
    query.close();
    query.setQuery(statement.sql, statement.params);
    query.open();
}

} // namespace

// All three datasets use the one connection of dm; buildFilters must run before the opening steps
// at the end, which set and read DataDa, DataA and the lists.
TAnalisiVisite::TAnalisiVisite(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), Qry_Analisi(dm.cnTarsello()), Qry_Frequenza(dm.cnTarsello()), Qry_StoArg(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("AnalisiVisite"));
    setWindowTitle(QStringLiteral("Analisi Visite"));
    Qry_Analisi.setObjectName(QStringLiteral("Qry_Analisi"));
    Qry_Frequenza.setObjectName(QStringLiteral("Qry_Frequenza"));
    Qry_StoArg.setObjectName(QStringLiteral("Qry_StoArg"));

    auto* layout = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    buildFilters(filters);
    layout->addLayout(filters);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* visitsPage = new QWidget;
    auto* visitsLayout = new QHBoxLayout(visitsPage);
    Grid_Visite = hintGrid("Grid_Visite", visitsPage);
    Grid_Visite->setColumns({{.field = QStringLiteral("DataVisita"), .title = QStringLiteral("Data Visita"), .width = 80},
                             {.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Cliente"), .width = 180},
                             {.field = QStringLiteral("Località"), .title = QStringLiteral("Località"), .width = 110},
                             {.field = QStringLiteral("Cap"), .title = QStringLiteral("Cap"), .width = 50, .chars = 5},
                             {.field = QStringLiteral("Zona"), .title = QStringLiteral("Zona"), .width = 80},
                             {.field = QStringLiteral("DesTipoCliente"), .title = QStringLiteral("Tipo Cliente"), .width = 90},
                             {.field = QStringLiteral("DesArg"), .title = QStringLiteral("Argomento"), .width = 130},
                             {.field = QStringLiteral("RapportoVisita"), .title = QStringLiteral("Rapporto Visita"), .width = 200}});
    Grid_Visite->setDataset(&Qry_Analisi);
    // Stretch 3 here against 1 for the frequency box: the visits grid takes three quarters of the
    // page width, the per-client frequency grid and the total one quarter.
    visitsLayout->addWidget(Grid_Visite, 3);
    auto* frequencyBox = new QVBoxLayout;
    Grid_Frequenza = hintGrid("Grid_Frequenza", visitsPage);
    Grid_Frequenza->setColumns({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Clienti"), .width = 160},
                                {.field = QStringLiteral("Frequenza"), .title = QStringLiteral("Frequenza"), .width = 70}});
    Grid_Frequenza->setDataset(&Qry_Frequenza);
    frequencyBox->addWidget(Grid_Frequenza, 1);
    lbl_TotaleVisite = new QLabel(visitsPage);
    lbl_TotaleVisite->setObjectName(QStringLiteral("lbl_TotaleVisite"));
    frequencyBox->addWidget(lbl_TotaleVisite);
    visitsLayout->addLayout(frequencyBox, 1);
    PageControl1->addTab(visitsPage, QStringLiteral("Visite effettuate"));

    auto* topicsPage = new QWidget;
    auto* topicsLayout = new QVBoxLayout(topicsPage);
    Grid_Argomenti = hintGrid("Grid_Argomenti", topicsPage);
    Grid_Argomenti->setColumns({{.field = QStringLiteral("RagioneSociale"), .title = QStringLiteral("Cliente"), .width = 260},
                                {.field = QStringLiteral("CodArg"), .title = QStringLiteral("Codice"), .width = 110},
                                {.field = QStringLiteral("DesArg"), .title = QStringLiteral("Argomento"), .width = 260}});
    Grid_Argomenti->setDataset(&Qry_StoArg);
    topicsLayout->addWidget(Grid_Argomenti);
    PageControl1->addTab(topicsPage, QStringLiteral("Storico Argomenti trattati"));
    layout->addWidget(PageControl1, 1);

    auto* buttons = new QHBoxLayout;
    // Buttons are created, named and added in call order, so they appear left to right as called;
    // the stretch added after Guida pushes the others to the right edge.
    const auto button = [this, buttons](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
        return b;
    };
    btn_Guida = button("btn_Guida", QStringLiteral("Guida"));
    buttons->addStretch(1);
    btn_Analisi = button("btn_Analisi", QStringLiteral("Analisi Visite"));
    btn_Stampa = button("btn_Stampa", QStringLiteral("Stampa Elenco Visite"));
    btn_Export = button("btn_Export", QStringLiteral("Export"));
    btn_Esci = button("btn_Esci", QStringLiteral("Esci"));
    layout->addLayout(buttons);

    connect(btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpAnalysis); });
    connect(btn_Analisi, &QPushButton::clicked, this, [this] { runAnalysis(); });
    connect(btn_Stampa, &QPushButton::clicked, this, &TAnalisiVisite::stampa);
    connect(btn_Export, &QPushButton::clicked, this, &TAnalisiVisite::exportExcel);
    connect(btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(PageControl1, &QTabWidget::currentChanged, this, &TAnalisiVisite::pageChanged);

    // Opening: the current year, the lists, the client of the client window when it opened this
    // window, the analysis of both pages, the visits page.
    const int year = dm_.clock().today().year();
    // The period is the calendar year of dm_'s clock: for a today in year Y, from 1 January Y to
    // 31 December Y.
    DataDa->setDate(QDate(year, 1, 1));
    DataA->setDate(QDate(year, 12, 31));
    // fillLists must come before presetClient, which searches cb_Cliente, and both before the
    // runs, which read the controls; running both pages fills the topics grid before its tab is
    // first shown, and a refused period or failing query only shows a message here.
    fillLists();
    presetClient();
    runVisits();
    runTopics();
    PageControl1->setCurrentIndex(kVisitsPage);
    // Needed because the visits tab is already current, so setCurrentIndex above emits no
    // currentChanged and the button texts and filter states would otherwise stay unset.
    pageChanged(kVisitsPage);
    resize(1100, 660);
}

TAnalisiVisite::~TAnalisiVisite() = default;

void TAnalisiVisite::buildFilters(QGridLayout* grid)
{
    const auto label = [this](const char* text) { return new QLabel(QString::fromUtf8(text), this); };
    DataDa = widgets::makeDateEdit(QStringLiteral("DataDa"), QDate(), this);
    DataA = widgets::makeDateEdit(QStringLiteral("DataA"), QDate(), this);
    cb_Zona = listBox("cb_Zona", this);
    cb_TipoCliente = listBox("cb_TipoCliente", this);
    cb_Cap = listBox("cb_Cap", this);
    cb_Cliente = listBox("cb_Cliente", this);
    // Sized for at least 30 characters so long client names stay readable in the combo.
    cb_Cliente->setMinimumContentsLength(30);
    cb_Ordinamento = listBox("cb_Ordinamento", this);
    // The first item is empty and, being the first added, is the one selected at start.
    cb_Ordinamento->addItems({QString(), QStringLiteral("Zona"), QStringLiteral("CAP"), QStringLiteral("Argomento"),
                              QStringLiteral("Tipologia Cliente"), QStringLiteral("Cliente")});
    chk_Argomenti = new QListWidget(this);
    chk_Argomenti->setObjectName(QStringLiteral("chk_Argomenti"));
    // About seven text lines tall, so the topic list does not push the grids down.
    chk_Argomenti->setMaximumHeight(fontMetrics().height() * 7);

    grid->addWidget(label("Dal :"), 0, 0, Qt::AlignRight);
    grid->addWidget(DataDa, 0, 1);
    grid->addWidget(label("Al :"), 0, 2, Qt::AlignRight);
    grid->addWidget(DataA, 0, 3);
    grid->addWidget(label("Zona :"), 1, 0, Qt::AlignRight);
    grid->addWidget(cb_Zona, 1, 1);
    grid->addWidget(label("Tipo Cliente :"), 1, 2, Qt::AlignRight);
    grid->addWidget(cb_TipoCliente, 1, 3);
    grid->addWidget(label("Cap :"), 2, 0, Qt::AlignRight);
    grid->addWidget(cb_Cap, 2, 1);
    grid->addWidget(label("Ordinamento Dati :"), 2, 2, Qt::AlignRight);
    grid->addWidget(cb_Ordinamento, 2, 3);
    grid->addWidget(label("Cliente :"), 3, 0, Qt::AlignRight);
    grid->addWidget(cb_Cliente, 3, 1, 1, 3);
    grid->addWidget(label("Argomenti :"), 0, 4, Qt::AlignRight | Qt::AlignTop);
    // The topic list spans the four filter rows in the last column, which takes any extra width.
    grid->addWidget(chk_Argomenti, 0, 5, 4, 1);
    grid->setColumnStretch(5, 1);
}

// Refills every list from the database; the topics get a leading empty entry, each item checkable
// and unchecked, so no topic is selected until the user ticks one.
void TAnalisiVisite::fillLists()
{
    db::Database& db = dm_.cnTarsello();
    fill(cb_Zona, zoneList(db));
    fill(cb_TipoCliente, clientTypeList(db));
    fill(cb_Cap, postcodeList(db));
    fill(cb_Cliente, clientNameList(db));
    chk_Argomenti->clear();
    QStringList topics{QString()};
    topics << topicList(db);
    for (const QString& topic : topics) {
        auto* item = new QListWidgetItem(topic, chk_Argomenti);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Preselects the client only when this dialog's parent is the owner widget of the client window
// and that window's current client dataset is open and has a row.
void TAnalisiVisite::presetClient()
{
    masterdata::ClientWindowView* clients = masterdata::openClientWindow(dm_);
    if (!clients || parentWidget() != clients->ownerWidget())
        return;
    db::Dataset& client = clients->currentClient();
    if (!client.isActive() || client.isEmpty())
        return;
    const int index = cb_Cliente->findText(client.field(QStringLiteral("RagioneSociale")).asString().trimmed());
    // findText matches the trimmed name exactly; a name not in the list gives -1 and leaves the
    // first item selected, and a match at 0 also gives 0.
    cb_Cliente->setCurrentIndex(index > 0 ? index : 0);
}

// Texts are taken as displayed, so an empty combo entry gives an empty criterion; topics are added
// in list order and only when ticked, including the empty entry if ticked.
AnalysisFilter TAnalisiVisite::currentFilter() const
{
    AnalysisFilter f;
    f.from = DataDa->date();
    f.to = DataA->date();
    f.zona = cb_Zona->currentText();
    f.tipoCliente = cb_TipoCliente->currentText();
    f.cap = cb_Cap->currentText();
    f.cliente = cb_Cliente->currentText();
    for (int i = 0; i < chk_Argomenti->count(); ++i) {
        if (chk_Argomenti->item(i)->checkState() == Qt::Checked)
            f.topics << chk_Argomenti->item(i)->text();
    }
    f.ordering = cb_Ordinamento->currentText();
    return f;
}

bool TAnalisiVisite::runAnalysis()
{
    // Runs only the page shown; the other page keeps its last result.
    return PageControl1->currentIndex() == kTopicsPage ? runTopics() : runVisits();
}

bool TAnalisiVisite::runVisits()
{
    // All three parts use the same filter f; if the analysis query throws, the frequency grid and
    // the total keep their old values.
    return runChecked([this](const AnalysisFilter& f) {
        reopen(Qry_Analisi, analysisQuery(f));
        reopen(Qry_Frequenza, frequencyQuery(f));
        lbl_TotaleVisite->setText(QStringLiteral("Totale visite :  ") + QString::number(visitCount(dm_.cnTarsello(), f)));
    });
}

bool TAnalisiVisite::runTopics()
{
    return runChecked([this](const AnalysisFilter& f) { reopen(Qry_StoArg, topicsQuery(f)); });
}

bool TAnalisiVisite::runChecked(const std::function<void(const AnalysisFilter&)>& run)
{
    // The filter is read once so the period check and the queries see the same values; a refusal
    // shows a warning and a thrown exception an error, both returning false.
    const AnalysisFilter f = currentFilter();
    if (const QString refusal = periodRefusal(f.from, f.to); !refusal.isEmpty()) {
        dm_.messages().warning(this, refusal);
        return false;
    }
    try {
        run(f);
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
        return false;
    }
    return true;
}

void TAnalisiVisite::pageChanged(int index)
{
    const bool visits = index == kVisitsPage;
    // Captions follow the page, so the same two buttons run and print whichever page is shown.
    btn_Analisi->setText(visits ? QStringLiteral("Analisi Visite") : QStringLiteral("Storico Argomenti"));
    btn_Stampa->setText(visits ? QStringLiteral("Stampa Elenco Visite") : QStringLiteral("Stampa Storico Arg."));
    // On the topics page only the period and the client choose; the other filters turn red.
    for (QWidget* w : std::initializer_list<QWidget*>{cb_Zona, cb_TipoCliente, cb_Cap, chk_Argomenti, cb_Ordinamento}) {
        w->setEnabled(visits);
        w->setStyleSheet(visits ? QString() : QStringLiteral("background-color: red;"));
    }
    // Focus returns to the start date, a criterion used by both pages.
    DataDa->setFocus();
}

void TAnalisiVisite::stampa()
{
    // Reruns the page shown so the printout matches the current criteria; a refused period or
    // failed run stops the print, as runAnalysis already reported it.
    if (!runAnalysis())
        return;
    const AnalysisFilter f = currentFilter();
    try {
        if (PageControl1->currentIndex() == kTopicsPage) {
            // The topics report prints an in-memory copy of the rows on screen; reportRows is
            // taken before rows is moved into the slot, so declareTopicsReport still reaches the
            // same rows.
            auto rows = db::memoryCopy(Qry_StoArg);
            db::Dataset& reportRows = *rows;
            reports::Report& report = rep_StoArgomenti.fresh(std::move(rows));
            declareTopicsReport(report, reportRows, f.from, f.to);
            rep_StoArgomenti.preview(dm_.platform(), this);
            return;
        }
        // The visits report does not reuse Qry_Analisi: its rows come from analysisReportRows on
        // the database with the same filter.
        auto rows = analysisReportRows(dm_.cnTarsello(), f);
        db::Dataset& reportRows = *rows;
        reports::Report& report = rep_AnalisiVisite.fresh(std::move(rows));
        declareAnalysisReport(report, reportRows, f.from, f.to);
        rep_AnalisiVisite.preview(dm_.platform(), this);
    } catch (const std::exception& e) {
        dm_.messages().error(this, e);
    }
}

void TAnalisiVisite::exportExcel()
{
    // Exports Qry_Analisi whatever page is shown; a closed or empty result gives a warning and no
    // file dialog.
    if (!Qry_Analisi.isActive() || Qry_Analisi.isEmpty()) {
        dm_.messages().warning(this, QStringLiteral("Nessun dato estratto."));
        return;
    }
    const QString path = dm_.platform().fileDialogs->saveFile(this, QStringLiteral("Export"), QStringLiteral("Analisi Visite.xls"),
                                                              QStringLiteral("Tutti(*.xls;*.xlsx) (*.xls *.xlsx)"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    // exportAnalysis reports failure as text; empty text means the workbook was written.
    const QString failure = exportAnalysis(Qry_Analisi, path);
    if (!failure.isEmpty()) {
        dm_.messages().error(this, failure);
        return;
    }
    dm_.messages().information(this, QStringLiteral("Esportazione terminata."));
}

} // namespace visits
