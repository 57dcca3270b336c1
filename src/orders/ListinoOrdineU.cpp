/*
 * Builds the article picker and loads its pages. The constructor builds the widgets first and then
 * calls loadLists, which reads the settings and the principal and client of the owner's current
 * order. It then binds the price lists in use, the most-moved list and the past orders, and hides
 * every page that got no rows. Price lists are filled only when list() first asks for them, which
 * pageChanged, previewPicture and currentArticle do. The search box and the navigator follow the
 * last list page shown (searchPage_), because order pages never rebind them.
 */
#include "orders/ListinoOrdineU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "core/Clock.h"
#include "db/Database.h"
#include "masterdata/OrderAccess.h"
#include "masterdata/OrderRowSink.h"
#include "orders/PickerControls.h"
#include "principals/BulkArticleChange.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace orders {

namespace {

// Page 0 gives "Listino Base", pages 1 to 4 give "Listino 1" to "Listino 4", and page 5 gives the
// most-moved caption. Order pages get an empty caption here, which loadLists replaces with the
// order's caption for each past order it loads.
QString pageCaption(int page)
{
    if (page == TListinoOrdine::PageBase)
        return QStringLiteral("Listino Base");
    if (page <= TListinoOrdine::PageList4)
        return QStringLiteral("Listino %1").arg(page);
    if (page == TListinoOrdine::PageMoved)
        return QStringLiteral("Listino Art. Più Movimentati");
    return QString();
}

} // namespace

TListinoOrdine::TListinoOrdine(app::TDM_Tarsello& dm, QWidget* owner) : QDialog(owner), dm_(dm)
{
    setObjectName(QStringLiteral("ListinoOrdine"));
    // The cast yields null when the owner is not an order window or there is no owner; idMand_ and
    // idCli_ then stay 0.
    orderWindow_ = dynamic_cast<masterdata::OrderWindowView*>(owner);
    buildWindow();
    // Must follow buildWindow, because loading writes into the combos, grids, title and page list
    // that buildWindow creates.
    loadLists();
}

TListinoOrdine::~TListinoOrdine()
{
    // The grids and the search go before the lists they show.
    for (widgets::DbGrid* g : grids_)
        g->setDataset(nullptr);
    // Unbinds the search box from its list before priceLists_, moved_ and pastOrders_ release the
    // rows.
    PosizionaVeloce->bind(nullptr, QString());
    Navigatore->setDataset(nullptr);
}

void TListinoOrdine::buildWindow()
{
    setWindowTitle(QStringLiteral("Listino"));
    auto* layout = new QVBoxLayout(this);

    Pan_Titolo = makeTitlePanel(this);
    layout->addWidget(Pan_Titolo);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Cerca per :"), this));
    CBCampiRicerca = new QComboBox(this);
    CBCampiRicerca->setObjectName(QStringLiteral("CBCampiRicerca"));
    addSearchFields(CBCampiRicerca);
    search->addWidget(CBCampiRicerca);
    PosizionaVeloce = new widgets::DbSearchBox(this);
    PosizionaVeloce->setObjectName(QStringLiteral("PosizionaVeloce"));
    search->addWidget(PosizionaVeloce, 1);
    search->addWidget(new QLabel(QStringLiteral("Categ. :"), this));
    CBCategorie = new QComboBox(this);
    CBCategorie->setObjectName(QStringLiteral("CBCategorie"));
    CBCategorie->setMinimumContentsLength(15);
    search->addWidget(CBCategorie);
    search->addWidget(new QLabel(QStringLiteral("Stag.. :"), this));
    CBStagione = new QComboBox(this);
    CBStagione->setObjectName(QStringLiteral("CBStagione"));
    CBStagione->setMinimumContentsLength(15);
    search->addWidget(CBStagione);
    Navigatore = new widgets::DbNavigator(this);
    Navigatore->setObjectName(QStringLiteral("Navigatore"));
    Navigatore->setButtons({widgets::DbNavigator::First, widgets::DbNavigator::Prior, widgets::DbNavigator::Next, widgets::DbNavigator::Last});
    search->addWidget(Navigatore);
    layout->addLayout(search);

    // Up to sixteen pages: chosen from a list on the left, every caption in view, rather than from tabs
    // that would need scrolling arrows.
    auto* middle = new QHBoxLayout;
    LB_Pagine = new QListWidget(this);
    LB_Pagine->setObjectName(QStringLiteral("LB_Pagine"));
    PG_Listini = new QTabWidget(this);
    PG_Listini->setObjectName(QStringLiteral("PG_Listini"));
    // grids_ is filled in page order, so grids_[page] is the grid of that page, which grid(page)
    // relies on.
    for (int page = 0; page < PageCount; ++page) {
        widgets::DbGrid* g = makeGrid(page);
        grids_.push_back(g);
        PG_Listini->addTab(g, pageCaption(page));
        LB_Pagine->addItem(pageCaption(page));
    }
    // The tabs are switched only through LB_Pagine, whose currentRowChanged sets the tab index.
    PG_Listini->tabBar()->hide();
    LB_Pagine->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    middle->addWidget(LB_Pagine);
    middle->addWidget(PG_Listini, 1);

    QFrame* pictureBox = makePictureBox(this, L_Immagine, Imm_Art, this);
    L_Immagine->setObjectName(QStringLiteral("L_Immagine"));
    middle->addWidget(pictureBox);
    layout->addLayout(middle, 1);

    layout->addLayout(makeBottomRow(this, QStringLiteral("Caricamento Articoli in ordine :"), QStringLiteral("Ordina"), QStringLiteral("Btn_Ordina"),
                                    ProgressBar, Btn_Ordina, Btn_Esci));

    // A row of -1, as when the list has no current item, leaves the page as it is.
    connect(LB_Pagine, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            PG_Listini->setCurrentIndex(row);
    });
    connect(PG_Listini, &QTabWidget::currentChanged, this, &TListinoOrdine::pageChanged);
    // activated is emitted only for a choice the user makes, so setting the combos from code does
    // not re-sort or re-filter.
    connect(CBCampiRicerca, &QComboBox::activated, this, &TListinoOrdine::CBCampiRicercaChange);
    connect(CBCategorie, &QComboBox::activated, this, &TListinoOrdine::applyFilter);
    connect(CBStagione, &QComboBox::activated, this, &TListinoOrdine::applyFilter);
    connect(Btn_Ordina, &QPushButton::clicked, this, &TListinoOrdine::Btn_OrdinaClick);
    connect(Btn_Esci, &QPushButton::clicked, this, &QDialog::reject);
    resize(1360, 700);
}

void TListinoOrdine::loadLists()
{
    // The settings are read before any columns are built, because the price columns capture
    // priceDecimals_ and the most-moved title depends on lastPrice_.
    const app::ParametriVex settings = app::ParametriVex::load(dm_.cnTarsello());
    priceDecimals_ = settings.unitPriceDecimals();
    listsInUse_ = settings.priceListsInUse();
    lastPrice_ = settings.pickerShowsLastPrice();

    // The "all" choice sits at index 0 and is selected, so the filter starts by letting every
    // category through.
    CBCategorie->addItem(principals::allChoice());
    CBCategorie->addItems(principals::articleCategories(dm_.cnTarsello()));
    CBCategorie->setCurrentIndex(0);

    QString principalName;
    if (orderWindow_) {
        if (const std::optional<masterdata::OrderRef> order = orderWindow_->currentOrderRef()) {
            idMand_ = order->idMand;
            idCli_ = order->idCli;
            principalName = order->principalName;
        }
    }
    // The query runs only with a principal; with idMand_ 0 the flag stays false. It is true only
    // when Flg_TaglieColori reads exactly "S".
    sizesAndColours_ = idMand_ != 0
        && dm_.cnTarsello().scalar(QStringLiteral("SELECT Flg_TaglieColori FROM Mandante WHERE Idmand = ?"), {idMand_}).toString()
            == QLatin1String("S");
    Pan_Titolo->setText(QStringLiteral("Listino < ") + principalName + QStringLiteral(" >"));
    setWindowTitle(Pan_Titolo->text());

    const QDate today = dm_.clock().today();
    // The lists in use are shown by their pages at once, each filled when first shown.
    priceSource_ = std::make_unique<PriceListSource>(dm_.cnTarsello(), idMand_, today);
    bool* flags[] = {&Flag_codiceDataSourceLB, &Flag_codiceDataSourceL1, &Flag_codiceDataSourceL2, &Flag_codiceDataSourceL3,
                     &Flag_codiceDataSourceL4};
    for (int l = 0; l < 5; ++l) {
        setPriceListColumns(l);
        // The count of lists in use is bounded to 1..5: a setting of 0 still opens the base list,
        // and 7 opens five. With 3, pages 0, 1 and 2 are opened, while pages 3 and 4 keep null
        // rows and are hidden below. Columns are set on all five grids either way.
        if (l < std::clamp(listsInUse_, 1, 5)) {
            // The dataset is only opened here; list() fills it from priceSource_ the first time
            // the page is asked for.
            priceLists_[size_t(l)] = PriceListSource::open(principals::PriceList(l));
            bindList(l, priceLists_[size_t(l)].get());
            *flags[l] = true;
        }
    }
    moved_ = loadMostMoved(dm_.cnTarsello(), idMand_, idCli_, lastPrice_, today);
    setMovedColumns();
    bindList(PageMoved, moved_.get());
    // With sizes and colours no past order is loaded, so pages 6 to 15 all stay hidden.
    if (!sizesAndColours_)
        pastOrders_ = loadLastOrders(dm_.cnTarsello(), idMand_, idCli_);
    for (PastOrder& order : pastOrders_) {
        // position counts from 1: position 1 goes to page 6 and position 10 to page 15. Only
        // positions 1..10 land on a page.
        const int page = PageFirstOrder + order.position - 1;
        orderCaptions_[size_t(page)] = order.caption();
        PG_Listini->setTabText(page, order.caption());
        LB_Pagine->item(page)->setText(order.caption());
        setOrderColumns(page);
        bindList(page, order.lines.get());
    }
    // A page is shown exactly when bindList gave it rows.
    for (int page = 0; page < PageCount; ++page) {
        const bool shown = pageRows_[size_t(page)] != nullptr;
        PG_Listini->setTabVisible(page, shown);
        LB_Pagine->item(page)->setHidden(!shown);
    }
    // The width is taken after the order captions are set, so the widest visible caption fits,
    // plus the frame and 16 pixels.
    LB_Pagine->setFixedWidth(LB_Pagine->sizeHintForColumn(0) + 2 * LB_Pagine->frameWidth() + 16);
    setUpSeasons();
    showPage(PageBase);
}

void TListinoOrdine::setUpSeasons()
{
    // The category and season filter is applied here only when fillSeasons returns true.
    if (fillSeasons(CBStagione, dm_.cnTarsello(), idMand_, sizesAndColours_))
        applyFilter();
}

db::Dataset* TListinoOrdine::list(int page) const
{
    if (page < 0 || page >= PageCount)
        return nullptr;
    // Only pages 0..4 are filled lazily, each at most once. priceListFilled_ is mutable so that
    // this const getter can fill them.
    if (page <= PageList4 && priceLists_[size_t(page)] && !priceListFilled_[size_t(page)]) {
        priceListFilled_[size_t(page)] = true;
        priceSource_->fill(*priceLists_[size_t(page)], principals::PriceList(page));
    }
    return pageRows_[size_t(page)];
}

void TListinoOrdine::showPage(int page)
{
    // pageChanged is called directly because setCurrentIndex signals only a change, and page 0 is
    // already current after the tabs are added, so no signal would come.
    LB_Pagine->setCurrentRow(page);
    PG_Listini->setCurrentIndex(page);
    pageChanged(page);
}

void TListinoOrdine::pageChanged(int page)
{
    // An order page keeps the search on the list used before.
    if (page < 0 || page > PageMoved || !list(page))
        return;
    // This keeps the list selection in step when the tab is changed by other means than the list.
    if (LB_Pagine->currentRow() != page)
        LB_Pagine->setCurrentRow(page);
    searchPage_ = page;
    // The search uses the field chosen in CBCampiRicerca on the newly shown list.
    PosizionaVeloce->bind(list(page), CBCampiRicerca->currentData().toString());
    Navigatore->setDataset(list(page));
    previewPicture(page);
}

int TListinoOrdine::activeListPage() const
{
    const int page = PG_Listini->currentIndex();
    // While an order page is shown, the result is the list page last bound to the search, not the
    // order page.
    return page >= 0 && page <= PageMoved ? page : searchPage_;
}

PickerArticle TListinoOrdine::currentArticle() const
{
    db::Dataset* rows = list(activeListPage());
    // An empty PickerArticle is returned when there is no loaded list or it has no rows.
    if (!rows || rows->isEmpty())
        return {};
    return {rows->field(QStringLiteral("IdMand")).asInteger(), rows->field(QStringLiteral("CodiceArticolo")).asString(),
            rows->field(QStringLiteral("Stagione")).asString(), rows->field(QStringLiteral("DesArticolo")).asString()};
}

void TListinoOrdine::previewPicture(int page)
{
    // Index 5 (most-moved) is always enabled. The range test below runs before flags[page] is
    // read, so the array is never indexed outside 0..5.
    const bool flags[] = {Flag_codiceDataSourceLB, Flag_codiceDataSourceL1, Flag_codiceDataSourceL2, Flag_codiceDataSourceL3,
                          Flag_codiceDataSourceL4, true};
    db::Dataset* rows = list(page);
    // Signals from lists whose page is not the current one are ignored, so only the visible list
    // drives the picture.
    if (page < 0 || page > PageMoved || !flags[page] || !rows || page != PG_Listini->currentIndex())
        return;
    // An empty list shows the picture of an empty path. previewed_ keeps the path showPicture
    // returns, which Imm_ArtClick enlarges.
    previewed_ = showPicture(L_Immagine, Imm_Art, rows->isEmpty() ? QString() : rows->field(QStringLiteral("Immagine")).asString());
}

} // namespace orders
