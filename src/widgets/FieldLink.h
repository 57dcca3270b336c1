#pragma once
// The tie between one control and one field of a dataset: it shows the current record's value when
// the dataset opens, scrolls or changes the value, tells the control whether it may edit (only while
// the dataset edits or inserts a record: browsing is read-only), and writes what the user types.

#include "db/Dataset.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <functional>

namespace widgets {

class FieldLink : public QObject {
    Q_OBJECT
public:
    // `show` puts value() into the control; `setEditable` switches the control between read-only
    // and editable.
    FieldLink(QObject* owner, std::function<void()> show, std::function<void(bool)> setEditable);

    void bind(db::Dataset* dataset, const QString& fieldName);
    db::Dataset* dataset() const { return dataset_; }
    QString fieldName() const { return fieldName_; }
    // The bound field's definition, or nullptr while the dataset is closed or the name unknown.
    const db::FieldDef* fieldDef() const;

    QVariant value() const;   // null without a current record
    db::Field field() const;  // only when fieldDef() is not null
    bool isEditable() const;
    // Sets the field of the record being edited; false while browsing.
    bool write(const QVariant& value);

private:
    void refresh();
    void updateEditable();

    QPointer<db::Dataset> dataset_;
    QString fieldName_;
    std::function<void()> show_;
    std::function<void(bool)> setEditable_;
    bool writing_ = false;   // the control's own change comes back as recordChanged: not shown again
    std::vector<QMetaObject::Connection> connections_;
};

} // namespace widgets
