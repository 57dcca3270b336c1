/*
 * Builds the invoice article picker and loads a principal's price lists into it. The constructor
 * finds the owner's row sink, reads the unit-price decimals and the number of lists in use, opens
 * the principal list and builds the five grids in tabs. Nothing is loaded until Btn_DittaClick
 * replaces lists_ with the chosen principal's lists and binds them to the grids. tabChanged
 * rebinds the search box and the navigator to the shown list, and previewPicture follows the
 * current row of the shown list only. The destructor and Btn_DittaClick unbind every widget before
 * the datasets are released or replaced.
 */
#include "invoicing/picker/ListinoFattureU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "db/Database.h"
#include "invoicing/InvoiceRowSink.h"
#include "orders/PickerControls.h"
#include "orders/PickerGrid.h"
#include "orders/PickerLists.h"
#include "principals/BulkArticleChange.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"
#include "widgets/Icons.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>
#include <exception>

namespace invoicing {

// tb_Mandanti is built on the connection in the initializer list, before the body gives it its
// query.
TListinoFatture::TListinoFatture(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm), tb_Mandanti(dm.cnTarsello())
{
    setObjectName(QStringLiteral("ListinoFatture"));
    // dynamic_cast gives nullptr when the owner is not an InvoiceRowSink; Btn_InserisciClick then
    // refuses to insert.
    sink_ = dynamic_cast<InvoiceRowSink*>(owner);
    const app::ParametriVex settings = app::ParametriVex::load(dm_.cnTarsello());
    priceDecimals_ = settings.unitPriceDecimals();
    // The count includes the base list, which is always visible. With 3, tabs 0 to 2 are visible
    // and tabs 3 and 4 are hidden.
    listsInUse_ = settings.priceListsInUse();
    tb_Mandanti.setQuery(QStringLiteral("SELECT Idmand, RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand"));
    tb_Mandanti.open();
    buildWindow();

    CBCategorie->addItem(principals::allChoice());
    CBCategorie->addItems(principals::articleCategories(dm_.cnTarsello()));
    CBCategorie->setCurrentIndex(0);
    CBStagione->setEnabled(false);
    // The tabs of the lists in use; no list is loaded before a principal is chosen.
    for (int l = 1; l < kLists; ++l)
        PG_Listini->setTabVisible(l, l < listsInUse_);
    Btn_ModificaClick();   // the base list starts read-only
    // With no list loaded, this clears and hides the picture and its label.
    previewPicture(0);
}

TListinoFatture::~TListinoFatture()
{
    // The grids and the search go before the lists they show.
    for (widgets::DbGrid* g : grids_)
        g->setDataset(nullptr);
    PosizionaVeloce->bind(nullptr, QString());
    Navigatore->setDataset(nullptr);
}

void TListinoFatture::buildWindow()
{
    setWindowTitle(QStringLiteral("Listino"));
    auto* layout = new QVBoxLayout(this);

    Pan_Titolo = orders::makeTitlePanel(this);
    Pan_Titolo->setText(QStringLiteral("Listino"));
    layout->addWidget(Pan_Titolo);
    layout->addWidget(buildTop());

    auto* middle = new QHBoxLayout;
    PG_Listini = new QTabWidget(this);
    PG_Listini->setObjectName(QStringLiteral("PG_Listini"));
    // The object names are in tab order, and the array of kLists entries matches the loop.
    static const char* const names[kLists] = {"Grid_Listino", "Grid_Lis1", "Grid_Lis2", "Grid_Lis3", "Grid_Lis4"};
    for (int l = 0; l < kLists; ++l) {
        auto* g = new orders::PickerGrid(this);
        g->setObjectName(QString::fromUtf8(names[l]));
        g->setTitleSort(true);
        // l is captured by value, so each grid's corner toggles its own list.
        g->setCornerAction([this, l] { cornerClicked(l); });
        // Columns are set before any data arrives, using the configured price decimals.
        orders::setPriceListColumns(*g, principals::PriceList(l), priceDecimals_, false);
        grids_.push_back(g);
        PG_Listini->addTab(g, principals::priceListName(principals::PriceList(l)));
    }
    middle->addWidget(PG_Listini, 1);
    // makePictureBox sets Lbl_No_Immagine and Imm_Art, which are only named once it returns.
    middle->addWidget(orders::makePictureBox(this, Lbl_No_Immagine, Imm_Art, this));
    Lbl_No_Immagine->setObjectName(QStringLiteral("Lbl_No_Immagine"));
    layout->addLayout(middle, 1);

    // makeBottomRow likewise sets ProgressBar, Btn_Inserisci and Btn_Esci before the connections
    // below use them.
    layout->addLayout(orders::makeBottomRow(this, QStringLiteral("Caricamento Articoli in fattura :"), QStringLiteral("Inserisci"),
                                            QStringLiteral("Btn_Inserisci"), ProgressBar, Btn_Inserisci, Btn_Esci));

    connect(PG_Listini, &QTabWidget::currentChanged, this, &TListinoFatture::tabChanged);
    connect(Btn_Ditta, &QToolButton::clicked, this, &TListinoFatture::Btn_DittaClick);
    // activated fires only on a user choice, not on setCurrentIndex from code, so setting a combo
    // in code neither re-sorts nor re-filters.
    connect(CBCampiRicerca, &QComboBox::activated, this, &TListinoFatture::CBCampiRicercaChange);
    connect(CBCategorie, &QComboBox::activated, this, &TListinoFatture::applyFilter);
    connect(CBStagione, &QComboBox::activated, this, &TListinoFatture::applyFilter);
    connect(Btn_Modifica, &QToolButton::clicked, this, &TListinoFatture::Btn_ModificaClick);
    connect(Btn_Inserisci, &QPushButton::clicked, this, &TListinoFatture::Btn_InserisciClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(1300, 680);
}

QWidget* TListinoFatture::buildTop()
{
    auto* top = new QWidget(this);
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(0, 0, 0, 0);

    // The principal and its load button; the edit switch and the navigator of the shown list.
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("Ditta :"), top));
    IdMand = new widgets::DbLookupCombo(top);
    IdMand->setObjectName(QStringLiteral("IdMand"));
    IdMand->setMinimumContentsLength(30);
    IdMand->setList(&tb_Mandanti, QStringLiteral("Idmand"), QStringLiteral("RagioneSociale"));
    IdMand->setCurrentIndex(-1);   // the user chooses the principal
    first->addWidget(IdMand);
    Btn_Ditta = new QToolButton(top);
    Btn_Ditta->setObjectName(QStringLiteral("Btn_Ditta"));
    Btn_Ditta->setToolTip(QStringLiteral("Seleziona Listini per Ditta"));
    widgets::setIcon(Btn_Ditta, widgets::Icon::Folder);
    first->addWidget(Btn_Ditta);
    first->addStretch(1);
    Btn_Modifica = new QToolButton(top);
    Btn_Modifica->setObjectName(QStringLiteral("Btn_Modifica"));
    Btn_Modifica->setToolTip(QStringLiteral("Abilita la modifica Qta e Offerta"));
    Btn_Modifica->setCheckable(true);
    widgets::setIcon(Btn_Modifica, widgets::Icon::Edit);
    first->addWidget(Btn_Modifica);
    Navigatore = new widgets::DbNavigator(top);
    Navigatore->setObjectName(QStringLiteral("Navigatore"));
    Navigatore->setButtons({widgets::DbNavigator::First, widgets::DbNavigator::Prior, widgets::DbNavigator::Next, widgets::DbNavigator::Last});
    first->addWidget(Navigatore);
    rows->addLayout(first);

    // The search and the filter.
    auto* second = new QHBoxLayout;
    auto* search = new QGroupBox(QStringLiteral("Cerca per ...."), top);
    auto* searchLayout = new QHBoxLayout(search);
    CBCampiRicerca = new QComboBox(search);
    CBCampiRicerca->setObjectName(QStringLiteral("CBCampiRicerca"));
    orders::addSearchFields(CBCampiRicerca);
    searchLayout->addWidget(CBCampiRicerca);
    PosizionaVeloce = new widgets::DbSearchBox(search);
    PosizionaVeloce->setObjectName(QStringLiteral("PosizionaVeloce"));
    searchLayout->addWidget(PosizionaVeloce, 1);
    second->addWidget(search, 1);

    auto* filter = new QGroupBox(QStringLiteral("Filtra per ...."), top);
    auto* filterLayout = new QHBoxLayout(filter);
    filterLayout->addWidget(new QLabel(QStringLiteral("Stagione :"), filter));
    CBStagione = new QComboBox(filter);
    CBStagione->setObjectName(QStringLiteral("CBStagione"));
    CBStagione->setMinimumContentsLength(15);
    filterLayout->addWidget(CBStagione);
    filterLayout->addWidget(new QLabel(QStringLiteral("Categegoria :"), filter));
    CBCategorie = new QComboBox(filter);
    CBCategorie->setObjectName(QStringLiteral("CBCategorie"));
    CBCategorie->setMinimumContentsLength(15);
    filterLayout->addWidget(CBCategorie);
    second->addWidget(filter);
    rows->addLayout(second);
    return top;
}

db::Dataset* TListinoFatture::list(int list) const
{
    // Out-of-range indexes, such as -1 from a tab widget with no current tab, give nullptr instead
    // of failing.
    return list >= 0 && list < kLists ? lists_[size_t(list)].get() : nullptr;
}

void TListinoFatture::Btn_DittaClick()
{
    // Ticks would be lost with the old lists, so changing principal is refused while any row is
    // ticked.
    if (anyTicked()) {
        dm_.messages().warning(this, QStringLiteral("Sono stati selezionati degli Articoli.\r\nImpossibile cambiare Ditta."));
        return;
    }
    const QVariant chosen = IdMand->currentKey();
    if (chosen.isNull()) {
        dm_.messages().warning(this, QStringLiteral("Selezionare prima una Ditta."));
        return;
    }
    // Edits in the current lists are posted before those lists are replaced; a failed post keeps
    // the current principal.
    if (!postEdits())
        return;
    idMand_ = chosen.toLongLong();
    // Tab 0 is made current so the tabChanged(0) at the end matches the tab on screen.
    PG_Listini->setCurrentIndex(0);
    Pan_Titolo->setText(QStringLiteral("Listino < ") + IdMand->currentText().trimmed() + QStringLiteral(" >"));
    setWindowTitle(Pan_Titolo->text());

    // The grids let go of the old lists before the new ones replace them.
    PosizionaVeloce->bind(nullptr, QString());
    Navigatore->setDataset(nullptr);
    for (widgets::DbGrid* g : grids_)
        g->setDataset(nullptr);
    try {
        // The assignment releases the previous datasets, which is why every widget was unbound
        // above.
        lists_ = orders::loadPriceLists(dm_.cnTarsello(), idMand_, listsInUse_, dm_.clock().today(), principals::PriceUse::InvoicePicker);
    } catch (const std::exception& e) {
        // Nothing shown rather than half a principal.
        lists_ = {};
        idMand_ = 0;
        Pan_Titolo->setText(QStringLiteral("Listino"));
        setWindowTitle(Pan_Titolo->text());
        dm_.messages().standardError(this, e);
    }
    for (int l = 0; l < kLists; ++l) {
        db::Dataset* rows = list(l);
        if (!rows)
            continue;
        grid(l)->setDataset(rows);
        orders::stylePickerList(*grid(l), true);
        // The scroll and reset signals of each list refresh the picture; previewPicture ignores
        // lists that are not on the shown tab.
        connect(rows, &db::Dataset::scrolled, this, [this, l] { previewPicture(l); });
        connect(rows, &db::Dataset::rowsReset, this, [this, l] { previewPicture(l); });
    }
    // Only a loaded principal whose Flg_TaglieColori is "S" counts; after a failed load idMand_ is
    // 0, so the && skips the query.
    sizesAndColours_ = idMand_ != 0 && dm_.cnTarsello().scalar(QStringLiteral("SELECT Flg_TaglieColori FROM Mandante WHERE Idmand = ?"), {idMand_}).toString()
        == QLatin1String("S");
    orders::fillSeasons(CBStagione, dm_.cnTarsello(), idMand_, sizesAndColours_);
    // The current category and season choice is applied to the new lists.
    applyFilter();
    // The lists come ordered by code; another search field orders them by that field.
    if (CBCampiRicerca->currentIndex() > 0)
        CBCampiRicercaChange();
    // Binds the search box and the navigator to the base list and shows its picture.
    tabChanged(0);
}

void TListinoFatture::tabChanged(int index)
{
    db::Dataset* rows = list(index);
    // A nullptr list unbinds the search box and the navigator.
    PosizionaVeloce->bind(rows, CBCampiRicerca->currentData().toString());
    Navigatore->setDataset(rows);
    previewPicture(index);
}

void TListinoFatture::previewPicture(int list)
{
    // Signals from a list on a hidden tab change nothing.
    if (list != PG_Listini->currentIndex())
        return;
    db::Dataset* rows = this->list(list);
    if (!rows) {   // nothing loaded: no picture and no word about it
        previewed_.clear();
        Lbl_No_Immagine->clear();
        Lbl_No_Immagine->hide();
        Imm_Art->clear();
        return;
    }
    // An empty list passes an empty path; the returned path is kept for Imm_ArtClick.
    previewed_ = orders::showPicture(Lbl_No_Immagine, Imm_Art, rows->isEmpty() ? QString() : rows->field(QStringLiteral("Immagine")).asString());
}

} // namespace invoicing
