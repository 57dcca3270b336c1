// The grids of the article picker: their columns, colours, hints, keys and the cells the user corrects.

#include "orders/ListinoOrdineU.h"

#include "core/Format.h"
#include "core/Money.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/FieldText.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <algorithm>

namespace orders {

namespace {

// A grid whose correctable cells (quantity, discounts) take input at once: the row goes into edit when
// the user starts typing in one, and is kept in its list when the user moves on. Enter moves to the next
// column (from the last to the first of the next row), Shift+Enter back.
class PickerGrid final : public widgets::DbGrid {
public:
    using DbGrid::DbGrid;
    using DbGrid::edit;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        db::Dataset* rows = dataset();
        if (index.isValid() && rows && !rows->isEditing() && !rows->isEmpty() && trigger != NoEditTriggers) {
            const widgets::GridColumn column = datasetModel()->column(index.column());
            if (column.kind == widgets::GridColumn::Kind::Text && !column.readOnly && !column.field.isEmpty()) {
                if (rows->recNo() != index.row())
                    rows->moveTo(index.row());
                rows->edit();
            }
        }
        return DbGrid::edit(index, trigger, event);
    }

    // The ticks change only by the "Sel" box, by Ctrl+click and by the corner button: clicking a cell
    // to correct it, or moving with the keys, leaves the rows already ticked as they are.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override
    {
        if (!index.isValid() || !event)
            return DbGrid::selectionCommand(index, event);
        if (event->type() == QEvent::MouseButtonPress) {
            if (datasetModel()->column(index.column()).kind == widgets::GridColumn::Kind::Selection)
                return DbGrid::selectionCommand(index, event);
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            if (mouse->modifiers() & Qt::ControlModifier)
                return QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
        }
        return QItemSelectionModel::NoUpdate;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter || !model() || state() == EditingState) {
            DbGrid::keyPressEvent(event);
            return;
        }
        const QModelIndex at = currentIndex();
        const int columns = model()->columnCount();
        const int rowCount = model()->rowCount();
        if (!at.isValid() || columns == 0)
            return;
        int row = at.row();
        int column = at.column();
        if (event->modifiers() & Qt::ShiftModifier) {
            if (--column < 0) {
                column = columns - 1;
                row = std::max(0, row - 1);
            }
        } else if (++column >= columns) {
            column = 0;
            row = std::min(rowCount - 1, row + 1);
        }
        setCurrentIndex(model()->index(row, column));
    }
};

} // namespace

widgets::DbGrid* TListinoOrdine::makeGrid(int page)
{
    auto* g = new PickerGrid(this);
    static const char* const names[PageCount] = {"Grid_Listino", "Grid_Lis1", "Grid_Lis2", "Grid_Lis3", "Grid_Lis4", "Grid_ArtMovimU",
                                                 "Grid_UltOrd", "Grid_PenUltOrd", "Grid_TerzUltOrd", "Grid_4U", "Grid_5U", "Grid_6U",
                                                 "Grid_7U", "Grid_8U", "Grid_9U", "Grid_10U"};
    g->setObjectName(QString::fromLatin1(names[page]));
    g->setMultiSelect(true);
    g->setCornerToggle(QStringLiteral("Azzera tutte le selezioni"));
    g->setTitleSort(page <= PageMoved);
    g->setHintDuration(10000);
    g->horizontalHeader()->setHighlightSections(false);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    if (page <= PageMoved) {
        connect(g, &widgets::DbGrid::linkClicked, this, [this, page](int row, const QString&) { codeLinkClicked(page, row); });
    }
    return g;
}

void TListinoOrdine::setPriceListColumns(int page)
{
    const auto list = principals::PriceList(page);
    const QStringList discounts = principals::discountFields(list);
    const int ch = fontMetrics().averageCharWidth();
    const int decimals = priceDecimals_;
    const auto price = [decimals](const QVariant& v) -> QString {
        return v.isNull() ? QString() : core::fmt::currency(core::Money::fromDb(v), decimals);
    };
    const auto percent = widgets::numberFormat(widgets::NumberStyle::Percent);
    grid(page)->setColumns({
        {.title = QStringLiteral("Sel"), .width = 5 * ch, .kind = widgets::GridColumn::Kind::Selection},
        {.field = QStringLiteral("CodiceArticolo"), .title = QStringLiteral("Codice Articolo"), .width = 19 * ch,
         .kind = widgets::GridColumn::Kind::Link, .readOnly = true},
        {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Descrizione Articolo"), .width = 35 * ch, .readOnly = true},
        {.field = principals::priceField(list), .title = QStringLiteral("Prezzo"), .width = 12 * ch, .readOnly = true, .format = price},
        {.field = QStringLiteral("PrezzoOfferta"), .title = QStringLiteral("Prz. Off.ta"), .width = 12 * ch, .readOnly = true, .format = price},
        {.field = QStringLiteral("UM"), .title = QStringLiteral("UM"), .width = 7 * ch, .readOnly = true},
        {.field = QStringLiteral("QtaMinima"), .title = QStringLiteral("Qta"), .width = 7 * ch,
         .keys = QStringLiteral("0123456789")},
        {.field = QStringLiteral("Giacenza"), .title = QStringLiteral("Giac."), .width = 7 * ch, .readOnly = true},
        {.field = discounts.at(0), .title = QStringLiteral("Sc1"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = discounts.at(1), .title = QStringLiteral("Sc2"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = discounts.at(2), .title = QStringLiteral("Sc3"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = QStringLiteral("Stagione"), .title = QStringLiteral("Stagione"), .width = 17 * ch, .readOnly = true},
    });
}

void TListinoOrdine::setMovedColumns()
{
    const int ch = fontMetrics().averageCharWidth();
    const int decimals = priceDecimals_;
    const auto price = [decimals](const QVariant& v) -> QString {
        return v.isNull() ? QString() : core::fmt::currency(core::Money::fromDb(v), decimals);
    };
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
    columns.push_back({.field = QStringLiteral("Stagione"), .title = QStringLiteral("Stagione"), .width = (sizesAndColours_ ? 28 : 11) * ch,
                       .readOnly = true});
    grid(PageMoved)->setColumns(std::move(columns));
}

void TListinoOrdine::setOrderColumns(int page)
{
    const int ch = fontMetrics().averageCharWidth();
    const int decimals = priceDecimals_;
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

void TListinoOrdine::bindList(int page, db::Dataset* rows)
{
    widgets::DbGrid* g = grid(page);
    pageRows_[size_t(page)] = rows;
    g->setDataset(rows);
    const bool offers = page <= PageMoved;
    const QColor buttonFace = palette().color(QPalette::Button);
    g->setCellStyle([g, offers, buttonFace](int row, const QString& field, widgets::CellStyle& style) {
        if (field.isEmpty()) {   // the "Sel" column
            style.background = buttonFace;
            return;
        }
        const widgets::DatasetModel* model = g->datasetModel();
        if (model->rowSelected && model->rowSelected(row)) {
            style.background = Qt::yellow;
            style.foreground = Qt::black;
        }
        if (offers && field == QLatin1String("PrezzoOfferta") && core::Money::fromDb(model->value(row, field)) > core::Money()) {
            style.background = Qt::yellow;
            style.foreground = Qt::red;
        }
    });
    g->setCellHint([g](int row, const QString& field) -> QString {
        if (field.isEmpty())
            return QString();
        const widgets::DatasetModel* model = g->datasetModel();
        const int column = model->columnOf(field);
        return column < 0 ? QString() : model->data(model->index(row, column), Qt::DisplayRole).toString();
    });
    if (page <= PageMoved) {
        connect(rows, &db::Dataset::scrolled, this, [this, page] { previewPicture(page); });
        connect(rows, &db::Dataset::rowsReset, this, [this, page] { previewPicture(page); });
    }
}

std::vector<PickerTab> TListinoOrdine::tabsInOrder() const
{
    std::vector<PickerTab> tabs;
    const auto add = [this, &tabs](int page, PickerListKind kind, principals::PriceList list) {
        db::Dataset* rows = this->list(page);
        if (!rows)
            return;
        PickerTab tab;
        tab.kind = kind;
        tab.list = list;
        tab.caption = orderCaptions_[size_t(page)];
        tab.rows = rows;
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
