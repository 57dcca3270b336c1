#pragma once
// The change of sub-agent of many clients at once: only CodSubAge is written, one client at a time;
// a client that cannot be saved is left as it was and the others go on.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

namespace db {
class Database;
}

namespace masterdata {

struct BulkChangeResult {
    int changed = 0;
    QStringList failed;   // "RagioneSociale: cause" of each client left unchanged

    // "Modifiche apportate con successo." when all went well, else how many changed and which failed.
    QString summary() const;
};

// `codSubAgente` empty takes the sub-agent away (stored as no sub-agent). Clients not found by their
// key are skipped. `progress` receives the number of clients visited.
BulkChangeResult changeSubAgent(db::Database& db, const QList<qint64>& clients, const QString& codSubAgente,
                                const std::function<void(int visited)>& progress = {});

} // namespace masterdata
