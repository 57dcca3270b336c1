#pragma once
// The veline search and filter: the criteria of the search window (a period, all principals or one,
// all clients or one), their checks, the list of veline they find with their totals, marking chosen
// veline paid in one go, and the last-search file; the filter of the velina window by principal and
// client.

#include "core/LastSearchFile.h"
#include "orders/OrderCriteria.h"

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {
class Database;
class Dataset;
}

namespace commissions {

inline const QString kLastSearchFile = QStringLiteral("UltimaRicercaVeline.ini");

// The period, principal and client choices and their checks are those of the order searches.
struct VelinaSearch : orders::OrderCriteria {
    // One row per velina with rows, dated within the period (both ends included), of the chosen
    // principal and client: NumVelina, DataVelina, FlagSaldata, SommaDiImpVelTot, IdMand, IdCli,
    // SommaDiImpVelSaldato, IdVelina, Ditta, Cliente. Without a choice ordered by principal, client,
    // date and number, with one by date and number.
    QString sql() const;
    QVariantList params() const;

    // The last-search file's view of the criteria (ids 0 for "Tutte").
    static VelinaSearch fromLastSearch(const core::LastSearch& last);
};

// Marks the veline paid (FlagSaldata) in one transaction; returns how many were changed.
int markVelinePaid(db::Database& db, const QList<qint64>& idVeline);

// The velina window's filter: the principal's and the client's id as text, empty for no choice.
struct VelinaFilter {
    QString ditta{};
    QString cliente{};

    bool active() const { return !ditta.isEmpty() || !cliente.isEmpty(); }
    bool matches(db::Dataset& header) const;
};

// The filter dialog's checks: "Singola" without a principal, then without a client; "" when valid.
QString filterRefusal(bool singlePrincipal, const QVariant& idMand, bool singleClient, const QVariant& idCli);

} // namespace commissions
