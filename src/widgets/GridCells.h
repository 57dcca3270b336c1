#pragma once
// What the cells of the grids share beyond the grid itself (a refused cell is told through the
// window's messages, WindowMessages.h):
// - the cell hints of the conventions: a cell's whole text, black on white, for 10 seconds;
// - the cell being edited, finished when its record is saved ("Conferma": what the cell holds goes to
//   the record first) or given up ("Annulla", and any other end of the edit: the cell closes); what
//   it holds typed goes to the record also when the cursor leaves the record (DbGrid, keepTypedCell).

class QWidget;

namespace db {
class Dataset;
}

namespace widgets {

class DbGrid;

void setTextHints(DbGrid& grid);

// The cell of `grid` being edited: what it holds goes to the record (`commit`) or is dropped, and its
// editor closes. False when the cell refused what it holds: the user is told, the record keeps its
// value and the cell stays open on what was typed.
bool finishCellEditing(DbGrid& grid, bool commit);
// The same for every grid of `window` that shows `dataset`; false when one refused.
bool finishCellEditing(QWidget* window, const db::Dataset* dataset, bool commit);
// Whether a grid of `window` that shows `dataset` has a cell being edited that refuses what it holds;
// the user is told, and the cell stays open on what was typed.
bool holdRefusedCells(QWidget* window, const db::Dataset* dataset);
// What the cell of `grid` being edited holds and has not given its record yet (a date typed in a date
// cell; the other cells give every change at once) goes to the record, and the cell stays open. A date
// refused is told and the cell keeps its date.
void keepTypedCell(DbGrid& grid);

} // namespace widgets
