#pragma once
// The visiting tour and the bulk changes of visit dates: a client's place in the tour (Posiz_Giro,
// empty or 0 = none), renumbering the following places when a taken one is given, and the two bulk
// variants over a selection of clients.

#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>

namespace db {
class Database;
}

namespace visits {

// A stored or typed position: empty or not a number reads as 0.
int tourPosition(const QVariant& value);

enum class TourPlacement { Unchanged, Free, Taken };
// What saving `newPosition` for the client means: the same as stored, a free place, or a place held
// by another client (the save asks first).
TourPlacement tourPlacement(db::Database& db, qint64 idCliente, int newPosition);
// "La posizione < N > è stata già assegnata. ..." the question before a renumbering.
QString tourRenumberQuestion(int newPosition);

// Moves every other client at `newPosition` or after (0 excluded) one place on, when another client
// holds `newPosition`; the caller then saves the client's own position.
void makeRoomInTour(db::Database& db, qint64 idCliente, int newPosition);
// Gives the client `newPosition`; when another client holds it, every other client at that place or
// after (0 excluded) moves one place on. One transaction.
void saveTourPosition(db::Database& db, qint64 idCliente, int newPosition);

struct BulkOutcome {
    int changed = 0;
    QStringList failures;   // one message per client that could not be changed
    QStringList details;    // the database's text of each failure, for error.log
};

// Date variant: UltimaVisita := date, ProxVisita := date + interval (empty when the interval is).
// Interval variant: Freq_visite := days, ProxVisita unchanged. Each client is written on its own, so one
// failure does not stop the others; `progress` is told the index of every client done.
using BulkProgress = std::function<void(int done)>;
BulkOutcome resetLastVisits(db::Database& db, const QList<qint64>& clients, const QDate& date, const BulkProgress& progress = {});
BulkOutcome changeVisitIntervals(db::Database& db, const QList<qint64>& clients, int days, const BulkProgress& progress = {});

// The confirmations of the two variants and the closing message (how many changed and how many failed).
QString resetDateQuestion(const QDate& date);
QString changeIntervalQuestion(int days);
QString bulkOutcomeMessage(const BulkOutcome& outcome);

} // namespace visits
