#include "widgets/DateEdit.h"

#include "widgets/WheelGuard.h"

#include <QtWidgets/QDateEdit>

namespace widgets {

QDateEdit* makeDateEdit(const QString& name, const QDate& date, QWidget* parent)
{
    guardWheel();
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(name);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace widgets
