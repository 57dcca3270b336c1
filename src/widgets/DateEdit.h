#pragma once
// A date box of a search or print dialog: dd/mm/yyyy with a calendar.

#include <QtCore/QDate>
#include <QtCore/QString>

class QDateEdit;
class QWidget;

namespace widgets {

QDateEdit* makeDateEdit(const QString& name, const QDate& date, QWidget* parent);

} // namespace widgets
