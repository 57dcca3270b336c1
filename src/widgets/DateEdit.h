#pragma once
// A date box of a search or print dialog: dd/mm/yyyy with a calendar, typed whole as well
// (DateField.h); and the date pickers of fields, which may stand empty.

#include <QtCore/QDate>
#include <QtCore/QString>

class QDateEdit;
class QGroupBox;
class QWidget;

namespace widgets {

QDateEdit* makeDateEdit(const QString& name, const QDate& date, QWidget* parent);

// The "  Periodo  " box of the statistics windows: "Inizio periodo" DT_Ini over "fine periodo" DT_Fin.
struct PeriodBox {
    QGroupBox* box;
    QDateEdit* start;
    QDateEdit* end;
};
PeriodBox makePeriodBox(QWidget* parent);
// Makes `picker` the picker of a date field: dd/mm/yyyy with a calendar, its lowest date standing for
// an empty field and shown as an empty box; it starts empty.
void setUpFieldDatePicker(QDateEdit* picker);
// Shows `date`; an invalid date shows the empty box.
void showFieldDate(QDateEdit* picker, const QDate& date);
// The date the picker holds: invalid when it stands empty.
QDate fieldDate(const QDateEdit* picker);

} // namespace widgets
