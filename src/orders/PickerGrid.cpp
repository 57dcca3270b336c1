/*
 * The grid the article pickers use, built on DbGrid. A delegate keeps ticked rows in their own
 * colours, and a selection policy lets only the "Sel" column, Ctrl+click and the corner button
 * change the ticks. Each corrected cell's first value is recorded, so holdsPicks can tell a real
 * change from an edit that was put back. setPriceListColumns and stylePickerList can set up any
 * DbGrid. The callbacks of stylePickerList look up the grid's model each time they run, so they
 * follow any dataset shown later.
 */
#include "orders/PickerGrid.h"

#include "core/Format.h"
#include "core/Money.h"
#include "widgets/DatasetModel.h"
#include "widgets/FieldText.h"
#include "widgets/GridDelegate.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyle>
#include <algorithm>

namespace orders {

namespace {

// A ticked row is drawn in its own colours (yellow, an offer red on yellow), not in the selection's:
// only the highlighted cell keeps the selection colour.
class PickerDelegate final : public widgets::GridDelegate {
public:
    // view_ is kept so that each painted index can be compared with the view's current cell.
    PickerDelegate(widgets::DatasetModel* model, QAbstractItemView* view) : GridDelegate(model, view), view_(view) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base style is applied first; the lines below only take the selected state away from
        // some cells.
        GridDelegate::initStyleOption(option, index);
        // A selected cell that is not the current cell and has a background from the model loses
        // its selected state, so its own background shows. For example, on a ticked row whose
        // current cell is Qta, Qta keeps the selection colour and the other cells show yellow. A
        // cell with no background keeps the selection colour.
        if ((option->state & QStyle::State_Selected) && index != view_->currentIndex() && index.data(Qt::BackgroundRole).isValid())
            option->state &= ~QStyle::State_Selected;
    }

private:
    QAbstractItemView* view_;
};

} // namespace

PickerGrid::PickerGrid(QWidget* parent) : DbGrid(parent)
{
    // The delegate DbGrid installed is deleted only after the replacement is set, so the view
    // never refers to a deleted delegate.
    QAbstractItemDelegate* plain = itemDelegate();
    setItemDelegate(new PickerDelegate(datasetModel(), this));
    delete plain;
    // Multi-select lets several rows be ticked at once.
    setMultiSelect(true);
    setCornerToggle(QStringLiteral("Azzera tutte le selezioni"));
    // The hint stays up for 10000 ms, which is ten seconds.
    setHintDuration(10000);
    // Header sections are not highlighted for the ticked rows.
    horizontalHeader()->setHighlightSections(false);
    // The quantity and discount cells can be corrected from the start.
    setCorrectable(true);
    setEditsOnOpening(true);
}

// A list's rows are known by bookmarks that another list numbers again from 1: the corrections of the
// list that goes are forgotten with it.
void PickerGrid::setDataset(db::Dataset* dataset)
{
    // Without this, holdsPicks would compare an old list's first values with the rows of the new
    // list that reuse the same bookmark numbers.
    corrected_.clear();
    DbGrid::setDataset(dataset);
}

void PickerGrid::setCorrectable(bool on)
{
    // AnyKeyPressed lets a typed digit open the current cell at once. With the setting off, no
    // cell can be opened.
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

// The ticks change only by the "Sel" box, by Ctrl+click and by the corner button: clicking a cell to
// correct it, moving with the keys, or a move of the program's own (Enter to the next column) leaves
// the rows already ticked as they are.
QItemSelectionModel::SelectionFlags PickerGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // An invalid index, such as a click below the last row, follows DbGrid's own rule.
    if (!index.isValid())
        return DbGrid::selectionCommand(index, event);
    // There is no event when the program moves the current cell, for example in keyPressEvent
    // through setCurrentIndex. NoUpdate keeps the ticks.
    if (!event)
        return QItemSelectionModel::NoUpdate;
    if (event->type() == QEvent::MouseButtonPress) {
        // A press in the "Sel" column toggles the row the way DbGrid's multi-select does.
        if (datasetModel()->column(index.column()).kind == widgets::GridColumn::Kind::Selection)
            return DbGrid::selectionCommand(index, event);
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // Ctrl+click in any other column toggles the whole row.
        if (mouse->modifiers() & Qt::ControlModifier)
            return QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
    }
    // Plain clicks, key moves and every other event move only the current cell.
    return QItemSelectionModel::NoUpdate;
}

bool PickerGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    db::Dataset* rows = dataset();
    // The "Sel" column has no field, so it is never recorded.
    const QString field = index.isValid() ? datasetModel()->column(index.column()).field : QString();
    // A cell is known only when there is a dataset, the column has a field and the row lies within
    // the record count.
    const bool known = rows && !field.isEmpty() && index.row() < rows->recordCount();
    const db::Dataset::Bookmark row = known ? rows->bookmarkAt(index.row()) : 0;
    // The value is read before DbGrid::edit opens the editor, so it is the value the cell held
    // before the correction.
    const QVariant before = known ? datasetModel()->value(index.row(), field) : QVariant();
    const bool editing = DbGrid::edit(index, trigger, event);
    // The value is recorded only when an editor actually opened. try_emplace keeps the first
    // value. For example, Qta 6 changed to 12 and then back to 6 keeps 6 as the first value, so
    // that cell alone makes holdsPicks false.
    if (editing && known && state() == EditingState)
        corrected_.try_emplace({row, field}, before);
    return editing;
}

// Ticks answer at once. Otherwise each row of the list is checked against the corrections recorded
// for its bookmark.
bool PickerGrid::holdsPicks() const
{
    if (!selectedBookmarks().isEmpty())
        return true;
    db::Dataset* rows = dataset();
    // With no dataset or no corrections, the method returns false without scanning the rows.
    if (!rows || corrected_.empty())
        return false;
    for (int r = 0; r < rows->recordCount(); ++r) {
        const db::Dataset::Bookmark mark = rows->bookmarkAt(r);
        // The map is ordered by bookmark and then by field, and an empty field name sorts first.
        // So lower_bound lands on this bookmark's first entry, and the loop stops at the next
        // bookmark.
        for (auto it = corrected_.lower_bound({mark, QString()}); it != corrected_.end() && it->first.first == mark; ++it) {
            if (datasetModel()->value(r, it->first.second) != it->second)
                return true;
        }
    }
    return false;
}

void PickerGrid::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Other keys, and Enter while an editor is open (which commits the value), are left to DbGrid.
    if (!enter || !model() || state() == EditingState) {
        DbGrid::keyPressEvent(event);
        return;
    }
    const QModelIndex at = currentIndex();
    const int columns = model()->columnCount();
    const int rowCount = model()->rowCount();
    // When there is no current cell or no column, Enter is swallowed.
    if (!at.isValid() || columns == 0)
        return;
    int row = at.row();
    int column = at.column();
    // With 12 columns, Enter at row 3 column 11 goes to row 4 column 0. On the last row it stays
    // on that row and goes to column 0. Shift+Enter at row 0 column 0 goes to row 0 column 11.
    if (event->modifiers() & Qt::ShiftModifier) {
        if (--column < 0) {
            column = columns - 1;
            row = std::max(0, row - 1);
        }
    } else if (++column >= columns) {
        column = 0;
        row = std::min(rowCount - 1, row + 1);
    }
    // setCurrentIndex passes no event to selectionCommand, so the ticks stay as they were.
    setCurrentIndex(model()->index(row, column));
}

void setPriceListColumns(widgets::DbGrid& grid, principals::PriceList list, int priceDecimals, bool codeLink)
{
    // The discount field names depend on the list. Entries 0 to 2 fill Sc1 to Sc3.
    const QStringList discounts = principals::discountFields(list);
    // Widths are counted in average character widths, so they follow the grid's font.
    const int ch = grid.fontMetrics().averageCharWidth();
    // A null price shows as empty; any other price is shown as currency with priceDecimals
    // decimals.
    const auto price = [priceDecimals](const QVariant& v) -> QString {
        return v.isNull() ? QString() : core::fmt::currency(core::Money::fromDb(v), priceDecimals);
    };
    const auto percent = widgets::numberFormat(widgets::NumberStyle::Percent);
    // "Sel" has no field; stylePickerList and the hint recognise it by its empty field. The keys
    // setting limits what can be typed: digits for Qta, and digits and a comma for the discounts.
    grid.setColumns({
        {.title = QStringLiteral("Sel"), .width = 5 * ch, .kind = widgets::GridColumn::Kind::Selection},
        {.field = QStringLiteral("CodiceArticolo"), .title = QStringLiteral("Codice Articolo"), .width = 19 * ch,
         .kind = codeLink ? widgets::GridColumn::Kind::Link : widgets::GridColumn::Kind::Text, .readOnly = true},
        {.field = QStringLiteral("DesArticolo"), .title = QStringLiteral("Descrizione Articolo"), .width = 35 * ch, .readOnly = true},
        {.field = principals::priceField(list), .title = QStringLiteral("Prezzo"), .width = 12 * ch, .readOnly = true, .format = price},
        {.field = QStringLiteral("PrezzoOfferta"), .title = QStringLiteral("Prz. Off.ta"), .width = 12 * ch, .readOnly = true, .format = price},
        {.field = QStringLiteral("UM"), .title = QStringLiteral("UM"), .width = 7 * ch, .readOnly = true},
        {.field = QStringLiteral("QtaMinima"), .title = QStringLiteral("Qta"), .width = 7 * ch, .keys = QStringLiteral("0123456789")},
        {.field = QStringLiteral("Giacenza"), .title = QStringLiteral("Giac."), .width = 7 * ch, .readOnly = true},
        {.field = discounts.at(0), .title = QStringLiteral("Sc1"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = discounts.at(1), .title = QStringLiteral("Sc2"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = discounts.at(2), .title = QStringLiteral("Sc3"), .width = 5 * ch, .format = percent, .keys = QStringLiteral("0123456789,")},
        {.field = QStringLiteral("Stagione"), .title = QStringLiteral("Stagione"), .width = 17 * ch, .readOnly = true},
    });
}

void stylePickerList(widgets::DbGrid& grid, bool offers)
{
    // The callbacks hold the grid, not its model, and look the model up on each call. The grid
    // must outlive them.
    widgets::DbGrid* g = &grid;
    // The button colour is read once, when the style is set.
    const QColor buttonFace = grid.palette().color(QPalette::Button);
    grid.setCellStyle([g, offers, buttonFace](int row, const QString& field, widgets::CellStyle& style) {
        if (field.isEmpty()) {   // the "Sel" column
            style.background = buttonFace;
            return;
        }
        const widgets::DatasetModel* model = g->datasetModel();
        // rowSelected is checked before it is called because it may be unset.
        if (model->rowSelected && model->rowSelected(row)) {
            style.background = Qt::yellow;
            style.foreground = Qt::black;
        }
        // This check comes after the ticked colours, so an offer cell on a ticked row is red on
        // yellow. A price that is not greater than a default Money leaves the cell as it is.
        if (offers && field == QLatin1String("PrezzoOfferta") && core::Money::fromDb(model->value(row, field)) > core::Money()) {
            style.background = Qt::yellow;
            style.foreground = Qt::red;
        }
    });
    grid.setCellHint([g](int row, const QString& field) -> QString {
        if (field.isEmpty())
            return QString();
        const widgets::DatasetModel* model = g->datasetModel();
        const int column = model->columnOf(field);
        // The hint is the cell's displayed text, so a cut-off description can be read in full. A
        // field that is not among the grid's columns gets no hint.
        return column < 0 ? QString() : model->data(model->index(row, column), Qt::DisplayRole).toString();
    });
}

} // namespace orders
