#pragma once
// The table model of a data grid: one row per record of the dataset's view (plus the record being
// inserted, shown last), one column per GridColumn. Rows are read through the dataset as they are
// painted; only the record being edited is editable, and only while the dataset edits or inserts.

#include "db/Dataset.h"
#include "widgets/GridColumn.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QHash>
#include <QtGui/QIcon>
#include <QtCore/QPointer>
#include <vector>

namespace widgets {

class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(QObject* parent = nullptr);

    void setDataset(db::Dataset* dataset);
    db::Dataset* dataset() const { return dataset_; }
    // Without columns of its own the model shows every field under its name.
    void setColumns(std::vector<GridColumn> columns);
    GridColumn column(int column) const;
    int columnOf(const QString& field) const;   // -1 when not shown
    Qt::Alignment alignment(int column) const;  // numbers right, the rest left

    // The row of the dataset's current record (the inserted record's row while inserting); -1 when none.
    int currentRow() const;
    // A field's value in a row, the edited values for the record being edited.
    QVariant value(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes into the record being edited: text is converted by the field's type; a look-up
    // column takes the key of the chosen row into its key field.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The picture beside a column's title (none when null).
    void setTitleIcon(int column, const QIcon& icon);
    // The selection changed: selection columns repaint.
    void selectionChanged();

    std::function<void(int row, const QString& field, CellStyle& style)> cellStyle;
    core::TextFunction<int, const QString&> cellHint;
    // Whether a row is selected, for the Selection columns.
    std::function<bool(int row)> rowSelected;

private:
    void datasetStateChanged();
    void reset();
    int fieldIndex(int column) const;
    bool isEditable(const QModelIndex& index) const;
    bool showsInsertRow() const;

    QPointer<db::Dataset> dataset_;
    std::vector<GridColumn> columns_;
    std::vector<QMetaObject::Connection> connections_;
    bool insertRowShown_ = false;
    QHash<int, QIcon> titleIcons_;
};

} // namespace widgets
