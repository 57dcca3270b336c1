#pragma once
// The quick reading of the plain form in which installations write the exchange files: an optional XML
// declaration (UTF-8), a document element holding only "Records" elements, each holding only field
// elements with their text, blanks between elements; no attributes, comments, CDATA sections, processing
// instructions, DTD or entities other than the five of XML and character references.
//
// The scanner judges nothing outside that form: on anything else it answers Unsupported, and the file is
// read from its start by the full XML parser (RecordsReader.cpp), which reads it or refuses it. Within the
// form it reads the values exactly as the parser would, and refuses what the limits refuse.

#include "masterdata/RecordsReader.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QIODevice;

namespace masterdata {

class PlainRecordsScanner {
public:
    enum class Step { Record, End, Refused, Unsupported };

    // Reads `device` from its current position when it is given, `content` otherwise.
    PlainRecordsScanner(QIODevice* device, const QByteArray& content, const RecordsReadLimits& limits);

    // The values of the next record into `values` (their strings filled again, keeping their room).
    Step next(QStringList& values);
    // Why the file is refused (Italian), after Refused.
    QString refusal() const { return refusal_; }

private:
    enum class Place { Prolog, InDocument, AfterDocument };

    // The bytes, a piece at a time.
    int peek()
    {
        if (pos_ == end_ && !refill())
            return -1;
        return static_cast<unsigned char>(*pos_);
    }
    int get()
    {
        const int c = peek();
        if (c >= 0)
            ++pos_;
        return c;
    }
    bool refill();
    // The place in the file of the next byte.
    qint64 offset() const { return consumed_ + (pos_ - base_); }
    bool expect(const char* text);
    qint64 skipBlanks();
    bool readName(QByteArray& name);
    bool readEndTag(const QByteArray& name);

    bool readDeclaration();
    bool readProlog();
    Step readRecord(QStringList& values);
    Step readValue(int number, QString& text);
    bool keepWithinBounds(int number, qint64 start, QString& text, bool& tooLong);
    bool readReference(QString& text);
    bool readMultiByte(int lead, QString& text);
    Step refuse(const QString& message);

    QIODevice* device_;
    QByteArray content_;
    QByteArray piece_;
    const char* base_ = nullptr;   // the first byte in view
    const char* pos_ = nullptr;
    const char* end_ = nullptr;
    qint64 consumed_ = 0;   // bytes of the file before the current piece
    RecordsReadLimits limits_;
    qint64 maxRunBytes_;
    Place place_ = Place::Prolog;
    QByteArray root_;
    QByteArray name_;
    QByteArray closing_;
    int records_ = 0;
    QString refusal_;

    static inline const QByteArray kRecords = QByteArrayLiteral("Records");
};

// What the scanner and the full parser share, so that a file reads and is refused alike either way.
// The most bytes that a value's text, or any run of bytes between two tags, may take in the file.
qint64 maxMarkupBytes(const RecordsReadLimits& limits);
QString fileTooBigMessage(qint64 maxBytes);
QString tooManyRecordsMessage(int maxRecords);
QString tooManyValuesMessage(int record, int maxValues);
QString valueTooLongMessage(int record, int maxLength);
QString valueTooBigInFileMessage(int record, qint64 maxBytes);
// The text without the blanks and control characters at its ends, in place; no text is a null string.
void trimValue(QString& text);
// The reading of `content` by the full parser alone, a piece at a time as a file is read, and all at once:
// the readings that the scanner's must match.
RecordsFile readRecordsByFullParser(const QByteArray& content, const RecordsReadLimits& limits = {});
RecordsFile readRecordsAtOnceByParser(const QByteArray& content, const RecordsReadLimits& limits = {});

} // namespace masterdata
