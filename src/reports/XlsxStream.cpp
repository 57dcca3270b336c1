/*
 * Writes rows to an xlsx file on a second thread while the caller keeps adding them. add gathers
 * rows into batches of 1000, push queues them under mutex_, and write, running on writer_, drains
 * the queue into an XlsxWorkbook. At most 8 batches wait, so push blocks while the writer lags
 * behind. finish flushes, waits and returns the result; destroying the stream before finish
 * abandons the writing and removes the file.
 */
#include "reports/XlsxStream.h"

#include "reports/XlsxWorkbook.h"

#include <QtCore/QFile>
#include <chrono>

namespace reports {

namespace {
constexpr size_t kBatchRows = 1000;
constexpr size_t kBatchesAhead = 8;
} // namespace

XlsxStream::XlsxStream(const QString& path, XlsxSheet head)
    : path_(xlsxFileName(path)), head_(std::move(head)), writer_([this] { write(); })
{
    filling_.reserve(kBatchRows);
}

XlsxStream::~XlsxStream()
{
    if (writer_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // With abandoned_ set, write stops at its next wake-up even with batches still queued.
            abandoned_ = true;
            closing_ = true;
        }
        changed_.notify_all();
        writer_.join();
        QFile::remove(path_);
    }
}

void XlsxStream::add(QVariantList row)
{
    filling_.push_back(std::move(row));
    if (filling_.size() == kBatchRows) {
        push(std::move(filling_));
        filling_ = Batch();
        filling_.reserve(kBatchRows);
    }
}

void XlsxStream::push(Batch batch)
{
    std::unique_lock lock(mutex_);
    // Once the writer has ended (done_), the batch is dropped instead of waiting forever for room.
    changed_.wait(lock, [this] { return queue_.size() < kBatchesAhead || done_; });
    if (!done_)
        queue_.push_back(std::move(batch));
    lock.unlock();
    changed_.notify_all();
}

XlsxResult XlsxStream::finish(const std::function<void()>& waiting)
{
    if (!filling_.empty())
        push(std::move(filling_));
    filling_ = Batch();
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    changed_.notify_all();
    for (;;) {
        std::unique_lock lock(mutex_);
        // Waits in 50 ms slices so that `waiting` runs between them while the writer finishes.
        if (changed_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; }))
            break;
        lock.unlock();
        if (waiting)
            waiting();
    }
    writer_.join();
    if (!ok_)
        return XlsxWorkbook::failure(path_, cause_);
    return {true, path_, {}};
}

// The writer's thread: the sheet's head, then every batch in order, then the file.
void XlsxStream::write()
{
    XlsxWorkbook book(path_);
    bool ok = book.isOpen() && book.beginSheet(head_, 0);
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return !queue_.empty() || closing_; });
            if (abandoned_ || (queue_.empty() && closing_))
                break;
            batch = std::move(queue_.front());
            queue_.pop_front();
        }
        changed_.notify_all();
        if (!ok)
            continue;   // nothing can be written: drain what comes
        for (const QVariantList& row : batch)
            book.writeRow(row);
        written_ += qint64(batch.size());
    }
    bool abandoned;
    {
        std::lock_guard lock(mutex_);
        abandoned = abandoned_;
    }
    if (book.isOpen())
        ok = book.close() && ok && !abandoned;
    std::lock_guard lock(mutex_);
    ok_ = ok;
    cause_ = book.failureCause();
    done_ = true;
    changed_.notify_all();
}

} // namespace reports
