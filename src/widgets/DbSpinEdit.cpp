/*
 * A spin box bound to a numeric field through a FieldLink, which shows the field's value and
 * toggles read-only with the field's editability. The user's changes are written back. show() sets
 * showing_ so that the value it puts in is not written back to the field.
 */
#include "widgets/DbSpinEdit.h"

#include "widgets/FieldLink.h"
#include "widgets/WheelGuard.h"
#include "widgets/ReadOnlyLook.h"

#include <QtCore/QLocale>

namespace widgets {

DbSpinEdit::DbSpinEdit(QWidget* parent)
    : QDoubleSpinBox(parent),
      link_(new FieldLink(this, [this] { show(); },
                          [this](bool editable) {
                              setReadOnly(!editable);
                              showReadOnly(this, !editable);
                          }))
{
    guardWheel();
    setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    setDecimals(0);
    setReadOnly(true);
    showReadOnly(this, true);
    // As wide as the numbers of its range, not as the form it stands in.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setKeyboardTracking(true);
    connect(this, &QDoubleSpinBox::valueChanged, this, [this](double v) {
        // A refused write resets the box to the field's value.
        if (!showing_ && !link_->write(v))
            show();
    });
}

void DbSpinEdit::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

db::Dataset* DbSpinEdit::dataset() const
{
    return link_->dataset();
}

QString DbSpinEdit::fieldName() const
{
    return link_->fieldName();
}

void DbSpinEdit::show()
{
    showing_ = true;
    // Without a field definition, the box falls back to the range minimum.
    setValue(link_->fieldDef() ? link_->value().toDouble() : minimum());
    showing_ = false;
}

} // namespace widgets
