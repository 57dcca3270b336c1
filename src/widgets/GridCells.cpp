/*
 * Helpers that act on a grid's current cell editor through its item delegate, plus window-wide
 * versions that apply them to every DbGrid of a window bound to one dataset. Finishing an edit
 * first asks the grid whether its cell is refused, then emits the delegate's commitData and
 * closeEditor, so the view writes and closes the editor as at any normal end of an edit.
 */
#include "widgets/GridCells.h"

#include "widgets/DatasetModel.h"
#include "widgets/DateCellEdit.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QAbstractItemDelegate>

namespace widgets {

void setTextHints(DbGrid& grid)
{
    grid.setHintDuration(10000);
    grid.setStyleSheet(grid.styleSheet() + QStringLiteral("QToolTip { color: black; background-color: white; }"));
    DbGrid* g = &grid;
    // The lambda holds a pointer to the grid and reads its model when the hint is asked for, so it
    // follows any later change of model.
    grid.setCellHint([g](int row, const QString& field) -> QString {
        const DatasetModel* model = g->datasetModel();
        const int column = model->columnOf(field);
        if (column < 0)
            return {};
        const GridColumn::Kind kind = model->column(column).kind;
        if (kind == GridColumn::Kind::CheckBox || kind == GridColumn::Kind::Selection)
            return {};
        return model->data(model->index(row, column), Qt::DisplayRole).toString();
    });
}

bool finishCellEditing(DbGrid& grid, bool commit)
{
    QWidget* editor = grid.indexWidget(grid.currentIndex());
    QAbstractItemDelegate* delegate = grid.itemDelegate();
    // With no open editor or no delegate there is nothing to finish, so the edit counts as
    // accepted.
    if (!editor || !delegate)
        return true;
    // When the grid reports a refused cell, nothing is committed or closed and false is returned.
    if (commit && grid.holdRefusedCell())
        return false;
    if (commit)
        emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
}

void keepTypedCell(DbGrid& grid)
{
    auto* date = qobject_cast<DateCellEdit*>(grid.indexWidget(grid.currentIndex()));
    // Only a modified date editor is committed here; closeEditor is not emitted, so it stays open.
    if (date && date->isModified() && grid.itemDelegate())
        emit grid.itemDelegate()->commitData(date);
}

bool holdRefusedCells(QWidget* window, const db::Dataset* dataset)
{
    if (!window || !dataset)
        return false;
    for (DbGrid* grid : window->findChildren<DbGrid*>()) {
        if (grid->dataset() == dataset && grid->holdRefusedCell())
            return true;
    }
    return false;
}

bool finishCellEditing(QWidget* window, const db::Dataset* dataset, bool commit)
{
    bool accepted = true;
    if (!window || !dataset)
        return accepted;
    for (DbGrid* grid : window->findChildren<DbGrid*>()) {
        // Every matching grid is finished even after one refuses, because the loop never stops
        // early.
        if (grid->dataset() == dataset && !finishCellEditing(*grid, commit))
            accepted = false;
    }
    return accepted;
}

} // namespace widgets
