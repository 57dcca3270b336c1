#pragma once
// Fields of a dataset: their definition and the handle through which a window reads and writes the
// current record's value.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {

class Dataset;

enum class FieldType { Integer, Double, Currency, Text, Memo, Boolean, Date, DateTime, Time, Blob, Variant };
enum class FieldKind { Data, Calculated, Lookup };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Variant;
    int size = 0;                 // maximum length of a Text field; 0 = unbounded
    FieldKind kind = FieldKind::Data;
    bool writable = false;        // a column of the table the dataset saves into
    bool autoIncrement = false;   // the table's INTEGER PRIMARY KEY: given by the database on insert
    // Look-up fields: the value of `lookupResultField` in the row of `lookupDataset` whose
    // `lookupKeyField` equals this record's `keyField`.
    QString keyField;
    Dataset* lookupDataset = nullptr;
    QString lookupKeyField;
    QString lookupResultField;
};

// A field of an in-memory dataset.
FieldDef makeField(const QString& name, FieldType type, int size = 0);

// The field type of an SQL declared type: INTEGER, REAL, CURRENCY, TEXT(n), TEXT, BOOLEAN, DATE,
// DATETIME, TIME, BLOB; size is set for TEXT(n).
FieldDef fieldDefFromDeclaredType(const QString& name, const QString& declaredType);

// A value converted to what a field of the type stores (dates as ISO text, money rounded to four
// decimals, booleans 0/1); empty text of non-text fields becomes null.
QVariant normalizeValue(FieldType type, const QVariant& value);

class Field {
public:
    Field(Dataset* dataset, int index) : dataset_(dataset), index_(index) {}

    const FieldDef& def() const;
    QString name() const { return def().name; }
    FieldType type() const { return def().type; }
    int index() const { return index_; }

    QVariant value() const;
    bool isNull() const;
    QString asString() const;     // text as stored; dates as dd/mm/yyyy; null as ""
    qint64 asInteger() const;     // null as 0
    double asDouble() const;      // null as 0
    core::Money asMoney() const;  // null as 0
    bool asBool() const;          // 1, "T", "S", "True" are true
    QDate asDate() const;         // invalid when null
    QDateTime asDateTime() const;

    // Sets the value of the record being edited (or of a calculated field while calculating).
    void setValue(const QVariant& value) const;
    void clear() const { setValue(QVariant()); }

private:
    Dataset* dataset_;
    int index_;
};

} // namespace db
