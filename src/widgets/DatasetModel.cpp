/*
 * Shows a db::Dataset as a Qt table: one row per record, plus a trailing row while the dataset is
 * inserting. Columns come from the GridColumn list given to setColumns and are matched to fields
 * by name. With no list, there is one column per dataset field. Cells are read on demand through
 * value(), and setData writes only into the current row while editing. The dataset's signals
 * trigger resets and row repaints. The owner's rowSelected, cellHint and cellStyle callbacks
 * supply check marks, tooltips and colours.
 */
#include "widgets/DatasetModel.h"

#include "widgets/FieldText.h"

#include <QtGui/QBrush>
#include <QtGui/QFont>

namespace widgets {

namespace {

bool isNumber(db::FieldType type)
{
    return type == db::FieldType::Integer || type == db::FieldType::Double || type == db::FieldType::Currency;
}

// Ticked: the column's own checked value, or without one the texts a flag reads as true.
bool isTrueValue(const QVariant& value, const GridColumn& column)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (value.metaType().id() != QMetaType::QString)
        return value.toLongLong() != 0;
    const QString text = value.toString().trimmed();
    if (column.checkedValue.metaType().id() != QMetaType::Bool)
        return text.compare(column.checkedValue.toString(), Qt::CaseInsensitive) == 0;
    static const QStringList trueTexts{QStringLiteral("T"), QStringLiteral("S"), QStringLiteral("TRUE"), QStringLiteral("1")};
    return trueTexts.contains(text, Qt::CaseInsensitive);
}

} // namespace

DatasetModel::DatasetModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void DatasetModel::setDataset(db::Dataset* dataset)
{
    // Drops the old dataset's connections, so it can no longer reset or repaint this model.
    for (const auto& c : connections_)
        disconnect(c);
    connections_.clear();
    dataset_ = dataset;
    if (dataset_) {
        connections_.push_back(connect(dataset_, &db::Dataset::rowsReset, this, &DatasetModel::reset));
        connections_.push_back(connect(dataset_, &db::Dataset::stateChanged, this, &DatasetModel::datasetStateChanged));
        // A record change repaints only the current row.
        connections_.push_back(connect(dataset_, &db::Dataset::recordChanged, this, [this] {
            const int row = currentRow();
            if (row >= 0 && row < rowCount())
                emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }));
        connections_.push_back(connect(dataset_, &QObject::destroyed, this, &DatasetModel::reset));
    }
    // Resets even when the new dataset is null, so the view empties.
    reset();
}

void DatasetModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    endResetModel();
}

void DatasetModel::setTitleIcon(int column, const QIcon& icon)
{
    if (icon.isNull())
        titleIcons_.remove(column);
    else
        titleIcons_.insert(column, icon);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

GridColumn DatasetModel::column(int c) const
{
    // With a column list, an index out of range gives a default GridColumn, whose field is empty.
    if (!columns_.empty())
        return c >= 0 && c < int(columns_.size()) ? columns_[size_t(c)] : GridColumn{};
    GridColumn column;
    // Without a list, column c takes the name of field c, and its other settings keep their
    // defaults.
    if (dataset_ && c >= 0 && c < dataset_->fieldCount())
        column.field = dataset_->fieldDef(c).name;
    return column;
}

int DatasetModel::columnOf(const QString& field) const
{
    // The first match ignoring case wins; -1 when no column shows the field.
    for (int c = 0; c < columnCount(); ++c) {
        if (column(c).field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

Qt::Alignment DatasetModel::alignment(int c) const
{
    const int f = fieldIndex(c);
    // Alignment follows the field's stored type, ignoring a Date override. Columns with no field
    // align left.
    return f >= 0 && isNumber(dataset_->fieldDef(f).type) ? Qt::AlignRight : Qt::AlignLeft;
}

int DatasetModel::fieldIndex(int c) const
{
    if (!dataset_ || !dataset_->isActive() || c < 0 || c >= columnCount())
        return -1;
    // Columns {"Nome","Cod"}: c=1 gives the dataset's index of "Cod", or a negative value when the
    // dataset lacks it.
    return columns_.empty() ? c : dataset_->fieldIndex(columns_[size_t(c)].field);
}

bool DatasetModel::showsInsertRow() const
{
    return dataset_ && dataset_->state() == db::DatasetState::Insert;
}

int DatasetModel::currentRow() const
{
    if (!dataset_ || !dataset_->isActive())
        return -1;
    // While inserting, the current row is the extra one after all records: with 10 records it is
    // row 10.
    return showsInsertRow() ? dataset_->recordCount() : dataset_->recNo();
}

QVariant DatasetModel::value(int row, const QString& field) const
{
    if (!dataset_ || !dataset_->isActive())
        return {};
    const int f = dataset_->fieldIndex(field);
    if (f < 0)
        return {};
    // A row read on demand as it is painted: a reading that fails shows the row empty, and the failure
    // is told when the row is read again through the record (a move, an edit).
    try {
        // While editing, the current row shows the edit buffer, including values not yet posted.
        if (dataset_->isEditing() && row == currentRow())
            return dataset_->currentValue(f);
        return dataset_->valueAt(row, f);
    } catch (const db::Error&) {
        return {};
    }
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !dataset_ || !dataset_->isActive())
        return 0;
    return dataset_->recordCount() + (showsInsertRow() ? 1 : 0);
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // A column list gives columns even while the dataset is inactive; rowCount is then 0.
    if (!columns_.empty())
        return int(columns_.size());
    return dataset_ && dataset_->isActive() ? dataset_->fieldCount() : 0;
}

// For the owner to call after what rowSelected answers changes: repaints only the check marks of
// selection columns, across all rows.
void DatasetModel::selectionChanged()
{
    for (int c = 0; c < columnCount(); ++c) {
        if (column(c).kind == GridColumn::Kind::Selection && rowCount() > 0)
            emit dataChanged(index(0, c), index(rowCount() - 1, c), {Qt::CheckStateRole});
    }
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    // A selection column has no field; it answers only CheckStateRole, from rowSelected, and
    // unchecked without it.
    if (index.isValid() && column(index.column()).kind == GridColumn::Kind::Selection) {
        if (role != Qt::CheckStateRole || index.row() >= rowCount())
            return {};
        return rowSelected && rowSelected(index.row()) ? Qt::Checked : Qt::Unchecked;
    }
    const int f = index.isValid() ? fieldIndex(index.column()) : -1;
    if (f < 0)
        return {};
    const GridColumn col = column(index.column());
    // A Date column formats and parses as a date whatever the field's stored type.
    const db::FieldType type = col.kind == GridColumn::Kind::Date ? db::FieldType::Date : dataset_->fieldDef(f).type;
    const QVariant v = value(index.row(), col.field);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A checkbox column shows no text, only its check state.
        if (col.kind == GridColumn::Kind::CheckBox)
            return {};
        // format applies to display only; an editor still gets fieldText's text.
        if (role == Qt::DisplayRole && col.format)
            return col.format(v);
        return fieldText(type, v);
    case Qt::CheckStateRole:
        if (col.kind != GridColumn::Kind::CheckBox)
            return {};
        return isTrueValue(v, col) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | alignment(index.column()));
    case Qt::ToolTipRole:
        return cellHint ? QVariant(cellHint(index.row(), col.field)) : QVariant();
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        CellStyle style;
        // A link column defaults to blue and underlined; cellStyle may change colour and boldness
        // afterwards.
        if (col.kind == GridColumn::Kind::Link)
            style.foreground = QColor(Qt::blue);
        if (cellStyle)
            cellStyle(index.row(), col.field, style);
        if (role == Qt::BackgroundRole)
            return style.background.isValid() ? QVariant(QBrush(style.background)) : QVariant();
        if (role == Qt::ForegroundRole)
            return style.foreground.isValid() ? QVariant(QBrush(style.foreground)) : QVariant();
        // No font unless bold or link, so the view keeps its default.
        if (!style.bold && col.kind != GridColumn::Kind::Link)
            return {};
        QFont font;
        font.setBold(style.bold);
        font.setUnderline(col.kind == GridColumn::Kind::Link);
        return font;
    }
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DecorationRole)
        return titleIcons_.contains(section) ? QVariant(titleIcons_.value(section)) : QVariant();
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const GridColumn col = column(section);
    // An empty title falls back to the field name.
    return col.title.isEmpty() ? col.field : col.title;
}

bool DatasetModel::isEditable(const QModelIndex& index) const
{
    const int f = fieldIndex(index.column());
    // Editable only on the current row of a dataset in edit, and never in a readOnly column.
    if (f < 0 || !dataset_->isEditing() || index.row() != currentRow() || column(index.column()).readOnly)
        return false;
    const db::FieldDef& def = dataset_->fieldDef(f);
    // A lookup field is edited through its key field, so that key must be writable and the lookup
    // dataset present.
    if (def.kind == db::FieldKind::Lookup) {
        const int key = dataset_->fieldIndex(def.keyField);
        return key >= 0 && dataset_->fieldDef(key).writable && def.lookupDataset;
    }
    return def.kind == db::FieldKind::Data && def.writable;
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && isEditable(index))
        f |= column(index.column()).kind == GridColumn::Kind::CheckBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& v, int role)
{
    if (!index.isValid() || !isEditable(index))
        return false;
    const GridColumn col = column(index.column());
    const db::FieldDef& def = dataset_->fieldDef(fieldIndex(index.column()));
    try {
        if (role == Qt::CheckStateRole && col.kind == GridColumn::Kind::CheckBox) {
            // Stores the column's own values, for example checkedValue "S" and uncheckedValue "N",
            // not a bool.
            const bool on = v.toInt() == Qt::Checked;
            dataset_->field(col.field).setValue(on ? col.checkedValue : col.uncheckedValue);
        } else if (role == Qt::EditRole && def.kind == db::FieldKind::Lookup) {
            // For a lookup, the editor's value is the key and is written to the key field.
            dataset_->field(def.keyField).setValue(v);
        } else if (role == Qt::EditRole) {
            const db::FieldType type = col.kind == GridColumn::Kind::Date ? db::FieldType::Date : def.type;
            // Text from an editor is parsed by the column's type; other values are stored as
            // given.
            dataset_->field(col.field).setValue(
                v.metaType().id() == QMetaType::QString ? fieldValueFromText(type, v.toString()) : v);
        } else {
            return false;
        }
    } catch (const db::Error&) {
        return false;
    }
    return true;
}

void DatasetModel::datasetStateChanged()
{
    // The insert row appearing or going changes the row count, so the model resets; otherwise only
    // the current row repaints.
    if (showsInsertRow() != insertRowShown_) {
        reset();
        return;
    }
    const int row = currentRow();
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void DatasetModel::reset()
{
    beginResetModel();
    // Remembers whether the insert row is shown, so datasetStateChanged can tell when the count
    // changed.
    insertRowShown_ = showsInsertRow();
    endResetModel();
}

} // namespace widgets
