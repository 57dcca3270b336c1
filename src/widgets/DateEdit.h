#pragma once
// A date box of a search or print dialog: dd/mm/yyyy with a calendar.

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

} // namespace widgets
