#include "exchange/RecordStore.h"

#include <algorithm>

namespace exchange {

namespace {

constexpr qsizetype kBlockBytes = 1 << 20;

void putLength(QByteArray& out, quint32 n)
{
    while (n >= 0x80) {
        out.append(char(n | 0x80));
        n >>= 7;
    }
    out.append(char(n));
}

quint32 takeLength(const char*& at)
{
    quint32 n = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = quint8(*at++);
        n |= quint32(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return n;
    }
}

} // namespace

void RecordStore::append(const QStringList& values)
{
    // A record stays whole within one block: encoded apart, then copied in.
    QByteArray& record = record_;
    record.clear();
    putLength(record, quint32(values.size()));
    for (const QString& value : values) {
        const QByteArray bytes = value.toUtf8();
        putLength(record, quint32(bytes.size()));
        record.append(bytes);
    }
    if (blocks_.empty() || blocks_.back().size() + record.size() > blocks_.back().capacity()) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockBytes, record.size()));
    }
    blocks_.back().append(record);
}

bool RecordStore::Reader::nextRecord(const char*& at, quint32& count)
{
    while (block_ < store_.blocks_.size() && offset_ >= store_.blocks_[block_].size()) {
        ++block_;
        offset_ = 0;
    }
    if (block_ >= store_.blocks_.size())
        return false;
    at = store_.blocks_[block_].constData() + offset_;
    count = takeLength(at);
    return true;
}

bool RecordStore::Reader::next(QStringList& values)
{
    values.clear();
    const char* at = nullptr;
    quint32 count = 0;
    if (!nextRecord(at, count))
        return false;
    values.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        const quint32 n = takeLength(at);
        values.append(QString::fromUtf8(at, n));
        at += n;
    }
    offset_ = at - store_.blocks_[block_].constData();
    return true;
}

void RecordStore::Reader::skip(int count)
{
    for (int k = 0; k < count; ++k) {
        const char* at = nullptr;
        quint32 values = 0;
        if (!nextRecord(at, values))
            return;
        for (quint32 i = 0; i < values; ++i)
            at += takeLength(at);
        offset_ = at - store_.blocks_[block_].constData();
    }
}

} // namespace exchange
