#pragma once
// The rows a dataset holds, kept compactly: one cell of 16 bytes per value, in blocks that never move,
// and texts as UTF-8 in blocks of their own. Opening a large table makes a few large allocations
// instead of one per value, and copies nothing as it grows; values become QVariants only when read.
// Blocks are all of one size and go back to a pool shared by every store when a store is reset or
// destroyed, so that the next dataset opened takes memory already in use instead of faulting fresh
// pages in. A store that grows past a few blocks cuts the rest from chunks of its own (LargeMemory.h), so
// that the first large list of a process faults in a few dozen pages instead of tens of thousands; the
// chunks go back to the pool too, which keeps at most 64 MB of blocks and chunks together.

#include <QtCore/QVariant>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

struct sqlite3_stmt;

namespace db {

class Statement;

class RowStore {
public:
    void reset(int columns);
    int columns() const { return columns_; }
    int addRow();   // a new slot with no value set
    // A new slot holding the statement's current row from its column `firstColumn` on as its first values
    // (copied without building QVariants), the others not set.
    int addRow(const Statement& st, int firstColumn);

    // A value never set reads as null; isSet tells it from a null that was set.
    QVariant get(int slot, int column) const;
    bool isSet(int slot, int column) const;
    void set(int slot, int column, const QVariant& value);

    std::vector<QVariant> row(int slot) const;
    void setRow(int slot, const std::vector<QVariant>& values);

    // The memory the pool keeps for the stores to come, in bytes; releaseSpareMemory gives it back to the
    // system.
    static size_t spareMemory();
    static void releaseSpareMemory();

private:
    enum class Kind : std::uint8_t { Unset, Null, Integer, Real, Text, Blob, Other };
    // Trivial, so that a block is allocated without being written; Cell{} is a value not set.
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
    static constexpr size_t kBytesPerBlock = 256 * 1024;   // cells and texts alike
    static constexpr size_t kBytesPerChunk = 2 * 1024 * 1024;
    static constexpr int kPooledBlocksPerStore = 8;
    // A block of the pool, one of a text larger than a block (alone), or one cut from a chunk of the
    // store (the chunk holds its memory).
    struct BlockDeleter {
        enum class Owner : std::uint8_t { Pool, Alone, Chunk } owner = Owner::Pool;
        void operator()(char* block) const;
    };
    using Block = std::unique_ptr<char[], BlockDeleter>;
    struct ChunkDeleter {
        void operator()(char* chunk) const;
    };
    using Chunk = std::unique_ptr<char[], ChunkDeleter>;
    Block takeBlock();

    Cell* rowCells(int slot)
    {
        return reinterpret_cast<Cell*>(cells_[size_t(slot / rowsPerBlock_)].get()) + size_t(slot % rowsPerBlock_) * size_t(width_);
    }
    Cell& cell(int slot, int column) { return rowCells(slot)[column]; }
    const Cell& cell(int slot, int column) const { return const_cast<RowStore*>(this)->cell(slot, column); }
    Cell* newRow();
    void putBytes(Cell& c, Kind kind, const char* data, size_t size);
    void setCell(Cell& c, sqlite3_stmt* raw, int stmtColumn);

    int columns_ = 0;
    int width_ = 1;          // cells a row takes: its columns, at least one
    int rowsPerBlock_ = 1;
    int rows_ = 0;
    std::vector<Block> cells_;
    std::vector<Block> bytes_;
    size_t bytesFree_ = 0;   // room left in the last block of bytes_
    char* bytesNext_ = nullptr;
    std::vector<Chunk> chunks_;
    size_t chunkFree_ = 0;   // room left in the last chunk
    int blocksTaken_ = 0;
    std::vector<QVariant> others_;
};

} // namespace db
