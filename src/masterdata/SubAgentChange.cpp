/*
 * Changes the sub-agent of a list of clients and collects the outcome in a BulkChangeResult, whose
 * summary is the text to show. Each client is looked up by id and updated on its own. A failed
 * update is recorded under the client's name, and the loop carries on with the next client.
 */
#include "masterdata/SubAgentChange.h"

#include "db/Database.h"
#include "db/ErrorText.h"
#include "db/Errors.h"

namespace masterdata {

QString BulkChangeResult::summary() const
{
    if (failed.isEmpty())
        return QStringLiteral("Modifiche apportate con successo.");
    return QStringLiteral("Clienti modificati: %1.\r\nClienti non modificati: %2\r\n%3")
        .arg(changed)
        .arg(failed.size())
        .arg(failed.join(QStringLiteral("\r\n")));
}

BulkChangeResult changeSubAgent(db::Database& db, const QList<qint64>& clients, const QString& codSubAgente,
                                const std::function<void(int visited)>& progress)
{
    BulkChangeResult result;
    // A blank or all-space code becomes a null value, so the column is cleared rather than filled
    // with spaces. A non-blank code is stored exactly as given, untrimmed.
    const QVariant code = codSubAgente.trimmed().isEmpty() ? QVariant() : QVariant(codSubAgente);
    int visited = 0;
    for (qint64 id : clients) {
        const QVariant name = db.scalar(QStringLiteral("SELECT RagioneSociale FROM Cliente WHERE IdCliente = ?"), {id});
        if (name.isValid()) {
            try {
                db.exec(QStringLiteral("UPDATE Cliente SET CodSubAge = ? WHERE IdCliente = ?"), {code, id});
                ++result.changed;
            } catch (const db::Error& e) {
                result.failed << name.toString() + QStringLiteral(": ") + db::describeError(e).message;
            }
        }
        // Every id is counted, including skipped and failed ones, so the last call receives
        // clients.size().
        if (progress)
            progress(++visited);
    }
    return result;
}

} // namespace masterdata
