/*
 * Shows a bound date field in a DateField and writes each date change back through FieldLink,
 * which calls show() when the field changes.
 */
#include "widgets/DbDate.h"

#include "widgets/DateEdit.h"
#include "widgets/FieldLink.h"

namespace widgets {

DbDate::DbDate(QWidget* parent)
    : DateField(parent),
      link_(new FieldLink(this, [this] { show(); }, [this](bool editable) { setEnabled(editable); }))
{
    setUpFieldDatePicker(this);
    setEnabled(false);
    connect(this, &QDateEdit::dateChanged, this, [this] {
        // showing_ is set only while show() fills the box, so the field's own date is not written
        // back; an invalid date is written as a null value.
        if (!showing_)
            link_->write(value().isValid() ? QVariant(value()) : QVariant());
    });
}

void DbDate::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

db::Dataset* DbDate::dataset() const
{
    return link_->dataset();
}

QString DbDate::fieldName() const
{
    return link_->fieldName();
}

QDate DbDate::value() const
{
    return fieldDate(this);
}

void DbDate::show()
{
    const QDate d = link_->fieldDef() ? link_->field().asDate() : QDate();
    showing_ = true;
    showFieldDate(this, d);
    showing_ = false;
}

} // namespace widgets
