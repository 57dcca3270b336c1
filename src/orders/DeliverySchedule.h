#pragma once
// The delivery schedule "Scadenzario ordini": the orders (never the quotations) with rows whose delivery
// date falls in a period, of all principals or one and all clients or one, in order of delivery date and
// key, each with TotaleOrd, its net value without the financial discount (the client discounts on the
// value net of excise, the excise added back undiscounted; a row without client discounts counts whole).

#include "orders/OrderCriteria.h"
#include "reports/Report.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace orders {

struct AgentLetterhead;

// The default period: the first and the last day of the month of `today`.
QDate firstDayOfMonth(const QDate& today);
QDate lastDayOfMonth(const QDate& today);

// One line per order: DataCons, Ditta, Cliente, NOrd_Ditta, Nordine (CodOrd), SommaTotaleOrd.
QString deliveryScheduleSql(const OrderCriteria& criteria);
QVariantList deliveryScheduleParams(const OrderCriteria& criteria);

// What the heading says of the choices.
struct ScheduleHeading {
    QString period;      // "Scadenzario ordini periodo dal 01/02/2024 al 29/02/2024"
    QString principal;   // "Ditta < name >" or ""
    QString client;      // "Cliente < name >" or ""
};
ScheduleHeading scheduleHeading(const OrderCriteria& criteria, const QString& principalName, const QString& clientName);

// Declares Rep_Scadenzario (A4 portrait) on the lines of the schedule (TotaleOrd a money field).
void declareScadenzario(reports::Report& r);
void applyScadenzario(reports::Report& r, const ScheduleHeading& heading, const AgentLetterhead& agent);

} // namespace orders
