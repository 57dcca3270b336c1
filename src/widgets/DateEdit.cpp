/*
 * Builds the date boxes of dialogs as DateField widgets, the labelled start and end pair of a
 * period box, and the pickers of date fields. Field pickers use kEmptyDate as their lowest date,
 * so Qt's special value text shows that date as a blank box. showFieldDate and fieldDate convert
 * between an invalid QDate and that sentinel date.
 */
#include "widgets/DateEdit.h"

#include "widgets/DateField.h"
#include "widgets/WheelGuard.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

namespace widgets {

namespace {

// The lowest date of a field's picker stands for an empty field.
const QDate kEmptyDate(1899, 12, 30);

} // namespace

QDateEdit* makeDateEdit(const QString& name, const QDate& date, QWidget* parent)
{
    auto* edit = new DateField(parent);
    edit->setObjectName(name);
    // An invalid date is not written, so the box keeps the date that DateField starts with.
    if (date.isValid())
        edit->setDate(date);
    return edit;
}

PeriodBox makePeriodBox(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("  Periodo  "), parent);
    auto* layout = new QGridLayout(box);
    PeriodBox p{box, makeDateEdit(QStringLiteral("DT_Ini"), QDate(), box), makeDateEdit(QStringLiteral("DT_Fin"), QDate(), box)};
    layout->addWidget(new QLabel(QStringLiteral("Inizio periodo"), box), 0, 0);
    layout->addWidget(p.start, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("fine periodo"), box), 1, 0);
    layout->addWidget(p.end, 1, 1);
    return p;
}

void setUpFieldDatePicker(QDateEdit* picker)
{
    guardWheel();
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setCalendarPopup(true);
    // With kEmptyDate as the minimum, no earlier day can be picked. The special value text " " is
    // shown in place of that date, so the box looks empty.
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
