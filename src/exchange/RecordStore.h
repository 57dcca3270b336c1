#pragma once
// The records of a file, kept compactly in memory between the check of the file and the writing of its
// records, so that the file is read once: for each record its texts as read (for the log) and, when the
// check accepted it, the values its fields store (so that the writing does not convert them again).
// Texts are kept as their UTF-8 bytes after their length; values as a kind mark and the number, or the
// text's UTF-8 bytes; both in blocks of about a megabyte. A year of order lines (200 000 records of 44
// values) takes some 70 MB here, against some 210 MB of file.

#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <memory>
#include <vector>

namespace exchange {

class RecordStore {
public:
    // `values`: what the fields store (null, whole numbers, decimals, texts), none for a refused record.
    void append(const QStringList& texts, const QVariantList& values = {});

    // Reads the records again, in their order.
    class Reader {
    public:
        explicit Reader(const RecordStore& store) : store_(store) {}
        // The texts of the next record; false after the last one.
        bool next(QStringList& texts);
        // The next record: its values (empty for a refused record) and, when `texts` is given, its texts.
        bool next(QVariantList& values, QStringList* texts = nullptr);
        // The texts of the record last read.
        QStringList lastTexts() const;
        // Passes over the next `count` records.
        void skip(int count);

    private:
        const char* nextRecord();
        const RecordStore& store_;
        size_t block_ = 0;
        qsizetype offset_ = 0;
        const char* last_ = nullptr;
    };

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        qsizetype size = 0;   // bytes in use
        qsizetype capacity = 0;
    };
    char* room(qsizetype bytes);
    std::vector<Block> blocks_;
};

} // namespace exchange
