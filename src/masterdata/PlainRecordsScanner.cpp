#include "masterdata/PlainRecordsScanner.h"
#include "masterdata/Utf8.h"

#include <QtCore/QIODevice>
#include <array>
#include <cstring>
#include <string_view>

namespace masterdata {

namespace {

constexpr qsizetype kPieceBytes = 256 * 1024;
constexpr qsizetype kMaxNameBytes = 128;

// The bytes a value's text takes as they are: printable ASCII but for the markup characters ("<", "&"),
// and ">" and "]", which are watched for the "]]>" that a text may not hold.
constexpr std::array<bool, 256> plainBytes()
{
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c)
        plain[size_t(c)] = c != '<' && c != '&' && c != '>' && c != ']';
    return plain;
}
constexpr std::array<bool, 256> kPlain = plainBytes();

bool isNameStart(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(int c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// A character that an XML document may hold.
bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendCodePoint(QString& text, char32_t c)
{
    if (c < 0x10000) {
        text += QChar(char16_t(c));
    } else {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    }
}

} // namespace

PlainRecordsScanner::PlainRecordsScanner(QIODevice* device, const QByteArray& content, const RecordsReadLimits& limits)
    : device_(device), content_(device ? QByteArray() : content), limits_(limits), maxRunBytes_(maxMarkupBytes(limits))
{
    if (!device_) {
        base_ = content_.constData();
        pos_ = base_;
        end_ = pos_ + content_.size();
    }
}

bool PlainRecordsScanner::refill()
{
    if (!device_)
        return false;   // the whole content was in view from the start
    consumed_ += piece_.size();
    piece_.resize(kPieceBytes);
    const qint64 read = device_->read(piece_.data(), kPieceBytes);
    piece_.resize(read > 0 ? qsizetype(read) : 0);
    base_ = piece_.constData();
    pos_ = base_;
    end_ = pos_ + piece_.size();
    return read > 0;
}

// The bytes of `text`, which must come next.
bool PlainRecordsScanner::expect(const char* text)
{
    for (; *text; ++text)
        if (get() != static_cast<unsigned char>(*text))
            return false;
    return true;
}

// Blanks up to the next other byte: how many, or -1 past the length any markup may have.
qint64 PlainRecordsScanner::skipBlanks()
{
    qint64 skipped = 0;
    for (;;) {
        if (pos_ == end_ && !refill())
            return skipped;
        if (!isBlank(*pos_))
            return skipped;
        ++pos_;
        if (++skipped > maxRunBytes_)
            return -1;
    }
}

// The name of an element or of an attribute of the declaration: ASCII letters, digits, "_", "-" and ".".
bool PlainRecordsScanner::readName(QByteArray& name)
{
    const char* start = pos_;
    if (start < end_ && isNameStart(static_cast<unsigned char>(*start))) {
        const char* stop = start + 1;
        while (stop < end_ && isNameChar(static_cast<unsigned char>(*stop)))
            ++stop;
        if (stop < end_) {   // the whole name within the piece, as nearly always
            if (stop - start > kMaxNameBytes)
                return false;
            name.resize(stop - start);
            std::memcpy(name.data(), start, size_t(stop - start));
            pos_ = stop;
            return true;
        }
    }
    name.resize(0);
    int c = peek();
    if (!isNameStart(c))
        return false;
    do {
        if (name.size() == kMaxNameBytes)
            return false;
        name += char(c);
        ++pos_;
        c = peek();
    } while (isNameChar(c));
    return true;
}

// The end tag of `name`, "<" already read.
bool PlainRecordsScanner::readEndTag(const QByteArray& name)
{
    if (get() != '/')
        return false;
    const qsizetype size = name.size();
    if (end_ - pos_ > size && std::memcmp(pos_, name.constData(), size_t(size)) == 0
        && !isNameChar(static_cast<unsigned char>(pos_[size]))) {
        pos_ += size;
    } else if (!readName(closing_) || closing_ != name) {
        return false;
    }
    if (pos_ < end_ && *pos_ == '>') {
        ++pos_;
        return true;
    }
    return skipBlanks() >= 0 && get() == '>';
}

// The XML declaration, "<?" already read: version 1.0, and when they are given UTF-8 and a standalone
// flag, in that order.
bool PlainRecordsScanner::readDeclaration()
{
    if (!expect("xml"))
        return false;
    static constexpr std::string_view kNames[] = {"version", "encoding", "standalone"};
    size_t next = 0;
    QByteArray name;
    for (;;) {
        const qint64 blanks = skipBlanks();
        if (blanks < 0)
            return false;
        if (peek() == '?')
            return next > 0 && expect("?>");
        if (blanks == 0 || !readName(name))
            return false;
        const std::string_view given(name.constData(), size_t(name.size()));
        size_t index = next;
        while (index < std::size(kNames) && kNames[index] != given)
            ++index;
        if (index == std::size(kNames) || (next == 0 && index != 0))
            return false;
        next = index + 1;
        if (skipBlanks() < 0 || get() != '=' || skipBlanks() < 0)
            return false;
        const int quote = get();
        if (quote != '"' && quote != '\'')
            return false;
        QByteArray value;
        for (int c = get(); c != quote; c = get()) {
            if (c < 0 || value.size() == 16)
                return false;
            value += char(c);
        }
        const bool known = index == 0   ? value == "1.0"
                           : index == 1 ? value.toLower() == "utf-8"
                                        : value == "yes" || value == "no";
        if (!known)
            return false;
    }
}

// Up to the end of the document element's start tag.
bool PlainRecordsScanner::readProlog()
{
    if (peek() == 0xEF && !expect("\xEF\xBB\xBF"))
        return false;
    if (peek() == '<') {
        ++pos_;
        if (peek() == '?') {
            ++pos_;
            if (!readDeclaration() || skipBlanks() < 0 || get() != '<')
                return false;
        }
    } else if (skipBlanks() < 0 || get() != '<') {
        return false;
    }
    if (!readName(root_) || root_ == "Records" || skipBlanks() < 0)
        return false;
    const int c = get();
    if (c == '/') {
        place_ = Place::AfterDocument;
        return get() == '>';
    }
    place_ = Place::InDocument;
    return c == '>';
}

PlainRecordsScanner::Step PlainRecordsScanner::next(QStringList& values)
{
    if (!refusal_.isEmpty())
        return Step::Refused;
    if (place_ == Place::Prolog && !readProlog())
        return Step::Unsupported;
    for (;;) {
        if (skipBlanks() < 0)
            return Step::Unsupported;
        if (place_ == Place::AfterDocument)
            return peek() < 0 ? Step::End : Step::Unsupported;
        if (get() != '<')
            return Step::Unsupported;
        if (peek() == '/') {
            if (!readEndTag(root_))
                return Step::Unsupported;
            place_ = Place::AfterDocument;
            continue;
        }
        if (!readName(name_) || name_ != "Records")
            return Step::Unsupported;
        return readRecord(values);
    }
}

// A "Records" element, its name read.
PlainRecordsScanner::Step PlainRecordsScanner::readRecord(QStringList& values)
{
    const int number = ++records_;
    if (number > limits_.maxRecords)
        return refuse(tooManyRecordsMessage(limits_.maxRecords));
    // A file that grows while it is read is bounded all the same.
    if (device_ && consumed_ + piece_.size() > limits_.maxFileBytes)
        return refuse(fileTooBigMessage(limits_.maxFileBytes));
    if (skipBlanks() < 0)
        return Step::Unsupported;
    int c = get();
    if (c == '/') {
        values.resize(0);
        return get() == '>' ? Step::Record : Step::Unsupported;
    }
    if (c != '>')
        return Step::Unsupported;
    qsizetype count = 0;
    for (;;) {
        if (skipBlanks() < 0 || get() != '<')
            return Step::Unsupported;
        if (peek() == '/') {
            if (!readEndTag(kRecords))
                return Step::Unsupported;
            values.resize(count);
            return Step::Record;
        }
        if (!readName(name_) || skipBlanks() < 0)
            return Step::Unsupported;
        c = get();
        if (c != '>' && (c != '/' || get() != '>'))
            return Step::Unsupported;
        if (count >= limits_.maxValuesPerRecord)
            return refuse(tooManyValuesMessage(number, limits_.maxValuesPerRecord));
        if (count == values.size())
            values.emplace_back();
        QString& text = values[count++];
        if (c == '/') {
            text = QString();   // an empty element: no value
            continue;
        }
        if (const Step step = readValue(number, text); step != Step::Record)
            return step;
    }
}

// The bounds of a value whose text began at `start`: false (refused) past the bytes it may take; past the
// characters it may have, its text is no longer kept, and it is refused at its end.
bool PlainRecordsScanner::keepWithinBounds(int number, qint64 start, QString& text, bool& tooLong)
{
    if (offset() - start > maxRunBytes_) {
        refuse(valueTooBigInFileMessage(number, maxRunBytes_));
        return false;
    }
    if (text.size() > limits_.maxValueLength) {
        tooLong = true;
        text.resize(0);
    }
    return true;
}

// The text of a field element whose start tag was read, up to its end tag. Its bytes in the file are
// bounded as it is read; its characters once it has ended, as the parser counts them.
PlainRecordsScanner::Step PlainRecordsScanner::readValue(int number, QString& text)
{
    // Emptied keeping its room; a null string stays null (resizing it would allocate).
    if (!text.isNull())
        text.resize(0);
    const qint64 start = offset();
    bool tooLong = false;   // more characters than a value may have: the text is no longer kept
    int brackets = 0;       // the "]" just before, for the "]]>" that a text may not hold
    for (;;) {
        if (pos_ == end_ && !refill())
            return Step::Unsupported;
        const char* stop = pos_;
        while (stop < end_ && kPlain[static_cast<unsigned char>(*stop)])
            ++stop;
        if (stop != pos_) {
            text += QLatin1String(pos_, stop - pos_);
            pos_ = stop;
            brackets = 0;
            if (!keepWithinBounds(number, start, text, tooLong))
                return Step::Refused;
            if (stop == end_)
                continue;
        }
        const int c = static_cast<unsigned char>(*pos_++);
        switch (c) {
        case '<':
            if (!readEndTag(name_))
                return Step::Unsupported;   // an element inside the value, a comment, a CDATA section...
            if (tooLong)
                return refuse(valueTooLongMessage(number, limits_.maxValueLength));
            trimValue(text);
            return Step::Record;
        case '&':
            if (!readReference(text))
                return Step::Unsupported;
            brackets = 0;
            break;
        case ']':
            text += QLatin1Char(']');
            ++brackets;
            break;
        case '>':
            if (brackets >= 2)
                return Step::Unsupported;
            text += QLatin1Char('>');
            brackets = 0;
            break;
        case '\r':   // a line end is one "\n", whichever the file holds
            text += QLatin1Char('\n');
            if (peek() == '\n')
                ++pos_;
            brackets = 0;
            break;
        case '\t':
        case '\n':
            text += QLatin1Char(char(c));
            brackets = 0;
            break;
        default:
            if (c < 0x80 || !readMultiByte(c, text))
                return Step::Unsupported;
            brackets = 0;
        }
        if (!keepWithinBounds(number, start, text, tooLong))
            return Step::Refused;
    }
}

// An entity or character reference, "&" already read.
bool PlainRecordsScanner::readReference(QString& text)
{
    char reference[12];
    size_t size = 0;
    for (int c = get(); c != ';'; c = get()) {
        if (c < 0 || size == sizeof reference)
            return false;
        reference[size++] = char(c);
    }
    const std::string_view name(reference, size);
    if (name == "amp")
        text += QLatin1Char('&');
    else if (name == "lt")
        text += QLatin1Char('<');
    else if (name == "gt")
        text += QLatin1Char('>');
    else if (name == "quot")
        text += QLatin1Char('"');
    else if (name == "apos")
        text += QLatin1Char('\'');
    else if (name.size() < 2 || name[0] != '#')
        return false;
    else {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        quint64 code = 0;
        for (const char d : digits) {
            int value = -1;
            if (d >= '0' && d <= '9')
                value = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                value = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                value = d - 'A' + 10;
            if (value < 0)
                return false;
            code = code * (hex ? 16 : 10) + quint64(value);
        }
        if (code > 0x10FFFF || !isXmlChar(char32_t(code)))
            return false;
        appendCodePoint(text, char32_t(code));
    }
    return true;
}

// A character of more than one byte in UTF-8, its first byte `lead` read; false when it is not well formed
// or not a character that a document may hold.
bool PlainRecordsScanner::readMultiByte(int lead, QString& text)
{
    const char* at = pos_ - 1;
    int length;
    char32_t code;
    if (end_ - at >= 4) {   // the whole character in view, as nearly always
        length = utf8CharLength(reinterpret_cast<const unsigned char*>(at), end_ - at);
        if (length <= 0)
            return false;
        code = utf8Code(reinterpret_cast<const unsigned char*>(at), length);
        pos_ = at + length;
    } else {
        unsigned char bytes[4] = {static_cast<unsigned char>(lead)};
        int size = 1;
        while ((length = utf8CharLength(bytes, size)) < 0) {
            const int c = get();
            if (c < 0)
                return false;
            bytes[size++] = static_cast<unsigned char>(c);
        }
        if (length == 0)
            return false;
        code = utf8Code(bytes, length);
    }
    if (!isXmlChar(code))
        return false;
    appendCodePoint(text, code);
    return true;
}

PlainRecordsScanner::Step PlainRecordsScanner::refuse(const QString& message)
{
    refusal_ = message;
    return Step::Refused;
}

} // namespace masterdata
