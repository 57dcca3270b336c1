// The toolbar of the principals window, the page of the principal and the page of its reductions.

#include "principals/Mandanti2U.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "core/Format.h"
#include "masterdata/MasterDataShared.h"
#include "widgets/DbCheck.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbMemo.h"
#include "widgets/DbNavigator.h"
#include "widgets/FormGrid.h"
#include "widgets/Icons.h"
#include "widgets/KeyFilter.h"

#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

namespace principals {

// Builds the title row, the button row and three menus. M_Stampe and Menu_Export are left empty
// here; Mandanti2Outputs fills them, so this must run before that object is created.
void TMandanti2::buildToolbar(QVBoxLayout* layout)
{
    // The title with the navigators on its right, the window's buttons below.
    Pan_Titolo = masterdata::makeTitleLabel(this, QStringLiteral("Pan_Titolo"));
    auto* top = new QHBoxLayout;
    top->addWidget(Pan_Titolo, 1);
    // Both navigators get a caption for each of the three datasets that pointNavigators can switch
    // them to.
    const masterdata::Navigators navigators =
        masterdata::makeNavigators(dm_, this, nullptr, QStringLiteral("DBNEdit"), QStringLiteral("DBNScroll"));
    DBNEdit = navigators.edit;
    DBNScroll = navigators.move;
    DBNEdit->setTableCaption(&tb_Mandante, QStringLiteral("Ditta"));
    DBNEdit->setTableCaption(&tb_Articoli, QStringLiteral("Articoli"));
    DBNEdit->setTableCaption(&ProvvigioniSconti, QStringLiteral("Provvigioni su sconti"));
    top->addWidget(DBNEdit);
    top->addWidget(DBNScroll);
    layout->addLayout(top);

    auto* bar = new QHBoxLayout;
    Btn_Esci = masterdata::makeTextToolButton(this, "Btn_Esci", QStringLiteral("Esci"));
    Btn_Stampa = masterdata::makeTextToolButton(this, "Btn_Stampa", QStringLiteral("Stampe"), QStringLiteral("Gestione Stampe"));
    Btn_Guida = masterdata::makeTextToolButton(this, "Btn_Guida", QStringLiteral("Guida"));
    Btn_Cerca = masterdata::makeTextToolButton(this, "Btn_Cerca", QStringLiteral("Cerca"), QStringLiteral("Cerca ......"));
    Btn_Mappa = masterdata::makeTextToolButton(this, "Btn_Mappa", QStringLiteral("Mappa"), QStringLiteral("Visualizza mappa"));
    Btn_Listini = masterdata::makeTextToolButton(this, "Btn_Listini", QStringLiteral("Listini"), QStringLiteral("Importazione e Variazione Listini "));
    Btn_Export = masterdata::makeTextToolButton(this, "Btn_Export", QStringLiteral("Excel"), QStringLiteral("Export Anagrafica Ditte in Excel"));
    btn_UltArtIns = masterdata::makeTextToolButton(this, "btn_UltArtIns", QStringLiteral("Ultimo inserito"), QStringLiteral("Ultimo Articolo Inserito"));
    Btn_Budget = masterdata::makeTextToolButton(this, "Btn_Budget", QStringLiteral("Budget"), QStringLiteral("Analisi Budget"));
    // The order of this list is the left-to-right order of the buttons. The stretch after them
    // keeps the buttons at the left edge.
    for (QToolButton* b : {Btn_Esci, Btn_Stampa, Btn_Guida, Btn_Cerca, Btn_Mappa, Btn_Listini, Btn_Export, btn_UltArtIns, Btn_Budget})
        bar->addWidget(b);
    bar->addStretch(1);
    layout->addLayout(bar);

    M_Stampe = new QMenu(this);
    M_Stampe->setObjectName(QStringLiteral("M_Stampe"));
    Menu_Export = new QMenu(this);
    Menu_Export->setObjectName(QStringLiteral("Menu_Export"));
    M_Listini = new QMenu(this);
    M_Listini->setObjectName(QStringLiteral("M_Listini"));
    // Each item opens the window class named by className through openListTool. The lambda keeps
    // the raw pointer, which stays valid because each argument is a string literal.
    const auto tool = [this](const char* name, const QString& text, const char* className) {
        QAction* a = masterdata::addMenuItem(M_Listini, name, text);
        connect(a, &QAction::triggered, this, [this, className] { openListTool(QString::fromUtf8(className)); });
        return a;
    };
    tool("act_VariazionePrezzi", QStringLiteral("&Variazione Prezzi Listini "), "TCambioPrzListini");
    tool("act_VariazioneIva", QStringLiteral("Variazione I&va Listini"), "TCambioIVAListini");
    // Kept as a member because tabChanged enables it only for principals that have a row in
    // SubRivova_Ditte.
    act_ProvvSub = tool("act_ProvvSub", QStringLiteral("Variazione % Provvigione per &Subrivova"), "TCambioProvvSub");
    M_Listini->addSeparator();
    tool("act_ImportaImmagini", QStringLiteral("Importa Imma&gini"), "TImport_Immagini");

    // The print and export menus (filled by Mandanti2Outputs) open at the mouse, never while editing.
    const auto popup = [this](QMenu* menu, const QString& refusal) {
        // Refuses while any of the three datasets is editing, not just the principal.
        if (refuseWhileEditing(refusal))
            return;
        menu->popup(QCursor::pos());
    };
    connect(Btn_Esci, &QToolButton::clicked, this, &TMandanti2::reject);
    connect(Btn_Guida, &QToolButton::clicked, this, [this] { dm_.platform().help->showContext(this, 2200); });
    connect(Btn_Stampa, &QToolButton::clicked, this,
            [popup, this] { popup(M_Stampe, QStringLiteral("Se si è in modalità\r\nModifica la Stampa non è consentita.")); });
    connect(Btn_Export, &QToolButton::clicked, this, [popup, this] { popup(Menu_Export, QStringLiteral("Terminare prima le modifiche.")); });
    // Opens with no editing check. Its button is enabled only on the price list tab, and only when
    // the program is not used as a sub-agent.
    connect(Btn_Listini, &QToolButton::clicked, this, [this] { M_Listini->popup(QCursor::pos()); });
    connect(Btn_Cerca, &QToolButton::clicked, this, &TMandanti2::Cerca);
    connect(Btn_Mappa, &QToolButton::clicked, this, &TMandanti2::Btn_Mappa_Click);
    connect(btn_UltArtIns, &QToolButton::clicked, this, &TMandanti2::btn_UltArtIns_Click);
    connect(Btn_Budget, &QToolButton::clicked, this, [this] { dm_.windows().open(QStringLiteral("TAnalisiBudget"), this, dm_); });
}

// Builds the principal's page. Every control bound to tb_Mandante is added to principalControls_,
// so focusMoved points the navigators at principals when focus lands in any of them. Controls
// built without the helpers are added by hand, except the logo field, which is disabled.
QWidget* TMandanti2::buildPrincipalPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Anagrafica"));
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    widgets::FormGrid form(grid, 3);
    // bound creates a DbEdit named after its field, binds it to tb_Mandante and registers it. edit
    // does the same and also places the control in the form with a label and a column span.
    const auto bound = [&](const char* field) {
        auto* e = new widgets::DbEdit(page);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&tb_Mandante, QString::fromUtf8(field));
        principalControls_.insert(e);
        return e;
    };
    const auto edit = [&](const char* field, const char* label, int span = 1) {
        widgets::DbEdit* e = bound(field);
        form.add(QString::fromUtf8(label), e, span);
        return e;
    };
    CodDitta = edit("CodDitta", "Cod. Ditta :");
    RagioneSociale = edit("RagioneSociale", "Rag. Soc. :", 2);
    edit("Indirizzo", "Indirizzo :", 2);
    edit("Località", "Località :");
    // Built with bound, not edit, so the three controls share one form cell through addGroup
    // instead of taking one each.
    widgets::DbEdit* cap = bound("Cap");
    widgets::DbEdit* prov = bound("Prov");
    prov->setValidator(widgets::KeyFilter::upperCase(page));
    widgets::DbEdit* naz = bound("Naz");
    // The country code holds exactly two characters, forced to upper case, and the field is sized
    // to fit them.
    naz->setMaxLength(2);
    naz->setValidator(widgets::KeyFilter::upperCase(naz));
    widgets::fitWidthToChars(naz, 2);
    form.addGroup({{QStringLiteral("CAP :"), cap}, {QStringLiteral("Prov. :"), prov}, {QStringLiteral("Nazione :"), naz}});
    edit("Tel", "Tel. :");
    edit("Cell", "Cell. :");
    edit("Fax", "Fax :");
    // The e-mail field and the mail button sit in a margin-less row that spans two form columns.
    widgets::DbEdit* email = bound("EMail");
    Btn_Mail = new QPushButton(QStringLiteral("Invia mail alla ditta"), page);
    Btn_Mail->setObjectName(QStringLiteral("Btn_Mail"));
    widgets::setIcon(Btn_Mail, widgets::Icon::Mail);
    auto* mailBox = new QWidget(page);
    auto* mailRow = new QHBoxLayout(mailBox);
    mailRow->setContentsMargins(0, 0, 0, 0);
    mailRow->addWidget(email, 1);
    mailRow->addWidget(Btn_Mail);
    form.add(QStringLiteral("E-mail :"), mailBox, 2);
    edit("PEC", "PEC :");
    edit("ContattoPrincipale", "Referente :");
    edit("Corriere", "Corriere :");
    edit("PartitaIVA", "P. IVA :")->setMaxLength(15);
    edit("CodFiscale", "Cod. Fisc. :");
    edit("FA_CodDest_Ditta", "Codice SDI per FE :");
    // The commission accepts digits, comma and point and is shown as a percentage. Its old value,
    // taken in beforeEdit, is compared after a save to decide whether to offer a commission
    // change.
    ProvvDittaAgente = edit("ProvvDittaAgente", "Provvigione (%) :");
    ProvvDittaAgente->setValidator(widgets::KeyFilter::digitsCommaAndPoint(ProvvDittaAgente));
    ProvvDittaAgente->setNumberStyle(widgets::NumberStyle::Percent);
    widgets::fitWidthToChars(ProvvDittaAgente, 8);
    // The budget takes the same keys and is shown as money, in a field wide enough for 16
    // characters.
    Budget_Anno = edit("Budget_Anno", "Budget prefissato :");
    Budget_Anno->setValidator(widgets::KeyFilter::digitsCommaAndPoint(Budget_Anno));
    Budget_Anno->setNumberStyle(widgets::NumberStyle::Money);
    widgets::fitWidthToChars(Budget_Anno, 16);
    edit("Ind_Omaggio", "Indica prezzo 0 come :");

    // Flags and logo.
    auto* flags = new QHBoxLayout;
    // Both checks write "S" or "N" into their field. Each toggle calls principalShown, which shows
    // or hides the sizes group and excise fields and keeps the two flags exclusive while editing.
    CK_TaglieColori = new widgets::DbCheck(QStringLiteral("Gestione Taglie e Colori"), page);
    CK_TaglieColori->setObjectName(QStringLiteral("CK_TaglieColori"));
    CK_TaglieColori->bind(&tb_Mandante, QStringLiteral("Flg_TaglieColori"));
    CK_TaglieColori->setValues(QStringLiteral("S"), QStringLiteral("N"));
    CK_Accisa = new widgets::DbCheck(QStringLiteral("Gestione Accise"), page);
    CK_Accisa->setObjectName(QStringLiteral("CK_Accisa"));
    CK_Accisa->bind(&tb_Mandante, QStringLiteral("Flg_Accisa"));
    CK_Accisa->setValues(QStringLiteral("S"), QStringLiteral("N"));
    principalControls_.insert(CK_TaglieColori);
    principalControls_.insert(CK_Accisa);
    flags->addWidget(CK_TaglieColori);
    flags->addWidget(CK_Accisa);
    flags->addSpacing(20);
    flags->addWidget(new QLabel(QStringLiteral("Logo :"), page));
    auto* logo = new widgets::DbEdit(page);
    logo->setObjectName(QStringLiteral("LogoDitta"));
    logo->bind(&tb_Mandante, QStringLiteral("LogoDitta"));
    logo->setEnabled(false);   // chosen with the logo menu only
    flags->addWidget(logo, 1);
    Btn_Logo = new QToolButton(page);
    Btn_Logo->setObjectName(QStringLiteral("Btn_Logo"));
    Btn_Logo->setText(QStringLiteral("Carica Logo"));
    Btn_Logo->setToolTip(QStringLiteral("Gestione Logo Ditta Mandante"));
    // InstantPopup opens the menu on any click of the button, so the button has no action of its
    // own.
    Btn_Logo->setPopupMode(QToolButton::InstantPopup);
    auto* logoMenu = new QMenu(Btn_Logo);
    // Loading and removing the logo are enabled only while the principal is being edited (see
    // stateChanged). Viewing it is always enabled.
    act_CaricaLogo = masterdata::addMenuItem(logoMenu, "act_CaricaLogo", QStringLiteral("&Carica Logo"));
    act_EliminaLogo = masterdata::addMenuItem(logoMenu, "act_EliminaLogo", QStringLiteral("&Elimina Logo"));
    act_VisualizzaLogo = masterdata::addMenuItem(logoMenu, "act_VisualizzaLogo", QStringLiteral("&Visualizza Logo"));
    Btn_Logo->setMenu(logoMenu);
    flags->addWidget(Btn_Logo);
    outer->addLayout(flags);

    // Bank data and the two notes side by side.
    auto* lower = new QHBoxLayout;
    auto* bank = new QGroupBox(QStringLiteral("  Dati contabili  "), page);
    auto* bankGrid = new QGridLayout(bank);
    int bankRow = 0;
    // Each pair puts a label in column 0 and its edit in column 1, one row per field. After the
    // loop, bankRow is the first empty row.
    for (const auto& [field, label] : {std::pair{"Banca", "Banca :"}, std::pair{"AgBanca", "Agenzia :"}, std::pair{"IBANMan", "IBAN :"},
                                       std::pair{"BIC", "BIC :"}}) {
        auto* e = new widgets::DbEdit(bank);
        e->setObjectName(QString::fromUtf8(field));
        e->bind(&tb_Mandante, QString::fromUtf8(field));
        bankGrid->addWidget(new QLabel(QString::fromUtf8(label), bank), bankRow, 0);
        bankGrid->addWidget(e, bankRow++, 1);
        principalControls_.insert(e);
    }
    // The stretch below the last field keeps the four rows at the top of the box.
    bankGrid->setRowStretch(bankRow, 1);
    lower->addWidget(bank, 2);
    // Each note box joins the lower row with stretch 2, the same as the bank box, so the three
    // share the width equally.
    const auto memo = [&](const char* field, const QString& title) {
        auto* box = new QGroupBox(title, page);
        auto* v = new QVBoxLayout(box);
        auto* m = new widgets::DbMemo(box);
        m->setObjectName(QString::fromUtf8(field));
        m->bind(&tb_Mandante, QString::fromUtf8(field));
        v->addWidget(m);
        principalControls_.insert(m);
        lower->addWidget(box, 2);
    };
    memo("Note", QStringLiteral("  Note  "));
    memo("Note_Piede", QStringLiteral("  Note Piè di pagina Stampa Ordine/Offerta "));
    outer->addLayout(lower, 1);

    connect(Btn_Mail, &QPushButton::clicked, this, &TMandanti2::Btn_MailClick);
    connect(act_CaricaLogo, &QAction::triggered, this,
            [this] { masterdata::chooseLogo(dm_, this, tb_Mandante, QStringLiteral("LogoDitta")); });
    connect(act_EliminaLogo, &QAction::triggered, this, [this] {
        // The confirmation text goes to clearLinkedFile, which decides on it before the field is
        // cleared.
        clearLinkedFile(tb_Mandante, QStringLiteral("LogoDitta"), QStringLiteral("Confermi l'eliminazione del Logo associato ? "));
    });
    connect(act_VisualizzaLogo, &QAction::triggered, this, &TMandanti2::showLogo);
    connect(CK_TaglieColori, &QCheckBox::toggled, this, [this] { principalShown(); });
    connect(CK_Accisa, &QCheckBox::toggled, this, [this] { principalShown(); });
    return page;
}

// Builds the reductions page: a label with the principal's name, which principalShown keeps in
// step, and a grid over ProvvigioniSconti. Focus inside the grid makes focusMoved point the
// navigators at reductions.
QWidget* TMandanti2::buildReductionPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TS_Provvigioni"));
    auto* layout = new QVBoxLayout(page);
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("Ditta :"), page));
    Ed_DittaProvv = new QLabel(page);
    Ed_DittaProvv->setObjectName(QStringLiteral("Ed_DittaProvv"));
    Ed_DittaProvv->setFrameShape(QFrame::StyledPanel);
    name->addWidget(Ed_DittaProvv, 1);
    layout->addLayout(name);
    Grid_Provvigioni = new widgets::DbGrid(page);
    Grid_Provvigioni->setObjectName(QStringLiteral("Grid_Provvigioni"));
    // Column widths are given in average character widths of the window font, 14 and 36
    // characters.
    const int ch = fontMetrics().averageCharWidth();
    // Both columns accept digits only, so neither the discount nor the commission decrease can be
    // typed with decimals or a sign.
    Grid_Provvigioni->setColumns({{.field = QStringLiteral("Sconto"), .title = QStringLiteral("Sconto (%)"), .width = 14 * ch, .keys = QStringLiteral("0123456789")},
                                  {.field = QStringLiteral("DiffProvv"), .title = QStringLiteral("Punti Decremento Provvigione Ditta"),
                                   .width = 36 * ch, .keys = QStringLiteral("0123456789")}});
    Grid_Provvigioni->setDataset(&ProvvigioniSconti);
    Grid_Provvigioni->setFixedWidth(Grid_Provvigioni->neededWidth());   // both columns whole, no more
    layout->addWidget(Grid_Provvigioni, 1);
    return page;
}

} // namespace principals
