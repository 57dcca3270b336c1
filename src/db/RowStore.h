#pragma once
// The rows a dataset holds, kept compactly: one cell of 16 bytes per value, in blocks that never move,
// and texts as UTF-8 in blocks of their own. Opening a large table makes a few large allocations
// instead of one per value, and copies nothing as it grows; values become QVariants only when read.

#include <QtCore/QVariant>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace db {

class Statement;

class RowStore {
public:
    void reset(int columns);
    int columns() const { return columns_; }
    int addRow();   // a new slot with every value null

    QVariant get(int slot, int column) const;
    void set(int slot, int column, const QVariant& value);
    // Copies a column of the statement's current row without building a QVariant.
    void setFromStatement(int slot, int column, const Statement& st, int stmtColumn);

    std::vector<QVariant> row(int slot) const;
    void setRow(int slot, const std::vector<QVariant>& values);

private:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob, Other };
    // Trivial, so that a block is allocated without being written; Cell{} is a null value.
    struct Cell {
        Kind kind;
        std::uint32_t size;
        union {
            std::int64_t integer;
            double real;
            const char* bytes;      // Text, Blob: in a block of bytes_
            std::uint64_t index;    // Other: into others_
        };
    };
    static_assert(std::is_trivially_default_constructible_v<Cell>);
    static constexpr int kRowsPerBlock = 4096;
    static constexpr size_t kBytesPerBlock = 256 * 1024;

    Cell& cell(int slot, int column)
    {
        return cells_[size_t(slot / kRowsPerBlock)][size_t(slot % kRowsPerBlock) * size_t(columns_) + size_t(column)];
    }
    const Cell& cell(int slot, int column) const { return const_cast<RowStore*>(this)->cell(slot, column); }
    void putBytes(Cell& c, Kind kind, const char* data, size_t size);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::unique_ptr<Cell[]>> cells_;
    std::vector<std::unique_ptr<char[]>> bytes_;
    size_t bytesFree_ = 0;   // room left in the last block of bytes_
    char* bytesNext_ = nullptr;
    std::vector<QVariant> others_;
};

} // namespace db
