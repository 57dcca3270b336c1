/*
 * Builds the client-invoice dialog. A header dataset shows one document at a time, and a rows
 * dataset follows it through IdDoc. Lookup datasets feed the combos, four tab pages edit the
 * header and a grid edits the rows. The constructor sets every query first, then builds the
 * widgets, hands the header and row areas to parts, and installs the dataset hooks through
 * wireHeader and wireRows. Only after that does it open the lists, the header and the rows, in
 * that order. The event filter lets Canc clear the lookup combos, and done closes the dialog only
 * when masterdata::closeDocument agrees.
 */
#include "invoicing/client/Fatture_ClientiU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "invoicing/InvoiceWindowParts.h"
#include "invoicing/client/ClientInvoiceReminders.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbRadioGroup.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"
#include "widgets/Icons.h"
#include "widgets/KeyFilter.h"
#include "widgets/ReadOnlyLook.h"

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace invoicing {

namespace {

// Context number that the Guida button passes to the platform help viewer.
constexpr int kHelpContext = 3600;
// The window checks for this file under dm_.paths() once, at construction; if it exists, the "last
// search" action is enabled.
const QString kLastSearchFile = QStringLiteral("UltimaRicercaFattCli.ini");

// Gives the edit the same object name as the field it is bound to. A positive chars fits the width
// to that many characters; zero or less keeps the default width.
widgets::DbEdit* edit(const char* name, db::Dataset* table, int chars, QWidget* parent)
{
    auto* e = new widgets::DbEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->bind(table, QString::fromUtf8(name));
    if (chars > 0)
        widgets::fitWidthToChars(e, chars);
    return e;
}

widgets::DbDate* date(const char* name, db::Dataset* table, QWidget* parent)
{
    auto* d = new widgets::DbDate(parent);
    d->setObjectName(QString::fromUtf8(name));
    d->bind(table, QString::fromUtf8(name));
    // Caps the width at 14 average characters plus 36 pixels. For example, an average character of
    // 7 px gives 7 × 14 + 36 = 134 px.
    d->setMaximumWidth(parent->fontMetrics().averageCharWidth() * 14 + 36);
    return d;
}

} // namespace

// Every dataset runs on dm's cnTarsello connection. parts is built from the header and rows
// datasets, so those two must be declared before it.
TFatture_Clienti::TFatture_Clienti(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), TestaFattAcc(dm.cnTarsello()), RigheFattAcc(dm.cnTarsello()), tb_Clienti(dm.cnTarsello()),
      tb_TipoScadenze(dm.cnTarsello()), tb_Numerazioni(dm.cnTarsello()), tb_Banche(dm.cnTarsello()), tb_TipoTrasporti(dm.cnTarsello()),
      tb_TipoBeni(dm.cnTarsello()), tb_TipiCausTrasp(dm.cnTarsello()), tb_TipiPorto(dm.cnTarsello()), tb_Vettori(dm.cnTarsello()),
      tb_DestCliente(dm.cnTarsello()), parts(TestaFattAcc, RigheFattAcc, this), dm_(dm), report_(dm.cnTarsello())
{
    setObjectName(QStringLiteral("Fatture_Clienti"));
    setWindowTitle(QStringLiteral("Gestione Fatture a Clienti o Terzi"));
    // FormActivate runs each time the window is activated, and its result tells the shell whether
    // a reminder was shown.
    shell::remindOnActivation(this, [this] { return FormActivate(); });
    // The unit-price decimals are read once here. They are used by the Prz.Un. column format and
    // by clientRowAmounts in computeRow and in the rows' beforePost.
    decimals_ = app::ParametriVex::load(dm_.cnTarsello()).invoiceUnitPriceDecimals();

    TestaFattAcc.setObjectName(QStringLiteral("TestaFattAcc"));
    TestaFattAcc.setTable(QStringLiteral("TestaFattAcc"), QStringLiteral("DataDoc, NDoc"));
    // One document is shown at a time: the rest of a document is read when it is shown.
    TestaFattAcc.setReadOnDemand({QStringLiteral("IdDoc"), QStringLiteral("DataDoc"), QStringLiteral("NDoc")});
    // The :IdCli parameter is filled by reloadPlaces whenever the header moves or the recipient
    // changes.
    tb_DestCliente.setQuery(QStringLiteral("SELECT IdDest, Destinaz, DestInd, DestLoc, DestCAP, DestProv FROM DestCliente "
                                           "WHERE IdCliente = :IdCli ORDER BY Destinaz, IdDest"));
    RigheFattAcc.setObjectName(QStringLiteral("RigheFattAcc"));
    RigheFattAcc.setTable(QStringLiteral("RigheFattAcc"), QStringLiteral("PrgRiga"));
    // Ties the rows to the header: rows whose IdDoc equals the current header's IdDoc are the ones
    // shown.
    RigheFattAcc.setMaster(&TestaFattAcc, {QStringLiteral("IdDoc")}, {QStringLiteral("IdDoc")});
    // These three columns are not stored; computeRow fills them through onCalcFields each time a
    // row is calculated.
    for (const char* field : {"CosProd", "CosProdIvato", "CosTot"})
        RigheFattAcc.addCalculatedField(QString::fromUtf8(field), db::FieldType::Currency);
    tb_Clienti.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale, IdCliente"));
    // The value lists skip null entries, so a combo never offers an empty item unless one is added
    // with addFixedItem.
    tb_TipoScadenze.setQuery(QStringLiteral("SELECT Scadenza FROM TipoScadenze WHERE Scadenza IS NOT NULL ORDER BY Scadenza"));
    tb_Numerazioni.setQuery(QStringLiteral("SELECT Numerazione FROM NumerazioniFatt WHERE Numerazione IS NOT NULL ORDER BY Numerazione"));
    tb_Banche.setQuery(QStringLiteral("SELECT IdBanca, Banca, Agenzia, IBAN FROM Banche ORDER BY Banca, IdBanca"));
    tb_TipoTrasporti.setQuery(QStringLiteral("SELECT Trasporto FROM TipoTrasporti WHERE Trasporto IS NOT NULL ORDER BY Trasporto"));
    tb_TipoBeni.setQuery(QStringLiteral("SELECT Bene FROM TipoBeni WHERE Bene IS NOT NULL ORDER BY Bene"));
    tb_TipiCausTrasp.setQuery(QStringLiteral("SELECT CausaleTrasp FROM TipiCausTrasp WHERE CausaleTrasp IS NOT NULL ORDER BY CausaleTrasp"));
    tb_TipiPorto.setQuery(QStringLiteral("SELECT TipoPorto FROM TipiPorto WHERE TipoPorto IS NOT NULL ORDER BY TipoPorto"));
    tb_Vettori.setQuery(QStringLiteral("SELECT Vettore, IndVettore FROM Vettori WHERE Vettore IS NOT NULL ORDER BY Vettore"));

    // This layout must exist before buildToolBar, which reaches it through layout() and casts it
    // to QVBoxLayout.
    auto* layout = new QVBoxLayout(this);
    // The long title shares its line with the moving navigator; the tool bar with the editing one.
    const masterdata::DocumentHead head =
        masterdata::makeDocumentHead(dm_, this, parts, TestaFattAcc, QStringLiteral("Gestione Fatture a Clienti o Terzi"), false);
    Pan_Titolo = head.title;
    // DBNEdit must be assigned before buildToolBar runs, because buildToolBar places this
    // navigator in the tool bar.
    DBNEdit = head.edit;
    DBNScroll = head.move;
    layout->addLayout(head.line);
    buildToolBar();

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    Tab_Intestazione = buildIntestazione();
    // The Piede and Destinazione pages are added here but followKind shows them only for an
    // accompanying invoice.
    Tab_Piede = buildPiede();
    Tab_Destinazione = buildDestinazione();
    Tab_NotaPiede = buildNotaPiede();
    PageControl->addTab(Tab_Intestazione, QStringLiteral("Intestazione Documento"));
    PageControl->addTab(Tab_Piede, QStringLiteral("Piede Documento"));
    PageControl->addTab(Tab_Destinazione, QStringLiteral("Destinazione diversa"));
    PageControl->addTab(Tab_NotaPiede, QStringLiteral("Nota piè di fattura"));
    layout->addWidget(PageControl);
    // buildRows creates Grid_RigheFattAcc, which the layout, parts and the wiring below all use.
    buildRows();
    layout->addWidget(Grid_RigheFattAcc, 1);
    XMLDestinazioneFinale = new QLineEdit(this);
    XMLDestinazioneFinale->setObjectName(QStringLiteral("XMLDestinazioneFinale"));
    XMLDestinazioneFinale->hide();

    // The header and row areas are given to parts before wiring. wireHeader connects to parts'
    // headerShown signal, and the header's navigator guard asks parts which rows are selected.
    parts.addHeaderArea(PageControl);
    parts.addRowsArea(Grid_RigheFattAcc);
    wireHeader();
    wireRows();

    // Also kept in lastSearchAvailable_, so cercaDocumento(2) does nothing when no saved search
    // exists.
    lastSearchAvailable_ = QFileInfo::exists(dm_.paths().file(kLastSearchFile));
    UltimaRicerca->setEnabled(lastSearchAvailable_);

    // The lists open before the header so the bound combos can show names as soon as the first
    // document appears.
    for (db::Dataset* list : {&tb_Clienti, &tb_TipoScadenze, &tb_Numerazioni, &tb_Banche, &tb_TipoTrasporti, &tb_TipoBeni, &tb_TipiCausTrasp,
                              &tb_TipiPorto, &tb_Vettori})
        list->open();
    // Opened with a null IdCli, so no places are listed until a header sets the parameter.
    tb_DestCliente.setParam(QStringLiteral("IdCli"), QVariant());
    tb_DestCliente.open();
    // The header is opened and moved to its last record before the rows are opened, so the rows
    // load for that document.
    TestaFattAcc.open();
    TestaFattAcc.last();
    RigheFattAcc.open();
    PageControl->setCurrentIndex(0);
    // parts calls updateFooters through this callback.
    parts.setFooters([this] { updateFooters(); });
    // Sets the enabled and read-only state for browsing once, because stateChanged has not fired
    // yet at this point.
    followStates();
    resize(1200, 720);
}

TFatture_Clienti::~TFatture_Clienti() = default;

// makeInvoiceToolBar creates the buttons, menus and actions; this method keeps pointers to them
// and connects them to the window's commands.
void TFatture_Clienti::buildToolBar()
{
    auto* bar = new QHBoxLayout;
    const InvoiceToolBar t = makeInvoiceToolBar(this, bar, QStringLiteral("Stampa Documento corrente"), "Btn_CercaDocumento",
                                                QStringLiteral("Cerca Documento"));
    Btn_Esci = t.esci;
    BTNStampa = t.stampa;
    Btn_Guida = t.guida;
    Btn_CercaDocumento = t.cerca;
    Btn_FatturaElettronica = t.fatturaElettronica;
    Menu_Ricerche = t.ricerche;
    NuovaRicerca = t.nuovaRicerca;
    UltimaRicerca = t.ultimaRicerca;
    Menu_FE = t.menuFE;
    ItemCreaXml = t.creaXml;
    ItemEliminaXml = t.eliminaXml;
    bar->addStretch(1);
    bar->addWidget(DBNEdit);
    // Puts the bar below the title line added in the constructor.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);

    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTNStampa, &QPushButton::clicked, this, &TFatture_Clienti::stampa);
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    // The search button only pops up the menu. Its two actions pass tag 1 (new search) or tag 2
    // (last search) to cercaDocumento, which stores the tag in vRicercaFattCliTag for the search
    // window.
    connect(Btn_CercaDocumento, &QPushButton::clicked, this, [this] { Menu_Ricerche->popup(QCursor::pos()); });
    connect(NuovaRicerca, &QAction::triggered, this, [this] { cercaDocumento(1); });
    connect(UltimaRicerca, &QAction::triggered, this, [this] { cercaDocumento(2); });
    // The electronic-invoice menu is popped up at the cursor, like the search menu.
    connect(Btn_FatturaElettronica, &QPushButton::clicked, this, [this] { Menu_FE->popup(QCursor::pos()); });
    connect(ItemCreaXml, &QAction::triggered, this, &TFatture_Clienti::creaXmlClick);
    connect(ItemEliminaXml, &QAction::triggered, this, &TFatture_Clienti::eliminaXmlClick);
}

QWidget* TFatture_Clienti::buildIntestazione()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("  Intestazione  "), page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    NDoc = edit("NDoc", &TestaFattAcc, 8, group);
    // Only digits can be typed into the document number. followStates keeps it read-only except
    // while a new document is inserted.
    NDoc->setValidator(widgets::KeyFilter::digits(NDoc));
    Numerazione = headerLookup("Numerazione", &tb_Numerazioni, "Numerazione", "Numerazione", 8, group);
    Numerazione->addFixedItem(QString(), QString());   // no series
    Numerazione->bind(&TestaFattAcc, QStringLiteral("Numerazione"));
    IdCli = headerLookup("IdCli", &tb_Clienti, "IdCliente", "RagioneSociale", 30, group);
    IdCli->bind(&TestaFattAcc, QStringLiteral("IdCli"));
    Btn_VisCliente = masterdata::makeToolButton(QStringLiteral("Btn_VisCliente"), QStringLiteral("Scheda"),
                                                QStringLiteral("Visualizza Scheda Cliente"), group);
    DataDoc = date("DataDoc", &TestaFattAcc, group);
    DataScadenza = date("DataScadenza", &TestaFattAcc, group);
    Pagamento = headerLookup("Pagamento", &tb_TipoScadenze, "Scadenza", "Scadenza", 24, group);
    Pagamento->bind(&TestaFattAcc, QStringLiteral("Pagamento"));
    Note = new widgets::DbMemo(group);
    Note->setObjectName(QStringLiteral("Note"));
    Note->bind(&TestaFattAcc, QStringLiteral("Note"));
    Note->setMaximumHeight(fontMetrics().height() * 3 + 12);
    TipoDoc = new widgets::DbRadioGroup(QStringLiteral("  Tipo documento  "), group);
    TipoDoc->setObjectName(QStringLiteral("TipoDoc"));
    TipoDoc->addChoice(QStringLiteral("Fattura Diff."), QStringLiteral("F"));
    TipoDoc->addChoice(QStringLiteral("Fattura Acc."), QStringLiteral("A"));
    TipoDoc->addChoice(QStringLiteral("Nota di credito"), QStringLiteral("N"));
    TipoDoc->addChoice(QStringLiteral("Nota di debito"), QStringLiteral("D"));
    TipoDoc->bind(&TestaFattAcc, QStringLiteral("TipoDoc"));
    Flg_Pagata = new widgets::DbCheck(QStringLiteral("Pagata il "), group);
    Flg_Pagata->setObjectName(QStringLiteral("Flg_Pagata"));
    Flg_Pagata->bind(&TestaFattAcc, QStringLiteral("Flg_Pagata"));
    Data_Pagata = date("Data_Pagata", &TestaFattAcc, group);
    IdBanca = headerLookup("IdBanca", &tb_Banche, "IdBanca", "Banca", 24, group);
    IdBanca->bind(&TestaFattAcc, QStringLiteral("IdBanca"));
    IdBanca->setToolTip(QStringLiteral("Canc svuota la scelta"));
    // Lets this window's eventFilter see Canc pressed on the bank combo and clear it.
    IdBanca->installEventFilter(this);

    auto* grid = new QGridLayout;
    widgets::FormGrid form(grid, 3);
    form.add(QStringLiteral("N° Doc. :"), sideBySide(group, {NDoc, new QLabel(QStringLiteral("Numeraz. :"), group), Numerazione}, false));
    form.add(QStringLiteral("Destinatario :"), sideBySide(group, {IdCli, Btn_VisCliente}, true), 2);
    form.add(QStringLiteral("Data Doc. :"), DataDoc);
    form.add(QStringLiteral("Scadenza :"), DataScadenza);
    form.addControl(sideBySide(group, {Flg_Pagata, Data_Pagata}, false));
    form.add(QStringLiteral("Tipo pagamento :"), Pagamento);
    form.add(QStringLiteral("Banca appoggio :"), IdBanca, 2);
    form.add(QStringLiteral("Note :"), Note, 3)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* outer = new QHBoxLayout(group);
    outer->addLayout(grid, 1);
    outer->addWidget(TipoDoc, 0, Qt::AlignTop);

    // Each time the date edit loses focus or is confirmed, dataChosen runs, which may give the
    // header the next number of that year.
    connect(DataDoc, &QDateEdit::editingFinished, this, &TFatture_Clienti::dataChosen);
    connect(Btn_VisCliente, &QPushButton::clicked, this, &TFatture_Clienti::visualizzaCliente);
    // Choosing a recipient may cancel the edit or reset the delivery place; recipientChosen does
    // this.
    connect(IdCli, &widgets::DbLookupCombo::keyChosen, this, &TFatture_Clienti::recipientChosen);
    return page;
}

QWidget* TFatture_Clienti::buildPiede()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral("  Piede documento "), page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    pageLayout->addStretch(1);
    Trasporto = headerLookup("Trasporto", &tb_TipoTrasporti, "Trasporto", "Trasporto", 15, group);
    Bene = headerLookup("Bene", &tb_TipoBeni, "Bene", "Bene", 15, group);
    CausaleTrasp = headerLookup("CausaleTrasp", &tb_TipiCausTrasp, "CausaleTrasp", "CausaleTrasp", 15, group);
    Porto = headerLookup("Porto", &tb_TipiPorto, "TipoPorto", "TipoPorto", 15, group);
    Vettore = headerLookup("Vettore", &tb_Vettori, "Vettore", "Vettore", 30, group);
    // Each combo is bound to the header field named like the combo, which eventFilter relies on to
    // clear that same field.
    for (widgets::DbLookupCombo* combo : {Trasporto, Bene, CausaleTrasp, Porto, Vettore}) {
        combo->bind(&TestaFattAcc, combo->objectName());
        combo->setToolTip(QStringLiteral("Canc svuota la scelta"));
        combo->installEventFilter(this);
    }
    NColli = edit("NColli", &TestaFattAcc, 5, group);
    // NColli and Peso both use the Percent number style.
    NColli->setNumberStyle(widgets::NumberStyle::Percent);
    Peso = edit("Peso", &TestaFattAcc, 5, group);
    Peso->setNumberStyle(widgets::NumberStyle::Percent);
    DataTrasp = date("DataTrasp", &TestaFattAcc, group);
    // The time edit is not bound to a field. showOreTrasp fills it, and the timeChanged handler
    // below writes it back.
    OreTrasp = new QTimeEdit(group);
    OreTrasp->setObjectName(QStringLiteral("OreTrasp"));
    OreTrasp->setDisplayFormat(QStringLiteral("HH:mm"));

    auto* grid = new QGridLayout(group);
    widgets::FormGrid form(grid, 3);
    form.add(QStringLiteral("Trasporto a cura :"), Trasporto);
    form.add(QStringLiteral("Aspetto del Bene :"), Bene);
    form.add(QStringLiteral("Causale trasporto :"), CausaleTrasp);
    form.add(QStringLiteral("Porto :"), Porto);
    form.add(QStringLiteral("Vettore :"), Vettore, 2);
    form.add(QStringLiteral("N° Colli :"), NColli);
    form.add(QStringLiteral("Peso KG :"), Peso);
    form.addGroup({{QStringLiteral("Data Trasp. :"), DataTrasp}, {QStringLiteral("Ora Trasp. :"), OreTrasp}});

    // Choosing a carrier copies that carrier's address into IndVettore.
    connect(Vettore, &widgets::DbLookupCombo::keyChosen, this, &TFatture_Clienti::carrierChosen);
    connect(OreTrasp, &QTimeEdit::timeChanged, this, [this](const QTime& time) {
        // Ignores the change while showOreTrasp is setting the time, and whenever the header is
        // not being edited, so browsing never writes to the record.
        if (showingTime_ || !TestaFattAcc.isEditing())
            return;
        // The time is stored as a full date-time: the transport date if one is set, otherwise
        // today. For example, with DataTrasp empty, choosing 14:30 stores today at 14:30.
        QDate day = TestaFattAcc.field(QStringLiteral("DataTrasp")).asDate();
        if (!day.isValid())
            day = dm_.clock().today();
        TestaFattAcc.field(QStringLiteral("OreTrasp")).setValue(QDateTime(day, time));
    });
    return page;
}

QWidget* TFatture_Clienti::buildDestinazione()
{
    auto* page = new QWidget(this);
    auto* group = new QGroupBox(QStringLiteral(" Destinazione diversa "), page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(group);
    pageLayout->addStretch(1);
    IdDest = headerLookup("IdDest", &tb_DestCliente, "IdDest", "Destinaz", 30, group);
    // Key 0 is the same value recipientChosen writes into IdDest, so after a change of recipient
    // this item is the one shown.
    IdDest->addFixedItem(QString(), 0);   // no other place
    IdDest->bind(&TestaFattAcc, QStringLiteral("IdDest"));
    // Makes the read-only display edits for the chosen place; showPlace fills them in the order of
    // its SELECT.
    const auto shown = [group](const char* name, int chars) {
        auto* e = new QLineEdit(group);
        e->setObjectName(QString::fromUtf8(name));
        e->setReadOnly(true);
        widgets::showReadOnly(e, true);
        if (chars > 0)
            widgets::fitWidthToChars(e, chars);
        return e;
    };
    Destinaz = shown("Destinaz", 0);
    DestInd = shown("DestInd", 0);
    DestLoc = shown("DestLoc", 0);
    DestCAP = shown("DestCAP", 5);
    DestProv = shown("DestProv", 2);
    auto* grid = new QGridLayout(group);
    widgets::FormGrid form(grid, 2);
    form.add(QStringLiteral("Luogo diverso da intestazione :"), IdDest, 2);
    form.add(QStringLiteral("Destinazione :"), Destinaz, 2);
    form.add(QStringLiteral("Indirizzo :"), DestInd, 2);
    form.add(QStringLiteral("Località :"), DestLoc);
    form.addGroup({{QStringLiteral("Cap :"), DestCAP}, {QStringLiteral("Prov :"), DestProv}});
    return page;
}

QWidget* TFatture_Clienti::buildNotaPiede()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    Note_PieFattura = new widgets::DbMemo(page);
    Note_PieFattura->setObjectName(QStringLiteral("Note_PieFattura"));
    Note_PieFattura->bind(&TestaFattAcc, QStringLiteral("Note_PieFattura"));
    Note_PieFattura->setMaximumHeight(fontMetrics().height() * 5 + 12);
    // followStates enables this button only while the header is edited.
    Btn_NotaPiede = new QPushButton(QStringLiteral("Carica nota piede di fattura predefinita"), page);
    Btn_NotaPiede->setObjectName(QStringLiteral("Btn_NotaPiede"));
    widgets::FormGrid form(grid, 1);
    form.add(QStringLiteral("Note piè di fattura :"), Note_PieFattura)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    form.addControl(Btn_NotaPiede);
    connect(Btn_NotaPiede, &QPushButton::clicked, this, &TFatture_Clienti::caricaNotaPiede);
    return page;
}

void TFatture_Clienti::buildRows()
{
    Grid_RigheFattAcc = new widgets::DbGrid(this);
    Grid_RigheFattAcc->setObjectName(QStringLiteral("Grid_RigheFattAcc"));
    Grid_RigheFattAcc->setDataset(&RigheFattAcc);
    const QFontMetrics titleMetrics(Grid_RigheFattAcc->horizontalHeader()->font());
    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A column is as wide as its characters, measured with the width of '0', or as its title plus
    // 28 px, whichever is larger. For example, with '0' at 8 px, Sc1 gives 5 × 8 = 40 against a 20
    // px title + 28 = 48, so the column is 48 px wide.
    const auto width = [&](int chars, const QString& title) { return std::max(chars * ch, titleMetrics.horizontalAdvance(title) + 28); };
    const auto money = widgets::numberFormat(widgets::NumberStyle::Money);
    const auto number = widgets::numberFormat(widgets::NumberStyle::Number);
    const auto rate = widgets::numberFormat(widgets::NumberStyle::Percent, 2);
    const auto col = [&](const char* field, const char* title, int chars, const core::TextFunction<const QVariant&>& format = {},
                         bool readOnly = false) {
        widgets::GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = QString::fromUtf8(title);
        c.width = width(chars, c.title);
        c.format = format;
        c.readOnly = readOnly;
        return c;
    };
    Grid_RigheFattAcc->setColumns({
        col("CodProd", "Cod.", 12),
        col("DescProd", "Descrizione", 36),
        col("UnMis", "U.M.", 4),
        col("Qta", "Qta", 8, number),
        col("PrzUn", "Prz.Un.", 11, widgets::numberFormat(widgets::NumberStyle::Money, decimals_)),
        col("Sconto", "Sc1", 5, number),
        col("Sconto2", "Sc2", 5, number),
        col("Sconto3", "Sc3", 5, number),
        col("Iva", "Iva", 5, rate, true),
        col("CosProd", "Importo", 12, money, true),
        col("CosProdIvato", "Imp. Iva", 11, money, true),
        col("CosTot", "Imp. Tot", 12, money, true),
    });
    Grid_RigheFattAcc->horizontalHeader()->setStretchLastSection(true);
    Grid_RigheFattAcc->setFooterVisible(true);
    Grid_RigheFattAcc->setTitleIcon(QStringLiteral("CodProd"), widgets::icon(widgets::Icon::Articles));
    Grid_RigheFattAcc->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    // Clicking the Cod. title opens the article picker, with the same checks as listinoFatture.
    connect(Grid_RigheFattAcc, &widgets::DbGrid::titleClicked, this, [this](const QString& field) {
        if (field == QStringLiteral("CodProd"))
            listinoFatture();
    });
}

// Shows the header reminder and then puts focus on the document number. The returned value says
// whether a reminder was shown.
bool TFatture_Clienti::FormActivate()
{
    const bool shown = shell::showReminder(reminders::testaFattCli(), dm_, this);
    NDoc->setFocus();
    return shown;
}

bool TFatture_Clienti::eventFilter(QObject* watched, QEvent* e)
{
    // Canc empties the bank and the transport look-ups while the header is edited.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete && TestaFattAcc.isEditing()) {
        for (widgets::DbLookupCombo* combo : {IdBanca, Trasporto, Bene, CausaleTrasp, Porto, Vettore}) {
            if (watched != combo)
                continue;
            TestaFattAcc.field(combo->objectName()).clear();
            // The carrier's address was copied by carrierChosen, so clearing the carrier clears
            // the address too.
            if (combo == Vettore)
                TestaFattAcc.field(QStringLiteral("IndVettore")).clear();
            return true;
        }
    }
    // Every other event and widget goes to QDialog's normal handling.
    return QDialog::eventFilter(watched, e);
}

// Every way of closing, Esci included, comes through here. If closeDocument returns false the
// dialog stays open.
void TFatture_Clienti::done(int result)
{
    if (masterdata::closeDocument(dm_, this, parts))
        QDialog::done(result);
}

} // namespace invoicing
