/*
 * Builds the document register window: the entries of TestaRegDoc, with their documents from
 * RigheRegDoc as detail rows keyed on IDDoc, plus lookup queries for clients and document types.
 * The constructor sets up the tables, lays out the header group, the document grid and the bottom
 * buttons, and wires the hooks. It then opens the tables on the latest entry. Focus decides which
 * table the two navigators drive, and followStates lets only one part be edited at a time.
 * followClient switches the client combo from a one-row query to the full client list on the first
 * edit, and done closes the detail table before the master.
 */
#include "office/Gest_DocumentaleU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/MasterDataShared.h"
#include "office/OfficeReminders.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/Icons.h"

#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace office {

namespace {

// Ten seconds for a cell's hint to stay on screen.
constexpr int kHintMilliseconds = 10000;
// The lookup field and the grid column must use this same name for the type column to show.
const QString kTipoDocumento = QStringLiteral("TipoDocumento");

} // namespace

TGest_Documentale::TGest_Documentale(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), tb_TestaRegDoc(dm.cnTarsello()), tb_RigheRegDoc(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()),
      tb_ClienteMostrato(dm.cnTarsello()), tb_TipiDocumento(dm.cnTarsello()), dm_(dm)
{
    setObjectName(QStringLiteral("Gest_Documentale"));
    setWindowTitle(QStringLiteral("Gestione Documentale"));
    tb_TestaRegDoc.setObjectName(QStringLiteral("tb_TestaRegDoc"));
    // Entries are ordered by DataReg, then IDDoc, which is why last() in the constructor lands on
    // the latest registration.
    tb_TestaRegDoc.setTable(QStringLiteral("TestaRegDoc"), QStringLiteral("DataReg, IDDoc"));
    tb_RigheRegDoc.setObjectName(QStringLiteral("tb_RigheRegDoc"));
    tb_RigheRegDoc.setTable(QStringLiteral("RigheRegDoc"), QStringLiteral("PrgDoc"));
    // The document rows follow the current entry by matching IDDoc, so the grid shows only that
    // entry's documents.
    tb_RigheRegDoc.setMaster(&tb_TestaRegDoc, {QStringLiteral("IDDoc")}, {QStringLiteral("IDDoc")});
    // TipoDocumento shows the row's TipoDoc through tb_TipiDocumento, which must be open before
    // the rows are read.
    tb_RigheRegDoc.addLookupField(kTipoDocumento, QStringLiteral("TipoDoc"), &tb_TipiDocumento, QStringLiteral("TipoDoc"),
                                  QStringLiteral("TipoDoc"));
    // The client combo shows the name and the contact.
    tb_Clienti.setQuery(registerClientsSql());
    // The single-client query starts with 0 as its key; followClient later binds the shown entry's
    // IDCli in its place.
    tb_ClienteMostrato.setQuery(registerClientSql(), {0});
    // The document types, and the types documents still keep after their entry was renamed or
    // deleted, so that a stored type always shows.
    tb_TipiDocumento.setQuery(QStringLiteral("SELECT TipoDoc FROM TipiDocumento WHERE coalesce(TipoDoc, '') <> '' UNION "
                                             "SELECT TipoDoc FROM RigheRegDoc WHERE coalesce(TipoDoc, '') <> '' ORDER BY TipoDoc"));

    auto* layout = new QVBoxLayout(this);
    // The title panel is bound to the entry table, not to the document rows.
    Pan_Titolo = masterdata::makeTitlePanel(tb_TestaRegDoc, QStringLiteral("Gestione Documentale"), this);
    layout->addWidget(Pan_Titolo);
    buildHeader();
    layout->addWidget(Grp_Testata);
    buildLines();
    // Stretch 1 gives the grid whatever height the header and the buttons leave.
    layout->addWidget(Grid_RigheRegDoc, 1);

    auto* bottom = new QHBoxLayout;
    // Both navigators start on the entry table; bindNavigators moves them when focus changes part.
    const masterdata::Navigators navigators =
        masterdata::makeNavigators(dm_, this, &tb_TestaRegDoc, QStringLiteral("Nav_Modifica"), QStringLiteral("Nav_Sposta"));
    Nav_Modifica = navigators.edit;
    Nav_Sposta = navigators.move;
    bottom->addWidget(Nav_Modifica);
    bottom->addWidget(Nav_Sposta);
    bottom->addStretch(1);
    Btn_Filtra = masterdata::makeToolButton(QStringLiteral("Btn_Filtra"), QStringLiteral("Filtra"),
                                            QStringLiteral("Filtra Documenti per ..."), this);
    Btn_RimuoviFiltro = masterdata::makeToolButton(QStringLiteral("Btn_RimuoviFiltro"), QStringLiteral("Rimuovi filtro"),
                                                   QStringLiteral("Rimuovi filtro attivo"), this);
    BTNStampa = masterdata::makeToolButton(QStringLiteral("BTNStampa"), QStringLiteral("Stampe"), QStringLiteral("Gestione Stampe"), this);
    Btn_Esci = masterdata::makeToolButton(QStringLiteral("Btn_Esci"), QStringLiteral("Esci"), QStringLiteral("Esci"), this);
    for (QPushButton* b : {Btn_Filtra, Btn_RimuoviFiltro, BTNStampa, Btn_Esci})
        bottom->addWidget(b);
    layout->addLayout(bottom);
    // The remove-filter button stays hidden and disabled until applyFilter sets an active filter.
    Btn_RimuoviFiltro->setEnabled(false);
    Btn_RimuoviFiltro->hide();

    // This menu is opened only by clicking the LinkDoc column title, as wired in wireLines.
    Menu_Posiz_Doc = new QMenu(this);
    Menu_Posiz_Doc->setObjectName(QStringLiteral("Menu_Posiz_Doc"));
    CaricaDocumento = Menu_Posiz_Doc->addAction(QStringLiteral("&Carica Documento"));
    CaricaDocumento->setObjectName(QStringLiteral("CaricaDocumento"));
    EliminaDocumento = Menu_Posiz_Doc->addAction(QStringLiteral("&Elimina Documento"));
    EliminaDocumento->setObjectName(QStringLiteral("EliminaDocumento"));
    VisualizzaDocumento = Menu_Posiz_Doc->addAction(QStringLiteral("&Visualizza Documento"));
    VisualizzaDocumento->setObjectName(QStringLiteral("VisualizzaDocumento"));

    wireHeader();
    wireLines();
    connect(CaricaDocumento, &QAction::triggered, this, &TGest_Documentale::caricaDocumento);
    connect(EliminaDocumento, &QAction::triggered, this, &TGest_Documentale::eliminaDocumento);
    connect(VisualizzaDocumento, &QAction::triggered, this, &TGest_Documentale::visualizzaDocumento);
    connect(Btn_Filtra, &QPushButton::clicked, this, &TGest_Documentale::filtraDocumenti);
    connect(Btn_RimuoviFiltro, &QPushButton::clicked, this, &TGest_Documentale::RimuoviFiltro);
    connect(BTNStampa, &QPushButton::clicked, this, &TGest_Documentale::gestioneStampe);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    // Only focus moving inside this window counts. Focus on a widget outside both the header group
    // and the grid, such as a button, leaves the binding as it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this)
            return;
        if (Grp_Testata->isAncestorOf(now))
            bindNavigators(Part::Header);
        else if (now == Grid_RigheRegDoc || Grid_RigheRegDoc->isAncestorOf(now))
            bindNavigators(Part::Lines);
    });

    // The register opens on its latest entry.
    tb_TipiDocumento.open();
    // Connected before the open and last() below, so the first rows already load the combo's
    // single client.
    connect(&tb_TestaRegDoc, &db::Dataset::scrolled, this, &TGest_Documentale::followClient);
    connect(&tb_TestaRegDoc, &db::Dataset::rowsReset, this, &TGest_Documentale::followClient);
    connect(&tb_TestaRegDoc, &db::Dataset::stateChanged, this, &TGest_Documentale::followClient);
    // The entry table is opened and positioned before the document rows, so those rows read the
    // latest entry's documents.
    tb_TestaRegDoc.open();
    tb_TestaRegDoc.last();
    tb_RigheRegDoc.open();
    // No state change has fired yet, so the initial enabled states are set here by hand.
    followStates();
    resize(900, 640);
    // FormActivate's reminder is shown whenever the window is activated.
    shell::remindOnActivation(this, [this] { return FormActivate(); });
}

void TGest_Documentale::buildHeader()
{
    Grp_Testata = new QGroupBox(this);
    Grp_Testata->setObjectName(QStringLiteral("Grp_Testata"));
    const auto edit = [this](const char* field) -> widgets::DbEdit* {
        auto* e = new widgets::DbEdit(Grp_Testata);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&tb_TestaRegDoc, QString::fromUtf8(field));
        // The border shows only while the field is editable.
        e->setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"false\"] { border: 1px solid palette(dark); }"));
        return e;
    };
    RifDoc = edit("RifDoc");
    DataReg = new widgets::DbDate(Grp_Testata);
    DataReg->setObjectName(QStringLiteral("DataReg"));
    DataReg->bind(&tb_TestaRegDoc, QStringLiteral("DataReg"));
    IdCliente = new widgets::DbLookupCombo(Grp_Testata);
    IdCliente->setObjectName(QStringLiteral("IdCliente"));
    // The combo starts on the one-row query; followClient swaps in the full list on the first
    // edit.
    IdCliente->setList(&tb_ClienteMostrato, QStringLiteral("IdCliente"), QStringLiteral("Nominativo"));
    IdCliente->bind(&tb_TestaRegDoc, QStringLiteral("IDCli"));
    IdCliente->setStyleSheet(QStringLiteral("QComboBox:enabled { background-color: #87CEEB; }"));
    PratDoc = edit("PratDoc");
    FaldDoc = edit("FaldDoc");
    Note = new widgets::DbMemo(Grp_Testata);
    Note->setObjectName(QStringLiteral("Note"));
    Note->bind(&tb_TestaRegDoc, QStringLiteral("Note"));
    Note->setMaximumHeight(70);
    Img_FiltroCliente = widgets::makeFilterMark("Img_FiltroCliente", QStringLiteral("Cliente filtrato"), Grp_Testata);
    Img_FiltroFaldone = widgets::makeFilterMark("Img_FiltroFaldone", QStringLiteral("Faldone filtrato"), Grp_Testata);
    Img_FiltroPratica = widgets::makeFilterMark("Img_FiltroPratica", QStringLiteral("Pratica filtrata"), Grp_Testata);

    auto* grid = new QGridLayout(Grp_Testata);
    const auto label = [this](const char* text) -> QLabel* { return new QLabel(QString::fromUtf8(text), Grp_Testata); };
    grid->addWidget(label("Rif. N° :"), 0, 0);
    grid->addWidget(RifDoc, 0, 1);
    grid->addWidget(label("Data Reg. :"), 0, 2, Qt::AlignRight);
    grid->addWidget(DataReg, 0, 3);
    grid->addWidget(label("Cliente :"), 1, 0);
    grid->addWidget(IdCliente, 1, 1, 1, 3);
    grid->addWidget(Img_FiltroCliente, 1, 4);
    grid->addWidget(label("Pratica :"), 2, 0);
    grid->addWidget(PratDoc, 2, 1);
    grid->addWidget(Img_FiltroPratica, 2, 4);
    grid->addWidget(label("Faldone :"), 3, 0);
    grid->addWidget(FaldDoc, 3, 1);
    grid->addWidget(Img_FiltroFaldone, 3, 4);
    grid->addWidget(label("Note"), 4, 0, Qt::AlignTop);
    grid->addWidget(Note, 4, 1, 1, 3);
    grid->setColumnStretch(1, 1);
}

void TGest_Documentale::buildLines()
{
    Grid_RigheRegDoc = new widgets::DbGrid(this);
    Grid_RigheRegDoc->setObjectName(QStringLiteral("Grid_RigheRegDoc"));
    // DesDoc must stay first, because focusDocumentColumn selects column 0.
    Grid_RigheRegDoc->setColumns({{.field = QStringLiteral("DesDoc"), .title = QStringLiteral("Documento"), .width = 260},
                                  {.field = QStringLiteral("LinkDoc"), .title = QStringLiteral("Posizione Documento"), .width = 250},
                                  {.field = QStringLiteral("DtInEf"), .title = QStringLiteral("Data inizio\nEfficacia"), .width = 90, .chars = 10,
                                   .kind = widgets::GridColumn::Kind::Date},
                                  {.field = QStringLiteral("DtFnEf"), .title = QStringLiteral("Data fine\nEfficacia"), .width = 90, .chars = 10,
                                   .kind = widgets::GridColumn::Kind::Date},
                                  {.field = kTipoDocumento, .title = QStringLiteral("Tipo Documento"), .width = 150}});
    Grid_RigheRegDoc->setDataset(&tb_RigheRegDoc);
    Grid_RigheRegDoc->setWordWrap(true);
    // Row height fits two wrapped lines plus 8 pixels: a 15-pixel font gives 38.
    Grid_RigheRegDoc->verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 2 + 8);
    Grid_RigheRegDoc->setAlternatingRowColors(true);
    Grid_RigheRegDoc->setStyleSheet(QStringLiteral("QTableView { alternate-background-color: palette(tooltip-base); }"
                                                   "QToolTip { color: black; background-color: white; }"));
    Grid_RigheRegDoc->setCellHint([this](int row, const QString& field) -> QString {
        // The hint repeats the cell's full text, for values cut off by the column width.
        return Grid_RigheRegDoc->datasetModel()->value(row, field).toString();
    });
    Grid_RigheRegDoc->setHintDuration(kHintMilliseconds);
    // Grid errors are reported through the standard error box.
    Grid_RigheRegDoc->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e.message()); };
}

void TGest_Documentale::bindNavigators(Part part)
{
    // Moving focus within the same part does not rebind the navigators.
    if (part == part_)
        return;
    part_ = part;
    db::Dataset* table = part == Part::Header ? &tb_TestaRegDoc : &tb_RigheRegDoc;
    Nav_Modifica->setDataset(table);
    Nav_Sposta->setDataset(table);
}

// Editing the entry disables its documents, and editing a document the entry.
void TGest_Documentale::followStates()
{
    const bool headerEditing = tb_TestaRegDoc.isEditing();
    const bool lineEditing = tb_RigheRegDoc.isEditing();
    Grid_RigheRegDoc->setEnabled(!headerEditing);
    Grp_Testata->setEnabled(!lineEditing);
    // Loading and removing a document work only while a row is in edit; viewing stays available at
    // all times.
    CaricaDocumento->setEnabled(lineEditing);
    EliminaDocumento->setEnabled(lineEditing);
}

// Every client is read only when an entry is first edited (twenty thousand take a while): until then the
// client combo lists the shown entry's client alone.
void TGest_Documentale::followClient()
{
    // Once the full list is open it is kept; this file never closes tb_Clienti.
    if (tb_Clienti.isActive())
        return;
    if (tb_TestaRegDoc.isEditing()) {
        // The full client list opens only when an entry first goes into edit.
        tb_Clienti.open();
        IdCliente->setList(&tb_Clienti, QStringLiteral("IdCliente"), QStringLiteral("Nominativo"));
        // The one-row query is closed because the combo no longer reads from it.
        tb_ClienteMostrato.close();
        return;
    }
    const bool shown = tb_TestaRegDoc.isActive() && !tb_TestaRegDoc.isEmpty();
    // When no entry is shown, 0 is bound in place of an IDCli.
    tb_ClienteMostrato.setParams({shown ? tb_TestaRegDoc.field(QStringLiteral("IDCli")).value() : QVariant(0)});
    // The query is refreshed if it is already open, and opened otherwise.
    if (tb_ClienteMostrato.isActive())
        tb_ClienteMostrato.requery();
    else
        tb_ClienteMostrato.open();
}

bool TGest_Documentale::FormActivate()
{
    // Returns whatever the reminder call returns.
    return shell::showReminder(reminders::testaRegDoc(), dm_, this);
}

void TGest_Documentale::done(int result)
{
    // When mayClose refuses, the window stays open. Otherwise the document rows are closed before
    // the entries they belong to.
    if (!masterdata::mayClose(dm_, this, {&tb_TestaRegDoc, &tb_RigheRegDoc}))
        return;
    tb_RigheRegDoc.close();
    tb_TestaRegDoc.close();
    QDialog::done(result);
}

} // namespace office
