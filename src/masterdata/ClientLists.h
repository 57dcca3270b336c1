#pragma once
// The client lists of the list dialogs: the statements behind each list (values always bound), the
// clients active or not in a period, and the two work tables of the compact lists: the last order of
// each client and the ordered amount of last year against this year.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariantList>

namespace db {
class Database;
}

namespace masterdata::lists {

struct ListQuery {
    QString sql;
    QVariantList params;
};

enum class SortKey { None, Cap, Zona, Provincia };

// " ORDER BY <first>, <second>, <table>.RagioneSociale": a key only when chosen, the second only when
// it differs from the first.
QString orderBy(SortKey first, SortKey second, const QString& table = QStringLiteral("Cliente"));

// The clients of a type, a province, a zone (an empty zone lists the clients without one) or of the
// agent (empty sub-agent code) or a sub-agent, by name unless sort keys are given.
ListQuery allClients(SortKey order = SortKey::None);
ListQuery byType(qint64 idTipoCliente);
ListQuery byProvince(const QString& prov);
ListQuery byZone(const QString& zona);
ListQuery bySubAgent(const QString& codSubAgente, SortKey first = SortKey::None, SortKey second = SortKey::None);

// Clients with orders (not quotations) in the period whose ordered amount (the rows' TotArt) lies in
// the range, or, when `active` is false, the other clients of a known type. An amount range of 0..0
// means any amount. Clients are told apart by their key.
struct ActivityFilter {
    QDate from;
    QDate to;
    core::Money minimum;
    core::Money maximum;
    bool active = true;
};
// "Periodo selezionato non valido." / "Valori Ordinato non validi." or "".
QString checkActivityFilter(const ActivityFilter& filter);
ListQuery byActivity(const ActivityFilter& filter);

// Refills Appo_Ult_Ord_Cli with the last order (not quotation) of each client of the agent (empty
// code) or a sub-agent, with the order's whole ordered amount; returns the rows written.
int fillLastOrders(db::Database& db, const QString& codSubAgente, SortKey first, SortKey second);
ListQuery lastOrdersQuery();

// Refills Appo_Cli_Ordinato with each client's ordered amount in the previous calendar year and in
// the current year up to `today`, for the orders of the agent (empty code) or a sub-agent; returns
// the rows written.
int fillYearComparison(db::Database& db, const QString& codSubAgente, const QDate& today);
ListQuery yearComparisonQuery(SortKey first, SortKey second);

} // namespace masterdata::lists
