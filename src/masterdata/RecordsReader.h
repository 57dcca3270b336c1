#pragma once
// Reader of the exchange files that another installation writes: a document whose "Records" elements
// each carry one row, one child element per field in field order. Values are read by element: the text
// of each child element, trimmed, an empty element giving an empty value. CDATA sections, comments and
// processing instructions carry no value.
//
// The files come from another computer and are not trusted: a DTD (and with it every entity
// declaration and external entity) is refused, and the file size, the length of a value and the number
// of records are bounded, so that a hostile file is refused before it costs time or memory.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace masterdata {

struct RecordsReadLimits {
    qint64 maxFileBytes = 32 * 1024 * 1024;
    int maxValueLength = 64 * 1024;
    int maxRecords = 100000;
};

struct RecordsFile {
    std::vector<QStringList> records;   // the values of each "Records" element, in document order
    QString error;                      // why the file could not be read (Italian); "" when it was read
    bool ok() const { return error.isEmpty(); }
};

// Reads the whole file; on any error no record is returned.
RecordsFile readRecordsFile(const QString& path, const RecordsReadLimits& limits = {});
RecordsFile readRecords(const QByteArray& content, const RecordsReadLimits& limits = {});

} // namespace masterdata
