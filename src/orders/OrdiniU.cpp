/*
 * Runs the order window. The constructor opens the datasets on one connection, builds the pages,
 * then wires the events, which need the widgets and lists to exist first. The header is browsed
 * through browse, which holds a run of years, and the rows and attachments follow it as details
 * keyed on CodOrd. Each header move or change runs headerShown, which requeries the dependent
 * lists and updates the delivery tab, the labels and the visible row tab. Flags such as rowBatch_,
 * changingPage_ and editedArticle_ keep row signals and tab switching in step.
 */
#include "orders/OrdiniU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "core/Format.h"
#include "core/AppPaths.h"
#include "db/Database.h"
#include "orders/OrderEvents.h"
#include "orders/OrderHeader.h"
#include "orders/OrderProposals.h"
#include "orders/OrderRecord.h"
#include "orders/OrderTotals.h"
#include "shell/Promemoria.h"
#include "widgets/DbCheck.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/Icons.h"

#include <QtCore/QFileInfo>
#include <QtGui/QCloseEvent>
#include <QtGui/QIcon>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

namespace {

// The order code, the key that links rows and attachments to their header.
const QString kCodOrd = QStringLiteral("CodOrd");

// Reads one column of the article with the given principal and code. When there are several such
// articles, it takes the one with the lowest Stagione. The column name is joined into the
// statement text; the two values go as bound parameters.
QString articleText(db::Database& db, const QVariant& idMand, const QVariant& codArt, const char* field)
{
    return db
        .scalar(QStringLiteral("SELECT ") + QString::fromUtf8(field)
                    + QStringLiteral(" FROM Articoli WHERE IdMand = ? AND CodiceArticolo = ? ORDER BY Stagione LIMIT 1"),
                {idMand, codArt})
        .toString();
}

} // namespace

// Every dataset shares the data module's connection; browse wraps TestaOrdine, and parts ties the
// header to the rows. The body runs in a fixed order: settings, then datasets and lists, then
// widgets, then events, then a first refresh of what the window shows.
TOrdini::TOrdini(app::TDM_Tarsello& dm, QWidget* owner)
    : QDialog(owner),
      TestaOrdine(dm.cnTarsello()),
      RigheOrdine(dm.cnTarsello()),
      AllegatiOrdine(dm.cnTarsello()),
      Mandante(dm.cnTarsello()),
      Cliente(dm.cnTarsello()),
      TipoScadenze(dm.cnTarsello()),
      SubRivova(dm.cnTarsello()),
      ScontiFinanziari(dm.cnTarsello()),
      Sha_ClienteTraspOrd(dm.cnTarsello()),
      Sha_DestCliente(dm.cnTarsello()),
      Sha_ProvvigioniSconti(dm.cnTarsello()),
      browse(dm.cnTarsello(), TestaOrdine),
      parts(TestaOrdine, RigheOrdine, this),
      dm_(dm),
      events_(std::make_unique<OrderEvents>(dm, this))
{
    setObjectName(QStringLiteral("Ordini"));
    setWindowTitle(QStringLiteral("Gestione Ordini"));
    // The settings are loaded once here; priceDecimals_ must be set before buildRowPages formats
    // the price column.
    const app::ParametriVex settings = app::ParametriVex::load(dm.cnTarsello());
    priceDecimals_ = settings.unitPriceDecimals();
    // Datasets and lists are opened before any widget binds to them.
    setUpDatasets();

    auto* layout = new QVBoxLayout(this);
    buildToolbar(layout);
    PC_TestaOrdine = new QTabWidget(this);
    PC_TestaOrdine->setObjectName(QStringLiteral("PC_TestaOrdine"));
    TS_Intestazione = buildHeaderPage();
    TS_Destinazione = buildDestinationPage();
    TS_Annotazioni = buildNotesPage();
    TS_Allegati = buildAttachmentPage();
    PC_TestaOrdine->addTab(TS_Intestazione, QStringLiteral("Intestazione Ordine"));
    PC_TestaOrdine->addTab(TS_Destinazione, QStringLiteral("Destinazione merce"));
    PC_TestaOrdine->addTab(TS_Annotazioni, QStringLiteral("Annotazioni / Piè Pagina"));
    PC_TestaOrdine->addTab(TS_Allegati, QStringLiteral("Allegati"));
    // The tool bar is full at 1366 pixels: the moves stand beside the header's tabs, with icons small
    // enough to fit the height of the tab row.
    for (QToolButton* button : DBNScroll->findChildren<QToolButton*>())
        button->setIconSize(QSize(16, 16));
    // DBNScroll, which the tool bar does not hold, goes into the top-right corner of the header
    // tabs.
    PC_TestaOrdine->setCornerWidget(DBNScroll, Qt::TopRightCorner);
    // A Maximum vertical policy keeps the header tabs at their preferred height, so extra height
    // goes to the row tabs.
    PC_TestaOrdine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(PC_TestaOrdine);
    buildRowPages(layout);
    setUpCellLooks();
    setUpEvents();

    // When the settings forbid resizing, the system menu and the minimise and maximise buttons are
    // removed. CustomizeWindowHint is needed for Qt to honour the removed hints.
    if (!settings.orderWindowResizes())
        setWindowFlags((windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint)) | Qt::CustomizeWindowHint);
    // The last-search action is enabled only when the saved search file exists among the
    // application's paths.
    act_UltimaRicerca->setEnabled(QFileInfo::exists(dm.paths().file(QStringLiteral("UltimaRicercaOrdini.ini"))));
    showFilterMarks();
    parts.setNavigators(DBNEdit, DBNScroll);
    parts.addHeaderArea(PC_TestaOrdine);
    parts.addTable(AllegatiOrdine, QStringLiteral("Allegati"), TS_Allegati);
    parts.addRowsArea(PC_Ordini);
    // These calls bring the tabs, enabled states and labels in line with the first header before
    // any signal has fired.
    PC_TestaOrdine->setCurrentIndex(0);
    headerShown();
    headerStateChanged();
    rowStateChanged();
    parts.setFooters([this] { refreshFooters(); });
    resize(1340, 700);
}

TOrdini::~TOrdini() = default;

// Sets up and opens the lists that feed the combos and lookups, then the three order datasets. The
// parameterised lists open with 0 for every parameter; followHeaderLists sets the header's ids
// later.
void TOrdini::setUpDatasets()
{
    db::Database& db = dm_.cnTarsello();
    Mandante.setTable(QStringLiteral("Mandante"), QStringLiteral("RagioneSociale"));
    Cliente.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale FROM Cliente ORDER BY RagioneSociale"));
    TipoScadenze.setTable(QStringLiteral("TipoScadenze"), QStringLiteral("Scadenza"));
    SubRivova.setTable(QStringLiteral("SubRivova"), QStringLiteral("SubAgente"));
    ScontiFinanziari.setTable(QStringLiteral("ScontiFinanziari"), QStringLiteral("D_ScontoFin"));
    Sha_ClienteTraspOrd.setQuery(QStringLiteral("SELECT IdTrasp, TrasportoOrd, CostoTraspOrd, IvaCostoTraspOrd FROM ClienteTraspOrd "
                                                "WHERE IdCli = ? AND IdMan = ? ORDER BY TrasportoOrd"),
                                 {0, 0});
    // DesTraspCosto is computed for each transport row from its name and cost; it is the text the
    // transport combo shows.
    Sha_ClienteTraspOrd.addCalculatedField(QStringLiteral("DesTraspCosto"), db::FieldType::Text, 80);
    Sha_ClienteTraspOrd.onCalcFields = [](db::Dataset& d) {
        d.field(QStringLiteral("DesTraspCosto"))
            .setValue(transportListText(d.field(QStringLiteral("TrasportoOrd")).asString(),
                                        core::Money::fromDb(d.field(QStringLiteral("CostoTraspOrd")).value())));
    };
    Sha_DestCliente.setQuery(QStringLiteral("SELECT * FROM DestCliente WHERE IdCliente = ? ORDER BY Destinaz"), {0});
    Sha_ProvvigioniSconti.setQuery(QStringLiteral("SELECT Sconto, DiffProvv FROM ProvvigioniSconti WHERE IdMand = ? ORDER BY Sconto"), {0});
    for (db::Dataset* list : {&Mandante, &Cliente, &TipoScadenze, &SubRivova, &ScontiFinanziari, &Sha_ClienteTraspOrd, &Sha_DestCliente,
                              &Sha_ProvvigioniSconti})
        list->open();

    TestaOrdine.setObjectName(QStringLiteral("TestaOrdine"));
    RigheOrdine.setObjectName(QStringLiteral("RigheOrdine"));
    AllegatiOrdine.setObjectName(QStringLiteral("AllegatiOrdine"));
    // Rows are read in CodOrd, CodArt, TGColore order and follow the current header through
    // CodOrd.
    RigheOrdine.setTable(QStringLiteral("RigheOrdine"), QStringLiteral("CodOrd, CodArt, TGColore"));
    RigheOrdine.setMaster(&TestaOrdine, {kCodOrd}, {kCodOrd});
    RigheOrdine.addCalculatedField(QStringLiteral("D_Articolo"), db::FieldType::Text, 120);
    // ScP shows the ScontoProv value as found in the Sconto column of Sha_ProvvigioniSconti.
    RigheOrdine.addLookupField(QStringLiteral("ScP"), QStringLiteral("ScontoProv"), &Sha_ProvvigioniSconti, QStringLiteral("Sconto"),
                               QStringLiteral("Sconto"));
    RigheOrdine.onCalcFields = [this, &db](db::Dataset& d) {
        // Every value set on the row being edited recomputes it: the article is read again only when its
        // code changes, and afresh for every edit and every row read.
        const QVariant idMand = d.field(QStringLiteral("IdMand")).value();
        const QVariant codArt = d.field(QStringLiteral("CodArt")).value();
        // The cached text is reused only for the same principal and article, and only when both
        // the earlier lookup and this one happen during an edit. Example: reading ten rows queries
        // Articoli ten times, typing a quantity on an edited row reuses the text, and changing
        // CodArt queries again.
        if (!d.isEditing() || !editedArticle_.valid || editedArticle_.idMand != idMand || editedArticle_.codArt != codArt)
            editedArticle_ = {d.isEditing(), idMand, codArt, articleText(db, idMand, codArt, "DesArticolo")};
        d.field(QStringLiteral("D_Articolo")).setValue(editedArticle_.text);
    };
    AllegatiOrdine.setTable(QStringLiteral("AllegatiOrdine"), QStringLiteral("CodOrd, PrgRiga"));
    AllegatiOrdine.setMaster(&TestaOrdine, {kCodOrd}, {kCodOrd});
    // Order events are installed before any dataset opens. The header opens through browse, and
    // the rows and attachments open after it as its details.
    events_->install(TestaOrdine, RigheOrdine);
    browse.open();
    RigheOrdine.open();
    AllegatiOrdine.open();
}

// Connects the datasets, combos and navigators to the window. It needs every widget built, so the
// constructor calls it after the pages.
void TOrdini::setUpEvents()
{
    // After a header is saved, browse keeps the saved order's date.
    events_->afterHeaderSaved = [this] { browse.keepDate(orderDate(TestaOrdine.field(QStringLiteral("DataOrd")).value())); };
    events_->afterRowDeleted = [this] { refreshFooters(); };
    connect(&TestaOrdine, &db::Dataset::stateChanged, this, &TOrdini::headerStateChanged);
    connect(&TestaOrdine, &db::Dataset::scrolled, this, &TOrdini::headerShown);
    connect(&TestaOrdine, &db::Dataset::rowsReset, this, &TOrdini::headerShown);
    connect(&TestaOrdine, &db::Dataset::recordChanged, this, [this](int field) {
        headerShown();
        static const QStringList discounts{QStringLiteral("ScontoCli"), QStringLiteral("Sc1Cli"), QStringLiteral("Sc2Cli"), QStringLiteral("Sc3Cli")};
        // Only a non-negative field index naming one of the client discounts, matched in any case,
        // while the header is being edited refreshes the footers.
        if (field >= 0 && TestaOrdine.isEditing() && discounts.contains(TestaOrdine.fieldDef(field).name, Qt::CaseInsensitive))
            refreshFooters();
    });
    connect(&RigheOrdine, &db::Dataset::stateChanged, this, [this] {
        // Leaving edit drops the cached article text, so the next row read queries it again.
        // During a batch of rows rowStateChanged waits; holdRowDisplay calls it when the batch
        // ends.
        if (!RigheOrdine.isEditing())
            editedArticle_.valid = false;
        if (!rowBatch_)
            rowStateChanged();
    });
    events_->rowBatch = [this](bool on) { holdRowDisplay(on); };
    // Choosing a reduction of the commission copies its points.
    connect(&RigheOrdine, &db::Dataset::recordChanged, this, [this](int field) {
        // Goes on only for a change to ScontoProv while a row is edited. When that reduction is
        // found in Sha_ProvvigioniSconti, its DiffProvv is copied; otherwise DiffProvv keeps its
        // value.
        if (field < 0 || !RigheOrdine.isEditing() || RigheOrdine.fieldDef(field).name.compare(QStringLiteral("ScontoProv"), Qt::CaseInsensitive) != 0)
            return;
        if (Sha_ProvvigioniSconti.locate(QStringLiteral("Sconto"), RigheOrdine.field(QStringLiteral("ScontoProv")).value()))
            RigheOrdine.field(QStringLiteral("DiffProvv")).setValue(Sha_ProvvigioniSconti.field(QStringLiteral("DiffProvv")).value());
    });
    AllegatiOrdine.beforeDelete = [this](db::Dataset& d) {
        // Declining the question shows the cancelled message and throws db::Abort out of the
        // delete hook.
        if (!dm_.messages().question(this, QStringLiteral("Confermi la cancellazione dell' allegato \r\n< ")
                                               + d.field(QStringLiteral("DocAllegato")).asString() + QStringLiteral(" >"))) {
            dm_.messages().standardError(this, operationCancelled());
            throw db::Abort();
        }
    };
    connect(IdMand, &widgets::DbLookupCombo::keyChosen, this, &TOrdini::principalChosen);
    connect(IdCli, &widgets::DbLookupCombo::keyChosen, this, &TOrdini::clientChosen);
    connect(CB_SubAge, &widgets::DbLookupCombo::keyChosen, this, &TOrdini::subAgentChosen);
    connect(D_SCFin, &widgets::DbLookupCombo::keyChosen, this, &TOrdini::financialDiscountChosen);
    connect(CB_Trasporto, &widgets::DbLookupCombo::keyChosen, this, &TOrdini::transportChosen);
    connect(FlagInviato, &QCheckBox::clicked, this, &TOrdini::sentTicked);
    // A change of row tab goes through lowerPageChanging, which undoes it while a row is being
    // edited.
    connect(PC_Ordini, &QTabWidget::currentChanged, this, &TOrdini::lowerPageChanging);
    connect(PC_TestaOrdine, &QTabWidget::currentChanged, this, [this](int index) {
        // Opening the delivery tab puts the focus on its place combo.
        if (PC_TestaOrdine->widget(index) == TS_Destinazione)
            lookupDestinazioni->setFocus();
    });
    for (widgets::DbNavigator* nav : {DBNScroll, DBNEdit}) {
        // Both navigators share the same checks. They report more headers before or after only for
        // TestaOrdine, as browse tells, and never for rows or attachments.
        nav->beforeAction = [this](widgets::DbNavigator::Button b) { return beforeNavigatorAction(b); };
        nav->moreBefore = [this](const db::Dataset& d) { return &d == &TestaOrdine && browse.moreBefore(); };
        nav->moreAfter = [this](const db::Dataset& d) { return &d == &TestaOrdine && browse.moreAfter(); };
    }
}

// ---------------------------------------------------------------- what the window shows

bool TOrdini::editing() const
{
    // True while the header, a row or an attachment is being inserted or edited.
    return TestaOrdine.isEditing() || RigheOrdine.isEditing() || AllegatiOrdine.isEditing();
}

bool TOrdini::refuseWhileEditing(const QString& message)
{
    // Returns true, after a warning, when something is being edited, so the caller stops; false
    // lets the caller go on.
    if (!editing())
        return false;
    dm_.messages().warning(this, message);
    return true;
}

// Follows the header's edit state. While the header is edited, the edit-only widgets are enabled
// and the row tabs and attachments are disabled. Every lookup combo takes the editing colour then,
// and the tooltip background colour otherwise.
void TOrdini::headerStateChanged()
{
    const bool editingHeader = TestaOrdine.isEditing();
    for (QWidget* w : headerEdits_)
        w->setEnabled(editingHeader);
    PC_Ordini->setEnabled(!editingHeader);
    TS_Allegati->setEnabled(!editingHeader);
    const QString colour = editingHeader ? QStringLiteral("#87CEEB") : palette().color(QPalette::ToolTipBase).name();
    for (QWidget* combo : lookups_)
        combo->setStyleSheet(QStringLiteral("QComboBox { background-color: %1; }").arg(colour));
    headerShown();
}

void TOrdini::rowStateChanged()
{
    // While a row is being edited, the header tabs are disabled, so the header cannot change under
    // it.
    PC_TestaOrdine->setEnabled(!RigheOrdine.isEditing());
    Btn_Nota_Art->setEnabled(true);
}

void TOrdini::holdRowDisplay(bool hold)
{
    // Repeated calls with the same value do nothing. Footers are held before the grids detach, and
    // released only after rowStateChanged has run on the reattached grids.
    if (hold == rowBatch_)
        return;
    rowBatch_ = hold;
    // The grids let go of the rows while they come, and show them all once with the footers.
    if (hold)
        parts.holdFooters(true);
    for (widgets::DbGrid* grid : rowGrids_)
        grid->setDataset(hold ? nullptr : &RigheOrdine);
    if (!hold) {
        rowStateChanged();
        parts.holdFooters(false);
    }
}

// Requeries the lists that depend on the header only when its client or principal differs from the
// last ones shown; an empty header counts as 0 for both. Example: going from client 5 with
// principal 2 to client 5 with principal 3 requeries the commission reductions and the transports,
// but not the delivery places. The transports depend on both, so any change requeries them.
void TOrdini::followHeaderLists()
{
    const bool has = !TestaOrdine.isEmpty();
    const QVariant idMand = has ? TestaOrdine.field(QStringLiteral("IdMand")).value() : QVariant(0);
    const QVariant idCli = has ? TestaOrdine.field(QStringLiteral("IdCli")).value() : QVariant(0);
    if (idMand == shownPrincipal_ && idCli == shownClient_)
        return;
    if (idCli != shownClient_) {
        Sha_DestCliente.setParams({idCli});
        Sha_DestCliente.requery();
    }
    if (idMand != shownPrincipal_) {
        Sha_ProvvigioniSconti.setParams({idMand});
        Sha_ProvvigioniSconti.requery();
    }
    Sha_ClienteTraspOrd.setParams({idCli, idMand});
    Sha_ClienteTraspOrd.requery();
    shownPrincipal_ = idMand;
    shownClient_ = idCli;
}

void TOrdini::headerShown()
{
    // Does nothing until buildRowPages has created PC_Ordini.
    if (!PC_Ordini)
        return;
    followHeaderLists();
    const bool has = !TestaOrdine.isEmpty();
    const auto text = [this, has](const char* field) {
        return has ? TestaOrdine.field(QString::fromUtf8(field)).asString() : QString();
    };
    // The delivery tab: a picture when the client has places, a mark when the order names one.
    const bool places = !Sha_DestCliente.isEmpty();
    // A missing or empty IdDest reads as 0, meaning no place is named.
    const bool named = text("IdDest").toLongLong() != 0;
    QIcon icon;
    // With no places there is no icon; with places, a named place gives the check icon and none
    // named gives the information icon.
    if (places)
        icon = widgets::icon(named ? widgets::Icon::Check : widgets::Icon::Info);
    PC_TestaOrdine->setTabIcon(PC_TestaOrdine->indexOf(TS_Destinazione), icon);
    if (named && Sha_DestCliente.locate(QStringLiteral("IdDest"), text("IdDest"))) {
        const auto place = [this](const char* f) { return Sha_DestCliente.field(QString::fromUtf8(f)).asString().trimmed(); };
        L_Destinazione->setText(place("DestInd") + QStringLiteral("\n") + place("DestCAP") + QStringLiteral(" ") + place("DestLoc")
                                + QStringLiteral(" (") + place("DestProv") + QStringLiteral(")"));
    } else {
        L_Destinazione->setText(QStringLiteral("Consegna all'indirizzo del cliente"));
    }
    // The kind and sent boxes read what they say.
    L_Tipo->setText(text("FlagPreventivo") == QLatin1String("O") || !has ? QStringLiteral("Ordine") : QStringLiteral("Preventivo"));
    L_Inviato->setText(text("FlagInviato") == QLatin1String("N") || !has ? QStringLiteral("Ordine Non Inviato") : QStringLiteral("Ordine Inviato"));
    FlagPreventivo->setToolTip(L_Tipo->text());
    FlagInviato->setToolTip(L_Inviato->text());

    // The pages of the rows follow the principal's sizes and colours.
    QString sizes;
    QString excise;
    // Without a header, or with a principal not found in Mandante, both flags stay empty, so the
    // detail tab shows and the excise column stays hidden.
    if (has && Mandante.locate(QStringLiteral("Idmand"), TestaOrdine.field(QStringLiteral("IdMand")).value())) {
        sizes = Mandante.field(QStringLiteral("Flg_TaglieColori")).asString();
        excise = Mandante.field(QStringLiteral("Flg_Accisa")).asString();
    }
    const bool sizesAndColours = sizes == QLatin1String("S");
    if (!RigheOrdine.isEditing()) {
        // The blocker keeps lowerPageChanging from running for the switches made here. If the
        // current tab was either detail tab, or has just been hidden, the visible detail tab
        // becomes current; the commissions and state tabs are kept. Nothing here runs while a row
        // is being edited.
        const QSignalBlocker block(PC_Ordini);
        const QWidget* page = PC_Ordini->currentWidget();
        PC_Ordini->setTabVisible(PC_Ordini->indexOf(TS_Dettaglio), !sizesAndColours);
        PC_Ordini->setTabVisible(PC_Ordini->indexOf(TS_TaglieColori), sizesAndColours);
        if (page == TS_Dettaglio || page == TS_TaglieColori || !PC_Ordini->isTabVisible(PC_Ordini->currentIndex()))
            PC_Ordini->setCurrentWidget(sizesAndColours ? TS_TaglieColori : TS_Dettaglio);
        currentLowerPage_ = PC_Ordini->currentIndex();
    }
    showExciseColumn(excise == QLatin1String("S"));
}

void TOrdini::refreshFooters()
{
    if (!Grid_RigheOrdine)
        return;
    OrderTotals totals;
    // With no header, or a header being inserted, totals stay default-constructed; otherwise they
    // come from orderTotals for the current CodOrd. On an error the message shows and the footers
    // keep their old text.
    if (!TestaOrdine.isEmpty() && TestaOrdine.state() != db::DatasetState::Insert) {
        try {
            totals = orderTotals(dm_.cnTarsello(), TestaOrdine.field(kCodOrd).asInteger(), priceDecimals_);
        } catch (const std::exception& e) {
            dm_.messages().error(this, e);
            return;
        }
    }
    Grid_RigheOrdine->setFooterText(QStringLiteral("TotArt"), core::fmt::currency(totals.netto));
    Grid_RigheOrdine->setFooterText(QStringLiteral("TotArtIvato"), core::fmt::currency(totals.ivato));
    Grid_TaglieColori->setFooterText(QStringLiteral("TotArt"), core::fmt::currency(totals.netto));
    Grid_TaglieColori->setFooterText(QStringLiteral("Qta"), core::fmt::number(totals.quantity, 2));
    Grid_Provvigioni->setFooterText(QStringLiteral("TotProvv"), core::fmt::currency(totals.provv));
}

// ---------------------------------------------------------------- navigators

bool TOrdini::beforeNavigatorAction(int button)
{
    using B = widgets::DbNavigator;
    // Returns true to let the navigator act and false to stop it. For the header, Primo and Ultimo
    // load the oldest or newest year. Prior on the first held header, or Next on the last one (for
    // example Next at recNo 49 of 50), first reaches the year before or after. Insert with a
    // filter active removes the filter first. Datasets other than the header and rows are never
    // stopped.
    db::Dataset* target = DBNEdit->dataset();
    if (target == &TestaOrdine) {
        // The window holds a run of years: "Primo" and "Ultimo" read the oldest and the newest, a move
        // past the first or the last header held reads the year before or after.
        if (button == B::First)
            browse.readFirstYear();
        else if (button == B::Last)
            browse.readLastYear();
        else if (button == B::Prior && TestaOrdine.recNo() <= 0)
            browse.reachBack();
        else if (button == B::Next && TestaOrdine.recNo() >= TestaOrdine.recordCount() - 1)
            browse.reachForward();
        if (button == B::Insert && browse.filter().active())
            Btn_RimuoviFiltroClick();
        return true;
    }
    if (target != &RigheOrdine)
        return true;
    const QWidget* page = PC_Ordini->currentWidget();
    const auto refuse = [this](const QString& what, const QString& section) {
        dm_.messages().warning(this, what + QStringLiteral(" dalla sezione ") + section + QStringLiteral(". \r\nRitornare nella sezione Dettaglio Ordine o \r\nDettaglio Ordine con Taglie e Colori."));
        return false;
    };
    // On the commissions and state tabs inserting is refused with a warning. On the detail tabs
    // the price list opens instead, and false keeps the navigator from inserting a row itself.
    if (button == B::Insert) {
        if (page == TS_Provvigioni)
            return refuse(QStringLiteral("Impossibile inserire nuovi articoli"), QStringLiteral("Provvigioni"));
        if (page == TS_StatoOrdine)
            return refuse(QStringLiteral("Impossibile inserire nuovi articoli"), QStringLiteral("Gestione Stato Ordine"));
        Btn_ListinoClick();   // rows come from the price list
        return false;
    }
    // Deleting is refused only on the commissions and state tabs.
    if (button == B::Delete) {
        if (page == TS_Provvigioni)
            return refuse(QStringLiteral("Impossibile Eliminare articoli"), QStringLiteral("Provvigioni"));
        if (page == TS_StatoOrdine)
            return refuse(QStringLiteral("Impossibile Eliminare articoli"), QStringLiteral("Gestione Stato Ordine"));
    }
    return true;
}

void TOrdini::lowerPageChanging(int index)
{
    if (changingPage_)
        return;
    // While a row is being edited the tab switch is undone. The blocker and changingPage_ keep the
    // reset from calling this again, and currentLowerPage_ keeps the last allowed index.
    if (RigheOrdine.isEditing()) {
        const QSignalBlocker block(PC_Ordini);
        changingPage_ = true;
        PC_Ordini->setCurrentIndex(currentLowerPage_);
        changingPage_ = false;
        return;
    }
    currentLowerPage_ = index;
}

// ---------------------------------------------------------------- header choices

void TOrdini::principalChosen()
{
    // On an existing header that already has rows, the principal cannot change: a warning shows
    // and the whole header edit is cancelled. Otherwise the next order number is generated first,
    // then the principal's proposal is written into the header.
    if (!TestaOrdine.isEditing())
        return;
    const qint64 codOrd = TestaOrdine.field(kCodOrd).asInteger();
    if (TestaOrdine.state() == db::DatasetState::Edit && orderHasRows(dm_.cnTarsello(), codOrd)) {
        dm_.messages().warning(this, principalChangeRefusal());
        TestaOrdine.cancel();
        return;
    }
    btn_Num_OrdineClick();
    DatasetRecord header(TestaOrdine);
    principalProposal(dm_.cnTarsello(), header.integer(QStringLiteral("IdMand"))).applyTo(header);
}

void TOrdini::clientChosen()
{
    if (!TestaOrdine.isEditing())
        return;
    DatasetRecord header(TestaOrdine);
    // The note-copy setting is read afresh on each choice, and a header being inserted passes 0 as
    // its order code. headerShown then requeries the lists for the new client.
    const bool copyNotes = app::ParametriVex::load(dm_.cnTarsello()).copyClientNotesToOrder();
    clientProposal(dm_.cnTarsello(), header.integer(QStringLiteral("IdCli")), header.integer(QStringLiteral("IdMand")),
                   TestaOrdine.state() == db::DatasetState::Insert ? 0 : header.integer(kCodOrd), copyNotes)
        .applyTo(header);
    headerShown();
}

void TOrdini::subAgentChosen()
{
    // Same refusal as for the principal: on an existing header with rows, choosing a sub-agent
    // cancels the whole header edit.
    if (TestaOrdine.state() == db::DatasetState::Edit && orderHasRows(dm_.cnTarsello(), TestaOrdine.field(kCodOrd).asInteger())) {
        dm_.messages().warning(this, subAgentChangeRefusal());
        TestaOrdine.cancel();
    }
}

void TOrdini::financialDiscountChosen()
{
    if (!TestaOrdine.isEditing())
        return;
    // When no percentage is found for the discount, 0 is written into P_SCFin.
    const std::optional<double> percent = financialDiscount(dm_.cnTarsello(), TestaOrdine.field(QStringLiteral("D_SCFin")).asString());
    TestaOrdine.field(QStringLiteral("P_SCFin")).setValue(percent.value_or(0));
}

void TOrdini::transportChosen()
{
    if (!TestaOrdine.isEditing())
        return;
    DatasetRecord header(TestaOrdine);
    // A null IdTrasp, the empty combo entry, clears the transport through noTransport; any other
    // id applies that transport's choice.
    const QVariant id = TestaOrdine.field(QStringLiteral("IdTrasp")).value();
    (id.isNull() ? noTransport() : transportChoice(dm_.cnTarsello(), id.toLongLong())).applyTo(header);
}

void TOrdini::sentTicked()
{
    if (!TestaOrdine.isEditing())
        return;
    DatasetRecord header(TestaOrdine);
    // The sent flag is applied with today's date from the data module's clock.
    applySentFlag(header, FlagInviato->isChecked(), dm_.clock().today());
}

// ---------------------------------------------------------------- what other windows read

std::optional<masterdata::OrderRef> TOrdini::currentOrderRef()
{
    return masterdata::currentOrder(dm_.cnTarsello(), TestaOrdine);
}

masterdata::OrderRowSink& TOrdini::rowSink()
{
    return events_->rowSink();
}

bool TOrdini::showOrder(qint64 codOrd)
{
    // Returns false without moving while anything is being edited, or when browse cannot find the
    // order.
    return !editing() && browse.locateOrder(codOrd);
}

// ---------------------------------------------------------------- opening and closing

void TOrdini::changeEvent(QEvent* event)
{
    // The base handler runs first. On the first activation the first header tab comes forward and
    // the order number takes the focus before the reminder shows.
    QDialog::changeEvent(event);
    // The reminder shows once per opening, when the window first becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !reminderShown_) {
        reminderShown_ = true;
        PC_TestaOrdine->setCurrentIndex(0);
        NOrd_Ditta->setFocus();
        shell::showReminder(shell::reminders::testaOrdine(), dm_, this);
    }
}

bool TOrdini::refuseClose()
{
    // closeEvent and reject both use this, so the window's close button, Escape and Esci all stop
    // while anything is being edited.
    return refuseWhileEditing(QStringLiteral("Terminare le modifiche prima di uscire"));
}

void TOrdini::closeEvent(QCloseEvent* event)
{
    if (refuseClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TOrdini::reject()
{
    if (refuseClose())
        return;
    QDialog::reject();
}

} // namespace orders
