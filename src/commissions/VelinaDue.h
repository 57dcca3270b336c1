#pragma once
// The velina rows falling due in a period on veline not marked settled, for the reminder of
// payments: principal, client, document, amount and sub-agent, by principal, client, velina date,
// number and due date. A velina whose rows are all paid but whose header is not marked settled still
// lists its rows: the header's flag decides.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

namespace db {
class Database;
}

namespace commissions {

struct DueVelinaRow {
    QString ditta;       // the principal's name
    QString cliente;     // the client's name
    QString numVelina;
    QDate dataVelina;
    QDate dataScad;
    core::Money impVelTot;
    QString subAgente;   // empty without a sub-agent
};

std::vector<DueVelinaRow> dueVelinaRows(db::Database& db, const QDate& from, const QDate& to);

} // namespace commissions
