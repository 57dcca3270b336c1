#pragma once
// Cell editors of a data grid: a line edit limited by the field's size and the column's keys; for a
// look-up field, a combo of the look-up rows; for a date column, a date picker. Every change is handed
// to the record at once, so a navigator's save sees what is typed even while the editor is open.

#include <QtWidgets/QStyledItemDelegate>

namespace widgets {

class DatasetModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(DatasetModel* model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    DatasetModel* model_;
};

} // namespace widgets
