#pragma once
// The record the order rules read and fill while a header or a row is saved: the record a window's
// dataset is editing, or plain named values of a writer without a window. And the writing of named
// values into the order tables, checked as a dataset checks them.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>

namespace db {
class Database;
class Dataset;
}

namespace orders {

class Record {
public:
    virtual ~Record() = default;
    virtual QVariant value(const QString& field) const = 0;
    virtual void setValue(const QString& field, const QVariant& value) = 0;
    QString text(const QString& field) const { return value(field).toString(); }
    double number(const QString& field) const;     // empty as 0
    qint64 integer(const QString& field) const;    // empty as 0
};

// The current record of a dataset (in edit or insert while it is filled).
class DatasetRecord final : public Record {
public:
    explicit DatasetRecord(db::Dataset& dataset) : dataset_(dataset) {}
    QVariant value(const QString& field) const override;
    void setValue(const QString& field, const QVariant& value) override;

private:
    db::Dataset& dataset_;
};

class ValuesRecord final : public Record {
public:
    explicit ValuesRecord(QVariantHash values = {}) : values_(std::move(values)) {}
    QVariant value(const QString& field) const override { return values_.value(field); }
    void setValue(const QString& field, const QVariant& value) override { values_.insert(field, value); }
    const QVariantHash& values() const { return values_; }

private:
    QVariantHash values_;
};

// Writes named values into a table: every name must be a column (db::Error otherwise), each value
// is converted to its column's type and a text longer than its column allows is refused with
// db::TextTooLongError before anything is written; values are bound. insertValues returns the rowid.
// The stored values of one record by its key; db::Error when there is none.
QVariantHash readValues(db::Database& db, const QString& table, const QString& keyField, const QVariant& key);
qint64 insertValues(db::Database& db, const QString& table, const QVariantHash& values);
void updateValues(db::Database& db, const QString& table, const QString& keyField, const QVariant& key,
                  const QVariantHash& values);

} // namespace orders
