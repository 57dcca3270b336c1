#include "exchange/RecordStore.h"

#include <QtCore/QStringEncoder>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace exchange {

namespace {

constexpr qsizetype kBlockBytes = 1 << 20;

// The kinds of a kept value.
// Whole numbers, and decimals with a whole value (most amounts and discounts of a line are 0), take a
// byte or two; other decimals their 8 bytes.
enum Kind : char { Null, Whole, Decimal, WholeDecimal, Text };

// A length takes 7 bits a byte, the last byte without the high bit. A text's length is written before
// its bytes with as many bytes as its longest encoding could need, so that the text is encoded in place.
int lengthBytes(quint64 n)
{
    int bytes = 1;
    while (n >= 0x80) {
        n >>= 7;
        ++bytes;
    }
    return bytes;
}

char* putLength(char* out, quint64 n, int bytes)
{
    for (int k = 0; k < bytes; ++k) {
        out[k] = char((n & 0x7f) | (k + 1 < bytes ? 0x80 : 0));
        n >>= 7;
    }
    return out + bytes;
}

quint64 takeNumber(const char*& at)
{
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        n |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

quint32 takeLength(const char*& at)
{
    return quint32(takeNumber(at));
}

// A whole number with its sign, small when near 0 either way.
char* putWhole(char* out, qint64 n)
{
    const quint64 folded = (quint64(n) << 1) ^ quint64(n >> 63);
    return putLength(out, folded, lengthBytes(folded));
}

qint64 takeWhole(const char*& at)
{
    const quint64 folded = takeNumber(at);
    return qint64(folded >> 1) ^ -qint64(folded & 1);
}

// A decimal that a whole number gives back exactly (not -0).
bool wholeValue(double d)
{
    return std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9007199254740992.0 && !(d == 0 && std::signbit(d));
}

// The most bytes a text takes: its length and its UTF-8 bytes.
qsizetype textRoom(const QString& text)
{
    const quint64 most = quint64(text.size()) * 3;
    return lengthBytes(most) + qsizetype(most);
}

char* putText(char* out, const QString& text)
{
    const int bytes = lengthBytes(quint64(text.size()) * 3);
    char* const start = out + bytes;
    char* end = start;
    // Most texts are ASCII, copied as they are; from the first other character on, the encoder's work.
    const QChar* const chars = text.constData();
    qsizetype i = 0;
    for (; i < text.size() && chars[i].unicode() < 0x80; ++i)
        *end++ = char(chars[i].unicode());
    if (i < text.size()) {
        QStringEncoder utf8(QStringEncoder::Utf8);
        end = utf8.appendToBuffer(end, QStringView(chars + i, text.size() - i));
    }
    putLength(out, quint64(end - start), bytes);
    return end;
}

QString takeText(const char*& at)
{
    const quint32 n = takeLength(at);
    const QString text = QString::fromUtf8(at, n);
    at += n;
    return text;
}

template <typename T>
char* putRaw(char* out, T value)
{
    std::memcpy(out, &value, sizeof value);
    return out + sizeof value;
}

template <typename T>
T takeRaw(const char*& at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

Kind kindOf(const QVariant& value)
{
    if (value.isNull())
        return Null;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return Whole;
    case QMetaType::Double:
        return wholeValue(value.toDouble()) ? WholeDecimal : Decimal;
    default:
        return Text;
    }
}

// Passes over the texts of a record, or its values.
const char* pastTexts(const char* at)
{
    for (quint32 n = takeLength(at); n > 0; --n)
        at += takeLength(at);
    return at;
}

const char* pastValues(const char* at)
{
    for (quint32 n = takeLength(at); n > 0; --n) {
        switch (Kind(*at++)) {
        case Whole:
        case WholeDecimal:
            takeNumber(at);
            break;
        case Decimal:
            at += 8;
            break;
        case Text:
            at += takeLength(at);
            break;
        case Null:
            break;
        }
    }
    return at;
}

QStringList texts(const char* at)
{
    QStringList list;
    const quint32 n = takeLength(at);
    list.reserve(n);
    for (quint32 i = 0; i < n; ++i)
        list.append(takeText(at));
    return list;
}

} // namespace

char* RecordStore::room(qsizetype bytes)
{
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < bytes) {
        const qsizetype capacity = std::max(kBlockBytes, bytes);
        blocks_.push_back(Block{std::make_unique_for_overwrite<char[]>(size_t(capacity)), 0, capacity});
    }
    Block& block = blocks_.back();
    char* const at = block.bytes.get() + block.size;
    block.size += bytes;
    return at;
}

void RecordStore::append(const QStringList& texts, const QVariantList& values)
{
    // A record stays whole within one block: room for its longest encoding is taken, then what it did not use given back.
    qsizetype most = 2 * lengthBytes(quint64(std::max(texts.size(), values.size())));
    for (const QString& text : texts)
        most += textRoom(text);
    for (const QVariant& value : values)
        most += 1 + (kindOf(value) == Text ? textRoom(value.toString()) : 10);
    char* const start = room(most);
    char* out = putLength(start, quint64(texts.size()), lengthBytes(quint64(texts.size())));
    for (const QString& text : texts)
        out = putText(out, text);
    out = putLength(out, quint64(values.size()), lengthBytes(quint64(values.size())));
    for (const QVariant& value : values) {
        const Kind kind = kindOf(value);
        *out++ = kind;
        if (kind == Whole)
            out = putWhole(out, value.toLongLong());
        else if (kind == WholeDecimal)
            out = putWhole(out, qint64(value.toDouble()));
        else if (kind == Decimal)
            out = putRaw(out, value.toDouble());
        else if (kind == Text)
            out = putText(out, value.toString());
    }
    blocks_.back().size -= most - (out - start);
}

const char* RecordStore::Reader::nextRecord()
{
    while (block_ < store_.blocks_.size() && offset_ >= store_.blocks_[block_].size) {
        ++block_;
        offset_ = 0;
    }
    if (block_ >= store_.blocks_.size())
        return nullptr;
    last_ = store_.blocks_[block_].bytes.get() + offset_;
    return last_;
}

bool RecordStore::Reader::next(QStringList& list)
{
    const char* at = nextRecord();
    if (!at) {
        list.clear();
        return false;
    }
    list = texts(at);
    offset_ = pastValues(pastTexts(at)) - store_.blocks_[block_].bytes.get();
    return true;
}

bool RecordStore::Reader::next(QVariantList& values, QStringList* list)
{
    values.clear();
    const char* at = nextRecord();
    if (!at)
        return false;
    if (list)
        *list = texts(at);
    at = pastTexts(at);
    const quint32 n = takeLength(at);
    values.reserve(n);
    for (quint32 i = 0; i < n; ++i) {
        switch (Kind(*at++)) {
        case Null:
            values.append(QVariant());
            break;
        case Whole:
            values.append(QVariant(qlonglong(takeWhole(at))));
            break;
        case WholeDecimal:
            values.append(QVariant(double(takeWhole(at))));
            break;
        case Decimal:
            values.append(QVariant(takeRaw<double>(at)));
            break;
        case Text:
            values.append(QVariant(takeText(at)));
            break;
        }
    }
    offset_ = at - store_.blocks_[block_].bytes.get();
    return true;
}

QStringList RecordStore::Reader::lastTexts() const
{
    return last_ ? texts(last_) : QStringList();
}

void RecordStore::Reader::skip(int count)
{
    for (int k = 0; k < count; ++k) {
        const char* at = nextRecord();
        if (!at)
            return;
        offset_ = pastValues(pastTexts(at)) - store_.blocks_[block_].bytes.get();
    }
}

} // namespace exchange
