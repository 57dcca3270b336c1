#pragma once
// A date picker bound to a date field, shown as dd/mm/yyyy with a calendar; an empty field shows an
// empty box. Disabled while the dataset browses.

#include <QtWidgets/QDateEdit>

namespace db {
class Dataset;
}

namespace widgets {

class FieldLink;

class DbDate : public QDateEdit {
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
