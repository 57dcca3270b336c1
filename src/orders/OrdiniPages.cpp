// The controls of the order window: the tool bar, the header pages and the row pages with their grids.

#include "orders/OrdiniU.h"
#include "orders/MenuStampeU.h"

#include "app/DM_TarselloU.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/FieldText.h"
#include "widgets/FormGrid.h"
#include "widgets/Icons.h"
#include "widgets/KeyFilter.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace orders {

namespace {

using widgets::GridColumn;

// A tool-bar button with a picture of the shared set.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint, widgets::Icon picture, const QString& text = {})
{
    // Each button gets the given parent and tooltip, and its object name is the UTF-8 name passed
    // in; the calls below pass each member's own name.
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(hint);
    widgets::setIcon(b, picture);
    // Only buttons given a caption show text, and then beside the icon. The search, send, copy and
    // other buttons called without text show the icon alone, so the hint is their only text.
    if (!text.isEmpty()) {
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return b;
}

// Works like toolButton for the text buttons of the header and row pages: caption, tooltip and
// object name. The parent given here can change later, as the row pages do with setParent.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(hint);
    return b;
}

// The remove button of a filter keeps its place while hidden (as the filter's marks do), so that setting
// or removing a filter never changes the window's width.
void keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    // With this flag the layout keeps the widget's slot while it is hidden, so the tool bar's
    // stretch does not shift the navigator.
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

} // namespace

// Builds the top tool bar and both record navigators. It must run before setUpEvents and the rest
// of the constructor, because they read the members set here (act_UltimaRicerca, DBNScroll,
// DBNEdit). Only DBNEdit goes into this bar; the constructor places DBNScroll in the corner of the
// header tabs.
void TOrdini::buildToolbar(QVBoxLayout* layout)
{
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);   // fourteen buttons and both navigators in the width of a laptop screen
    Btn_Esci = toolButton(this, "Btn_Esci", QStringLiteral("Esci"), widgets::Icon::Exit, QStringLiteral("Esci"));
    BTNStampa = toolButton(this, "BTNStampa", QStringLiteral("Gestione Stampe"), widgets::Icon::Print, QStringLiteral("Stampe"));
    Btn_Guida = toolButton(this, "Btn_Guida", QStringLiteral("Guida"), widgets::Icon::Help, QStringLiteral("Guida"));
    Btn_Listino = toolButton(this, "Btn_Listino", QStringLiteral("Listini"), widgets::Icon::Articles, QStringLiteral("Listini"));
    Btn_CercaOrdini = toolButton(this, "Btn_CercaOrdini", QStringLiteral("Cerca Ordini"), widgets::Icon::Search);
    Btn_invioMultiplo = toolButton(this, "Btn_invioMultiplo", QStringLiteral("Invio multiplo ordini"), widgets::Icon::Mail);
    Btn_Art_Veloce = toolButton(this, "Btn_Art_Veloce", QStringLiteral("Caricamento veloce Articolo o Cliente"), widgets::Icon::New);
    btn_Riordino = toolButton(this, "btn_Riordino", QStringLiteral("Duplica Ordine"), widgets::Icon::Copy);
    btn_InputArt = toolButton(this, "btn_InputArt", QStringLiteral("Inserimento Articolo in Ordine da Tastiera/Scanner"), widgets::Icon::Edit);
    Btn_Filtra = toolButton(this, "Btn_Filtra", QStringLiteral("Filtra ordini per ..."), widgets::Icon::Filter);
    Btn_RimuoviFiltro = toolButton(this, "Btn_RimuoviFiltro", QStringLiteral("Rimuovi filtro attivo"), widgets::Icon::Cancel);
    keepPlaceWhenHidden(Btn_RimuoviFiltro);
    Btn_Exp_Ord = toolButton(this, "Btn_Exp_Ord", QStringLiteral("Export ordine corrente "), widgets::Icon::Excel);
    btn_OrdVel = toolButton(this, "btn_OrdVel", QStringLiteral("Genero Velina da Ordine corrente"), widgets::Icon::Next);
    sSpeedButton1 = toolButton(this, "sSpeedButton1", QStringLiteral("Visualizza Situazione Pagamenti "), widgets::Icon::Money);

    // The search and quick-load menus are children of their buttons, so Qt deletes them with the
    // buttons. They are not attached with setMenu; the click handlers further down open them at
    // the mouse position.
    MenuCerca = new QMenu(Btn_CercaOrdini);
    QAction* nuova = MenuCerca->addAction(QStringLiteral("&Nuova Ricerca"));
    nuova->setObjectName(QStringLiteral("NuovaRicerca"));
    // Kept in a member because the constructor enables it only when the saved file of the last
    // search exists.
    act_UltimaRicerca = MenuCerca->addAction(QStringLiteral("&Ultima Ricerca"));
    act_UltimaRicerca->setObjectName(QStringLiteral("UltimaRicerca"));
    MenuVeloce = new QMenu(Btn_Art_Veloce);
    QAction* articolo = MenuVeloce->addAction(QStringLiteral("Caricamento veloce Articolo non in listino"));
    articolo->setObjectName(QStringLiteral("VeloceArticolo"));
    QAction* cliente = MenuVeloce->addAction(QStringLiteral("Caricamento veloce Cliente non in anagrafica"));
    cliente->setObjectName(QStringLiteral("VeloceCliente"));

    // Esci goes through reject. The window overrides reject to refuse closing while the header, a
    // row or an attachment is being edited.
    connect(Btn_Esci, &QToolButton::clicked, this, &TOrdini::reject);
    connect(BTNStampa, &QToolButton::clicked, this, [this] {
        // While a new header is being inserted, the print menu receives 0 as the order code
        // instead of the CodOrd field. editing() tells it whether any dataset of the window is
        // being edited.
        const qint64 codOrd = TestaOrdine.state() == db::DatasetState::Insert ? 0 : TestaOrdine.field(QStringLiteral("CodOrd")).asInteger();
        openPrintMenu(dm_, this, codOrd, editing());
    });
    connect(Btn_Guida, &QToolButton::clicked, this, [this] { dm_.platform().help->showContext(this, 3100); });
    connect(Btn_Listino, &QToolButton::clicked, this, &TOrdini::Btn_ListinoClick);
    connect(Btn_CercaOrdini, &QToolButton::clicked, this, [this] { MenuCerca->popup(QCursor::pos()); });
    // The argument picks the search: 1 for the action labelled as a new search, 2 for the one
    // labelled as the last search.
    connect(nuova, &QAction::triggered, this, [this] { cercaOrdini(1); });
    connect(act_UltimaRicerca, &QAction::triggered, this, [this] { cercaOrdini(2); });
    connect(Btn_invioMultiplo, &QToolButton::clicked, this, [this] {
        // refuseWhileEditing warns and returns true while anything is being edited, so the
        // multiple-send window opens only when no edit is open.
        if (!refuseWhileEditing(QStringLiteral("Terminare prima le modifiche.")))
            openFromOrder(QStringLiteral("TInvioCumulatOrdini"));
    });
    connect(Btn_Art_Veloce, &QToolButton::clicked, this, [this] { MenuVeloce->popup(QCursor::pos()); });
    // true asks for the quick load of an article and false for a client, matching the two menu
    // entries.
    connect(articolo, &QAction::triggered, this, [this] { apriCaricamentoVeloce(true); });
    connect(cliente, &QAction::triggered, this, [this] { apriCaricamentoVeloce(false); });
    connect(btn_Riordino, &QToolButton::clicked, this, &TOrdini::btn_RiordinoClick);
    connect(btn_InputArt, &QToolButton::clicked, this, &TOrdini::btn_InputArtClick);
    connect(Btn_Filtra, &QToolButton::clicked, this, &TOrdini::Btn_FiltraClick);
    connect(Btn_RimuoviFiltro, &QToolButton::clicked, this, &TOrdini::Btn_RimuoviFiltroClick);
    connect(Btn_Exp_Ord, &QToolButton::clicked, this, &TOrdini::Btn_Exp_OrdClick);
    connect(btn_OrdVel, &QToolButton::clicked, this, &TOrdini::btn_OrdVelClick);
    connect(sSpeedButton1, &QToolButton::clicked, this, &TOrdini::sSpeedButton1Click);

    // The order of this list is the left-to-right order of the bar. The stretch after it pushes
    // DBNEdit to the right edge.
    for (QToolButton* b : {Btn_Esci, BTNStampa, Btn_Guida, Btn_Listino, Btn_CercaOrdini, Btn_invioMultiplo, Btn_Art_Veloce, btn_Riordino,
                           btn_InputArt, Btn_Filtra, Btn_RimuoviFiltro, Btn_Exp_Ord, btn_OrdVel, sSpeedButton1})
        bar->addWidget(b);
    bar->addStretch(1);

    // DBNScroll carries only the moving buttons and DBNEdit only the editing ones. Both report
    // through the data module's shared messages, and DBNScroll is not added to this bar.
    DBNScroll = new widgets::DbNavigator(this);
    DBNScroll->setObjectName(QStringLiteral("DBNScroll"));
    DBNScroll->setButtons(widgets::DbNavigator::moveButtons());
    DBNScroll->setMasterDataHints();
    DBNScroll->setMessages(&dm_.messages());
    DBNEdit = new widgets::DbNavigator(this);
    DBNEdit->setObjectName(QStringLiteral("DBNEdit"));
    DBNEdit->setButtons(widgets::DbNavigator::editButtons());
    DBNEdit->setMasterDataHints();
    DBNEdit->setMessages(&dm_.messages());
    bar->addWidget(DBNEdit);   // the moving navigator stands beside the header's tabs
    layout->addLayout(bar);
}

// Builds the main header tab: a grid of label and field pairs in six columns and four rows, with
// every field bound to a TestaOrdine column. The helpers below record widgets in lookups_, which
// headerStateChanged recolours, and in headerEdits_, which it enables only while the header is
// being edited.
QWidget* TOrdini::buildHeaderPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // Adds the widget to lookups_ when lookup is set and to headerEdits_ when editOnly is set.
    // With both left false it records nothing.
    const auto track = [this](QWidget* w, bool lookup = false, bool editOnly = false) {
        if (lookup)
            lookups_.push_back(w);
        if (editOnly)
            headerEdits_.push_back(w);
    };
    // Edits are edit-only unless told otherwise. The width allows chars plus three average
    // characters, plus 12 pixels: with chars 6 and an average width of 7 pixels, the edit is at
    // most 7 × 9 + 12 = 75 pixels wide.
    const auto edit = [this, page, &track](const char* field, int chars, bool editOnly = true) {
        auto* e = new widgets::DbEdit(page);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&TestaOrdine, QString::fromUtf8(field));
        e->setMaximumWidth(e->fontMetrics().averageCharWidth() * (chars + 3) + 12);
        track(e, false, editOnly);
        return e;
    };
    // Shows the display column of list and writes its key column into field of TestaOrdine. The
    // combo is tracked as a lookup only, so headerStateChanged colours it but never enables or
    // disables it.
    const auto combo = [this, page, &track](const char* name, db::Dataset* list, const char* key, const char* display, const char* field) {
        auto* c = new widgets::DbLookupCombo(page);
        c->setObjectName(QString::fromUtf8(name));
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(18);
        c->setList(list, QString::fromUtf8(key), QString::fromUtf8(display));
        c->bind(&TestaOrdine, QString::fromUtf8(field));
        track(c, true);
        return c;
    };
    // Dates are tracked with both flags false, so they join neither list.
    const auto date = [this, page, &track](const char* field) {
        auto* d = new widgets::DbDate(page);
        d->setObjectName(QString::fromUtf8(field));
        d->bind(&TestaOrdine, QString::fromUtf8(field));
        track(d);
        return d;
    };
    const auto label = [page](const QString& text) {
        auto* l = new QLabel(text, page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    NOrd_Ditta = edit("NOrd_Ditta", 6);
    // The order number accepts digits only.
    NOrd_Ditta->setValidator(widgets::KeyFilter::digits(NOrd_Ditta));
    btn_Num_Ordine = pushButton(page, "btn_Num_Ordine", QStringLiteral("N° succ."), QStringLiteral("Genera n° ordine successivo"));
    // Being edit-only, the next-number button is enabled only while the header is being edited;
    // principalChosen also calls its handler directly.
    track(btn_Num_Ordine, false, true);
    IdMand = combo("IdMand", &Mandante, "Idmand", "RagioneSociale", "IdMand");
    IdCli = combo("IdCli", &Cliente, "IdCliente", "RagioneSociale", "IdCli");
    // These two lengths replace the 18 characters set by the combo helper: 30 for the client and
    // 24 for the principal.
    IdCli->setMinimumContentsLength(30);
    IdMand->setMinimumContentsLength(24);   // a principal's long name shows whole within the window's width
    btn_Vis_Ditta = pushButton(page, "btn_Vis_Ditta", QStringLiteral("Scheda"), QStringLiteral("Visualizza Scheda Ditta"));
    btn_Vis_Cli = pushButton(page, "btn_Vis_Cli", QStringLiteral("Scheda"), QStringLiteral("Visualizza Scheda Cliente"));
    connect(btn_Num_Ordine, &QPushButton::clicked, this, &TOrdini::btn_Num_OrdineClick);
    connect(btn_Vis_Ditta, &QPushButton::clicked, this, &TOrdini::btn_Vis_DittaClick);
    connect(btn_Vis_Cli, &QPushButton::clicked, this, &TOrdini::btn_Vis_CliClick);
    // The filter marks sit beside the principal and the client; showFilterMarks, called from the
    // constructor, decides whether they show.
    Img_Filt_Ditta = widgets::makeFilterMark("Img_Filt_Ditta", QStringLiteral("Ditta filtrata"), page);
    Img_Filt_Cli = widgets::makeFilterMark("Img_Filt_Cli", QStringLiteral("Cliente filtrato"), page);
    DataOrd = date("DataOrd");
    DataCons = date("DataCons");
    DataTrasm = date("DataTrasm");
    Sc1Cli = edit("Sc1Cli", 6);
    Sc2Cli = edit("Sc2Cli", 6);
    Sc3Cli = edit("Sc3Cli", 6);
    // The three client discounts take digits and a comma and display as percentages. Changing them
    // while the header is being edited refreshes the footers, as setUpEvents connects.
    for (widgets::DbEdit* e : {Sc1Cli, Sc2Cli, Sc3Cli}) {
        e->setValidator(widgets::KeyFilter::digitsAndComma(e));
        e->setNumberStyle(widgets::NumberStyle::Percent);
    }
    CB_Pagamento = combo("CB_Pagamento", &TipoScadenze, "Scadenza", "Scadenza", "Pagamento");
    CB_SubAge = combo("CB_SubAge", &SubRivova, "CodSubAgente", "SubAgente", "CodSubAge");
    // The sub-agent, financial discount and transport combos get an empty fixed entry; the
    // payment, principal and client combos do not.
    CB_SubAge->addFixedItem(QString());
    D_SCFin = combo("D_SCFin", &ScontiFinanziari, "D_ScontoFin", "D_ScontoFin", "D_SCFin");
    D_SCFin->addFixedItem(QString());
    // P_SCFin is left out of headerEdits_ and disabled, so headerStateChanged never enables it.
    // financialDiscountChosen writes its value from the discount chosen in D_SCFin.
    P_SCFin = edit("P_SCFin", 6, false);
    P_SCFin->setNumberStyle(widgets::NumberStyle::Percent);
    P_SCFin->setEnabled(false);   // follows the financial discount chosen
    CB_Trasporto = combo("CB_Trasporto", &Sha_ClienteTraspOrd, "IdTrasp", "DesTraspCosto", "IdTrasp");
    CB_Trasporto->addFixedItem(QString());
    // The edit is named and bound after the field CostoTrasportoIvato. It is disabled and not
    // edit-only; transportChosen fills it through the transport choice.
    CostoTrasporto = edit("CostoTrasportoIvato", 12, false);
    CostoTrasporto->setEnabled(false);   // follows the transport chosen
    CostoTrasporto->setNumberStyle(widgets::NumberStyle::Money);
    FlagInviato = new widgets::DbCheck(page);
    FlagInviato->setObjectName(QStringLiteral("FlagInviato"));
    FlagInviato->bind(&TestaOrdine, QStringLiteral("FlagInviato"));
    // Checked stores S and unchecked N. For FlagPreventivo, checked stores O, which headerShown
    // reads as an order, and unchecked stores P.
    FlagInviato->setValues(QStringLiteral("S"), QStringLiteral("N"));
    FlagPreventivo = new widgets::DbCheck(page);
    FlagPreventivo->setObjectName(QStringLiteral("FlagPreventivo"));
    FlagPreventivo->bind(&TestaOrdine, QStringLiteral("FlagPreventivo"));
    FlagPreventivo->setValues(QStringLiteral("O"), QStringLiteral("P"));
    Flg_Contab = new widgets::DbCheck(QStringLiteral("Contabilizzato come velina"), page);
    Flg_Contab->setObjectName(QStringLiteral("Flg_Contab"));
    Flg_Contab->bind(&TestaOrdine, QStringLiteral("Flg_Contab"));
    Flg_Contab->setValues(QStringLiteral("S"), QStringLiteral("N"));
    // The accounting box only shows the field: mouse events pass through it and it takes no focus,
    // so it cannot be changed from here.
    Flg_Contab->setAttribute(Qt::WA_TransparentForMouseEvents);
    Flg_Contab->setFocusPolicy(Qt::NoFocus);
    // Both flags are tracked with the defaults, so neither joins lookups_ nor headerEdits_.
    for (QWidget* w : std::initializer_list<QWidget*>{FlagInviato, FlagPreventivo})
        track(w);
    // These labels start empty. headerShown writes the sent and kind texts into them and copies
    // those texts as the tooltips of the two boxes.
    L_Inviato = new QLabel(page);
    L_Inviato->setObjectName(QStringLiteral("L_Inviato"));
    L_Tipo = new QLabel(page);
    L_Tipo->setObjectName(QStringLiteral("L_Tipo"));

    // Packs a group of widgets into one cell without margins, with a trailing stretch so they stay
    // at the left of the cell.
    const auto row = [](std::initializer_list<QWidget*> widgets) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : widgets)
            h->addWidget(w);
        h->addStretch(1);
        return h;
    };
    // Columns 0, 2 and 4 hold the right-aligned labels and columns 1, 3 and 5 the fields. Only
    // columns 3 and 5 stretch, and the stretching row after the last keeps the rows packed at the
    // top.
    int r = 0;
    grid->addWidget(label(QStringLiteral("N° Ordine :")), r, 0);
    grid->addLayout(row({NOrd_Ditta, btn_Num_Ordine}), r, 1);
    grid->addWidget(label(QStringLiteral("Ditta :")), r, 2);
    grid->addLayout(row({IdMand, btn_Vis_Ditta, Img_Filt_Ditta}), r, 3);
    grid->addWidget(label(QStringLiteral("Cliente :")), r, 4);
    grid->addLayout(row({IdCli, btn_Vis_Cli, Img_Filt_Cli}), r, 5);
    ++r;
    grid->addWidget(label(QStringLiteral("Data Ordine :")), r, 0);
    grid->addLayout(row({DataOrd}), r, 1);
    grid->addWidget(label(QStringLiteral("Data Consegna :")), r, 2);
    grid->addLayout(row({DataCons}), r, 3);
    grid->addWidget(label(QStringLiteral("Data Invio :")), r, 4);
    grid->addLayout(row({DataTrasm, FlagInviato, L_Inviato}), r, 5);
    // Each date edit is limited to 14 average characters plus 36 pixels; with a 7-pixel average
    // that is 134 pixels.
    for (widgets::DbDate* d : {DataOrd, DataCons, DataTrasm})
        d->setMaximumWidth(d->fontMetrics().averageCharWidth() * 14 + 36);
    ++r;
    grid->addWidget(label(QStringLiteral("Sconti Cliente :")), r, 0);
    grid->addLayout(row({Sc1Cli, Sc2Cli, Sc3Cli}), r, 1);
    grid->addWidget(label(QStringLiteral("Pagamento :")), r, 2);
    grid->addWidget(CB_Pagamento, r, 3);
    grid->addWidget(label(QStringLiteral("SubAgente :")), r, 4);
    grid->addLayout(row({CB_SubAge, FlagPreventivo, L_Tipo}), r, 5);
    ++r;
    grid->addWidget(label(QStringLiteral("Sconto Fin. :")), r, 0);
    grid->addLayout(row({D_SCFin, P_SCFin}), r, 1);
    grid->addWidget(label(QStringLiteral("Trasporto :")), r, 2);
    grid->addWidget(CB_Trasporto, r, 3);
    grid->addWidget(label(QStringLiteral("Costo Trasp. ivato :")), r, 4);
    grid->addLayout(row({CostoTrasporto, Flg_Contab}), r, 5);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(r + 1, 1);
    grid->setVerticalSpacing(4);
    return page;
}

// Builds the delivery tab. It holds one lookup bound to IdDest over Sha_DestCliente, the places of
// the current client, which followHeaderLists requeries when the client changes. It also holds a
// label that headerShown fills with the chosen address.
QWidget* TOrdini::buildDestinationPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    lookupDestinazioni = new widgets::DbLookupCombo(page);
    lookupDestinazioni->setObjectName(QStringLiteral("lookupDestinazioni"));
    // The empty entry is added before the list is set. When IdDest names no place, headerShown
    // shows delivery to the client's own address.
    lookupDestinazioni->addFixedItem(QString());
    lookupDestinazioni->setList(&Sha_DestCliente, QStringLiteral("IdDest"), QStringLiteral("Destinaz"));
    lookupDestinazioni->bind(&TestaOrdine, QStringLiteral("IdDest"));
    // Joining lookups_ gives this combo the same editing colour as the header combos.
    lookups_.push_back(lookupDestinazioni);
    L_Destinazione = new QLabel(page);
    L_Destinazione->setObjectName(QStringLiteral("L_Destinazione"));
    widgets::FormGrid form(grid, 2);
    form.add(QStringLiteral("Destinazione :"), lookupDestinazioni);
    form.newLine();
    form.add(QString(), L_Destinazione);
    grid->setRowStretch(form.line() + 1, 1);
    return page;
}

// Builds the notes tab: two memos and the reference of the principal's order, all bound to
// TestaOrdine.
QWidget* TOrdini::buildNotesPage()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    Annotazioni = new widgets::DbMemo(page);
    Annotazioni->setObjectName(QStringLiteral("Annotazioni"));
    Annotazioni->bind(&TestaOrdine, QStringLiteral("Annotazioni"));
    RifOrdDitta = new widgets::DbEdit(page);
    RifOrdDitta->setObjectName(QStringLiteral("RifOrdDitta"));
    RifOrdDitta->bind(&TestaOrdine, QStringLiteral("RifOrdDitta"));
    Note_Piede = new widgets::DbMemo(page);
    Note_Piede->setObjectName(QStringLiteral("Note_Piede"));
    Note_Piede->bind(&TestaOrdine, QStringLiteral("Note_Piede"));
    // The header pages stay as low as the order's header, leaving the height to the rows.
    for (QWidget* memo : std::initializer_list<QWidget*>{Annotazioni, Note_Piede})
        memo->setMaximumHeight(memo->fontMetrics().lineSpacing() * 5 + 12);
    widgets::FormGrid form(grid, 2);
    // The memos are several lines tall, so their labels are aligned to the top instead of the
    // middle.
    form.add(QStringLiteral("Note testata :"), Annotazioni)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    form.add(QStringLiteral("Note Piè Pagina :"), Note_Piede)->setAlignment(Qt::AlignRight | Qt::AlignTop);
    form.add(QStringLiteral("Rif. Ord. Ditta :"), RifOrdDitta);
    return page;
}

// Builds the attachments tab over AllegatiOrdine, the attachments of the current header. Both
// columns are read-only, the document name is a link, and the grid is at most seven lines tall.
QWidget* TOrdini::buildAttachmentPage()
{
    auto* page = new QWidget(this);
    auto* box = new QVBoxLayout(page);
    Grid_Allegati = new widgets::DbGrid(page);
    Grid_Allegati->setObjectName(QStringLiteral("Grid_Allegati"));
    Grid_Allegati->setColumns({{.field = QStringLiteral("DocAllegato"), .title = QStringLiteral("Documenti allegati"), .width = 320,
                                .kind = GridColumn::Kind::Link, .readOnly = true},
                               {.field = QStringLiteral("PathAllegato"), .title = QStringLiteral("Percorso"), .readOnly = true}});
    Grid_Allegati->setDataset(&AllegatiOrdine);
    Grid_Allegati->setMaximumHeight(Grid_Allegati->fontMetrics().lineSpacing() * 7);
    // Only a click on the document column's title is handled; clicks on other titles are ignored.
    connect(Grid_Allegati, &widgets::DbGrid::titleClicked, this, [this](const QString& field) {
        if (field == QLatin1String("DocAllegato"))
            attachmentTitleClicked();
    });
    // A click on a document link passes its row to attachmentLinkClicked; the link text is not
    // used.
    connect(Grid_Allegati, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { attachmentLinkClicked(row); });
    box->addWidget(Grid_Allegati);
    return page;
}

// Builds the four row tabs. Every grid shows the same RigheOrdine dataset through its own set of
// columns. The grids go into rowGrids_, which holdRowDisplay detaches and reattaches together. The
// price column uses priceDecimals_, which the constructor reads before calling this.
void TOrdini::buildRowPages(QVBoxLayout* layout)
{
    PC_Ordini = new QTabWidget(this);
    PC_Ordini->setObjectName(QStringLiteral("PC_Ordini"));
    using widgets::NumberStyle;
    const auto price = widgets::numberFormat(NumberStyle::Money, priceDecimals_);
    const auto money2 = widgets::numberFormat(NumberStyle::Money);
    const auto percent = widgets::numberFormat(NumberStyle::Percent);
    const auto quantity = widgets::numberFormat(NumberStyle::Number);
    // A plain column is eight pixels wide per character: 34 characters give the article column 272
    // pixels.
    const auto col = [](const char* field, const QString& title, int chars, bool readOnly = false) {
        GridColumn c;
        c.field = QString::fromUtf8(field);
        c.title = title;
        c.width = chars * 8;
        c.readOnly = readOnly;
        return c;
    };
    // Number columns add a formatter and limit typed keys to digits, the comma and the minus sign.
    const auto numberCol = [&col](const char* field, const QString& title, int chars, core::TextFunction<const QVariant&> format,
                                  bool readOnly = false) {
        GridColumn c = col(field, title, chars, readOnly);
        c.format = std::move(format);
        c.keys = QStringLiteral("0123456789,-");
        return c;
    };
    // The code is a read-only link; in every row grid a click on it passes the row to
    // articleLinkClicked.
    GridColumn code = col("CodArt", QStringLiteral("Codice"), 12, true);
    code.kind = GridColumn::Kind::Link;
    const GridColumn article = col("D_Articolo", QStringLiteral("Articolo"), 34, true);
    const GridColumn um = col("UnMis", QStringLiteral("UM"), 4);
    const GridColumn qta = numberCol("Qta", QStringLiteral("Qta"), 8, quantity);
    const GridColumn przUn = numberCol("PrzUn", QStringLiteral("Prezzo"), 11, price);
    const GridColumn iva = numberCol("AliIVA", QStringLiteral("IVA"), 6, percent);
    const GridColumn off = col("FlagOfferta", QStringLiteral("Off"), 4, true);
    const GridColumn scP = col("ScP", QStringLiteral("ScP"), 5);
    const GridColumn sc1 = numberCol("Sc1", QStringLiteral("Sc1"), 6, percent);
    const GridColumn sc2 = numberCol("Sc2", QStringLiteral("Sc2"), 6, percent);
    const GridColumn sc3 = numberCol("Sc3", QStringLiteral("Sc3"), 6, percent);
    const GridColumn accisa = numberCol("AccisaArt", QStringLiteral("Accisa"), 9, money2);
    const GridColumn totArt = numberCol("TotArt", QStringLiteral("Costo articolo"), 14, money2, true);
    const GridColumn totIvato = numberCol("TotArtIvato", QStringLiteral("Costo Art. ivato"), 14, money2, true);
    // Takes the column by value, so the shared definitions above stay editable in the tabs that
    // use them unchanged.
    const auto readOnly = [](GridColumn c) {
        c.readOnly = true;
        return c;
    };

    // Builds one tab: the grid takes all spare height and the buttons sit below it, aligned left.
    // The new page and grid are handed back through pageOut and gridOut into the members the
    // caller names.
    const auto page = [this](const char* gridName, std::vector<GridColumn> columns, QWidget*& pageOut, widgets::DbGrid*& gridOut,
                             std::initializer_list<QWidget*> buttons) {
        auto* p = new QWidget(PC_Ordini);
        auto* box = new QVBoxLayout(p);
        auto* grid = new widgets::DbGrid(p);
        grid->setObjectName(QString::fromUtf8(gridName));
        grid->setColumns(std::move(columns));
        grid->setDataset(&RigheOrdine);
        // Every row grid shows footers, and refreshFooters fills them with the order totals.
        grid->setFooterVisible(true);
        grid->setHintDuration(10000);
        box->addWidget(grid, 1);
        auto* bar = new QHBoxLayout;
        for (QWidget* b : buttons) {
            // The buttons are created with the window as parent and moved here onto their page.
            b->setParent(p);
            bar->addWidget(b);
        }
        bar->addStretch(1);
        box->addLayout(bar);
        connect(grid, &widgets::DbGrid::linkClicked, this, [this](int row, const QString&) { articleLinkClicked(row); });
        grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);   // the description takes the room left
        rowGrids_.push_back(grid);
        pageOut = p;
        gridOut = grid;
    };
    btnCambioPrezzo = pushButton(this, "btnCambioPrezzo", QStringLiteral("Cambio prezzo"), QStringLiteral("Gestione Cambio Prezzo"));
    Btn_Nota_Art = pushButton(this, "Btn_Nota_Art", QStringLiteral("Nota articolo"), QStringLiteral("Gestione Nota su articolo"));
    Btn_Nota_Art_TG = pushButton(this, "Btn_Nota_Art_TG", QStringLiteral("Nota articolo"), QStringLiteral("Gestione Nota su articolo"));
    // The size-and-colour tab has its own price-change button. It is kept only in this local and
    // is connected below to the same handler as btnCambioPrezzo.
    auto* cambioPrezzoTG = pushButton(this, "btnCambioPrezzoTG", QStringLiteral("Cambio prezzo"), QStringLiteral("Gestione Cambio Prezzo"));
    Grid_StatoOrdineIButton = pushButton(this, "Grid_StatoOrdineIButton", QStringLiteral("Evadi righe confermate"),
                                         QStringLiteral("Rende la Quantità Evasa uguale alla Quantità Ordinata nelle righe confermate"));
    GridColumn tgColore = col("TGColore", QStringLiteral("Taglia/Colore"), 18);
    // The confirmation column is a check box that stores C when checked and N when not.
    GridColumn confirmed = col("FlagConf", QStringLiteral("Conf. Riga Ord."), 12);
    confirmed.kind = GridColumn::Kind::CheckBox;
    confirmed.checkedValue = QStringLiteral("C");
    confirmed.uncheckedValue = QStringLiteral("N");
    // In the detail list AccisaArt is the twelfth column, index 11, which showExciseColumn hides
    // or shows.
    page("Grid_RigheOrdine", {code, article, um, qta, przUn, iva, off, scP, sc1, sc2, sc3, accisa, totArt, totIvato}, TS_Dettaglio,
         Grid_RigheOrdine, {Btn_Nota_Art, btnCambioPrezzo});
    // The size-and-colour list adds TGColore after the article and has neither the excise column
    // nor the VAT-inclusive total.
    page("Grid_TaglieColori", {code, article, tgColore, um, qta, przUn, iva, off, scP, sc1, sc2, sc3, totArt}, TS_TaglieColori,
         Grid_TaglieColori, {Btn_Nota_Art_TG, cambioPrezzoTG});
    // On the commissions tab only ProvvDitta can be typed in. The article column needs no wrapper
    // because it is already read-only. DiffProvv is filled from Sha_ProvvigioniSconti when a row's
    // ScontoProv changes.
    page("Grid_Provvigioni",
         {readOnly(code), article, readOnly(um), readOnly(qta), readOnly(przUn), readOnly(iva), readOnly(scP), readOnly(sc1), readOnly(sc2),
          readOnly(sc3), numberCol("ProvvDitta", QStringLiteral("Provvigioni"), 10, percent),
          numberCol("DiffProvv", QStringLiteral("Diff. punti"), 9, percent, true),
          numberCol("TotProvv", QStringLiteral("Tot. Provvigioni"), 14, money2, true)},
         TS_Provvigioni, Grid_Provvigioni, {});
    // On the state tab only the confirmation and QtaEvasa stay editable.
    page("Grid_StatoOrdine",
         {readOnly(code), article, readOnly(um), readOnly(qta), readOnly(przUn), confirmed, numberCol("QtaEvasa", QStringLiteral("QtaEvasa"), 9, quantity)},
         TS_StatoOrdine, Grid_StatoOrdine, {Grid_StatoOrdineIButton});
    // The TGColore title carries an edit icon. A click on that title opens the size-and-colour
    // window; clicks on other titles do nothing.
    Grid_TaglieColori->setTitleIcon(QStringLiteral("TGColore"), widgets::icon(widgets::Icon::Edit));
    connect(Grid_TaglieColori, &widgets::DbGrid::titleClicked, this, [this](const QString& field) {
        if (field == QLatin1String("TGColore"))
            openFromOrder(QStringLiteral("TSetTaglieColori"));
    });
    // The tab order is detail, size-and-colour, commissions, state; headerShown shows only one of
    // the first two at a time.
    PC_Ordini->addTab(TS_Dettaglio, QStringLiteral("Dettaglio Ordine"));
    PC_Ordini->addTab(TS_TaglieColori, QStringLiteral("Dettaglio Ordine con Taglie e Colori"));
    PC_Ordini->addTab(TS_Provvigioni, QStringLiteral("Provvigioni"));
    PC_Ordini->addTab(TS_StatoOrdine, QStringLiteral("Gestione stato Ordine"));
    // Stretch 1 gives the row tabs all the height the header tabs leave.
    layout->addWidget(PC_Ordini, 1);

    connect(btnCambioPrezzo, &QPushButton::clicked, this, &TOrdini::btnCambioPrezzoClick);
    connect(cambioPrezzoTG, &QPushButton::clicked, this, &TOrdini::btnCambioPrezzoClick);
    connect(Btn_Nota_Art, &QPushButton::clicked, this, [this] { notaArticolo(false); });
    connect(Btn_Nota_Art_TG, &QPushButton::clicked, this, [this] { notaArticolo(true); });
    connect(Grid_StatoOrdineIButton, &QPushButton::clicked, this, &TOrdini::Grid_StatoOrdineIButtonClick);
    // On the state page the rows edit by themselves: a click in a cell, or an editor opening (a key
    // typed, F2, a double-click), starts the edit.
    Grid_StatoOrdine->setEditsOnOpening(true);
    // Does nothing while a row is already being edited or when the order has no rows.
    connect(Grid_StatoOrdine, &QAbstractItemView::pressed, this, [this] {
        if (!RigheOrdine.isEditing() && !RigheOrdine.isEmpty())
            RigheOrdine.edit();
    });
}

// Shows the excise column when the principal uses excise, and gives its width back and forth
// between the description and the price. With excise, the description is 26 × 8 = 208 pixels and
// the price 9 × 8 = 72. Without it, they go back to 272 and 88, the widths buildRowPages gave
// them.
void TOrdini::showExciseColumn(bool excise)
{
    const int column = 11;   // AccisaArt in the detail grid
    Grid_RigheOrdine->setColumnHidden(column, !excise);
    Grid_RigheOrdine->setColumnWidth(1, (excise ? 26 : 34) * 8);
    Grid_RigheOrdine->setColumnWidth(4, (excise ? 9 : 11) * 8);
}

} // namespace orders
