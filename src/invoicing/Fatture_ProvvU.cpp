/*
 * Builds the commission-invoice dialog around two datasets on the same connection, the header
 * TestaFattura and its rows RigheFattura, which follow the header by IdFatt, plus lookup queries
 * for principals, payment terms, VAT, numbering series and banks. The constructor lays out the
 * head line, the toolbar, the header group, the rows grid and the net-to-pay line, then wires
 * events. Only after that does it open the lookups, the header (moved to its last record) and the
 * rows. Every close goes through closeDocument, which may keep the window open. Delete on the bank
 * combo is caught by the event filter to empty the bank.
 */
#include "invoicing/Fatture_ProvvU.h"

#include "app/DM_TarselloU.h"
#include "core/Format.h"
#include "invoicing/InvoiceWindowParts.h"
#include "invoicing/InvoicingReminders.h"
#include "masterdata/LookupTables.h"
#include "masterdata/MasterDataShared.h"
#include "platform/Help.h"
#include "shell/MakerLinks.h"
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

#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtGui/QFont>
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
#include <QtWidgets/QVBoxLayout>
#include <algorithm>

namespace invoicing {

namespace {

// Context number handed to the help system when Guida is clicked.
constexpr int kHelpContext = 3600;
// Whether this file exists under the application paths, checked once in the constructor, enables
// the "last search" command.
const QString kLastSearchFile = QStringLiteral("UltimaRicercaFattProvv.ini");

} // namespace

// Every dataset and the report share cnTarsello; parts pairs header and rows so the shared head,
// footers and closing can treat them as one document.
TFatture_Provv::TFatture_Provv(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner), TestaFattura(dm.cnTarsello()), RigheFattura(dm.cnTarsello()), tb_Mandanti(dm.cnTarsello()),
      tb_TipoScadenze(dm.cnTarsello()), tb_TabIva(dm.cnTarsello()), tb_Numerazioni(dm.cnTarsello()), tb_Banche(dm.cnTarsello()),
      parts(TestaFattura, RigheFattura, this), dm_(dm),
      report_(dm.cnTarsello())
{
    setObjectName(QStringLiteral("Fatture_Provv"));
    setWindowTitle(QStringLiteral("Gestione Fattura Provvigioni"));
    // Each activation of the window shows the header reminder through FormActivate.
    shell::remindOnActivation(this, [this] { return FormActivate(); });
    TestaFattura.setObjectName(QStringLiteral("TestaFattura"));
    // Ordered by DataFatt then NFatt, so two invoices of one day sort by number. The last() below
    // therefore lands on the latest date's highest number.
    TestaFattura.setTable(QStringLiteral("TestaFattura"), QStringLiteral("DataFatt, NFatt"));
    // One invoice is shown at a time: the rest of an invoice is read when it is shown.
    TestaFattura.setReadOnDemand({QStringLiteral("IdFatt"), QStringLiteral("DataFatt"), QStringLiteral("NFatt")});
    RigheFattura.setObjectName(QStringLiteral("RigheFattura"));
    RigheFattura.setTable(QStringLiteral("RigheFattura"), QStringLiteral("PrgRiga"));
    // Rows are filtered by the current header's IdFatt and follow it as it moves.
    RigheFattura.setMaster(&TestaFattura, {QStringLiteral("IdFatt")}, {QStringLiteral("IdFatt")});
    // TIvato and TRit are not stored; calculateRowFields fills them for each row read.
    RigheFattura.addCalculatedField(QStringLiteral("TIvato"), db::FieldType::Currency);
    RigheFattura.addCalculatedField(QStringLiteral("TRit"), db::FieldType::Currency);
    // NomeIva shows the Nome of the tb_TabIva record whose Valore equals the row's Iva.
    RigheFattura.addLookupField(QStringLiteral("NomeIva"), QStringLiteral("Iva"), &tb_TabIva, QStringLiteral("Valore"), QStringLiteral("Nome"));
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_TipoScadenze.setQuery(QStringLiteral("SELECT Scadenza FROM TipoScadenze WHERE Scadenza IS NOT NULL ORDER BY Scadenza"));
    tb_Numerazioni.setQuery(QStringLiteral("SELECT Numerazione FROM NumerazioniFatt WHERE Numerazione IS NOT NULL ORDER BY Numerazione"));
    tb_Banche.setQuery(QStringLiteral("SELECT IdBanca, Banca, Agenzia, IBAN FROM Banche ORDER BY Banca, IdBanca"));
    // The VAT choices come from a query built for the RigheFattura.Iva field rather than a fixed
    // one.
    tb_TabIva.setQuery(masterdata::vatChoicesQuery(QStringLiteral("RigheFattura"), QStringLiteral("Iva")));

    auto* layout = new QVBoxLayout(this);
    // The head line brings the title and the two navigators: DBNEdit for editing, whose buttons
    // the header events screen, and DBNScroll for moving.
    const masterdata::DocumentHead head = masterdata::makeDocumentHead(dm_, this, parts, TestaFattura, QStringLiteral("Gestione Fatture"));
    Pan_Titolo = head.title;
    DBNEdit = head.edit;
    DBNScroll = head.move;
    layout->addLayout(head.line);
    // buildToolBar appends to layout(), which it casts to QVBoxLayout, so it must run after the
    // layout above exists; this also puts the bar between the head line and the header.
    buildToolBar();
    buildHeader();
    layout->addWidget(Grp_Testata);
    buildRows();
    layout->addWidget(Grid_RigheFattura, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* nettoLbl = new QLabel(QStringLiteral("Netto a pagare :"), this);
    // Bold copy of the dialog font, reused for the amount so label and value match.
    nettoLbl->setFont([&] {
        QFont f = font();
        f.setBold(true);
        return f;
    }());
    bottom->addWidget(nettoLbl);
    NettoPagare = new QLabel(this);
    NettoPagare->setObjectName(QStringLiteral("NettoPagare"));
    NettoPagare->setFont(nettoLbl->font());
    NettoPagare->setFrameShape(QFrame::StyledPanel);
    NettoPagare->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for about 18 average characters, enough for a formatted currency amount.
    NettoPagare->setMinimumWidth(fontMetrics().averageCharWidth() * 18);
    bottom->addWidget(NettoPagare);
    layout->addLayout(bottom);
    // Hidden field; nothing in this window shows it.
    XMLDestinazioneFinale = new QLineEdit(this);
    XMLDestinazioneFinale->setObjectName(QStringLiteral("XMLDestinazioneFinale"));
    XMLDestinazioneFinale->hide();

    // Both areas are given to parts before the events are wired.
    parts.addHeaderArea(Grp_Testata);
    parts.addRowsArea(Grid_RigheFattura);
    wireHeader();
    wireRows();

    // Read only here, so a last-search file written later enables the command only when the window
    // is opened again.
    lastSearchAvailable_ = QFileInfo::exists(dm_.paths().file(kLastSearchFile));
    UltimaRicerca->setEnabled(lastSearchAvailable_);

    // The lookups open before the header so the first invoice shown can already resolve its
    // principal, terms, series, bank and VAT names.
    tb_Mandanti.open();
    tb_TipoScadenze.open();
    tb_TabIva.open();
    tb_Numerazioni.open();
    tb_Banche.open();
    TestaFattura.open();
    // Starts on the latest invoice, by the DataFatt, NFatt order.
    TestaFattura.last();
    // Opened after the header is positioned, so the first rows read belong to the invoice shown.
    RigheFattura.open();
    // Footers are recomputed through updateFooters whenever parts asks.
    parts.setFooters([this] { updateFooters(); });
    // Sets enabling and read-only looks for the initial browse state, as no state change has fired
    // yet.
    followStates();
    resize(1200, 700);
}

TFatture_Provv::~TFatture_Provv() = default;

void TFatture_Provv::buildToolBar()
{
    auto* bar = new QHBoxLayout;
    const InvoiceToolBar t =
        makeInvoiceToolBar(this, bar, QStringLiteral("Stampa Fattura corrente"), "Btn_CercaFattura", QStringLiteral("Cerca Fattura"));
    Btn_Esci = t.esci;
    BTNStampa = t.stampa;
    Btn_Guida = t.guida;
    Btn_CercaFattura = t.cerca;
    Btn_FatturaElettronica = t.fatturaElettronica;
    Menu_Ricerche = t.ricerche;
    NuovaRicerca = t.nuovaRicerca;
    UltimaRicerca = t.ultimaRicerca;
    Menu_FE = t.menuFE;
    ItemCreaXml = t.creaXml;
    ItemEliminaXml = t.eliminaXml;
    Btn_VideoTutorial = masterdata::makeToolButton(QStringLiteral("Btn_VideoTutorial"), QStringLiteral("Video Tutorial"),
                                                   QStringLiteral("Video Tutorial Fattura Elettronica"), this);
    widgets::setIcon(Btn_VideoTutorial, widgets::Icon::Web);
    bar->addWidget(Btn_VideoTutorial);
    bar->addStretch(1);
    // Depends on the constructor having created a QVBoxLayout on this dialog.
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);

    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    connect(BTNStampa, &QPushButton::clicked, this, &TFatture_Provv::stampa);
    connect(Btn_Guida, &QPushButton::clicked, this, [this] { dm_.platform().help->showContext(this, kHelpContext); });
    // Both menu buttons pop their menu at the mouse position rather than under the button.
    connect(Btn_CercaFattura, &QPushButton::clicked, this, [this] { Menu_Ricerche->popup(QCursor::pos()); });
    // Tag 1 is a new search, tag 2 the last one; cercaFattura ignores tag 2 when no last-search
    // file was found.
    connect(NuovaRicerca, &QAction::triggered, this, [this] { cercaFattura(1); });
    connect(UltimaRicerca, &QAction::triggered, this, [this] { cercaFattura(2); });
    connect(Btn_FatturaElettronica, &QPushButton::clicked, this, [this] { Menu_FE->popup(QCursor::pos()); });
    connect(ItemCreaXml, &QAction::triggered, this, &TFatture_Provv::creaXmlClick);
    connect(ItemEliminaXml, &QAction::triggered, this, &TFatture_Provv::eliminaXmlClick);
    connect(Btn_VideoTutorial, &QPushButton::clicked, this,
            [this] { shell::openLink(this, dm_.platform(), shell::MakerLinks::load(dm_.paths()).videoGuideUrl()); });
}

void TFatture_Provv::buildHeader()
{
    Grp_Testata = new QGroupBox(QStringLiteral("  Intestazione Fattura "), this);
    Grp_Testata->setObjectName(QStringLiteral("Grp_Testata"));
    const int ch = fontMetrics().averageCharWidth();
    NFatt = new widgets::DbEdit(Grp_Testata);
    NFatt->setObjectName(QStringLiteral("NFatt"));
    NFatt->bind(&TestaFattura, QStringLiteral("NFatt"));
    NFatt->setValidator(widgets::KeyFilter::digits(NFatt));
    widgets::fitWidthToChars(NFatt, 8);
    // Arguments are object name, lookup query, key field, shown field and width in characters.
    Numerazione = headerLookup("Numerazione", &tb_Numerazioni, "Numerazione", "Numerazione", 8, Grp_Testata);
    // An empty item lets a document have no numbering series.
    Numerazione->addFixedItem(QString(), QString());   // no series
    Numerazione->bind(&TestaFattura, QStringLiteral("Numerazione"));
    IdMand = headerLookup("IdMand", &tb_Mandanti, "Idmand", "RagioneSociale", 30, Grp_Testata);
    IdMand->bind(&TestaFattura, QStringLiteral("IdMand"));
    Btn_VisDitta = masterdata::makeToolButton(QStringLiteral("Btn_VisDitta"), QStringLiteral("Scheda"),
                                              QStringLiteral("Visualizza Scheda Ditta"), Grp_Testata);
    DataFatt = new widgets::DbDate(Grp_Testata);
    DataFatt->setObjectName(QStringLiteral("DataFatt"));
    DataFatt->bind(&TestaFattura, QStringLiteral("DataFatt"));
    // Fourteen characters plus 36 pixels, leaving room for the calendar button beside the text.
    DataFatt->setMaximumWidth(ch * 14 + 36);
    AnnoCompet = new widgets::DbEdit(Grp_Testata);
    AnnoCompet->setObjectName(QStringLiteral("AnnoCompet"));
    AnnoCompet->bind(&TestaFattura, QStringLiteral("AnnoCompet"));
    AnnoCompet->setValidator(widgets::KeyFilter::digits(AnnoCompet));
    widgets::fitWidthToChars(AnnoCompet, 6);
    // Ticking it enables Data_Evasa only during edit; unticking also clears the date.
    Flg_Evasa = new widgets::DbCheck(QStringLiteral("Pagata il "), Grp_Testata);
    Flg_Evasa->setObjectName(QStringLiteral("Flg_Evasa"));
    Flg_Evasa->bind(&TestaFattura, QStringLiteral("Flg_Evasa"));
    Data_Evasa = new widgets::DbDate(Grp_Testata);
    Data_Evasa->setObjectName(QStringLiteral("Data_Evasa"));
    Data_Evasa->bind(&TestaFattura, QStringLiteral("Data_Evasa"));
    Data_Evasa->setMaximumWidth(ch * 14 + 36);
    Pagamento = headerLookup("Pagamento", &tb_TipoScadenze, "Scadenza", "Scadenza", 24, Grp_Testata);
    Pagamento->bind(&TestaFattura, QStringLiteral("Pagamento"));
    Flg_Enasarco = new widgets::DbCheck(QStringLiteral("Conteggio Enasarco"), Grp_Testata);
    Flg_Enasarco->setObjectName(QStringLiteral("Flg_Enasarco"));
    Flg_Enasarco->bind(&TestaFattura, QStringLiteral("Flg_Enasarco"));
    Flg_Ritenuta = new widgets::DbCheck(QStringLiteral("Conteggio Ritenuta Acconto"), Grp_Testata);
    Flg_Ritenuta->setObjectName(QStringLiteral("Flg_Ritenuta"));
    Flg_Ritenuta->bind(&TestaFattura, QStringLiteral("Flg_Ritenuta"));
    // The header stores the letter of the choice: F, N or D.
    TipoDoc = new widgets::DbRadioGroup(QStringLiteral("  Tipo documento  "), Grp_Testata);
    TipoDoc->setObjectName(QStringLiteral("TipoDoc"));
    TipoDoc->addChoice(QStringLiteral("Fattura"), QStringLiteral("F"));
    TipoDoc->addChoice(QStringLiteral("Nota di credito"), QStringLiteral("N"));
    TipoDoc->addChoice(QStringLiteral("Nota di debito"), QStringLiteral("D"));
    TipoDoc->bind(&TestaFattura, QStringLiteral("TipoDoc"));
    IdBanca = headerLookup("IdBanca", &tb_Banche, "IdBanca", "Banca", 24, Grp_Testata);
    IdBanca->bind(&TestaFattura, QStringLiteral("IdBanca"));
    // With the filter installed, Delete empties the bank while the header is in edit.
    IdBanca->setToolTip(QStringLiteral("Canc svuota la scelta"));
    IdBanca->installEventFilter(this);
    Note = new widgets::DbMemo(Grp_Testata);
    Note->setObjectName(QStringLiteral("Note"));
    Note->bind(&TestaFattura, QStringLiteral("Note"));
    // About three text lines high.
    Note->setMaximumHeight(fontMetrics().height() * 3 + 12);

    auto* grid = new QGridLayout;
    // Three columns; a trailing 2 makes an entry span two of them.
    widgets::FormGrid form(grid, 3);
    form.add(QStringLiteral("N° doc. :"), sideBySide(Grp_Testata, {NFatt, new QLabel(QStringLiteral("Numeraz. :"), Grp_Testata), Numerazione}, false));
    form.add(QStringLiteral("Ditta :"), sideBySide(Grp_Testata, {IdMand, Btn_VisDitta}, true), 2);
    form.add(QStringLiteral("Data doc. :"), DataFatt);
    form.add(QStringLiteral("Anno compet. :"), AnnoCompet);
    form.addControl(sideBySide(Grp_Testata, {Flg_Evasa, Data_Evasa}, false));
    form.add(QStringLiteral("Tipo pagamento :"), Pagamento);
    form.addControl(sideBySide(Grp_Testata, {Flg_Enasarco, Flg_Ritenuta}, false), 2);
    form.add(QStringLiteral("Banca appoggio :"), IdBanca);
    form.add(QStringLiteral("Note :"), Note, 2)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    auto* outer = new QHBoxLayout(Grp_Testata);
    outer->addLayout(grid, 1);
    outer->addWidget(TipoDoc, 0, Qt::AlignTop);

    // Leaving the date field asks dataChosen whether the number should follow the new date.
    connect(DataFatt, &QDateEdit::editingFinished, this, &TFatture_Provv::dataChosen);
    connect(Btn_VisDitta, &QPushButton::clicked, this, &TFatture_Provv::visualizzaDitta);
}

void TFatture_Provv::buildRows()
{
    Grid_RigheFattura = new widgets::DbGrid(this);
    Grid_RigheFattura->setObjectName(QStringLiteral("Grid_RigheFattura"));
    Grid_RigheFattura->setDataset(&RigheFattura);
    const QFontMetrics titleMetrics(Grid_RigheFattura->horizontalHeader()->font());
    // Column widths are counted in widths of the digit 0.
    const int ch = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // A column is as wide as its characters or its title plus 28 pixels, whichever is more. With a
    // 7-pixel digit, "% En." at 6 characters gives 42, and a 30-pixel title gives 58, so 58 is
    // used.
    const auto width = [&](int chars, const QString& title) { return std::max(chars * ch, titleMetrics.horizontalAdvance(title) + 28); };
    const auto money = widgets::numberFormat(widgets::NumberStyle::Money);
    // Enasarco rates show 3 decimals, withholding rates 2.
    const auto rate = [](int decimals) { return widgets::numberFormat(widgets::NumberStyle::Percent, decimals); };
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
    Grid_RigheFattura->setColumns({
        col("Desc_Fattura", "Descrizione", 40),
        col("Importo", "Importo", 13, money),
        col("NomeIva", "Iva", 10),
        col("P_Enasarco", "% En.", 6, rate(3)),
        col("I_Enasarco", "Tot. Enasarco", 13, money),
        col("P_Ritenuta", "% Rit.", 6, rate(2)),
        col("I_Ritenuta", "Tot. Rit. Acc.", 13, money),
        col("ImportoIvato", "Importo Ivato", 13, money, true),
    });
    Grid_RigheFattura->horizontalHeader()->setStretchLastSection(true);
    Grid_RigheFattura->setFooterVisible(true);
    // The info icon marks I_Enasarco as clickable: clicking its title opens the ceiling
    // information.
    Grid_RigheFattura->setTitleIcon(QStringLiteral("I_Enasarco"), widgets::icon(widgets::Icon::Info));
    // Grid errors are shown to the user instead of escaping the grid.
    Grid_RigheFattura->onError = [this](const db::Error& e) { dm_.messages().standardError(this, e); };
    connect(Grid_RigheFattura, &widgets::DbGrid::titleClicked, this, [this](const QString& field) {
        if (field == QStringLiteral("I_Enasarco"))
            infoEnasarco();
    });
}

bool TFatture_Provv::FormActivate()
{
    return shell::showReminder(reminders::testaFattProvv(), dm_, this);
}

// Catches Delete on IdBanca only while the header is in edit; there the key is consumed after
// clearing the field. Every other event goes to QDialog.
bool TFatture_Provv::eventFilter(QObject* watched, QEvent* e)
{
    // Canc empties the bank while the header is edited.
    if (watched == IdBanca && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete
        && TestaFattura.isEditing()) {
        TestaFattura.field(QStringLiteral("IdBanca")).clear();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

// Every way of closing, Esci included, passes here; when closeDocument returns false the dialog
// stays open.
void TFatture_Provv::done(int result)
{
    if (masterdata::closeDocument(dm_, this, parts))
        QDialog::done(result);
}

} // namespace invoicing
