#include "widgets/DateEdit.h"

#include "widgets/WheelGuard.h"

#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>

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

} // namespace widgets
