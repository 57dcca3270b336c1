#pragma once
// The data grid: a table view over a dataset. The view's current row is the dataset's current record
// both ways; cells are editable only while the dataset edits or inserts (after "Modifica" or "Crea
// Nuovo"), and only in the record being edited. The last column stretches over the room the others
// leave. Optional: sorting by a click on a column title,
// a footer row of texts the window sets, cell colours and hints by callbacks, check-box and link
// columns, and multiple selection kept as a list of bookmarks that survives sorting and reloading
// (a Selection column shows it as a check box; with the selection mode MultiSelection a click
// toggles one row and leaves the others, as in a check list).
//
//   auto* grid = new widgets::DbGrid(this);
//   grid->setObjectName(QStringLiteral("Grid_DitteProv"));
//   grid->setColumns({{.field = QStringLiteral("Ditta"), .title = QStringLiteral("Ditta"), .width = 250},
//                     {.field = QStringLiteral("ProvDitta"), .title = QStringLiteral("% Provv."),
//                      .format = [](const QVariant& v) { return core::fmt::number(v.toDouble(), 2); }}});
//   grid->setDataset(&subRivovaDitte);
//   grid->setTitleSort(true);
//   grid->setFooterText(QStringLiteral("ProvDitta"), QStringLiteral("Totale"));
//   connect(grid, &widgets::DbGrid::linkClicked, this, [](int row, const QString& field) { ... });

#include "db/Dataset.h"
#include "core/TextFunction.h"
#include "widgets/GridColumn.h"

#include <QtCore/QPersistentModelIndex>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtWidgets/QTableView>
#include <functional>
#include <vector>

class QAbstractButton;
class QMouseEvent;

namespace widgets {

class DatasetModel;
class FixedColumn;
class GridFooter;

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr);

    virtual void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return dataset_; }
    // Columns take the width they ask for, never less than their title.
    void setColumns(std::vector<GridColumn> columns);
    // The width that shows every column without scrolling sideways (row header, frame and scroll bar
    // included).
    int neededWidth() const;
    DatasetModel* datasetModel() const { return model_; }

    // The rows edit by themselves: a record goes into edit when an editor opens in one of its cells
    // (a double-click, F2, a key typed) or its check box is clicked or toggled with Space, after the
    // record edited before is saved. Moving the cursor alone edits nothing.
    void setEditsOnOpening(bool on) { editsOnOpening_ = on; }

    // A click on a column title sorts the dataset by that field, a second click descending.
    void setTitleSort(bool on) { titleSort_ = on; }

    // Cell colours and hints: the callbacks get the row and the column's field; read other fields
    // of the row with datasetModel()->value(row, field).
    void setCellStyle(std::function<void(int row, const QString& field, CellStyle& style)> style);
    void setCellHint(core::TextFunction<int, const QString&> hint);
    // How long a cell hint stays, in milliseconds; 0: the system's time.
    void setHintDuration(int ms) { hintDuration_ = ms; }

    void setFooterVisible(bool on);
    bool isFooterVisible() const { return footerVisible_; }
    void setFooterText(const QString& field, const QString& text);
    QString footerText(const QString& field) const;

    // Several rows chosen with Ctrl and Shift (or one by one through a Selection column); their
    // bookmarks in the order of the rows. Rows that a filter hides leave the selection.
    void setMultiSelect(bool on);
    QList<db::Dataset::Bookmark> selectedBookmarks() const;
    // The corner button above the row numbers selects every row when none is selected, and clears
    // the selection otherwise; `hint` is its tooltip.
    void setCornerToggle(const QString& hint);
    void toggleAllRows();

    // The button in the grid's top-left corner runs `action` instead of selecting every row.
    void setCornerAction(std::function<void()> action);
    QAbstractButton* cornerButton() const;

    // The first column stays in place while the grid scrolls sideways; moving the cursor to it does
    // not scroll the grid back.
    void setFirstColumnFixed(bool on);
    // With a fixed first column: a cell of another column is not left under it.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    using QTableView::edit;

    // A picture beside the title of the column of `field` (a null icon removes it).
    void setTitleIcon(const QString& field, const QIcon& icon);

    // When the cell being edited refuses what it holds (a date that does not exist): the user is told,
    // the cell stays current with its editor open on what was typed, selected; true. False otherwise.
    bool holdRefusedCell();

    // A database error the dataset did not handle itself while the grid moved or sorted it.
    std::function<void(const db::Error&)> onError;

signals:
    void linkClicked(int row, const QString& field);
    void titleClicked(const QString& field);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index, const QEvent* event) const override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // Moves the dataset to `row` (saving the record edited before); a refused save keeps it where it
    // was, and the view with it.
    void moveDatasetTo(int row);

private:
    void followDataset();
    void modelWasReset();
    void titleClick(int column);
    void selectionWasChanged();
    void reselect();
    void report(const db::Error& error);

    // The cell whose editor is open, and the value its record held when it opened: the cells give every
    // change to the record at once, so Escape puts that value back.
    struct OpenedCell {
        int row = -1;
        QString field;
        QVariant value;
    };

    QPointer<db::Dataset> dataset_;
    DatasetModel* model_;
    GridFooter* footer_;
    FixedColumn* fixed_ = nullptr;
    QMetaObject::Connection scrolled_;
    bool titleSort_ = false;
    bool editsOnOpening_ = false;
    bool footerVisible_ = false;
    bool multiSelect_ = false;
    bool following_ = false;    // the view follows the dataset: no move back
    bool reselecting_ = false;
    int hintDuration_ = 0;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
    QList<db::Dataset::Bookmark> selected_;
    OpenedCell opened_;
    // A click on a cell of the chosen row opens its editor once no second click has made it a
    // double-click; a key typed meanwhile opens it at once, with the key.
    QTimer clickEdit_;
    QPersistentModelIndex clickedCell_;
    EditTrigger lastTrigger_ = NoEditTriggers;
    // The cell of `index` as its editor would open on it; empty when it is open already or not the
    // record's.
    OpenedCell cellOpening(const QModelIndex& index) const;
    // With editsOnOpening_: the record of `index` goes into edit when its editor is to open; false when
    // the record edited before could not be saved.
    bool editOnOpening(const QModelIndex& index, EditTrigger trigger);
    // The record of `index` goes into edit when its column is of `kind`, editable and bound to a field;
    // false when the record edited before could not be saved.
    bool editRecordOf(const QModelIndex& index, GridColumn::Kind kind);
    bool isCheckCell(const QModelIndex& index) const;
};

} // namespace widgets
