/*
 * Lays a second table view over a grid's left edge. It shares the grid's model, selection model
 * and delegate but shows only column 0. Model resets, inserted columns and layout changes hide the
 * other columns again and call place(), as does resizing the grid's first column. Row heights are
 * copied from the grid, and vertical scroll positions are copied both ways. Clicks on the
 * overlay's header are forwarded to the grid's header.
 */
#include "widgets/FixedColumn.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>

namespace widgets {

FixedColumn::FixedColumn(QTableView& grid) : QTableView(&grid), grid_(grid)
{
    setObjectName(grid.objectName() + QStringLiteral("_Fisso"));
    setModel(grid.model());
    setSelectionModel(grid.selectionModel());
    setItemDelegate(grid.itemDelegate());
    // The delegate paints here too, but its editors belong to the grid: what it says of them (commit,
    // close) is the grid's business only.
    disconnect(grid.itemDelegate(), nullptr, this, nullptr);
    setSelectionBehavior(grid.selectionBehavior());
    setSelectionMode(grid.selectionMode());
    setFocusPolicy(Qt::NoFocus);   // the keys go on to the grid
    setEditTriggers(NoEditTriggers);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(NoFrame);
    setVerticalScrollMode(grid.verticalScrollMode());
    verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
    grid.setHorizontalScrollMode(ScrollPerPixel);
    for (int column = 1; column < model()->columnCount(); ++column)
        setColumnHidden(column, true);

    const auto onlyTheFirst = [this] {
        for (int column = 1; column < model()->columnCount(); ++column)
            setColumnHidden(column, true);
        place();
    };
    connect(model(), &QAbstractItemModel::modelReset, this, onlyTheFirst);
    connect(model(), &QAbstractItemModel::columnsInserted, this, onlyTheFirst);
    connect(model(), &QAbstractItemModel::layoutChanged, this, onlyTheFirst);
    connect(grid.horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column == 0)
            place();
    });
    connect(grid.verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { setRowHeight(row, size); });
    // The two scroll bars set each other. setValue emits valueChanged only when the value actually
    // changes, so the pair settles instead of looping.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, grid.verticalScrollBar(), &QScrollBar::setValue);
    connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
    // The overlay's header click is re-emitted as the grid's own sectionClicked, so whatever the
    // grid connects to that signal also handles it.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, grid.horizontalHeader(), &QHeaderView::sectionClicked);
    show();
}

void FixedColumn::place()
{
    // The overlay sits inside the grid's frame, after the vertical header when that shows, and is
    // as tall as the grid's header plus its viewport. It hides while the grid hides its first
    // column.
    const int width = grid_.columnWidth(0);
    setColumnWidth(0, width);
    horizontalHeader()->setFixedHeight(grid_.horizontalHeader()->height());
    const int left = grid_.frameWidth() + (grid_.verticalHeader()->isHidden() ? 0 : grid_.verticalHeader()->width());
    setGeometry(left, grid_.frameWidth(), width, grid_.viewport()->height() + grid_.horizontalHeader()->height());
    setVisible(!grid_.isColumnHidden(0));
}

} // namespace widgets
