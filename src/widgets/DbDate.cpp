#include "widgets/DbDate.h"

#include "widgets/FieldLink.h"
#include "widgets/WheelGuard.h"

namespace widgets {

namespace {

// The lowest date of the picker stands for an empty field and shows as an empty box.
const QDate emptyDate(1899, 12, 30);

} // namespace

DbDate::DbDate(QWidget* parent)
    : QDateEdit(parent),
      link_(new FieldLink(this, [this] { show(); }, [this](bool editable) { setEnabled(editable); }))
{
    guardWheel();
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(emptyDate);
    setSpecialValueText(QStringLiteral(" "));
    setDate(emptyDate);
    setEnabled(false);
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!showing_)
            link_->write(d == emptyDate ? QVariant() : QVariant(d));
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
    return date() == emptyDate ? QDate() : date();
}

void DbDate::show()
{
    const QDate d = link_->fieldDef() ? link_->field().asDate() : QDate();
    showing_ = true;
    setDate(d.isValid() ? d : emptyDate);
    showing_ = false;
}

} // namespace widgets
