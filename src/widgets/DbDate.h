#pragma once
// A date picker bound to a date field, shown as dd/mm/yyyy with a calendar and typed whole as every
// date field is (DateField.h); an empty field shows an empty box. Disabled while the dataset browses.

#include "widgets/DateField.h"

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbDate : public DateField {
    Q_OBJECT
public:
    explicit DbDate(QWidget* parent = nullptr);

    void bind(db::Dataset* dataset, const QString& fieldName);
    db::Dataset* dataset() const;
    QString fieldName() const;
    // The date shown; invalid when the field is empty.
    QDate value() const;

private:
    void show();
    FieldLink* link_;
    bool showing_ = false;
};

} // namespace widgets
