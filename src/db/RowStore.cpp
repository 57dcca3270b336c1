/*
 * Stores the rows of a list as fixed-width arrays of cells in blocks. Text and blob bytes are
 * copied into separate bump-allocated blocks, and values of any other type are kept in a side
 * vector by index. A store's first blocks come one by one from a process-wide pool or the heap,
 * and later ones are cut from large chunks. Reset and destruction give pooled blocks and chunks
 * back to the pool, up to its limit. A row is added blank or from a statement's current row, and
 * get and set convert between cells and QVariant.
 */
#include "db/RowStore.h"

#include "db/LargeMemory.h"
#include "db/Statement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace db {

namespace {

// The spare blocks and chunks of every store: taken before new memory is asked for, given back by a
// store that is reset or destroyed. Both together are kept up to 64 MB: what the process holds for its
// next lists once a large one is closed.
struct Pool {
    static constexpr size_t kLimit = size_t(64) * 1024 * 1024;
    std::mutex mutex;
    std::vector<char*> blocks;
    std::vector<char*> chunks;
    // Blocks and chunks share one counter, so take and keep must be given the size of the kind
    // they handle: kBytesPerBlock or kBytesPerChunk.
    size_t bytes = 0;   // kept, blocks and chunks

    char* take(std::vector<char*>& spare, size_t size)
    {
        const std::lock_guard lock(mutex);
        if (spare.empty())
            return nullptr;
        char* memory = spare.back();
        spare.pop_back();
        bytes -= size;
        return memory;
    }
    bool keep(std::vector<char*>& spare, char* memory, size_t size)
    {
        const std::lock_guard lock(mutex);
        if (bytes + size > kLimit)
            return false;
        spare.push_back(memory);
        bytes += size;
        return true;
    }
};

// Never destroyed: a store that outlives the others at exit still gives its memory back.
Pool& pool()
{
    static auto* p = new Pool;
    return *p;
}

} // namespace

void RowStore::BlockDeleter::operator()(char* block) const
{
    // A block cut from a chunk is freed together with its chunk, and a pool-owned block goes back
    // to the pool while it has room. Any other block, including one the pool refuses, is deleted
    // here.
    if (owner == Owner::Chunk || (owner == Owner::Pool && pool().keep(pool().blocks, block, kBytesPerBlock)))
        return;
    ::operator delete[](block);
}

void RowStore::ChunkDeleter::operator()(char* chunk) const
{
    if (!pool().keep(pool().chunks, chunk, kBytesPerChunk))
        freeLarge(chunk);
}

RowStore::Block RowStore::takeBlock()
{
    static_assert(kBytesPerChunk % kLargePiece == 0 && kBytesPerChunk % kBytesPerBlock == 0);
    // blocksTaken_ counts every call. The first kPooledBlocksPerStore blocks come singly, so a
    // small list never takes a whole chunk; later blocks are cut from chunks.
    if (blocksTaken_++ < kPooledBlocksPerStore) {
        if (char* block = pool().take(pool().blocks, kBytesPerBlock))
            return Block(block);
        return Block(static_cast<char*>(::operator new[](kBytesPerBlock)));
    }
    if (chunkFree_ < kBytesPerBlock) {
        char* chunk = pool().take(pool().chunks, kBytesPerChunk);
        chunks_.push_back(Chunk(chunk ? chunk : static_cast<char*>(allocateLarge(kBytesPerChunk))));
        chunkFree_ = kBytesPerChunk;
    }
    // After two blocks are cut, chunkFree_ is two blocks short of a whole chunk, so the offset is
    // 2 * kBytesPerBlock. The static_assert makes a chunk a whole number of blocks, so no
    // remainder is lost.
    char* block = chunks_.back().get() + (kBytesPerChunk - chunkFree_);
    chunkFree_ -= kBytesPerBlock;
    return Block(block, BlockDeleter{BlockDeleter::Owner::Chunk});
}

size_t RowStore::spareMemory()
{
    Pool& p = pool();
    const std::lock_guard lock(p.mutex);
    return p.bytes;
}

// The lists are taken under the lock and freed after it, so other stores are not held up while the
// memory goes back.
void RowStore::releaseSpareMemory()
{
    Pool& p = pool();
    std::vector<char*> blocks;
    std::vector<char*> chunks;
    {
        const std::lock_guard lock(p.mutex);
        blocks.swap(p.blocks);
        chunks.swap(p.chunks);
        p.bytes = 0;
    }
    for (char* block : blocks)
        ::operator delete[](block);
    for (char* chunk : chunks)
        freeLarge(chunk);
}

void RowStore::reset(int columns)
{
    columns_ = columns;
    // width_ is at least 1, so the row size below is never zero.
    width_ = std::max(columns, 1);
    // With 10 columns a block holds kBytesPerBlock / (10 * sizeof(Cell)) rows. A row wider than a
    // block still counts as one row per block.
    rowsPerBlock_ = std::max(1, int(kBytesPerBlock / (sizeof(Cell) * size_t(width_))));
    rows_ = 0;
    cells_.clear();
    bytes_.clear();
    bytesFree_ = 0;
    bytesNext_ = nullptr;
    chunks_.clear();   // after the blocks cut from them
    chunkFree_ = 0;
    blocksTaken_ = 0;
    others_.clear();
}

RowStore::Cell* RowStore::newRow()
{
    // A block is left as it comes and each row is written as it is added, so that the memory of rows
    // never added is never touched: a list of ten rows costs no more than its rows.
    if (rows_ % rowsPerBlock_ == 0) {
        // Reached on the first row of each block, row 0 included. A row wider than a block gets an
        // allocation of exactly its size, freed on its own.
        if (sizeof(Cell) * size_t(width_) > kBytesPerBlock)
            cells_.push_back(Block(static_cast<char*>(::operator new[](sizeof(Cell) * size_t(width_))), BlockDeleter{BlockDeleter::Owner::Alone}));
        else
            cells_.push_back(takeBlock());
    }
    return rowCells(rows_++);
}

int RowStore::addRow()
{
    std::fill_n(newRow(), width_, Cell{});
    return rows_ - 1;
}

int RowStore::addRow(const Statement& st, int firstColumn)
{
    Cell* cells = newRow();
    // With 5 columns, a statement of 6 columns and firstColumn 2, read is 4 and the fifth cell is
    // cleared. If firstColumn lies beyond the statement, read is negative, and max(read, 0) clears
    // the whole row.
    const int read = std::min(columns_, st.columnCount() - firstColumn);
    for (int i = 0; i < read; ++i)
        setCell(cells[i], st.raw(), firstColumn + i);
    std::fill(cells + std::max(read, 0), cells + width_, Cell{});
    return rows_ - 1;
}

void RowStore::putBytes(Cell& c, Kind kind, const char* data, size_t size)
{
    c.kind = kind;
    c.size = std::uint32_t(size);
    // c.bytes points into store memory, which stays valid only until reset clears bytes_.
    if (size >= kBytesPerBlock) {
        // A text larger than a block gets a block of its own; the current block stays in use.
        bytes_.push_back(Block(static_cast<char*>(::operator new[](size)), BlockDeleter{BlockDeleter::Owner::Alone}));
        std::memcpy(bytes_.back().get(), data, size);
        c.bytes = bytes_.back().get();
        return;
    }
    // When a text does not fit, what is left of the current block is abandoned, so a text never
    // spans two blocks.
    if (size > bytesFree_) {
        bytes_.push_back(takeBlock());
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
    case Kind::Unset:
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

bool RowStore::isSet(int slot, int column) const
{
    return cell(slot, column).kind != Kind::Unset;
}

void RowStore::set(int slot, int column, const QVariant& value)
{
    Cell& c = cell(slot, column);
    // The cell is reset first, so a cell changed from text to a number drops its old kind. The old
    // bytes stay in their block until reset.
    c = Cell();
    c.kind = Kind::Null;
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
        // Each set of such a value appends to the side vector, even when it overwrites the same
        // cell.
        c.index = others_.size();
        others_.push_back(value);
        return;
    }
}

void RowStore::setCell(Cell& c, sqlite3_stmt* raw, int stmtColumn)
{
    // The storage class of this row's value decides the kind of cell, not the column's declared
    // type, so one column may hold integers and text side by side.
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
        // sqlite3_column_text is called before sqlite3_column_bytes, so the length counts the
        // UTF-8 form just returned.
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
        c.kind = Kind::Null;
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
    // Only min(columns_, values.size()) cells are written: extra values are ignored, and columns
    // without a value keep what they held.
    for (int i = 0; i < columns_ && i < int(values.size()); ++i)
        set(slot, i, values[size_t(i)]);
}

} // namespace db
