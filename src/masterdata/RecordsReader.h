#pragma once
// Reader of the exchange files that another installation writes: a document whose "Records" elements
// each carry one row, one child element per field in field order. Values are read by element: the text
// of each child element (its text and CDATA sections) without the blanks and control characters at its
// ends, an empty element giving an empty value. Comments and processing instructions carry no value.
//
// The files come from another computer and are not trusted: a DTD (and with it every entity
// declaration and external entity) is refused, and the file size, the bytes and the characters of a
// value and the number of records are bounded, so that a hostile file is refused before it costs time or
// memory: the file reaches the parser a piece at a time, and a value is refused as soon as it passes the
// bytes it may take. The file is read to its end: after the document element only blanks, comments and
// processing instructions may follow. Bytes that are not UTF-8 in a file read as UTF-8 are named by
// their line and column.
//
// A file in the plain form that installations write is read by a quick scanner of that form
// (PlainRecordsScanner.h); at the first thing outside it the file is read again from its start by the
// XML parser, so that every file is read, or refused, as the parser reads it.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class QFile;

namespace masterdata {

struct RecordsReadLimits {
    qint64 maxFileBytes = 32 * 1024 * 1024;
    int maxValueLength = 64 * 1024;   // characters; in the file, 8 bytes a character at most
    int maxRecords = 100000;
    int maxValuesPerRecord = 1000;
};

struct RecordsFile {
    std::vector<QStringList> records;   // the values of each "Records" element, in document order
    QString error;                      // why the file could not be read (Italian); "" when it was read
    bool ok() const { return error.isEmpty(); }
};

// Reads the whole file; on any error no record is returned.
RecordsFile readRecordsFile(const QString& path, const RecordsReadLimits& limits = {});
RecordsFile readRecords(const QByteArray& content, const RecordsReadLimits& limits = {});

// Reads a file record by record, so that memory holds one record at a time whatever the size of the
// file. The records handed over before an error come from a file that turned out to be bad: a caller
// that must not act on a bad file reads it once to check it, then again to act on it.
//
//   masterdata::RecordsCursor cursor(path, limits);
//   QStringList values;
//   while (cursor.next(values)) { ... cursor.number() ... }
//   if (!cursor.error().isEmpty()) { ... }
class RecordsCursor {
public:
    explicit RecordsCursor(const QString& path, const RecordsReadLimits& limits = {});
    explicit RecordsCursor(const QByteArray& content, const RecordsReadLimits& limits = {});
    ~RecordsCursor();
    RecordsCursor(const RecordsCursor&) = delete;
    RecordsCursor& operator=(const RecordsCursor&) = delete;

    // The values of the next record; false at the end of the file or on an error.
    bool next(QStringList& values);
    // The number (from 1) of the record last read.
    int number() const;
    // Why the file could not be read (Italian); "" while it reads well.
    QString error() const { return error_; }

private:
    class Reader;
    std::unique_ptr<QFile> file_;
    std::unique_ptr<Reader> reader_;
    QString error_;
};

} // namespace masterdata
