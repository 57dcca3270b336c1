#include "masterdata/RecordsReader.h"

#include "masterdata/PlainRecordsScanner.h"
#include "masterdata/Utf8.h"

#include <QtCore/QFile>
#include <QtCore/QStringConverter>
#include <QtCore/QXmlStreamReader>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace masterdata {

qint64 maxMarkupBytes(const RecordsReadLimits& limits)
{
    // Eight bytes a character: more than any file of the program takes (an escape such as "&amp;" five
    // bytes, "&#xD;" five), and a bound, whatever the escapes, on what the parser holds of one text.
    return qint64(limits.maxValueLength) * 8 + 1024;
}

QString fileTooBigMessage(qint64 maxBytes)
{
    return QStringLiteral("il file supera la dimensione massima di %1 byte.").arg(maxBytes);
}

QString tooManyRecordsMessage(int maxRecords)
{
    return QStringLiteral("il file contiene più di %1 record.").arg(maxRecords);
}

QString tooManyValuesMessage(int record, int maxValues)
{
    return QStringLiteral("il record no. %1 contiene più di %2 valori.").arg(record).arg(maxValues);
}

QString valueTooLongMessage(int record, int maxLength)
{
    return QStringLiteral("il record no. %1 contiene un valore più lungo di %2 caratteri.").arg(record).arg(maxLength);
}

QString valueTooBigInFileMessage(int record, qint64 maxBytes)
{
    return QStringLiteral("il record no. %1 contiene un valore che nel file occupa più di %2 byte.").arg(record).arg(maxBytes);
}

namespace {

// The blanks and the control characters that the ends of a value lose; other spaces (a non-breaking
// space) are part of the value.
bool isTrimmed(QChar c)
{
    const char16_t u = c.unicode();
    return u <= 0x20 || (u >= 0x7F && u <= 0x9F);
}

} // namespace

void trimValue(QString& text)
{
    const QChar* chars = text.constData();
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isTrimmed(chars[start]))
        ++start;
    while (end > start && isTrimmed(chars[end - 1]))
        --end;
    if (start == end) {
        text = QString();
        return;
    }
    if (end - start == text.size())
        return;
    text.truncate(end);
    text.remove(0, start);
}

namespace {

const QString kRecords = QStringLiteral("Records");

QString entityMessage()
{
    return QStringLiteral("il file contiene riferimenti a entità, che i file di scambio non ammettono.");
}

QString dtdMessage()
{
    return QStringLiteral("il file contiene una DTD (dichiarazioni di entità), che i file di scambio non ammettono.");
}

QString textTooBigInFileMessage(qint64 maxBytes)
{
    return QStringLiteral("il file contiene un testo o un elemento di più di %1 byte.").arg(maxBytes);
}

QString notUtf8Message(qint64 line, qint64 column)
{
    return QStringLiteral("il file contiene byte che non sono caratteri UTF-8 validi (riga %1, colonna %2).").arg(line).arg(column);
}

constexpr qsizetype kPieceBytes = 64 * 1024;

// The bytes of the file as they go to the parser, watched piece by piece: a text, a CDATA section, a
// comment or a tag longer than `maxBytes` is refused before the parser builds it, and so is a DTD.
class ByteWatch {
public:
    enum class Refusal { None, TooLong, Dtd };

    explicit ByteWatch(qint64 maxBytes) : maxBytes_(maxBytes) {}

    // How many of the bytes are acceptable: all of them, or those before the byte at which the file is
    // refused (refusal() says why).
    qsizetype watch(const char* data, qsizetype size)
    {
        for (qsizetype i = 0; i < size; ++i) {
            if (state_ == State::Text) {
                const void* open = std::memchr(data + i, '<', size_t(size - i));
                const qsizetype stop = open ? static_cast<const char*>(open) - data : size;
                if (!grow(i, stop - i))
                    return refusedAt_;
                i = stop;
                if (i == size)
                    break;
                enterMarkup();
                continue;
            }
            if (state_ == State::Tag) {
                // Up to the next character that matters in a tag: a quote, or its end.
                qsizetype stop = i;
                if (quote_) {
                    const void* quote = std::memchr(data + i, quote_, size_t(size - i));
                    stop = quote ? static_cast<const char*>(quote) - data : size;
                } else {
                    while (stop < size && data[stop] != '>' && data[stop] != '"' && data[stop] != '\'')
                        ++stop;
                }
                if (!grow(i, stop - i))
                    return refusedAt_;
                i = stop;
                if (i == size)
                    break;
            }
            if (!step(i, data[i]))
                return refusedAt_;
        }
        return size;
    }

    Refusal refusal() const { return refusal_; }

private:
    enum class State { Text, Opening, Tag, Comment, CData, Instruction };

    // `bytes` more of the current run, from `at`; false when they take it past its bound.
    bool grow(qsizetype at, qint64 bytes)
    {
        if (run_ + bytes > maxBytes_)
            return refuse(Refusal::TooLong, at + qsizetype(maxBytes_ - run_));
        run_ += bytes;
        return true;
    }

    bool refuse(Refusal why, qsizetype at)
    {
        refusal_ = why;
        refusedAt_ = at;
        return false;
    }

    void enterMarkup()
    {
        state_ = State::Opening;
        head_.truncate(0);   // keeps its room: every tag of the file passes here
        run_ = 1;
        quote_ = 0;
        last_ = {0, 0};
    }

    // The byte at `at`; false when the file is refused there.
    bool step(qsizetype at, char c)
    {
        if (!grow(at, 1))
            return false;
        switch (state_) {
        case State::Text:
            break;
        case State::Opening:
            // What follows "<" says what the markup is; a tag, most of the markup of a file, is known by
            // its first character.
            if (head_.isEmpty() && c != '!' && c != '?') {
                state_ = State::Tag;
                tag(c);
                break;
            }
            head_ += c;
            if (head_ == "!--")
                state_ = State::Comment;
            else if (head_ == "![CDATA[")
                state_ = State::CData;
            else if (head_.startsWith("!D") || head_.startsWith("!d"))
                return refuse(Refusal::Dtd, at);
            else if (head_ == "?")
                state_ = State::Instruction;
            else if (!QByteArrayLiteral("![CDATA[").startsWith(head_) && !QByteArrayLiteral("!--").startsWith(head_)) {
                state_ = State::Tag;
                tag(c);
            }
            break;
        case State::Tag:
            tag(c);
            break;
        case State::Comment:
            closeAfter(c, '-', '-');
            break;
        case State::CData:
            closeAfter(c, ']', ']');
            break;
        case State::Instruction:
            if (c == '>' && last_[1] == '?')
                toText();
            last_ = {last_[1], c};
            break;
        }
        return true;
    }

    void tag(char c)
    {
        if (quote_) {
            if (c == quote_)
                quote_ = 0;
        } else if (c == '"' || c == '\'') {
            quote_ = c;
        } else if (c == '>') {
            toText();
        }
    }

    void closeAfter(char c, char first, char second)
    {
        if (c == '>' && last_[0] == first && last_[1] == second)
            toText();
        last_ = {last_[1], c};
    }

    void toText()
    {
        state_ = State::Text;
        run_ = 0;
    }

    qint64 maxBytes_;
    State state_ = State::Text;
    qint64 run_ = 0;
    QByteArray head_;
    char quote_ = 0;
    std::array<char, 2> last_{0, 0};
    Refusal refusal_ = Refusal::None;
    qsizetype refusedAt_ = 0;
};

// Whether the parser reads the file as UTF-8: no byte order mark or first bytes of another encoding, and
// no other encoding declared. `head` is the beginning of the file.
bool readAsUtf8(const QByteArray& head)
{
    if (const auto found = QStringConverter::encodingForData(head, u'<'); found && *found != QStringConverter::Utf8)
        return false;
    QXmlStreamReader xml(head);
    if (xml.readNext() != QXmlStreamReader::StartDocument || xml.documentEncoding().isEmpty())
        return true;
    const auto declared = QStringConverter::encodingForName(xml.documentEncoding().toLatin1().constData());
    return declared && *declared == QStringConverter::Utf8;
}

// The line and the column of the byte at `offset` of the file, counted as the parser counts them: a line
// ends at LF, CR LF or CR; a column counts the UTF-16 units before it on its line, from 1. The bytes before
// it are well-formed UTF-8.
std::pair<qint64, qint64> placeOf(QIODevice* device, const QByteArray& content, qint64 offset)
{
    qint64 line = 1;
    qint64 column = 1;
    bool afterCr = false;
    qint64 at = 0;
    auto count = [&](const QByteArray& bytes) {
        qsizetype i = at == 0 && bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;   // a byte order mark is no column
        for (; i < bytes.size() && at + i < offset; ++i) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == '\r' || (c == '\n' && !afterCr)) {
                ++line;
                column = 1;
            } else if (c != '\n' && (c & 0xC0) != 0x80) {
                column += c >= 0xF0 ? 2 : 1;   // past U+FFFF, two units
            }
            afterCr = c == '\r';
        }
        at += bytes.size();
    };
    if (!device) {
        count(content);
    } else if (device->seek(0)) {
        while (at < offset) {
            const QByteArray piece = device->read(kPieceBytes);
            if (piece.isEmpty())
                break;
            count(piece);
        }
    }
    return {line, column};
}

// The bytes of the file as the parser reads them, a piece at a time, each piece watched before the parser
// sees it: a text that passes its bound, a DTD, or bytes that are not UTF-8 in a file read as UTF-8 end
// what the parser is given. It is given the bytes before that place, then the end of the file; whatever
// it finds wrong in them comes first in the file, else the place's refusal stands.
class WatchedBytes : public QIODevice {
public:
    enum class Cut { None, TooLong, Dtd, NotUtf8 };

    WatchedBytes(QIODevice* device, const QByteArray& content, qsizetype pieceBytes, qint64 maxRunBytes)
        : device_(device), content_(content), pieceBytes_(pieceBytes), watch_(maxRunBytes)
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }

    // Why the bytes end before the file does, and at which byte of the file.
    Cut cut() const { return cut_; }
    qint64 cutAt() const { return cutAt_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        while (given_ == ready_) {
            if (cut_ != Cut::None || !nextPiece())
                return 0;
        }
        const qsizetype size = qsizetype(std::min<qint64>(maxSize, ready_ - given_));
        std::memcpy(data, piece_.constData() + given_, size_t(size));
        given_ += size;
        return size;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // The next piece, watched; false at the end of the file.
    bool nextPiece()
    {
        QByteArray next;
        if (device_) {
            next = device_->read(pieceBytes_);
        } else {
            next = content_.mid(contentPos_, pieceBytes_);
            contentPos_ += next.size();
        }
        const bool more = !next.isEmpty();
        // A character that the last piece ended inside begins this one.
        pieceStart_ += ready_;
        piece_ = ready_ < piece_.size() ? piece_.mid(ready_) + next : std::move(next);
        given_ = 0;
        ready_ = 0;
        if (piece_.isEmpty())
            return false;
        if (!started_) {
            started_ = true;
            utf8_ = readAsUtf8(device_ ? piece_ : content_.left(kPieceBytes));
        }
        const char* data = piece_.constData();
        const qsizetype size = piece_.size();
        qsizetype whole = size;   // the bytes of whole characters
        bool notUtf8 = false;
        if (utf8_) {
            whole = wellFormedUtf8Prefix(data, size);
            const bool endsInside = whole < size && more
                                    && utf8CharLength(reinterpret_cast<const unsigned char*>(data) + whole, size - whole) < 0;
            notUtf8 = whole < size && !endsInside;
        }
        const qsizetype accepted = watch_.watch(data, whole);
        if (accepted < whole) {
            cut_ = watch_.refusal() == ByteWatch::Refusal::Dtd ? Cut::Dtd : Cut::TooLong;
            ready_ = accepted;
            // Cut before the character, not inside it.
            while (utf8_ && ready_ > 0 && (static_cast<unsigned char>(data[ready_]) & 0xC0) == 0x80)
                --ready_;
            cutAt_ = pieceStart_ + ready_;
        } else {
            ready_ = whole;
            if (notUtf8) {
                cut_ = Cut::NotUtf8;
                cutAt_ = pieceStart_ + whole;
            }
        }
        return true;
    }

    QIODevice* device_;
    QByteArray content_;
    qsizetype contentPos_ = 0;
    qsizetype pieceBytes_;
    QByteArray piece_;
    qint64 pieceStart_ = 0;   // the place in the file of the piece's first byte
    qsizetype given_ = 0;     // the bytes of the piece given to the parser
    qsizetype ready_ = 0;     // the bytes of the piece that may be given
    bool started_ = false;
    bool utf8_ = false;
    ByteWatch watch_;
    Cut cut_ = Cut::None;
    qint64 cutAt_ = 0;
};

// The reading by the XML parser: one record at each call of next(). The parser reads the file to its end
// (a piece at a time, or all at once), so that anything after the document element but blanks, comments
// and processing instructions is refused wherever it begins.
class FullParser {
public:
    enum class Reading { InPieces, AtOnce };

    FullParser(QIODevice* device, const QByteArray& content, const RecordsReadLimits& limits, Reading reading = Reading::InPieces)
        : device_(device), content_(content), limits_(limits),
          bytes_(device, content, reading == Reading::AtOnce ? std::max<qsizetype>(content.size(), 1) : kPieceBytes, maxMarkupBytes(limits))
    {
        if (reading == Reading::AtOnce)
            xml_.addData(bytes_.readAll());
        else
            xml_.setDevice(&bytes_);
    }

    bool next(QStringList& values)
    {
        while (!ended_ && !xml_.hasError()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::EndDocument:
                ended_ = true;
                break;
            case QXmlStreamReader::DTD:
                fail(dtdMessage());
                break;
            case QXmlStreamReader::EntityReference:
                fail(entityMessage());
                break;
            case QXmlStreamReader::StartElement:
                if (xml_.name() == kRecords && readRecord(values))
                    return true;
                break;
            default:
                break;
            }
        }
        settle();
        return false;
    }

    // Why the file could not be read, or "".
    QString error() const
    {
        if (!cutMessage_.isEmpty())
            return cutMessage_;
        if (!xml_.hasError())
            return {};
        return xml_.error() == QXmlStreamReader::CustomError
                   ? xml_.errorString()
                   : QStringLiteral("il file non è un documento XML valido (riga %1, colonna %2).")
                         .arg(xml_.lineNumber())
                         .arg(xml_.columnNumber());
    }

    int number() const { return records_; }

    void fail(const QString& message)
    {
        if (!xml_.hasError())
            xml_.raiseError(message);
    }

private:
    // Once the reading has stopped: when it stopped where the watched bytes end, why they end there.
    void settle()
    {
        if (!cutMessage_.isEmpty() || bytes_.cut() == WatchedBytes::Cut::None)
            return;
        if (xml_.hasError() && xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            return;   // a fault before that place
        switch (bytes_.cut()) {
        case WatchedBytes::Cut::TooLong:
            cutMessage_ = inRecord_ ? valueTooBigInFileMessage(records_, maxMarkupBytes(limits_)) : textTooBigInFileMessage(maxMarkupBytes(limits_));
            break;
        case WatchedBytes::Cut::Dtd:
            cutMessage_ = dtdMessage();
            break;
        case WatchedBytes::Cut::NotUtf8: {
            const auto [line, column] = placeOf(device_, content_, bytes_.cutAt());
            cutMessage_ = notUtf8Message(line, column);
            break;
        }
        case WatchedBytes::Cut::None:
            break;
        }
    }

    // Reader positioned on the start of a "Records" element: its values, up to its end.
    // The values are read into the strings `values` already holds, so that a list that is filled again
    // and again (a caller that keeps it) keeps their room.
    bool readRecord(QStringList& values)
    {
        qsizetype count = 0;
        inRecord_ = true;
        const bool read = readRecord(values, count);
        values.resize(count);
        inRecord_ = !read;
        return read;
    }

    bool readRecord(QStringList& values, qsizetype& count)
    {
        const int number = ++records_;
        if (number > limits_.maxRecords) {
            fail(tooManyRecordsMessage(limits_.maxRecords));
            return false;
        }
        // A file that grows while it is read is bounded all the same.
        if (device_ && device_->pos() > limits_.maxFileBytes) {
            fail(fileTooBigMessage(limits_.maxFileBytes));
            return false;
        }
        while (!xml_.hasError()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement)
                return true;
            if (token == QXmlStreamReader::StartElement) {
                if (count >= limits_.maxValuesPerRecord) {
                    fail(tooManyValuesMessage(number, limits_.maxValuesPerRecord));
                    return false;
                }
                if (count == values.size())
                    values.emplace_back();
                readValue(number, values[count++]);
            } else if (token == QXmlStreamReader::EntityReference) {
                fail(entityMessage());
            } else if (token == QXmlStreamReader::Invalid) {
                return false;
            }
        }
        return false;
    }

    // Reader positioned on the start of a field element: its text into `text`, up to its end.
    void readValue(int recordNumber, QString& text)
    {
        // Emptied keeping its room; a null string stays null (resizing it would allocate).
        if (!text.isNull())
            text.resize(0);
        while (!xml_.hasError()) {
            switch (xml_.readNext()) {
            case QXmlStreamReader::Characters:
                text += xml_.text();   // a CDATA section is text like any other
                if (text.size() > limits_.maxValueLength)
                    fail(valueTooLongMessage(recordNumber, limits_.maxValueLength));
                break;
            case QXmlStreamReader::EndElement:
                trimValue(text);
                return;
            case QXmlStreamReader::StartElement:
                fail(QStringLiteral("il record no. %1 contiene un valore composto da altri elementi.").arg(recordNumber));
                break;
            case QXmlStreamReader::EntityReference:
                fail(entityMessage());
                break;
            case QXmlStreamReader::Invalid:
                text.resize(0);
                return;
            default:
                break;   // comments and processing instructions carry no value
            }
        }
        text.resize(0);
    }

    QIODevice* device_;
    QByteArray content_;
    RecordsReadLimits limits_;
    WatchedBytes bytes_;
    QXmlStreamReader xml_;
    QString cutMessage_;
    bool ended_ = false;
    bool inRecord_ = false;
    int records_ = 0;
};

} // namespace

// The reading of a file: by the quick scanner while the file keeps to the plain form, else again from
// its start by the full parser, past the records already handed over (read alike either way).
class RecordsCursor::Reader {
public:
    Reader(QIODevice* device, const QByteArray& content, const RecordsReadLimits& limits)
        : device_(device), content_(content), limits_(limits), scanner_(device, content, limits)
    {
    }

    bool next(QStringList& values)
    {
        if (!parser_) {
            switch (scanner_.next(values)) {
            case PlainRecordsScanner::Step::Record:
                ++handedOver_;
                return true;
            case PlainRecordsScanner::Step::End:
                return false;
            case PlainRecordsScanner::Step::Refused:
                error_ = scanner_.refusal();
                return false;
            case PlainRecordsScanner::Step::Unsupported:
                if (!readAgainByParser(values))
                    return false;
                break;
            }
        }
        return parser_->next(values);
    }

    QString error() const { return parser_ ? parser_->error() : error_; }
    int number() const { return parser_ ? parser_->number() : handedOver_; }

private:
    bool readAgainByParser(QStringList& scratch)
    {
        if (device_ && !device_->seek(0)) {
            error_ = QStringLiteral("il file non si può leggere.");
            return false;
        }
        parser_ = std::make_unique<FullParser>(device_, content_, limits_);
        for (int i = 0; i < handedOver_; ++i) {
            if (!parser_->next(scratch)) {
                if (parser_->error().isEmpty())
                    parser_->fail(QStringLiteral("il file non si può leggere."));
                return false;
            }
        }
        return true;
    }

    QIODevice* device_;
    QByteArray content_;
    RecordsReadLimits limits_;
    PlainRecordsScanner scanner_;
    std::unique_ptr<FullParser> parser_;
    int handedOver_ = 0;
    QString error_;
};

RecordsCursor::RecordsCursor(const QString& path, const RecordsReadLimits& limits) : file_(std::make_unique<QFile>(path))
{
    if (!file_->open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("il file non si può aprire.");
        return;
    }
    if (file_->size() > limits.maxFileBytes) {
        error_ = fileTooBigMessage(limits.maxFileBytes);
        return;
    }
    reader_ = std::make_unique<Reader>(file_.get(), QByteArray(), limits);
}

RecordsCursor::RecordsCursor(const QByteArray& content, const RecordsReadLimits& limits)
{
    if (content.size() > limits.maxFileBytes) {
        error_ = fileTooBigMessage(limits.maxFileBytes);
        return;
    }
    reader_ = std::make_unique<Reader>(nullptr, content, limits);
}

RecordsCursor::~RecordsCursor() = default;

bool RecordsCursor::next(QStringList& values)
{
    if (!reader_ || !error_.isEmpty())
        return false;
    if (reader_->next(values))
        return true;
    error_ = reader_->error();
    if (error_.isEmpty() && file_ && file_->error() != QFileDevice::NoError)
        error_ = QStringLiteral("il file non si può leggere.");
    return false;
}

int RecordsCursor::number() const
{
    return reader_ ? reader_->number() : 0;
}

namespace {

// Every record of a reading (a cursor, or the parser alone), or none on an error.
template <typename Reading>
RecordsFile collected(Reading& reading)
{
    RecordsFile file;
    QStringList values;
    while (reading.next(values))
        file.records.push_back(values);
    file.error = reading.error();
    if (!file.ok())
        file.records.clear();
    return file;
}

} // namespace

RecordsFile readRecordsByFullParser(const QByteArray& content, const RecordsReadLimits& limits)
{
    FullParser parser(nullptr, content, limits);
    return collected(parser);
}

RecordsFile readRecordsAtOnceByParser(const QByteArray& content, const RecordsReadLimits& limits)
{
    FullParser parser(nullptr, content, limits, FullParser::Reading::AtOnce);
    return collected(parser);
}

RecordsFile readRecords(const QByteArray& content, const RecordsReadLimits& limits)
{
    RecordsCursor cursor(content, limits);
    return collected(cursor);
}

RecordsFile readRecordsFile(const QString& path, const RecordsReadLimits& limits)
{
    RecordsCursor cursor(path, limits);
    return collected(cursor);
}

} // namespace masterdata
