#include "masterdata/RecordsReader.h"

#include "masterdata/PlainRecordsScanner.h"

#include <QtCore/QFile>
#include <QtCore/QXmlStreamReader>
#include <array>
#include <cstring>

namespace masterdata {

qint64 maxMarkupBytes(const RecordsReadLimits& limits)
{
    // Each character of a value takes at most a few bytes (an escape such as "&amp;" five).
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

void trimValue(QString& text)
{
    const QStringView kept = QStringView(text).trimmed();
    if (kept.isEmpty()) {
        text = QString();
        return;
    }
    if (kept.size() == text.size())
        return;
    const qsizetype start = kept.data() - text.constData();
    text.truncate(start + kept.size());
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

constexpr qsizetype kPieceBytes = 64 * 1024;

// The bytes of the file as they go to the parser, watched piece by piece: a text, a CDATA section, a
// comment or a tag longer than `maxBytes` is refused before the parser builds it, and so is a DTD.
class ByteWatch {
public:
    explicit ByteWatch(qint64 maxBytes) : maxBytes_(maxBytes) {}

    static inline const QString kTooLong = QStringLiteral("lungo");

    // "" while the bytes are acceptable; dtdMessage() or kTooLong otherwise.
    QString watch(const char* data, qsizetype size)
    {
        for (qsizetype i = 0; i < size && refusal_.isEmpty(); ++i) {
            if (state_ == State::Text) {
                const void* open = std::memchr(data + i, '<', size_t(size - i));
                const qsizetype stop = open ? static_cast<const char*>(open) - data : size;
                grow(stop - i);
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
                grow(stop - i);
                i = stop;
                if (i == size)
                    break;
            }
            step(data[i]);
        }
        return refusal_;
    }

private:
    enum class State { Text, Opening, Tag, Comment, CData, Instruction };

    void grow(qint64 bytes)
    {
        run_ += bytes;
        if (run_ > maxBytes_)
            refusal_ = kTooLong;
    }

    void enterMarkup()
    {
        state_ = State::Opening;
        head_.truncate(0);   // keeps its room: every tag of the file passes here
        run_ = 1;
        quote_ = 0;
        last_ = {0, 0};
    }

    void step(char c)
    {
        grow(1);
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
                refusal_ = dtdMessage();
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
    QString refusal_;
};

// The reading by the XML parser: one record at each call of next(). The bytes reach the parser a piece
// at a time, watched, so that no text grows far past its bound before it is refused.
class FullParser {
public:
    FullParser(QIODevice* device, const QByteArray& content, const RecordsReadLimits& limits)
        : content_(content), limits_(limits), device_(device), watch_(maxMarkupBytes(limits))
    {
    }

    bool next(QStringList& values)
    {
        while (!ended_ && !xml_.hasError()) {
            switch (read()) {
            case QXmlStreamReader::EndDocument:
                ended_ = true;
                return false;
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
        return false;
    }

    // Why the file could not be read, or "".
    QString error() const
    {
        if (!refusal_.isEmpty())
            return refusal_;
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
    // The next token, the parser given the next piece of the file whenever it runs out.
    QXmlStreamReader::TokenType read()
    {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            if (token != QXmlStreamReader::Invalid || xml_.error() != QXmlStreamReader::PrematureEndOfDocumentError || !feed())
                return token;
        }
    }

    // Hands the parser the next piece; false at the end of the file or when the piece is refused.
    bool feed()
    {
        if (!refusal_.isEmpty())
            return false;
        QByteArray piece;
        if (device_) {
            piece = device_->read(kPieceBytes);
        } else {
            piece = content_.mid(contentPos_, kPieceBytes);
            contentPos_ += piece.size();
        }
        if (piece.isEmpty())
            return false;
        refusal_ = watch_.watch(piece.constData(), piece.size());
        if (refusal_ == ByteWatch::kTooLong)
            refusal_ = records_ > 0 ? valueTooLongMessage(records_, limits_.maxValueLength)
                                    : QStringLiteral("il file contiene un elemento più lungo di %1 caratteri.").arg(limits_.maxValueLength);
        if (!refusal_.isEmpty())
            return false;
        xml_.addData(piece);
        return true;
    }

    // Reader positioned on the start of a "Records" element: its values, up to its end.
    // The values are read into the strings `values` already holds, so that a list that is filled again
    // and again (a caller that keeps it) keeps their room.
    bool readRecord(QStringList& values)
    {
        qsizetype count = 0;
        const bool read = readRecord(values, count);
        values.resize(count);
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
            const QXmlStreamReader::TokenType token = read();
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
            switch (read()) {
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

    QXmlStreamReader xml_;
    QByteArray content_;
    qsizetype contentPos_ = 0;
    RecordsReadLimits limits_;
    QIODevice* device_ = nullptr;
    ByteWatch watch_;
    QString refusal_;
    bool ended_ = false;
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
