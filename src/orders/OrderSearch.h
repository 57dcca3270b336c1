#pragma once
// The order search "Cerca Ordini": the orders and quotations with rows, dated within a period, of all
// principals or one and of all clients or one, each with its value net of the client discounts
// (TotOrdine: the order's net value without the financial discount, the excise never discounted). The
// criteria are kept in "UltimaRicercaOrdini.ini".

#include "orders/OrderCriteria.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace orders {

inline const QString kOrderLastSearchFile = QStringLiteral("UltimaRicercaOrdini.ini");

// One row per order with at least one row: NOrd (CodOrd), Ditta, Cliente, NOrd_Ditta, DataOrd, DataCons,
// FlagPreventivo, FlagInviato, SommaTotOrdine; ordered by principal, client, date and key.
QString orderSearchSql(const OrderCriteria& criteria);
QVariantList orderSearchParams(const OrderCriteria& criteria);

// The period, principal and client conditions of the order lists, on TestaOrdine's `dateField`
// (" AND ..." pieces after a first condition), and their parameters.
QString orderCriteriaConditions(const OrderCriteria& criteria, const QString& dateField);
QVariantList orderCriteriaParams(const OrderCriteria& criteria);

// What the confirmation asks before the order window moves to the order.
QString goToOrderQuestion(const QString& number);

} // namespace orders
