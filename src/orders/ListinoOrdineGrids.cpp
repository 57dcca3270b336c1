// The grids of the article picker: their columns, colours, hints, keys and the cells the user corrects.

#include "orders/ListinoOrdineU.h"

#include "core/Format.h"
#include "core/Money.h"
#include "orders/PickerGrid.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"

namespace orders {

// Grids are named from the table by page. Only the list pages 0..5 sort on a title click and open
// article info from the code link; order pages get neither.
widgets::DbGrid* TListinoOrdine::makeGrid(int page)
{
    auto* g = new PickerGrid(this);
    // The table holds one name per page, in Page order, so page must be 0..15.
    static const char* const names[PageCount] = {"Grid_Listino", "Grid_Lis1", "Grid_Lis2", "Grid_Lis3", "Grid_Lis4", "Grid_ArtMovimU",
                                                 "Grid_UltOrd", "Grid_PenUltOrd", "Grid_TerzUltOrd", "Grid_4U", "Grid_5U", "Grid_6U",
                                                 "Grid_7U", "Grid_8U", "Grid_9U", "Grid_10U"};
    g->setObjectName(QString::fromUtf8(names[page]));
    g->setTitleSort(page <= PageMoved);
    if (page <= PageMoved) {
        // Each grid captures its own page; the link text is ignored, and codeLinkClicked reads the
        // code again from the row.
        connect(g, &widgets::DbGrid::linkClicked, this, [this, page](int row, const QString&) { codeLinkClicked(page, row); });
    }
    return g;
}

void TListinoOrdine::setPriceListColumns(int page)
{
    // The page number doubles as the price list: page 0 is the base list and pages 1..4 are lists
    // 1..4, as tabsInOrder also assumes.
    orders::setPriceListColumns(*grid(page), principals::PriceList(page), priceDecimals_, true);
}

void TListinoOrdine::setMovedColumns()
{
    // Widths are given in average character widths, so a column of 19 * ch holds about 19
    // characters in the dialog's font.
    const int ch = fontMetrics().averageCharWidth();
    const int decimals = priceDecimals_;
    // A null price shows an empty cell rather than zero. The decimals are copied when the columns
    // are built, so priceDecimals_ must already hold the setting, as loadLists ensures.
    const auto price = [decimals](const QVariant& v) -> QString {
        return v.isNull() ? QString() : core::fmt::currency(core::Money::fromDb(v), decimals);
    };
    // QtaMinima is the only editable column here and accepts digits only. lastPrice_ only switches
    // the title of UltPrezzo.
    std::vector<widgets::GridColumn> columns{
        {.title = QStringLiteral("Sel"), .width = 5 * ch, .kind = widgets::GridColumn::Kind::Selection},
        {.field = QStringLiteral("CodiceArticolo"), .title = QStringLiteral("Codice Articolo"), .width = 19 * ch,
         .kind = widgets::GridColumn::Kind::Link, .readOnly = true},
        {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Descrizione Articolo"), .width = 30 * ch, .readOnly = true},
        {.field = QStringLiteral("UltPrezzo"), .title = lastPrice_ ? QStringLiteral("Ultimo Prz.") : QStringLiteral("Prz. L.Base"),
         .width = 12 * ch, .readOnly = true, .format = price},
        {.field = QStringLiteral("PrezzoOfferta"), .title = QStringLiteral("Prz. Off.ta"), .width = 12 * ch, .readOnly = true, .format = price},
        {.field = QStringLiteral("UM"), .title = QStringLiteral("UM"), .width = 5 * ch, .readOnly = true},
        {.field = QStringLiteral("QtaMinima"), .title = QStringLiteral("Qta"), .width = 5 * ch, .keys = QStringLiteral("0123456789")}};
    // A principal with sizes and colours shows no moved quantity and a wider season.
    if (!sizesAndColours_)
        columns.push_back({.field = QStringLiteral("QtaMovim"), .title = QStringLiteral("Qta. Mov."), .width = 10 * ch, .readOnly = true});
    columns.push_back({.field = QStringLiteral("Giacenza"), .title = QStringLiteral("Giac."), .width = 7 * ch, .readOnly = true});
    // Width 28 * ch with sizes and colours, otherwise 11 * ch.
    columns.push_back({.field = QStringLiteral("Stagione"), .title = QStringLiteral("Stagione"), .width = (sizesAndColours_ ? 28 : 11) * ch,
                       .readOnly = true});
    grid(PageMoved)->setColumns(std::move(columns));
}

// Past-order rows use their own field names (CodArt, PrzUn, UnMis). Quantity and the three
// discounts are editable and accept digits and a comma for decimals.
void TListinoOrdine::setOrderColumns(int page)
{
    const int ch = fontMetrics().averageCharWidth();
    const int decimals = priceDecimals_;
    // One percent format is shared by the three discount columns.
    const auto percent = widgets::numberFormat(widgets::NumberStyle::Percent);
    grid(page)->setColumns({
        {.title = QStringLiteral("Sel"), .width = 5 * ch, .kind = widgets::GridColumn::Kind::Selection},
        {.field = QStringLiteral("CodArt"), .title = QStringLiteral("Codice Articolo"), .width = 19 * ch, .readOnly = true},
        {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Descrizione Articolo"), .width = 35 * ch, .readOnly = true},
        {.field = QStringLiteral("PrzUn"), .title = QStringLiteral("Prezzo"), .width = 12 * ch, .readOnly = true,
         .format = [decimals](const QVariant& v) -> QString {
             return v.isNull() ? QString() : core::fmt::currency(core::Money::fromDb(v), decimals);
         }},
        {.field = QStringLiteral("UnMis"), .title = QStringLiteral("UM"), .width = 7 * ch, .readOnly = true},
        {.field = QStringLiteral("Qta"), .title = QStringLiteral("Qta"), .width = 7 * ch, .format = widgets::numberFormat(widgets::NumberStyle::Number),
         .keys = QStringLiteral("0123456789,")},
        {.field = QStringLiteral("Sc1"), .title = QStringLiteral("Sc1"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = QStringLiteral("Sc2"), .title = QStringLiteral("Sc2"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = QStringLiteral("Sc3"), .title = QStringLiteral("Sc3"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = QStringLiteral("Stagione"), .title = QStringLiteral("Stagione"), .width = 17 * ch, .readOnly = true},
    });
}

// pageRows_ is what marks a page as loaded: list(), tabsInOrder and the page visibility in
// loadLists all test it. The rows stay owned by priceLists_, moved_ or pastOrders_, not by the
// grid.
void TListinoOrdine::bindList(int page, db::Dataset* rows)
{
    widgets::DbGrid* g = grid(page);
    pageRows_[size_t(page)] = rows;
    g->setDataset(rows);
    stylePickerList(*g, page <= PageMoved);
    if (page <= PageMoved) {
        // A move and a reset of the rows both refresh the picture, so it follows the current row
        // after scrolling, filtering or filling. Order pages get no picture.
        connect(rows, &db::Dataset::scrolled, this, [this, page] { previewPicture(page); });
        connect(rows, &db::Dataset::rowsReset, this, [this, page] { previewPicture(page); });
    }
}

// The tabs are returned in this order to insertSelections: base list, most-moved, lists 1 to 4,
// then past orders by page.
std::vector<PickerTab> TListinoOrdine::tabsInOrder() const
{
    std::vector<PickerTab> tabs;
    // A price list never shown is not filled: nothing of it is selected.
    const auto add = [this, &tabs](int page, PickerListKind kind, principals::PriceList list) {
        // pageRows_ is read directly rather than through list(), so collecting the tabs never
        // fills a price list.
        db::Dataset* rows = pageRows_[size_t(page)];
        if (!rows)
            return;
        PickerTab tab;
        tab.kind = kind;
        tab.list = list;
        tab.caption = orderCaptions_[size_t(page)];
        tab.rows = rows;
        // selectedBookmarks gives the rows ticked in that page's grid; a tab with none is still
        // listed.
        tab.selected = grid(page)->selectedBookmarks();
        tabs.push_back(std::move(tab));
    };
    add(PageBase, PickerListKind::PriceList, principals::PriceList::Base);
    add(PageMoved, PickerListKind::MostMoved, principals::PriceList::Base);
    for (int l = 1; l <= 4; ++l)
        add(l, PickerListKind::PriceList, principals::PriceList(l));
    for (int page = PageFirstOrder; page < PageCount; ++page)
        add(page, PickerListKind::PastOrder, principals::PriceList::Base);
    return tabs;
}

} // namespace orders
