/*
 * Rules for a client's place in the visiting tour and the two bulk visit changes. A position is
 * read as a number, with blank or non-numeric values counting as 0, meaning none. Saving a
 * position that another client holds first moves every later client one place on, inside one
 * transaction. Both bulk variants run through forEachClient, which writes client by client and
 * collects counts, failure texts and database texts. The question and summary strings that the
 * dialog shows are built here too.
 */
#include "visits/TourRules.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "visits/VisitPlanning.h"

namespace visits {

namespace {

QString clientName(db::Database& db, qint64 idCliente)
{
    // The name is trimmed before it goes into the failure text.
    return db.scalar(QStringLiteral("SELECT RagioneSociale FROM Cliente WHERE IdCliente = ?"), {idCliente}).toString().trimmed();
}

BulkOutcome forEachClient(db::Database& db, const QList<qint64>& clients, const BulkProgress& progress, const QString& failureText,
                          const std::function<int(qint64)>& change)
{
    BulkOutcome outcome;
    for (int i = 0; i < clients.size(); ++i) {
        const qint64 id = clients.at(i);
        bool ok = false;
        try {
            // A change counts only when exactly one row was affected. Zero rows, for example a
            // client that no longer exists, is a failure.
            ok = change(id) == 1;
        } catch (const db::Error& e) {
            // A database error adds both a detail line and, below, a failure line. Exceptions of
            // other types are not caught and end the loop.
            outcome.details << QStringLiteral("Cliente ") + QString::number(id) + QStringLiteral(": ") + e.message();
        }
        if (ok)
            ++outcome.changed;
        else
            outcome.failures << failureText + QStringLiteral(" <") + clientName(db, id) + QStringLiteral(" >");
        // progress is optional. It is given the count done, so after the third client it receives
        // 3.
        if (progress)
            progress(i + 1);
    }
    return outcome;
}

} // namespace

int tourPosition(const QVariant& value)
{
    bool ok = false;
    // Examples: " 12 " gives 12, "abc" gives 0, and a null value gives "", which also gives 0.
    const int n = value.toString().trimmed().toInt(&ok);
    return ok ? n : 0;
}

TourPlacement tourPlacement(db::Database& db, qint64 idCliente, int newPosition)
{
    const int old = tourPosition(db.scalar(QStringLiteral("SELECT Posiz_Giro FROM Cliente WHERE IdCliente = ?"), {idCliente}));
    // Equal positions are Unchanged, and that includes both being 0.
    if (old == newPosition)
        return TourPlacement::Unchanged;
    // Position 0 means no place in the tour, so it can never be taken.
    if (newPosition == 0)
        return TourPlacement::Free;
    // The client's own row is excluded, so it never counts as the holder of its own place.
    const QVariant holder = db.scalar(
        QStringLiteral("SELECT IdCliente FROM Cliente WHERE Posiz_Giro = ? AND IdCliente <> ? LIMIT 1"), {newPosition, idCliente});
    return holder.isNull() ? TourPlacement::Free : TourPlacement::Taken;
}

QString tourRenumberQuestion(int newPosition)
{
    return QStringLiteral("La posizione <") + QString::number(newPosition) +
           QStringLiteral(" > è stata già assegnata. \nIl suo inserimento comporterà la rinumerazione progressiva \n"
                          "delle posizioni precedentemente inserite.\nConfermi ?");
}

void makeRoomInTour(db::Database& db, qint64 idCliente, int newPosition)
{
    // Example: with clients at 1, 2 and 3, giving place 2 to another client moves them to 1, 3 and
    // 4. Rows with a null or 0 position stay where they are.
    if (tourPlacement(db, idCliente, newPosition) == TourPlacement::Taken)
        db.exec(QStringLiteral("UPDATE Cliente SET Posiz_Giro = Posiz_Giro + 1 WHERE IdCliente <> ? AND Posiz_Giro IS NOT NULL "
                               "AND Posiz_Giro <> 0 AND Posiz_Giro >= ?"),
                {idCliente, newPosition});
}

void saveTourPosition(db::Database& db, qint64 idCliente, int newPosition)
{
    db::Transaction tx(db);
    // The shift must run before the own update, because tourPlacement reads the client's stored
    // position to decide whether anything moves.
    makeRoomInTour(db, idCliente, newPosition);
    db.exec(QStringLiteral("UPDATE Cliente SET Posiz_Giro = ? WHERE IdCliente = ?"), {newPosition, idCliente});
    tx.commit();
}

BulkOutcome resetLastVisits(db::Database& db, const QList<qint64>& clients, const QDate& date, const BulkProgress& progress)
{
    return forEachClient(db, clients, progress, QStringLiteral("Imposibile modificare data su cliente"), [&](qint64 id) {
        // Each client keeps its own interval; the next visit is the common date plus that client's
        // Freq_visite.
        const QVariant freq = db.scalar(QStringLiteral("SELECT Freq_visite FROM Cliente WHERE IdCliente = ?"), {id});
        // The date is written as an ISO string, e.g. 2024-03-05.
        return db.exec(QStringLiteral("UPDATE Cliente SET UltimaVisita = ?, ProxVisita = ? WHERE IdCliente = ?"),
                       {date.toString(Qt::ISODate), nextVisitAfter(date, freq), id});
    });
}

BulkOutcome changeVisitIntervals(db::Database& db, const QList<qint64>& clients, int days, const BulkProgress& progress)
{
    return forEachClient(db, clients, progress, QStringLiteral("Imposibile modificare frequenza visita su cliente"), [&](qint64 id) {
        // Only the interval is written; the stored next visit is left as it was.
        return db.exec(QStringLiteral("UPDATE Cliente SET Freq_visite = ? WHERE IdCliente = ?"), {days, id});
    });
}

QString resetDateQuestion(const QDate& date)
{
    return QStringLiteral("L' oprazione potrebbe richiedere diverso tempo.\nPer i clienti selezionati la data ultima visita \n"
                          "diventerà < ") +
           core::fmt::date(date) + QStringLiteral(" >.\nConfermi ?");
}

QString changeIntervalQuestion(int days)
{
    return QStringLiteral("L' oprazione potrebbe richiedere diverso tempo.\nPer i clienti selezionati la frequenza delle visite \n"
                          "diventerà di gg < ") +
           QString::number(days) + QStringLiteral(" >.\nConfermi ?");
}

QString bulkOutcomeMessage(const BulkOutcome& outcome)
{
    if (outcome.failures.isEmpty())
        return QStringLiteral("Modifiche apportate con successo.");
    // Example: 8 changed and 2 failed gives "Clienti modificati: 8; non modificati: 2."
    return QStringLiteral("Clienti modificati: ") + QString::number(outcome.changed) + QStringLiteral("; non modificati: ") +
           QString::number(outcome.failures.size()) + QStringLiteral(".");
}

} // namespace visits
