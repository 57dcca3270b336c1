#pragma once
// Cell editors of a data grid: a line edit limited by the field's size and the column's keys; for a
// look-up field, a combo of the look-up rows; for a date column, a date typed or picked from its
// calendar (DateCellEdit). Text and choices are handed to the record at once; a date when the editor
// closes or the record is saved: a date that does not exist is refused (`refuse` tells why) and the
// record keeps the date it had. An editor that refuses what it holds stays open on it, selected, as
// the current cell, whatever way out the user takes (Enter, Tab, Shift+Tab, the arrows and the page
// keys, a click elsewhere, which does not act); only Escape gives it up.

#include <QtWidgets/QStyledItemDelegate>
#include <functional>

namespace widgets {

class DatasetModel;

class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridDelegate(DatasetModel* model, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    std::function<void(const QString& text)> refuse;

    // Why `editor` cannot give its record what it holds; empty when it can.
    QString refusal(const QWidget* editor) const;
    // When `editor` refuses what it holds: the user is told (unless `tell` is false), the editor takes
    // the focus back with what was typed selected, and true is returned.
    bool holdRefused(QWidget* editor, bool tell = true) const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    DatasetModel* model_;
};

} // namespace widgets
