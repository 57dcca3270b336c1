#include "exchange/FileCheck.h"

#include <QtCore/QFileInfo>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <vector>

namespace exchange {

namespace {

constexpr size_t kChunkRecords = 256;
constexpr size_t kChunksAhead = 8;   // what the reading may be ahead of the check: some thousand records

// The records read and not yet checked, in chunks; the reading waits while the check is far behind.
// Checked chunks go back to the reading, which fills them again: the texts of a record are made and
// freed by the same thread, and a record's list keeps its room.
class Chunks {
public:
    // Hands a chunk over; `last` ends the file.
    void put(std::vector<QStringList>&& chunk, bool last)
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [&] { return full_.size() < kChunksAhead; });
        if (!chunk.empty())
            full_.push_back(std::move(chunk));
        ended_ = ended_ || last;
        ready_.notify_one();
    }

    // The next chunk; false once the file has ended and every chunk was taken.
    bool take(std::vector<QStringList>& chunk)
    {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [&] { return !full_.empty() || ended_; });
        if (full_.empty())
            return false;
        chunk = std::move(full_.front());
        full_.pop_front();
        room_.notify_one();
        return true;
    }

    // A checked chunk, for the reading to fill again.
    void giveBack(std::vector<QStringList>&& chunk)
    {
        std::lock_guard lock(mutex_);
        empty_.push_back(std::move(chunk));
    }

    // A chunk to fill: one given back, or a new one.
    std::vector<QStringList> toFill()
    {
        std::lock_guard lock(mutex_);
        if (empty_.empty())
            return std::vector<QStringList>(kChunkRecords);
        std::vector<QStringList> chunk = std::move(empty_.back());
        empty_.pop_back();
        chunk.resize(kChunkRecords);
        return chunk;
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<std::vector<QStringList>> full_;
    std::vector<std::vector<QStringList>> empty_;
    bool ended_ = false;
};

} // namespace

FileCheck checkFile(const QString& path, const masterdata::RecordsReadLimits& limits,
                    const std::function<CheckedRecord(const QStringList&)>& check,
                    const std::function<void(int, const CheckedRecord&)>& checked, std::atomic<int>& done, std::atomic<bool>& stop)
{
    Chunks chunks;
    // The reading: why the file cannot be read, or "".
    std::future<QString> reading = std::async(std::launch::async, [&]() -> QString {
        QString error;
        try {
            masterdata::RecordsCursor cursor(path, limits);
            // Every chunk holds kChunkRecords lists; `used` of them carry a record.
            std::vector<QStringList> chunk = chunks.toFill();
            size_t used = 0;
            while (!stop.load(std::memory_order_relaxed) && cursor.next(chunk[used])) {
                if (++used == kChunkRecords) {
                    chunks.put(std::move(chunk), false);
                    chunk = chunks.toFill();
                    used = 0;
                }
            }
            chunk.resize(used);
            error = cursor.error();
            chunks.put(std::move(chunk), true);
        } catch (...) {
            chunks.put({}, true);
            throw;
        }
        return error;
    });

    FileCheck file;
    std::vector<QStringList> chunk;
    try {
        while (chunks.take(chunk)) {
            for (const QStringList& values : chunk) {
                if (stop.load(std::memory_order_relaxed))
                    break;
                const int number = ++file.records;
                const CheckedRecord r = check(values);
                if (r.problem.isEmpty()) {
                    file.store.append(values, r.values);
                } else {
                    file.store.append(values);
                    file.refused.emplace(number, r.problem);
                }
                checked(number, r);
                done.store(number, std::memory_order_relaxed);
            }
            chunks.giveBack(std::move(chunk));
            chunk = {};
        }
    } catch (...) {
        // The reading is stopped and every chunk taken, so that it never waits for room in vain.
        stop = true;
        while (chunks.take(chunk)) {
        }
        reading.wait();
        throw;
    }
    if (const QString error = reading.get(); !error.isEmpty()) {
        file.unreadable = QStringLiteral("Il file %1 non si può leggere: %2").arg(QFileInfo(path).fileName(), error);
        stop = true;
    }
    return file;
}

} // namespace exchange
