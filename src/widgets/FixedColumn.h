#pragma once
// The first column of a grid that stays in place while the grid scrolls sideways: a view of the same
// model, rows, selection and cell painting laid over the grid's left edge, showing only that column.
// Its rows scroll with the grid's; a click on it moves the grid's cursor.

#include <QtWidgets/QTableView>

namespace widgets {

class FixedColumn : public QTableView {
    Q_OBJECT
public:
    explicit FixedColumn(QTableView& grid);

    // Lays the column over the grid's left edge, as wide as the grid's first column.
    void place();

private:
    QTableView& grid_;
};

} // namespace widgets
