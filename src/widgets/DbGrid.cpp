#include "widgets/DbGrid.h"

#include "platform/Messages.h"
#include "widgets/DatasetModel.h"
#include "widgets/DateCellEdit.h"
#include "widgets/FixedColumn.h"
#include "widgets/GridCells.h"
#include "widgets/GridDelegate.h"
#include "widgets/GridFooter.h"
#include "widgets/WindowMessages.h"

#include <QtCore/QSet>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolTip>
#include <utility>

namespace widgets {

DbGrid::DbGrid(QWidget* parent)
    : QTableView(parent), model_(new DatasetModel(this)), footer_(new GridFooter(this))
{
    setModel(model_);
    auto* delegate = new GridDelegate(model_, this);
    // A refused cell is told through the window's messages.
    delegate->refuse = [this](const QString& text) { tellRefused(this, text); };
    setItemDelegate(delegate);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed | SelectedClicked);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    // The last column takes the room the others leave.
    horizontalHeader()->setStretchLastSection(true);
    footer_->hide();
    clickEdit_.setSingleShot(true);
    connect(&clickEdit_, &QTimer::timeout, this, [this] {
        if (clickedCell_.isValid() && clickedCell_ == currentIndex())
            QTableView::edit(currentIndex());
    });
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    // While the model resets, the view moves its own current index about: the dataset stays put.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { following_ = true; });
    connect(model_, &QAbstractItemModel::modelReset, this, &DbGrid::modelWasReset);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DbGrid::titleClick);
    connect(horizontalHeader(), &QHeaderView::sectionResized, footer_, qOverload<>(&QWidget::update));
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DbGrid::selectionWasChanged);
    model_->rowSelected = [this](int row) { return selectionModel()->isRowSelected(row, QModelIndex()); };
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const GridColumn column = model_->column(index.column());
        if (column.kind == GridColumn::Kind::Link)
            emit linkClicked(index.row(), column.field);
    });
}

void DbGrid::setDataset(db::Dataset* dataset)
{
    finishCellEditing(*this, false);
    disconnect(scrolled_);
    if (dataset_) {
        disconnect(dataset_, &db::Dataset::stateChanged, this, nullptr);
        disconnect(dataset_, &db::Dataset::leavingRecord, this, nullptr);
    }
    dataset_ = dataset;
    selected_.clear();
    sortColumn_ = -1;
    horizontalHeader()->setSortIndicatorShown(false);
    if (dataset_) {
        scrolled_ = connect(dataset_, &db::Dataset::scrolled, this, &DbGrid::followDataset);
        // The record saved or given up, by a button or by the window: the cell being edited closes.
        connect(dataset_, &db::Dataset::stateChanged, this, [this] {
            if (dataset_ && !dataset_->isEditing())
                finishCellEditing(*this, false);
        });
        // A date typed in a cell is saved with its record also when the record is left without the cell
        // being left first (a navigator's button takes no focus).
        connect(dataset_, &db::Dataset::leavingRecord, this, [this] { keepTypedCell(*this); });
    }
    model_->setDataset(dataset);
}

void DbGrid::setColumns(std::vector<GridColumn> columns)
{
    std::vector<int> widths;
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int padding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
    int dateWidth = 0;   // a date column's open editor stays inside the cell
    for (const GridColumn& c : columns) {
        int width = c.chars > 0 ? qMax(c.width, c.chars * digit + padding) : c.width;
        if (c.kind == GridColumn::Kind::Date) {
            if (dateWidth == 0)
                dateWidth = DateCellEdit::widthFor(*this);
            width = qMax(width, dateWidth);
        }
        widths.push_back(width);
    }
    model_->setColumns(std::move(columns));
    for (int c = 0; c < int(widths.size()); ++c) {
        // Never narrower than its title.
        if (widths[size_t(c)] > 0)
            setColumnWidth(c, qMax(widths[size_t(c)], horizontalHeader()->sectionSizeHint(c)));
    }
}

int DbGrid::neededWidth() const
{
    int width = 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    if (!verticalHeader()->isHidden())
        width += verticalHeader()->sizeHint().width();
    for (int c = 0; c < model_->columnCount(); ++c)
        width += columnWidth(c);
    return width;
}

void DbGrid::setCellStyle(std::function<void(int, const QString&, CellStyle&)> style)
{
    model_->cellStyle = std::move(style);
    viewport()->update();
}

void DbGrid::setCellHint(core::TextFunction<int, const QString&> hint)
{
    model_->cellHint = std::move(hint);
}

void DbGrid::setFooterVisible(bool on)
{
    footerVisible_ = on;
    footer_->setVisible(on);
    updateGeometries();
}

void DbGrid::setFooterText(const QString& field, const QString& text)
{
    const int column = model_->columnOf(field);
    if (column < 0)
        return;
    footer_->setText(column, text, model_->alignment(column));
    if (!footerVisible_)
        setFooterVisible(true);
}

QString DbGrid::footerText(const QString& field) const
{
    const int column = model_->columnOf(field);
    return column < 0 ? QString() : footer_->text(column);
}

void DbGrid::setMultiSelect(bool on)
{
    multiSelect_ = on;
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    selected_.clear();
    clearSelection();
    followDataset();
}

QList<db::Dataset::Bookmark> DbGrid::selectedBookmarks() const
{
    return selected_;
}

void DbGrid::setCornerAction(std::function<void()> action)
{
    setCornerButtonEnabled(true);
    QAbstractButton* corner = cornerButton();
    if (!corner)
        return;
    disconnect(corner, nullptr, this, nullptr);   // the view's own "select all"
    connect(corner, &QAbstractButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
}

QAbstractButton* DbGrid::cornerButton() const
{
    return findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
}

void DbGrid::setTitleIcon(const QString& field, const QIcon& icon)
{
    const int column = model_->columnOf(field);
    if (column < 0)
        return;
    model_->setTitleIcon(column, icon);
    // The icon stands beside the title: the column widens so that both show whole.
    setColumnWidth(column, qMax(columnWidth(column), horizontalHeader()->sectionSizeHint(column)));
}

void DbGrid::setCornerToggle(const QString& hint)
{
    setCornerAction([this] { toggleAllRows(); });
    if (QAbstractButton* corner = cornerButton())
        corner->setToolTip(hint);
}

void DbGrid::toggleAllRows()
{
    if (!dataset_ || !dataset_->isActive() || dataset_->isEmpty())
        return;
    if (selected_.isEmpty())
        selectAll();
    else
        clearSelection();
}

void DbGrid::setFirstColumnFixed(bool on)
{
    if (on == (fixed_ != nullptr))
        return;
    if (on) {
        fixed_ = new FixedColumn(*this);
        fixed_->place();
    } else {
        delete fixed_;
        fixed_ = nullptr;
    }
}

void DbGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!fixed_ || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* sideways = horizontalScrollBar();
    const int kept = sideways->value();
    QTableView::scrollTo(index, hint);
    if (index.column() == 0) {
        sideways->setValue(kept);   // the fixed column is always in sight
        return;
    }
    const int hidden = columnWidth(0) - visualRect(index).left();   // the part under the fixed column
    if (hidden > 0)
        sideways->setValue(sideways->value() - hidden);
}

DbGrid::OpenedCell DbGrid::cellOpening(const QModelIndex& index) const
{
    if (!index.isValid() || indexWidget(index) || !dataset_ || !dataset_->isActive() || model_->currentRow() != index.row())
        return {};
    const int f = dataset_->fieldIndex(model_->column(index.column()).field);
    if (f < 0)
        return {};
    const db::FieldDef& def = dataset_->fieldDef(f);
    const QString field = def.kind == db::FieldKind::Lookup ? def.keyField : def.name;
    return {index.row(), field, dataset_->field(field).value()};
}

bool DbGrid::editOnOpening(const QModelIndex& index, EditTrigger trigger)
{
    const bool opens = trigger == AllEditTriggers ? editTriggers() != NoEditTriggers : editTriggers().testFlag(trigger);
    return !opens || editRecordOf(index, GridColumn::Kind::Text);
}

bool DbGrid::isCheckCell(const QModelIndex& index) const
{
    return index.isValid() && model_->column(index.column()).kind == GridColumn::Kind::CheckBox;
}

bool DbGrid::editRecordOf(const QModelIndex& index, GridColumn::Kind kind)
{
    if (!index.isValid() || !dataset_ || !dataset_->isActive() || dataset_->isEmpty())
        return true;
    const GridColumn column = model_->column(index.column());
    if (column.kind != kind || column.readOnly || column.field.isEmpty())
        return true;
    if (model_->currentRow() != index.row())
        moveDatasetTo(index.row());
    if (model_->currentRow() != index.row())
        return false;
    try {
        return dataset_->edit();
    } catch (const db::Error& e) {
        report(e);
        return false;
    }
}

// Whether `event` is one that toggles a check box: a release of the left button, or Space.
static bool togglesCheck(const QEvent* event)
{
    if (!event)
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        return static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<const QKeyEvent*>(event)->key();
        return key == Qt::Key_Space || key == Qt::Key_Select;
    }
    return false;
}

bool DbGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const EditTrigger lastTrigger = std::exchange(lastTrigger_, trigger);
    // A check box toggles at a click on it, whether its row was chosen at the press or not, and at Space,
    // as in any table: the view hands the event to the cell at once. A double-click never waits here.
    if (isCheckCell(index)) {
        clickEdit_.stop();
        if (editsOnOpening_ && togglesCheck(event) && !editRecordOf(index, GridColumn::Kind::CheckBox))
            return false;
        return QTableView::edit(index, trigger, event);
    }
    if (trigger == SelectedClicked) {
        // The view would wait as well, but drop the keys typed meanwhile.
        if (lastTrigger == DoubleClicked || !editTriggers().testFlag(SelectedClicked) || state() == EditingState
            || !(model()->flags(index) & Qt::ItemIsEditable))
            return false;
        clickedCell_ = index;
        clickEdit_.start(QApplication::doubleClickInterval());
        return true;
    }
    if (trigger != NoEditTriggers)
        clickEdit_.stop();
    if (editsOnOpening_ && !editOnOpening(index, trigger))
        return false;
    // Read before the view opens the editor: a key that opens it is typed into it at once.
    OpenedCell opening = cellOpening(index);
    const bool editing = QTableView::edit(index, trigger, event);
    if (editing && !opening.field.isEmpty() && state() == EditingState && dataset_ && dataset_->isEditing())
        opened_ = std::move(opening);
    if (editing && fixed_ && index.column() == 0 && state() == EditingState) {
        // The editor opens in the grid's own first column: brought into sight, not under the fixed one.
        horizontalScrollBar()->setValue(0);
        fixed_->hide();
    }
    return editing;
}

void DbGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const OpenedCell opened = std::exchange(opened_, OpenedCell{});
    // Tab and Shift+Tab out of a cell move on as in any view, but where rows are chosen they stay
    // chosen: the view itself would choose the next cell's row alone.
    const bool movesOn = hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, multiSelect_ && movesOn ? QAbstractItemDelegate::NoHint : hint);
    if (fixed_)
        fixed_->place();
    if (multiSelect_ && movesOn) {
        const QPersistentModelIndex next(moveCursor(hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier));
        if (next.isValid()) {
            selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
            if ((next.flags() & Qt::ItemIsEditable) && !editTriggers().testFlag(CurrentChanged))
                QTableView::edit(next);
        }
    }
    // Escape gives up what was typed in the cell: its record holds again what the cell opened on.
    if (hint == QAbstractItemDelegate::RevertModelCache && !opened.field.isEmpty() && dataset_ && dataset_->isEditing()
        && model_->currentRow() == opened.row) {
        try {
            dataset_->field(opened.field).setValue(opened.value);
        } catch (const db::Error& e) {
            report(e);
        }
    }
}

void DbGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (fixed_)
        fixed_->place();
    const int height = footerVisible_ ? fontMetrics().height() + 8 : 0;
    const QMargins margins = viewportMargins();
    if (margins.bottom() != height)
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
    if (footerVisible_) {
        const QRect vp = viewport()->geometry();
        footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), height);
        footer_->update();
    }
}

bool DbGrid::holdRefusedCell()
{
    auto* delegate = qobject_cast<GridDelegate*>(itemDelegate());
    QWidget* editor = indexWidget(currentIndex());
    return delegate && editor && delegate->holdRefused(editor);
}

// A click on a row or a title while the cell being edited refuses what it holds is stopped.
bool DbGrid::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        && (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()) && holdRefusedCell())
        return true;
    return QTableView::eventFilter(watched, event);
}

bool DbGrid::viewportEvent(QEvent* event)
{
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) && holdRefusedCell())
        return true;
    if (event->type() == QEvent::ToolTip && hintDuration_ > 0) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index), hintDuration_);
        return true;
    }
    return QTableView::viewportEvent(event);
}

// ---------------------------------------------------------------- current row

void DbGrid::followDataset()
{
    const int row = model_->currentRow();
    const QModelIndex current = currentIndex();
    if (row < 0 || row >= model_->rowCount() || (current.isValid() && current.row() == row))
        return;
    const bool wasFollowing = following_;
    following_ = true;
    const QModelIndex target = model_->index(row, current.isValid() ? current.column() : 0);
    const auto flags = multiSelect_ ? QItemSelectionModel::NoUpdate
                                    : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(target, flags);
    scrollTo(target);
    following_ = wasFollowing;
}

void DbGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (following_ || !current.isValid() || !dataset_ || current.row() == model_->currentRow())
        return;
    moveDatasetTo(current.row());
}

QItemSelectionModel::SelectionFlags DbGrid::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // A click where there is no row (below the last one) leaves the rows chosen as they are.
    if (multiSelect_ && !index.isValid())
        return QItemSelectionModel::NoUpdate;
    // A press on a Selection column's box toggles that row and leaves the others as they are.
    if (multiSelect_ && index.isValid() && event && event->type() == QEvent::MouseButtonPress
        && model_->column(index.column()).kind == GridColumn::Kind::Selection)
        return QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
    // A click on a check box that takes input toggles the box, not the rows chosen.
    if (multiSelect_ && isCheckCell(index) && !model_->column(index.column()).readOnly && event
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
        return QItemSelectionModel::NoUpdate;
    return QTableView::selectionCommand(index, event);
}

void DbGrid::moveDatasetTo(int row)
{
    try {
        if (row < dataset_->recordCount())
            dataset_->moveTo(row);
    } catch (const db::Abort&) {
    } catch (const db::Error& e) {
        report(e);
    }
    // A refused save keeps the dataset where it was: the view goes back there.
    followDataset();
}

void DbGrid::modelWasReset()
{
    following_ = false;
    reselect();
    followDataset();
}

// ---------------------------------------------------------------- sorting

void DbGrid::titleClick(int column)
{
    const GridColumn c = model_->column(column);
    emit titleClicked(c.field);
    if (!titleSort_ || !dataset_ || !dataset_->isActive() || c.field.isEmpty())
        return;
    const Qt::SortOrder order =
        column == sortColumn_ && sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    try {
        dataset_->setSort({order == Qt::DescendingOrder ? c.field + QStringLiteral(" DESC") : c.field});
    } catch (const db::Abort&) {
        return;
    } catch (const db::Error& e) {
        report(e);
        return;
    }
    sortColumn_ = column;
    sortOrder_ = order;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
}

// ---------------------------------------------------------------- multiple selection

void DbGrid::selectionWasChanged()
{
    if (reselecting_ || !multiSelect_ || !dataset_)
        return;
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    selected_.clear();
    for (int row : rows) {
        if (const auto mark = dataset_->bookmarkAt(row))
            selected_ << mark;
    }
    model_->selectionChanged();
}

void DbGrid::reselect()
{
    if (!multiSelect_ || !dataset_)
        return;
    reselecting_ = true;
    const QSet<db::Dataset::Bookmark> wanted(selected_.cbegin(), selected_.cend());
    QList<db::Dataset::Bookmark> kept;
    QItemSelection selection;
    const int lastColumn = model_->columnCount() - 1;
    int runStart = -1;   // consecutive selected rows make one range
    const int rows = dataset_->recordCount();
    for (int row = 0; row <= rows; ++row) {
        const bool chosen = row < rows && wanted.contains(dataset_->bookmarkAt(row));
        if (chosen) {
            kept << dataset_->bookmarkAt(row);
            if (runStart < 0)
                runStart = row;
        } else if (runStart >= 0) {
            selection.select(model_->index(runStart, 0), model_->index(row - 1, lastColumn));
            runStart = -1;
        }
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selected_ = kept;
    reselecting_ = false;
    model_->selectionChanged();
}

void DbGrid::report(const db::Error& error)
{
    if (onError)
        onError(error);
    else
        qWarning("%s", error.what());
}

} // namespace widgets
