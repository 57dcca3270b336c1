#pragma once
// The values of one record of the order exchange files, checked against the fields they go into
// before anything is written: a record with the wrong number of values, a text longer than its field,
// a number or a date that does not read, or a missing key is refused with the reason.
//
// Texts follow one rule: "--" or empty is no value (stored as an empty text; no sub-agent as NULL).
// Dates "--" are no date. Numbers are read as they are written (ExchangeValues.h), decimals with their
// sign, the VAT rate as a decimal.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <memory>

namespace db {
class Database;
}

namespace exchange {

// The values of a record, each as the field it goes into stores it (position as in the layout).
struct CheckedRecord {
    QVariantList values;   // filled when problem is empty
    QString problem;       // why the record is refused (Italian), "" when it fits
};

class OrderRecordChecker {
public:
    // Reads the field definitions of the tables the records go into.
    explicit OrderRecordChecker(db::Database& db);
    ~OrderRecordChecker();

    CheckedRecord header(const QStringList& values) const;
    CheckedRecord line(const QStringList& values) const;

private:
    struct Fields;
    std::unique_ptr<Fields> fields_;
};

} // namespace exchange
