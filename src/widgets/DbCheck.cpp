/*
 * Shows a bound field as ticked or cleared and writes the user's click back through FieldLink,
 * which calls show() when the field changes and enables the box as editing allows.
 */
#include "widgets/DbCheck.h"

#include "widgets/FieldLink.h"

namespace widgets {

DbCheck::DbCheck(QWidget* parent) : DbCheck(QString(), parent)
{
}

DbCheck::DbCheck(const QString& text, QWidget* parent)
    : QCheckBox(text, parent),
      link_(new FieldLink(this, [this] { show(); }, [this](bool editable) { setEnabled(editable); }))
{
    setEnabled(false);
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        // A refused write puts the tick back as the field holds it.
        if (!link_->write(checked ? checkedValue_ : uncheckedValue_))
            show();
    });
}

void DbCheck::bind(db::Dataset* dataset, const QString& fieldName)
{
    link_->bind(dataset, fieldName);
}

void DbCheck::setValues(const QVariant& checked, const QVariant& unchecked)
{
    checkedValue_ = checked;
    uncheckedValue_ = unchecked;
    ownValues_ = true;
    show();
}

db::Dataset* DbCheck::dataset() const
{
    return link_->dataset();
}

QString DbCheck::fieldName() const
{
    return link_->fieldName();
}

void DbCheck::show()
{
    bool on = false;
    if (link_->fieldDef()) {
        // Own values compare as text ignoring case: with "S"/"N", a field holding "s" ticks the
        // box.
        if (ownValues_)
            on = link_->value().toString().compare(checkedValue_.toString(), Qt::CaseInsensitive) == 0;
        else
            on = link_->field().asBool();
    }
    setChecked(on);
}

} // namespace widgets
