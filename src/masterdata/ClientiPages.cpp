// The controls of the client window: toolbar, header of the client, the pages and the opening hours.

#include "masterdata/ClientiU.h"

#include "app/DM_TarselloU.h"
#include "masterdata/MasterDataShared.h"
#include "reports/ReportPreview.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/FieldLink.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"
#include "widgets/Icons.h"
#include "widgets/KeyFilter.h"

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

namespace masterdata {

namespace {

// Day prefixes of the hour fields, Monday first; a box's day is box % 7.
const std::array<const char*, 7> kDays = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
// Check box captions, in the same order as kDays.
const std::array<const char*, 7> kDayNames = {"Lunedì", "Martedì", "Mercoledì", "Giovedì", "Venerdì", "Sabato", "Domenica"};

// The fields of box i (0-6 mornings, 7-13 afternoons): its flag and its two times.
QString boxField(int box)
{
    // Box 2 gives "Mer", and box 9 (also Wednesday) gives "MerP".
    const QString day = QString::fromUtf8(kDays[size_t(box % 7)]);
    return box < 7 ? day : day + QLatin1Char('P');
}

std::array<QString, 2> pickerFields(int box)
{
    // Box 0 gives "OLun" and "OLunFM"; box 7 gives "OLunPI" and "OLunPF".
    const QString day = QString::fromUtf8(kDays[size_t(box % 7)]);
    if (box < 7)
        return {QLatin1Char('O') + day, QLatin1Char('O') + day + QStringLiteral("FM")};
    return {QLatin1Char('O') + day + QStringLiteral("PI"), QLatin1Char('O') + day + QStringLiteral("PF")};
}

// Two letters, upper case (the country).
class TwoLetters final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // The input is upper-cased in place, so typed lower case is taken as capitals. Longer
        // input or any character outside A-Z is Invalid, never Intermediate, and an empty or
        // one-letter value is Acceptable.
        input = input.toUpper();
        if (input.size() > 2)
            return Invalid;
        for (QChar c : input) {
            if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
                return Invalid;
        }
        return Acceptable;
    }
};

} // namespace

// Builds the title row with the navigators, the button bar and the two popup menus.
// agentOnlyItems_ is filled here at 0, 1 and 2, so this must run before applyEdition hides them.
void TClienti::buildToolbar(QVBoxLayout* layout)
{
    // The title with the navigators on its right, the window's buttons below.
    PanTitolo = makeTitlePanel(tb_Clienti, QStringLiteral("Gestione Schede Clienti"), this, QStringLiteral("PanTitolo"));
    auto* top = new QHBoxLayout;
    top->addWidget(PanTitolo, 1);
    const Navigators navigators = makeNavigators(dm_, this, nullptr, QStringLiteral("DBNEdit"), QStringLiteral("DBNScroll"));
    DBNEdit = navigators.edit;
    DBNScroll = navigators.move;
    // Gives each of the six datasets its caption in the edit navigator.
    const std::pair<db::Dataset*, const char*> captions[] = {
        {&tb_Clienti, "Cliente"}, {&DestCliente, "Destinazioni merce"}, {&ClienteDitta, "Codici e sconti per ditta"},
        {&ClienteTraspOrd, "Trasporto in ordine"}, {&Rubrica, "Rubrica"}, {&AllegatiCliente, "Allegati"}};
    for (const auto& [table, caption] : captions)
        DBNEdit->setTableCaption(table, QString::fromUtf8(caption));
    top->addWidget(DBNEdit);
    top->addWidget(DBNScroll);
    layout->addLayout(top);

    auto* bar = new QHBoxLayout;
    Btn_Esci = makeTextToolButton(this, "Btn_Esci", QStringLiteral("Esci"));
    Btn_Stampa = makeTextToolButton(this, "Btn_Stampa", QStringLiteral("Stampe"));
    Btn_Guida = makeTextToolButton(this, "Btn_Guida", QStringLiteral("Guida"));
    Btn_Cerca = makeTextToolButton(this, "Btn_Cerca", QStringLiteral("Ricerca"));
    Btn_Mappa = makeTextToolButton(this, "Btn_Mappa", QStringLiteral("Mappa"), QStringLiteral("Visualizza indirizzo su mappa"));
    btn_Export = makeTextToolButton(this, "btn_Export", QStringLiteral("Excel"), QStringLiteral("Esporta clienti in Excel"));
    Btn_Import = makeTextToolButton(this, "Btn_Import", QStringLiteral("Importa Anagrafica"));
    // The import button is built and wired but starts hidden.
    Btn_Import->setVisible(false);
    btn_UltCliIns = makeTextToolButton(this, "btn_UltCliIns", QStringLiteral("Ultimo inserito"), QStringLiteral("Ultimo Cliente inserito"));
    Btn_CambioSubAge = makeTextToolButton(this, "Btn_CambioSubAge", QStringLiteral("Variazione / Assegnazione SubRivova ai Clienti"));
    Btn_Esposizione = makeTextToolButton(this, "Btn_Esposizione", QStringLiteral("Quadro Esposizione Ordini/Veline"));
    for (QToolButton* b : {Btn_Esci, Btn_Stampa, Btn_Guida, Btn_Cerca, Btn_Mappa, btn_Export, Btn_Import, btn_UltCliIns,
                           Btn_CambioSubAge, Btn_Esposizione})
        bar->addWidget(b);
    bar->addStretch(1);
    layout->addLayout(bar);

    MenuStampe = new QMenu(this);
    MenuStampe->setObjectName(QStringLiteral("MenuStampe"));
    connect(addMenuItem(MenuStampe, "act_SchedaCliente", QStringLiteral("&Scheda Cliente")), &QAction::triggered, this,
            [this] { reports::showPreview(reports.Rep_Cliente, dm_.platform(), this); });
    // Entry 0 of agentOnlyItems_; entries 1 and 2 come from the dialog helper below.
    agentOnlyItems_[0] = addMenuItem(MenuStampe, "act_DitteUtilizzate", QStringLiteral("&Elenco Ditte Utilizzate"));
    connect(agentOnlyItems_[0], &QAction::triggered, this,
            [this] { reports::showPreview(reports.Rep_DitteUtilizzate, dm_.platform(), this); });
    QMenu* lists = MenuStampe->addMenu(QStringLiteral("Elenco &Clienti"));
    lists->setObjectName(QStringLiteral("MenuElencoClienti"));
    // Each item prints all clients in its sort key through printClientList.
    const auto order = [this, lists](const char* name, const QString& text, lists::SortKey o) {
        connect(addMenuItem(lists, name, text), &QAction::triggered, this, [this, o] { printClientList(o); });
    };
    order("act_OrdAlfabetico", QStringLiteral("Ordinamento &Alfabetico"), lists::SortKey::None);
    order("act_OrdCap", QStringLiteral("Ordinamento &CAP"), lists::SortKey::Cap);
    order("act_OrdZona", QStringLiteral("Ordinamento &Zona"), lists::SortKey::Zona);
    order("act_OrdProvincia", QStringLiteral("Ordinamento &Provincia"), lists::SortKey::Provincia);
    lists->addSeparator();
    // Each item opens its window class through openForClient, which refuses during an edit and
    // hooks list printing and search positioning. The action is returned so some can be kept in
    // agentOnlyItems_.
    const auto dialog = [this, lists](const char* name, const QString& text, const char* className) {
        QAction* a = addMenuItem(lists, name, text);
        connect(a, &QAction::triggered, this, [this, className] { openForClient(QString::fromUtf8(className)); });
        return a;
    };
    dialog("act_PerTipologia", QStringLiteral("Per &Tipologia Cliente"), "TFiltra_Categorie");
    agentOnlyItems_[1] = dialog("act_PerSubAgente", QStringLiteral("Per Agente/&SubAgente"), "TFiltra_SubAgente");
    dialog("act_PerProvincia", QStringLiteral("Per Provincia"), "TFiltra_Provincia");
    agentOnlyItems_[2] = dialog("act_PerFatturato", QStringLiteral("Per valore ordinato (Attivi/Non attivi)"), "TFiltra_Fatturato");
    dialog("act_PerZona", QStringLiteral("Per Zona"), "TFiltra_Zone");

    MenuCerca = new QMenu(this);
    MenuCerca->setObjectName(QStringLiteral("MenuCerca"));
    connect(addMenuItem(MenuCerca, "act_RicercaNormale", QStringLiteral("Ricerca &Normale")), &QAction::triggered, this,
            &TClienti::Trova_Clienti);
    connect(addMenuItem(MenuCerca, "act_RicercaAvanzata", QStringLiteral("Ricerca &Avanzata")), &QAction::triggered, this,
            [this] { openForClient(QStringLiteral("TCliente_Ricerca")); });

    connect(Btn_Esci, &QToolButton::clicked, this, &TClienti::reject);
    connect(Btn_Guida, &QToolButton::clicked, this, [this] { dm_.platform().help->showContext(this, 2100); });
    // The print and search menus pop up at the mouse pointer, and only when nothing is being
    // edited.
    connect(Btn_Stampa, &QToolButton::clicked, this, [this] {
        if (!refuseWhileEditing())
            MenuStampe->popup(QCursor::pos());
    });
    connect(Btn_Cerca, &QToolButton::clicked, this, [this] {
        if (!refuseWhileEditing())
            MenuCerca->popup(QCursor::pos());
    });
    connect(Btn_Mappa, &QToolButton::clicked, this, &TClienti::Btn_Mappa_Click);
    connect(btn_Export, &QToolButton::clicked, this, &TClienti::btn_Export_Click);
    connect(Btn_Import, &QToolButton::clicked, this, &TClienti::Btn_ImportClick);
    connect(btn_UltCliIns, &QToolButton::clicked, this, &TClienti::btn_UltCliIns_Click);
    connect(Btn_CambioSubAge, &QToolButton::clicked, this, &TClienti::Btn_CambioSubAgeClick);
    connect(Btn_Esposizione, &QToolButton::clicked, this, [this] { openForClient(QStringLiteral("TEsposizOrdVeline")); });
}

// Lays out the client header in a three-column form over tb_Clienti. Every bound control is added
// to clientControls_ except FA_CodDest_Cli, which is taken back out. E-mail and the main contact
// share their cell with a button.
void TClienti::buildHeader(QVBoxLayout* layout)
{
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("Pan_Testata"));
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(4);
    widgets::FormGrid form(grid, 3);
    // bound creates a DbEdit named after its field, binds it to tb_Clienti and records it in
    // clientControls_. edit also places it with a label; bound alone is for controls placed in
    // groups or beside a button.
    const auto bound = [&](const char* field) {
        auto* e = new widgets::DbEdit(frame);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&tb_Clienti, QString::fromUtf8(field));
        clientControls_.insert(e);
        return e;
    };
    const auto edit = [&](const char* field, const char* label, int span = 1) {
        widgets::DbEdit* e = bound(field);
        form.add(QString::fromUtf8(label), e, span);
        return e;
    };
    // Puts the control, stretched, with its button on the right and no margins, so both fill one
    // form cell.
    const auto withButton = [](QWidget* control, QPushButton* button) {
        auto* box = new QWidget;
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(control, 1);
        h->addWidget(button);
        return box;
    };

    CodCli = edit("CodCli", "Cod. Cliente :");
    RagioneSociale = edit("RagioneSociale", "Rag. Soc. :", 2);
    edit("Indirizzo", "Indirizzo :", 2);
    edit("Località", "Località :");
    // Cap, Prov and Nazione are created unplaced and then share one row through addGroup.
    widgets::DbEdit* cap = bound("Cap");
    widgets::DbEdit* prov = bound("Prov");
    prov->setValidator(widgets::KeyFilter::upperCase(frame));
    widgets::DbEdit* naz = bound("Naz");
    // The country takes at most two letters A-Z, and its width fits two characters.
    naz->setValidator(new TwoLetters(frame));
    widgets::fitWidthToChars(naz, 2);
    form.addGroup({{QStringLiteral("Cap :"), cap}, {QStringLiteral("Prov :"), prov}, {QStringLiteral("Nazione :"), naz}});
    CBTipoCliente = new widgets::DbLookupCombo(frame);
    CBTipoCliente->setObjectName(QStringLiteral("CBTipoCliente"));
    CBTipoCliente->setList(&tb_TipoCliente, QStringLiteral("IdTipoCliente"), QStringLiteral("DesTipoCliente"));
    CBTipoCliente->bind(&tb_Clienti, QStringLiteral("IdTipoCliente"));
    form.add(QStringLiteral("Tipo cliente :"), CBTipoCliente);
    clientControls_.insert(CBTipoCliente);
    edit("PartitaIVA", "Partita IVA :");
    edit("Tel", "Tel :");
    edit("Cell", "Cell :");
    edit("Fax", "Fax :");
    edit("CodiceFiscale", "Codice Fiscale :")->setValidator(widgets::KeyFilter::upperCase(frame));
    widgets::DbEdit* email = bound("EMail");
    Btn_Mail = new QPushButton(frame);
    Btn_Mail->setObjectName(QStringLiteral("Btn_Mail"));
    Btn_Mail->setToolTip(QStringLiteral("Invia e-mail al cliente"));
    widgets::setIcon(Btn_Mail, widgets::Icon::Mail);
    form.add(QStringLiteral("E-mail :"), withButton(email, Btn_Mail));
    edit("PEC", "PEC :");
    widgets::DbEdit* contact = bound("Contatto");
    btn_Referente = new QPushButton(QStringLiteral("Copia Ref. principale in Rubrica"), frame);
    btn_Referente->setObjectName(QStringLiteral("btn_Referente"));
    form.add(QStringLiteral("Ref. principale :"), withButton(contact, btn_Referente), 2);

    // Zona is a plain editable combo, not a bound lookup. A FieldLink writes the client's Zona
    // into its text, and its second callback enables or disables it by the editable flag. Each
    // typed change is written back through the link. NoInsert keeps typed text out of the
    // drop-down list.
    CBZona = new QComboBox(frame);
    CBZona->setObjectName(QStringLiteral("CBZona"));
    CBZona->setEditable(true);
    CBZona->setInsertPolicy(QComboBox::NoInsert);
    auto* zona = new widgets::FieldLink(
        CBZona,
        [this] {
            // Blocking signals stops the refresh from firing editTextChanged and writing the same
            // value back; a closed or empty table shows empty text.
            const QSignalBlocker block(CBZona);
            CBZona->setEditText(tb_Clienti.isActive() && !tb_Clienti.isEmpty() ? tb_Clienti.field(QStringLiteral("Zona")).asString()
                                                                                : QString());
        },
        [this](bool editable) { CBZona->setEnabled(editable); });
    zona->bind(&tb_Clienti, QStringLiteral("Zona"));
    connect(CBZona, &QComboBox::editTextChanged, this, [zona](const QString& text) { zona->write(text); });
    // The typed length is capped at the defined size of the Zona field.
    CBZona->lineEdit()->setMaxLength(tb_Clienti.fieldDef(tb_Clienti.fieldIndex(QStringLiteral("Zona"))).size);
    form.add(QStringLiteral("Zona :"), CBZona);
    clientControls_.insert(CBZona);
    CBSubAge = new widgets::DbLookupCombo(frame);
    CBSubAge->setObjectName(QStringLiteral("CBSubAge"));
    // A blank entry is added ahead of the SubRivova rows.
    CBSubAge->addFixedItem(QString());
    CBSubAge->setList(&SubRivova, QStringLiteral("CodSubAgente"), QStringLiteral("SubAgente"));
    CBSubAge->bind(&tb_Clienti, QStringLiteral("CodSubAge"));
    form.add(QStringLiteral("SubAge :"), CBSubAge);
    clientControls_.insert(CBSubAge);
    edit("GGChiusura", "Giorno chiusura :");
    Freq_visite = bound("Freq_visite");
    // Digits only and at most four, so the frequency runs from 0 to 9999 days.
    Freq_visite->setValidator(widgets::KeyFilter::digits(Freq_visite));
    Freq_visite->setMaxLength(4);
    Freq_visite->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    widgets::fitWidthToChars(Freq_visite, 4);
    UltimaVisita = new widgets::DbDate(frame);
    UltimaVisita->setObjectName(QStringLiteral("UltimaVisita"));
    UltimaVisita->bind(&tb_Clienti, QStringLiteral("UltimaVisita"));
    UltimaVisita->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    form.addGroup({{QStringLiteral("Freq. visita (gg.) :"), Freq_visite}, {QStringLiteral("Ultima visita :"), UltimaVisita}});
    edit("Corriere", "Corriere :");
    FA_CodDest_Cli = edit("FA_CodDest_Cli", "Codice SDI per FE :");
    // Bound and laid out like the others but removed from clientControls_, so nothing this window
    // does over that set touches it; its length is capped at seven.
    clientControls_.remove(FA_CodDest_Cli);
    FA_CodDest_Cli->setMaxLength(7);
    // On the window but never shown.
    auto* sconto = bound("ScontoCliente");
    // Both what form.add returns and the edit itself are hidden.
    form.add(QStringLiteral("Sconto cliente :"), sconto)->setVisible(false);
    sconto->setVisible(false);
    layout->addWidget(frame);

    connect(Btn_Mail, &QPushButton::clicked, this, &TClienti::Btn_MailClick);
    connect(btn_Referente, &QPushButton::clicked, this, &TClienti::btn_ReferenteClick);
}

// Builds the pages in this order: 0 Dati contabili, 1 Destinazioni, 2 Note, 3 Codici ditta, 4
// Agenda, 5 Rubrica, 6 Allegati, 7 Trasporto. applyEdition hides pages by these indices, so
// changing the order of addTab changes what it hides.
void TClienti::buildPages(QVBoxLayout* layout)
{
    PC_Dati = new QTabWidget(this);
    PC_Dati->setObjectName(QStringLiteral("PC_Dati"));
    const auto page = [](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromUtf8(name));
        return w;
    };
    // Each detail grid is bound to its dataset, shows dataset errors through standardError and is
    // recorded in detailGrids_.
    const auto grid = [this](QWidget* parent, const char* name, db::Dataset& rows, std::vector<widgets::GridColumn> columns) {
        auto* g = new widgets::DbGrid(parent);
        g->setObjectName(QString::fromUtf8(name));
        g->setColumns(std::move(columns));
        g->setDataset(&rows);
        g->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
        detailGrids_.push_back(g);
        return g;
    };

    QWidget* conti = page("TS_DatiContabili");
    auto* contiGrid = new QGridLayout(conti);
    widgets::FormGrid form(contiGrid, 2);
    for (const auto& [field, label] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Banca", "Banca :"}, {"AgBanca", "Agenzia :"}, {"IBANCli", "IBAN :"}, {"BIC", "BIC :"}}) {
        auto* e = new widgets::DbEdit(conti);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&tb_Clienti, QString::fromUtf8(field));
        clientControls_.insert(e);
        form.add(QString::fromUtf8(label), e);
    }
    // The stretch row after the last line keeps the bank fields at the top of the page.
    contiGrid->setRowStretch(form.line() + 1, 1);
    PC_Dati->addTab(conti, QStringLiteral("Dati contabili"));

    QWidget* dest = page("TS_Destinazioni");
    auto* destLayout = new QVBoxLayout(dest);
    // Destination columns are read-only; destinations are edited in the window opened by
    // Btn_AltreDest.
    Grid_Dest = grid(dest, "Grid_Dest", DestCliente,
                     {{.field = QStringLiteral("Destinaz"), .title = QStringLiteral("Definizione"), .width = 180, .readOnly = true},
                      {.field = QStringLiteral("DestInd"), .title = QStringLiteral("Indirizzo"), .width = 250, .readOnly = true},
                      {.field = QStringLiteral("DestLoc"), .title = QStringLiteral("Località"), .width = 180, .readOnly = true},
                      {.field = QStringLiteral("DestCAP"), .title = QStringLiteral("CAP"), .width = 60, .readOnly = true},
                      {.field = QStringLiteral("DestProv"), .title = QStringLiteral("Prov."), .width = 50, .readOnly = true}});
    Btn_AltreDest = new QPushButton(QStringLiteral("Gestione indirizzi\r\ndi consegna merce"), dest);
    Btn_AltreDest->setObjectName(QStringLiteral("Btn_AltreDest"));
    destLayout->addWidget(Grid_Dest, 1);
    destLayout->addWidget(Btn_AltreDest, 0, Qt::AlignLeft);
    PC_Dati->addTab(dest, QStringLiteral("Destinazioni merce"));

    QWidget* note = page("TS_Note");
    auto* noteLayout = new QGridLayout(note);
    auto* memo = new widgets::DbMemo(note);
    memo->setObjectName(QStringLiteral("Note"));
    memo->bind(&tb_Clienti, QStringLiteral("Note"));
    clientControls_.insert(memo);
    CBQualita = new widgets::DbLookupCombo(note);
    CBQualita->setObjectName(QStringLiteral("CBQualita"));
    CBQualita->addFixedItem(QString());
    CBQualita->setList(&Qual_Cli, QStringLiteral("IdQualita"), QStringLiteral("DesQualita"));
    CBQualita->bind(&tb_Clienti, QStringLiteral("IdQualCli"));
    clientControls_.insert(CBQualita);
    noteLayout->addWidget(new QLabel(QStringLiteral("Note :"), note), 0, 0);
    noteLayout->addWidget(memo, 1, 0);
    noteLayout->addWidget(new QLabel(QStringLiteral("Qualità cliente :"), note), 0, 1);
    noteLayout->addWidget(CBQualita, 1, 1, Qt::AlignTop);
    PC_Dati->addTab(note, QStringLiteral("Note e Qualità Cliente"));

    // Discount columns are 70 wide, in percent format, and accept only digits and the comma.
    const auto percent = [](const char* field, const char* title) {
        return widgets::GridColumn{.field = QString::fromUtf8(field), .title = QString::fromUtf8(title), .width = 70,
                                   .format = widgets::numberFormat(widgets::NumberStyle::Percent),
                                   .keys = QStringLiteral("0123456789,")};
    };
    QWidget* codes = page("TS_CodiciDitta");
    auto* codesLayout = new QVBoxLayout(codes);
    Grid_ClienteDitta = grid(codes, "Grid_ClienteDitta", ClienteDitta,
                             {{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 260},
                              {.field = QStringLiteral("CodCliDitta"), .title = QStringLiteral("Cod. Cli della Ditta"), .width = 130},
                              percent("Sc1Cli", "Sc1 (%)"), percent("Sc2Cli", "Sc2 (%)"), percent("Sc3Cli", "Sc3 (%)")});
    codesLayout->addWidget(Grid_ClienteDitta);
    PC_Dati->addTab(codes, QStringLiteral("Ass.ne Cod. Cliente della Ditta e Sconti base"));

    PC_Dati->addTab(buildHoursPage(), QStringLiteral("Agenda visite"));

    QWidget* contacts = page("TS_Rubrica");
    auto* contactsLayout = new QVBoxLayout(contacts);
    Grid_Rubrica = grid(contacts, "Grid_Rubrica", Rubrica,
                        {{.field = QStringLiteral("Referente"), .title = QStringLiteral("Referente"), .width = 180},
                         {.field = QStringLiteral("Tel"), .title = QStringLiteral("Telefono"), .width = 100},
                         {.field = QStringLiteral("Cel1"), .title = QStringLiteral("Cellulare 1"), .width = 100},
                         {.field = QStringLiteral("Cel2"), .title = QStringLiteral("Cellulare 2"), .width = 100},
                         {.field = QStringLiteral("Email"), .title = QStringLiteral("E-mail"), .width = 200,
                          .kind = widgets::GridColumn::Kind::Link},
                         {.field = QStringLiteral("Note"), .title = QStringLiteral("Note"), .width = 200}});
    contactsLayout->addWidget(Grid_Rubrica);
    PC_Dati->addTab(contacts, QStringLiteral("Altri Referenti/Rubrica"));

    QWidget* attachments = page("TS_Allegati");
    auto* attachmentsLayout = new QVBoxLayout(attachments);
    Grid_Allegati = grid(attachments, "Grid_Allegati", AllegatiCliente,
                         {{.field = QStringLiteral("DocAllegato"), .title = QStringLiteral("Documento Allegato"), .width = 250,
                           .kind = widgets::GridColumn::Kind::Link, .readOnly = true},
                          {.field = QStringLiteral("PathAllegato"), .title = QStringLiteral("Posizione file"), .width = 450,
                           .readOnly = true}});
    attachmentsLayout->addWidget(Grid_Allegati);
    PC_Dati->addTab(attachments, QStringLiteral("Allegati"));

    QWidget* transport = page("TS_Trasporto");
    auto* transportLayout = new QVBoxLayout(transport);
    Grid_Trasp = grid(transport, "Grid_Trasp", ClienteTraspOrd,
                      {{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 260},
                       {.field = QStringLiteral("Trasporto"), .title = QStringLiteral("Trasporto"), .width = 200},
                       {.field = QStringLiteral("CostoTraspOrd"), .title = QStringLiteral("Costo"), .width = 100,
                        .format = widgets::numberFormat(widgets::NumberStyle::Money),
                        .keys = QStringLiteral("0123456789,")},
                       {.field = QStringLiteral("Iva"), .title = QStringLiteral("Iva  (%)"), .width = 120}});
    transportLayout->addWidget(Grid_Trasp);
    PC_Dati->addTab(transport, QStringLiteral("Trasporto in Ordine"));

    // On Rubrica and Allegati the hint of a cell is its full text, shown for 10000 ms.
    for (widgets::DbGrid* g : {Grid_Rubrica, Grid_Allegati}) {
        g->setHintDuration(10000);
        g->setCellHint([g](int row, const QString& field) { return g->datasetModel()->value(row, field).toString(); });
    }
    PC_Dati->setCurrentIndex(0);
    connect(PC_Dati, &QTabWidget::currentChanged, this, &TClienti::pageChanging);
    connect(Grid_Allegati, &widgets::DbGrid::titleClicked, this, &TClienti::attachmentTitleClicked);
    // On Allegati a link in any column opens the attachment; on Rubrica only the Email column
    // starts a mail.
    connect(Grid_Allegati, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { attachmentLinkClicked(row); });
    connect(Grid_Rubrica, &widgets::DbGrid::linkClicked, this, [this](int row, const QString& field) {
        if (field == QLatin1String("Email"))
            contactLinkClicked(row);
    });
    connect(Btn_AltreDest, &QPushButton::clicked, this, &TClienti::Btn_AltreDestClick);
    layout->addWidget(PC_Dati, 1);
}

// Builds the agenda page: two buttons that open their windows for the current client, and a
// morning and an afternoon tab of opening hours.
QWidget* TClienti::buildHoursPage()
{
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("TS_Agenda"));
    auto* v = new QVBoxLayout(w);
    auto* buttons = new QHBoxLayout;
    Btn_AgendaCli = new QPushButton(QStringLiteral("Rapporti Visite e Gestione Appuntamenti"), w);
    Btn_AgendaCli->setObjectName(QStringLiteral("Btn_AgendaCli"));
    Btn_AnalisiVisite = new QPushButton(QStringLiteral("Analisi Visite "), w);
    Btn_AnalisiVisite->setObjectName(QStringLiteral("Btn_AnalisiVisite"));
    buttons->addWidget(Btn_AgendaCli);
    buttons->addWidget(Btn_AnalisiVisite);
    buttons->addStretch(1);
    v->addLayout(buttons);
    PC_Orari = new QTabWidget(w);
    PC_Orari->setObjectName(QStringLiteral("PC_Orari"));
    PC_Orari->addTab(buildHoursHalf(false), QStringLiteral("Mattina"));
    PC_Orari->addTab(buildHoursHalf(true), QStringLiteral("Pomeriggio"));
    PC_Orari->setCurrentIndex(0);
    v->addWidget(PC_Orari, 1);
    connect(Btn_AgendaCli, &QPushButton::clicked, this, [this] { openForClient(QStringLiteral("TAgendaCli")); });
    connect(Btn_AnalisiVisite, &QPushButton::clicked, this, [this] { openForClient(QStringLiteral("TAnalisiVisite")); });
    return w;
}

// Builds one half of the opening hours: a row per day with a check box bound to the day's flag and
// two time pickers for opening and closing. Box numbers are d for mornings and d + 7 for
// afternoons, and they index hourBoxes and hourPickers, which hourBoxClicked and showHourStyles
// read.
QWidget* TClienti::buildHoursHalf(bool afternoon)
{
    auto* frame = new QWidget;
    frame->setObjectName(afternoon ? QStringLiteral("Pan_Pomeriggio") : QStringLiteral("Pan_Mattina"));
    auto* g = new QGridLayout(frame);
    g->addWidget(new QLabel(afternoon ? QStringLiteral("Apertura pomeriggio") : QStringLiteral("Apertura"), frame), 0, 1);
    g->addWidget(new QLabel(afternoon ? QStringLiteral("Chiusura pomeriggio") : QStringLiteral("Chiusura"), frame), 0, 2);
    for (int d = 0; d < 7; ++d) {
        const int box = afternoon ? d + 7 : d;
        auto* check = new widgets::DbCheck(QString::fromUtf8(kDayNames[size_t(d)]), frame);
        check->setObjectName(boxField(box));
        check->bind(&tb_Clienti, boxField(box));
        hourBoxes[size_t(box)] = check;
        g->addWidget(check, d + 1, 0);
        const std::array<QString, 2> fields = pickerFields(box);
        for (int p = 0; p < 2; ++p) {
            auto* picker = new QTimeEdit(frame);
            picker->setObjectName(fields[size_t(p)]);
            picker->setDisplayFormat(QStringLiteral("HH:mm"));
            // Pickers start disabled, and the FieldLink's enable callback below ignores the
            // dataset state.
            picker->setEnabled(false);
            auto* link = new widgets::FieldLink(
                picker,
                [this, picker, field = fields[size_t(p)]] {
                    // Shows the stored time. A closed or empty table, or a null field, shows
                    // 00:00; the blocker keeps this from firing timeChanged and writing back.
                    const QSignalBlocker block(picker);
                    const bool has = tb_Clienti.isActive() && !tb_Clienti.isEmpty() && !tb_Clienti.field(field).isNull();
                    picker->setTime(has ? tb_Clienti.field(field).asDateTime().time() : QTime(0, 0));
                },
                [](bool) {});   // enabled only by ticking its box
            link->bind(&tb_Clienti, fields[size_t(p)]);
            connect(picker, &QTimeEdit::timeChanged, this, [this, link, field = fields[size_t(p)]](const QTime& t) {
                // The stored date is kept and only its time replaced, so date D with a new time of
                // 09:30 is written as D at 09:30. With no valid stored date, today's date from
                // dm_.clock() is used.
                const QDateTime stored = tb_Clienti.field(field).asDateTime();
                link->write(QDateTime(stored.isValid() ? stored.date() : dm_.clock().today(), t));
            });
            hourPickers[size_t(box)][size_t(p)] = picker;
            g->addWidget(picker, d + 1, p + 1);
        }
        // clicked fires only on user clicks, not when a refresh sets the check.
        connect(check, &QCheckBox::clicked, this, [this, box](bool checked) { hourBoxClicked(box, checked); });
    }
    // Row 0 holds the headings and rows 1-7 the days, so row 8 takes the extra height; column 3,
    // after the two picker columns, takes the extra width.
    g->setRowStretch(8, 1);
    g->setColumnStretch(3, 1);
    editFrames_.push_back(frame);
    return frame;
}

// One rule for the fourteen boxes, only while the client is edited: ticking fills both times with
// now and opens the pickers, clearing empties and closes them.
void TClienti::hourBoxClicked(int box, bool checked)
{
    // Outside an edit the times are left alone, though the check itself is bound.
    if (!tb_Clienti.isEditing())
        return;
    const QDateTime now = dm_.clock().now();
    for (int p = 0; p < 2; ++p) {
        // Both times get the same moment; box 8, Tuesday afternoon, writes "OMarPI" and "OMarPF".
        tb_Clienti.field(pickerFields(box)[size_t(p)]).setValue(checked ? QVariant(now) : QVariant());
        hourPickers[size_t(box)][size_t(p)]->setEnabled(checked);
    }
    showHourStyles();
}

// Returns early until buildHoursHalf has filled hourBoxes. The pickers of each ticked box are bold
// red and the rest use the default style; a closed or empty table clears every box.
void TClienti::showHourStyles()
{
    if (!hourBoxes[0])
        return;
    const bool has = tb_Clienti.isActive() && !tb_Clienti.isEmpty();
    for (int box = 0; box < 14; ++box) {
        const bool on = has && tb_Clienti.field(boxField(box)).asBool();
        for (QTimeEdit* picker : hourPickers[size_t(box)])
            picker->setStyleSheet(on ? QStringLiteral("QTimeEdit { font-weight: bold; color: red; }") : QString());
    }
}

// Only the Organizer edition changes anything. It hides pages 1 (Destinazioni), 3 (Codici ditta)
// and 7 (Trasporto), the Esposizione button and the three agent-only menu items, so buildToolbar
// and buildPages must have run first.
void TClienti::applyEdition()
{
    if (dm_.edition() != app::Edition::Organizer)
        return;
    for (int pageIndex : {1, 3, 7})
        PC_Dati->setTabVisible(pageIndex, false);
    Btn_Esposizione->setVisible(false);
    for (QAction* item : agentOnlyItems_)
        item->setVisible(false);
}

} // namespace masterdata
