#include "db/RowStore.h"

#include "db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace db {

void RowStore::reset(int columns)
{
    columns_ = columns;
    rows_ = 0;
    cells_.clear();
    bytes_.clear();
    bytesFree_ = 0;
    bytesNext_ = nullptr;
    others_.clear();
}

int RowStore::addRow()
{
    // A block is left as allocated and each row is emptied as it comes, so that the memory of rows never
    // added is never touched: a list of ten rows costs no more than its rows.
    if (rows_ % kRowsPerBlock == 0)
        cells_.push_back(std::make_unique_for_overwrite<Cell[]>(size_t(kRowsPerBlock) * size_t(std::max(columns_, 1))));
    std::fill_n(&cell(rows_, 0), std::max(columns_, 1), Cell{});
    return rows_++;
}

void RowStore::putBytes(Cell& c, Kind kind, const char* data, size_t size)
{
    c.kind = kind;
    c.size = std::uint32_t(size);
    if (size >= kBytesPerBlock) {
        // A text larger than a block gets a block of its own; the current block stays in use.
        bytes_.push_back(std::make_unique_for_overwrite<char[]>(size));
        std::memcpy(bytes_.back().get(), data, size);
        c.bytes = bytes_.back().get();
        return;
    }
    if (size > bytesFree_) {
        bytes_.push_back(std::make_unique_for_overwrite<char[]>(kBytesPerBlock));
        bytesNext_ = bytes_.back().get();
        bytesFree_ = kBytesPerBlock;
    }
    if (size > 0)
        std::memcpy(bytesNext_, data, size);
    c.bytes = bytesNext_;
    bytesNext_ += size;
    bytesFree_ -= size;
}

QVariant RowStore::get(int slot, int column) const
{
    const Cell& c = cell(slot, column);
    switch (c.kind) {
    case Kind::Null:
        return {};
    case Kind::Integer:
        return QVariant(qlonglong(c.integer));
    case Kind::Real:
        return QVariant(c.real);
    case Kind::Text:
        return QVariant(QString::fromUtf8(c.bytes, qsizetype(c.size)));
    case Kind::Blob:
        return QVariant(QByteArray(c.bytes, qsizetype(c.size)));
    case Kind::Other:
        return others_[size_t(c.index)];
    }
    return {};
}

void RowStore::set(int slot, int column, const QVariant& value)
{
    Cell& c = cell(slot, column);
    c = Cell();
    if (!value.isValid() || value.isNull())
        return;
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        c.kind = Kind::Integer;
        c.integer = value.toLongLong();
        return;
    case QMetaType::Double:
        c.kind = Kind::Real;
        c.real = value.toDouble();
        return;
    case QMetaType::QString: {
        const QByteArray utf8 = value.toString().toUtf8();
        putBytes(c, Kind::Text, utf8.constData(), size_t(utf8.size()));
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        putBytes(c, Kind::Blob, bytes.constData(), size_t(bytes.size()));
        return;
    }
    default:
        c.kind = Kind::Other;
        c.index = others_.size();
        others_.push_back(value);
        return;
    }
}

void RowStore::setFromStatement(int slot, int column, const Statement& st, int stmtColumn)
{
    sqlite3_stmt* raw = st.raw();
    Cell& c = cell(slot, column);
    switch (sqlite3_column_type(raw, stmtColumn)) {
    case SQLITE_INTEGER:
        c.kind = Kind::Integer;
        c.integer = sqlite3_column_int64(raw, stmtColumn);
        break;
    case SQLITE_FLOAT:
        c.kind = Kind::Real;
        c.real = sqlite3_column_double(raw, stmtColumn);
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, stmtColumn));
        putBytes(c, Kind::Text, text, size_t(sqlite3_column_bytes(raw, stmtColumn)));
        break;
    }
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(raw, stmtColumn));
        putBytes(c, Kind::Blob, data, size_t(sqlite3_column_bytes(raw, stmtColumn)));
        break;
    }
    default:
        c = Cell();
        break;
    }
}

std::vector<QVariant> RowStore::row(int slot) const
{
    std::vector<QVariant> values(static_cast<size_t>(columns_));
    for (int i = 0; i < columns_; ++i)
        values[size_t(i)] = get(slot, i);
    return values;
}

void RowStore::setRow(int slot, const std::vector<QVariant>& values)
{
    for (int i = 0; i < columns_ && i < int(values.size()); ++i)
        set(slot, i, values[size_t(i)]);
}

} // namespace db
