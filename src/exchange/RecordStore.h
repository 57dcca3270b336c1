#pragma once
// The values of the records of a file, kept compactly in memory between the check of the file and
// the writing of its records, so that the file is read once: each value as its UTF-8 bytes after its
// length, in blocks of about a megabyte. A year of order lines (200 000 records of 44 values) takes
// some 40 MB here, against some 210 MB of file.

#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <vector>

namespace exchange {

class RecordStore {
public:
    void append(const QStringList& values);

    // Reads the records again, in their order.
    class Reader {
    public:
        explicit Reader(const RecordStore& store) : store_(store) {}
        // The values of the next record; false after the last one.
        bool next(QStringList& values);
        // Passes over the next `count` records.
        void skip(int count);

    private:
        bool nextRecord(const char*& at, quint32& count);
        const RecordStore& store_;
        size_t block_ = 0;
        qsizetype offset_ = 0;
    };

private:
    std::vector<QByteArray> blocks_;
    QByteArray record_;   // the record being encoded
};

} // namespace exchange
