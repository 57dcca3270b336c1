// The tour renumbering and the bulk visit changes on a few clients.

#include "common/TestDatabase.h"
#include "visits/TourRules.h"
#include "visits/VisitsFixture.h"

#include <gtest/gtest.h>

using namespace visits;
using visits_test::addClient;

namespace {

// add() passes the name as both text arguments of addClient, so the tour listing can show the name
// alone.
struct TourFixture : ::testing::Test {
    qint64 add(const QString& name, const QVariant& position)
    {
        const qint64 id = addClient(t.db(), name, name);
        // A null QVariant leaves Posiz_Giro empty, which keeps the client out of the tour.
        t.db().exec(QStringLiteral("UPDATE Cliente SET Posiz_Giro = ? WHERE IdCliente = ?"), {position, id});
        return id;
    }
    // Lists the tour as name followed by position, ordered by position then name. Null and zero
    // positions are skipped. For example, four clients at places 1 to 4 read "A1 D2 B3 C4".
    QString tour()
    {
        QStringList out;
        for (const QVariantList& row :
             t.db().query(QStringLiteral("SELECT RagioneSociale, Posiz_Giro FROM Cliente WHERE coalesce(Posiz_Giro, 0) <> 0 "
                                         "ORDER BY Posiz_Giro, RagioneSociale")).rows)
            out << row.at(0).toString() + row.at(1).toString();
        return out.join(QLatin1Char(' '));
    }
    testing_support::TestDatabase t;
};

TEST_F(TourFixture, TakenPlaceRenumbersTheFollowingOnes)
{
    // The tour starts as A1 B2 C3. D is outside it with no position.
    add(QStringLiteral("A"), 1);
    add(QStringLiteral("B"), 2);
    add(QStringLiteral("C"), 3);
    const qint64 d = add(QStringLiteral("D"), QVariant());
    // Place 2 is held by B, so placing D there is reported as Taken before anything is written.
    EXPECT_EQ(tourPlacement(t.db(), d, 2), TourPlacement::Taken);
    saveTourPosition(t.db(), d, 2);
    // Saving into a taken place moves the holder and every later client up by one. A, before the
    // place, keeps 1.
    EXPECT_EQ(tour(), QStringLiteral("A1 D2 B3 C4"));
}

TEST_F(TourFixture, MovingBackwardsAndToAFreePlace)
{
    const qint64 a = add(QStringLiteral("A"), 1);
    add(QStringLiteral("B"), 2);
    add(QStringLiteral("C"), 3);
    const qint64 d = add(QStringLiteral("D"), 4);
    // Moving D back from 4 to 2 shifts B and C up by one into the room D left, so the tour still
    // ends at 4.
    saveTourPosition(t.db(), d, 2);
    EXPECT_EQ(tour(), QStringLiteral("A1 D2 B3 C4"));

    EXPECT_EQ(tourPlacement(t.db(), a, 7), TourPlacement::Free);
    // Place 7 is free, so only A moves. Place 1 stays empty and nobody is renumbered.
    saveTourPosition(t.db(), a, 7);
    EXPECT_EQ(tour(), QStringLiteral("D2 B3 C4 A7"));
    // Asking again for the place a client already holds reads as Unchanged, not Taken.
    EXPECT_EQ(tourPlacement(t.db(), a, 7), TourPlacement::Unchanged);
}

TEST_F(TourFixture, EmptyPositionReadsAsZero)
{
    const qint64 e = add(QStringLiteral("E"), QVariant());
    EXPECT_EQ(tourPosition(QVariant()), 0);
    // Blank text reads as 0, the same as a null value, while digits read as their number.
    EXPECT_EQ(tourPosition(QStringLiteral(" ")), 0);
    EXPECT_EQ(tourPosition(QStringLiteral("12")), 12);
    // Position 0 is what an empty position already reads as, so no move is needed.
    EXPECT_EQ(tourPlacement(t.db(), e, 0), TourPlacement::Unchanged);
}

TEST_F(TourFixture, BulkDateResetAndIntervalChange)
{
    db::Database& db = t.db();
    // X has a 15-day interval, Y has none, and Z is given the same dates as X but is not passed to
    // the bulk calls.
    const qint64 a = addClient(db, QStringLiteral("X"), QStringLiteral("Con intervallo"), 15, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-16"));
    const qint64 b = addClient(db, QStringLiteral("Y"), QStringLiteral("Senza intervallo"), QVariant(), QStringLiteral("2024-01-01"), QStringLiteral("2024-01-20"));
    const qint64 c = addClient(db, QStringLiteral("Z"), QStringLiteral("Non scelto"), 15, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-16"));
    const auto row = [&](qint64 id) -> QString {
        const db::QueryResult r = db.query(QStringLiteral("SELECT UltimaVisita, ProxVisita, Freq_visite FROM Cliente WHERE IdCliente = ?"), {id});
        return r.first(QStringLiteral("UltimaVisita")).toString() + QLatin1Char('|') + r.first(QStringLiteral("ProxVisita")).toString() +
               QLatin1Char('|') + r.first(QStringLiteral("Freq_visite")).toString();
    };
    QList<int> progress;
    // Id 9999 matches no client. The progress callback gets a running count once per id, the
    // missing one included.
    const BulkOutcome reset = resetLastVisits(db, {a, b, 9999}, QDate(2024, 5, 2), [&](int done) { progress << done; });
    EXPECT_EQ(reset.changed, 2);
    // The missing id still counts as a failure. Its message has no name between the angle
    // brackets.
    EXPECT_EQ(reset.failures, QStringList{QStringLiteral("Imposibile modificare data su cliente < >")});
    EXPECT_EQ(progress, (QList<int>{1, 2, 3}));
    // X's next visit is the reset day plus its 15-day interval.
    EXPECT_EQ(row(a), QStringLiteral("2024-05-02|2024-05-17|15"));
    // Without an interval Y gets no next visit, only the new last visit.
    EXPECT_EQ(row(b), QStringLiteral("2024-05-02||"));
    // Z was not in the list, so its dates are untouched.
    EXPECT_EQ(row(c), QStringLiteral("2024-01-01|2024-01-16|15"));
    EXPECT_EQ(bulkOutcomeMessage(reset), QStringLiteral("Clienti modificati: 2; non modificati: 1."));

    // Changing the interval does not recompute the next visit. X keeps the date worked out from 15
    // days, now with 45 stored.
    const BulkOutcome interval = changeVisitIntervals(db, {a, b}, 45);
    EXPECT_EQ(interval.changed, 2);
    // With no failures the message drops the counts.
    EXPECT_EQ(bulkOutcomeMessage(interval), QStringLiteral("Modifiche apportate con successo."));
    EXPECT_EQ(row(a), QStringLiteral("2024-05-02|2024-05-17|45"));
    EXPECT_EQ(row(b), QStringLiteral("2024-05-02||45"));
}

TEST_F(TourFixture, RefusedWriteIsCountedAndTheOthersGoOn)
{
    db::Database& db = t.db();
    const qint64 a = addClient(db, QStringLiteral("X"), QStringLiteral("Bloccato"), 15);
    const qint64 b = addClient(db, QStringLiteral("Y"), QStringLiteral("Libero"), 15);
    // The temporary trigger aborts any update of client X only, so one write fails inside the bulk
    // call.
    db.exec(QStringLiteral("CREATE TEMP TRIGGER blocca BEFORE UPDATE ON Cliente WHEN OLD.IdCliente = ") + QString::number(a) +
            QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    const BulkOutcome outcome = changeVisitIntervals(db, {a, b}, 20);
    // The refused row does not stop or undo the others. Y is still written and counted.
    EXPECT_EQ(outcome.changed, 1);
    EXPECT_EQ(outcome.failures, QStringList{QStringLiteral("Imposibile modificare frequenza visita su cliente <Bloccato >")});
    // Only the one failure is recorded in details.
    EXPECT_EQ(outcome.details.size(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Freq_visite FROM Cliente WHERE IdCliente = ?"), {b}).toInt(), 20);
}

} // namespace
