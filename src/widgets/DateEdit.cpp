#include "widgets/DateEdit.h"

#include <QtWidgets/QDateEdit>

namespace widgets {

namespace {

// The lowest date of a field's picker stands for an empty field.
const QDate kEmptyDate(1899, 12, 30);

} // namespace

QDateEdit* makeDateEdit(const QString& name, const QDate& date, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

void setUpFieldDatePicker(QDateEdit* picker)
{
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    picker->setMinimumDate(kEmptyDate);
    picker->setSpecialValueText(QStringLiteral(" "));
    picker->setDate(kEmptyDate);
}

void showFieldDate(QDateEdit* picker, const QDate& date)
{
    picker->setDate(date.isValid() ? date : kEmptyDate);
}

QDate fieldDate(const QDateEdit* picker)
{
    return picker->date() == kEmptyDate ? QDate() : picker->date();
}

} // namespace widgets
