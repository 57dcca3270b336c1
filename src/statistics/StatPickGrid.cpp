/*
 * A widget that pairs an all/single radio group with a multi-select grid whose first column ticks
 * rows. load() runs a query and shows the result held in a dataset this widget owns. apply() keeps
 * the grid enabled only in single mode, and clears the ticks when the group switches back to all.
 * ticked() maps the grid's selected bookmarks back to field values of the owned dataset.
 */
#include "statistics/StatPickGrid.h"

#include "db/Database.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

#include <QtWidgets/QVBoxLayout>

namespace statistics {

StatPickGrid::StatPickGrid(const QString& radio, const QString& title, const QStringList& choices, const QString& gridName,
                           std::vector<widgets::GridColumn> columns, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(gridName + QStringLiteral("_Box"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    choice = new widgets::ChoiceGroup(radio, title, choices, this);
    grid = new widgets::DbGrid(this);
    grid->setObjectName(gridName);
    // The tick column always goes first, ahead of the caller's columns.
    columns.insert(columns.begin(), {.title = QStringLiteral("Sel."), .width = 30, .kind = widgets::GridColumn::Kind::Selection});
    grid->setColumns(std::move(columns));
    grid->setMultiSelect(true);
    // A cell's full text stays for 10 seconds.
    grid->setHintDuration(10000);
    // The hint shows the full value of the hovered cell, read through the grid's model.
    grid->setCellHint([this](int row, const QString& field) -> QString {
        return grid->datasetModel()->value(row, field).toString();
    });
    layout->addWidget(choice);
    layout->addWidget(grid, 1);
    connect(choice, &widgets::ChoiceGroup::indexChanged, this, [this] { apply(); });
    // Runs once at construction, so the grid's enabled state matches the radio before any change
    // signal arrives.
    apply();
}

StatPickGrid::~StatPickGrid()
{
    // `rows_` is destroyed after this body, but the child grid only goes later, when QWidget
    // deletes its children. Detaching here keeps the grid from pointing at a destroyed dataset in
    // that window.
    grid->setDataset(nullptr);
}

void StatPickGrid::show(std::unique_ptr<db::Dataset> rows)
{
    // The grid is detached before the old dataset is released, so at no step does it refer to
    // freed rows.
    grid->setDataset(nullptr);
    rows_ = std::move(rows);
    grid->setDataset(rows_.get());
}

void StatPickGrid::load(db::Database& db, const StatSql& q)
{
    db::Dataset source(db);
    source.setQuery(q.sql, q.params);
    source.open();
    // The grid shows the dataset returned by memoryCopy, which this widget then owns. The local
    // `source` can therefore go out of scope when load() returns.
    auto copy = db::memoryCopy(source);
    copy->open();
    show(std::move(copy));
}

bool StatPickGrid::single() const
{
    // Index 1 is the second caption, "Singoli"/"Singole"; index 0 is the "all" choice.
    return choice->index() == 1;
}

void StatPickGrid::setSingle(bool single)
{
    choice->setIndex(single ? 1 : 0);
}

void StatPickGrid::apply()
{
    if (!single())
        clearTicks();
    grid->setEnabled(single());
}

void StatPickGrid::tickAll()
{
    // The toggle starts from no tick, so the result does not depend on which rows were ticked
    // before.
    clearTicks();
    grid->toggleAllRows();
}

void StatPickGrid::clearTicks()
{
    grid->clearSelection();
}

QVariantList StatPickGrid::ticked(const QString& field) const
{
    QVariantList values;
    if (!rows_)
        return values;
    const int index = rows_->fieldIndex(field);
    // Each selected bookmark is matched by a linear scan of the rows, so the values follow the
    // order of selectedBookmarks(). A bookmark that matches no row adds nothing.
    for (const db::Dataset::Bookmark mark : grid->selectedBookmarks()) {
        for (int row = 0; row < rows_->recordCount(); ++row) {
            if (rows_->bookmarkAt(row) == mark) {
                values << rows_->valueAt(row, index);
                break;
            }
        }
    }
    return values;
}

int StatPickGrid::tickedCount() const
{
    return int(grid->selectedBookmarks().size());
}

} // namespace statistics
