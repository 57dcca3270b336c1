#pragma once
// A one-sheet workbook whose rows are handed over one by one and written on a thread of its own while
// the caller reads the next ones: for sheets too long to hold at once (a year of order lines). Memory
// stays bounded: add() waits while the writer is some batches behind.
//
//   reports::XlsxStream stream(path, head);       // head: name, banner, columns (its rows are ignored)
//   db.forEach(sql, params, [&](const db::Statement& st) { stream.add(rowOf(st)); return true; });
//   const reports::XlsxResult written = stream.finish([&] { bar->setValue(stream.rowsWritten()); });
//
// A stream destroyed unfinished (the reading failed) writes nothing and leaves no file.

#include "reports/XlsxWriter.h"

#include <QtCore/QVariantList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace reports {

class XlsxStream {
public:
    XlsxStream(const QString& path, XlsxSheet head);
    ~XlsxStream();
    XlsxStream(const XlsxStream&) = delete;
    XlsxStream& operator=(const XlsxStream&) = delete;

    void add(QVariantList row);
    qint64 rowsWritten() const { return written_; }

    // Waits for the writer, calling `waiting` now and then meanwhile (so that a window repaints).
    XlsxResult finish(const std::function<void()>& waiting = {});

private:
    using Batch = std::vector<QVariantList>;
    void write();
    void push(Batch batch);

    QString path_;
    XlsxSheet head_;
    Batch filling_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;
    bool closing_ = false;     // no more rows: write the file
    bool abandoned_ = false;   // no file: the caller gave up
    bool done_ = false;
    bool ok_ = false;
    QString cause_;            // why the file could not be written
    std::atomic<qint64> written_{0};
    std::thread writer_;
};

} // namespace reports
