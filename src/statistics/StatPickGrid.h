#pragma once
// A pick list of the article statistics: a radio group ("Tutti"/"Singoli", "Tutte"/"Singole") over a
// grid whose "Sel." column ticks rows. "Singoli" enables the grid; back on "Tutti" every tick is
// cleared and the grid is disabled.

#include "db/Dataset.h"
#include "statistics/FiltroStatOrdini.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <vector>

namespace db {
class Database;
}
namespace widgets {
class ChoiceGroup;
class DbGrid;
struct GridColumn;
}

namespace statistics {

class StatPickGrid : public QWidget {
    Q_OBJECT
public:
    // `radio` and `grid` name the two controls; `choices` the radio's captions; `columns` the grid's
    // columns after "Sel.".
    StatPickGrid(const QString& radio, const QString& title, const QStringList& choices, const QString& grid,
                 std::vector<widgets::GridColumn> columns, QWidget* parent);
    ~StatPickGrid() override;

    widgets::ChoiceGroup* choice;
    widgets::DbGrid* grid;

    // Reads the rows of `q` again, with no tick.
    void load(db::Database& db, const StatSql& q);
    bool single() const;
    void setSingle(bool single);
    void tickAll();
    void clearTicks();
    // The values of `field` of the ticked rows, in row order.
    QVariantList ticked(const QString& field) const;
    int tickedCount() const;
    db::Dataset* rows() const { return rows_.get(); }

private:
    void apply();
    void show(std::unique_ptr<db::Dataset> rows);

    std::unique_ptr<db::Dataset> rows_;
};

} // namespace statistics
