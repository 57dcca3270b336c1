// The visit check rules on a small fixture: the due-client query under its filters and orders, the
// situation with its days overdue, the last-visit correction, the map question and the marker colours.

#include "common/TestContext.h"
#include "common/TestDatabase.h"
#include "masterdata/FirstStartData.h"
#include "visits/VisitPlanning.h"
#include "visits/VisitsFixture.h"

#include <gtest/gtest.h>

using namespace visits;
using visits_test::addClient;

namespace {

// The check period used by most tests here: the whole of March 2024, both ends given as plain
// dates.
const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

// Runs a bound query and keeps the second column of each row, which every caller compares with
// client names; row order is kept, so the tests can also check the ORDER BY a query uses.
QStringList names(db::Database& db, const BoundQuery& q)
{
    QStringList out;
    for (const QVariantList& row : db.query(q.sql, q.params).rows)
        out << row.at(1).toString();
    return out;
}

// Seven clients, where the third argument of addClient is the visit interval in days, then last
// and next visit. Only A, B and G have a positive interval and a next visit inside March. C's next
// visit falls in April. D has no interval. E has a zero interval. F has no dates. These four are
// what the due query must leave out.
struct PlanningFixture : ::testing::Test {
    PlanningFixture()
    {
        db::Database& db = t.db();
        // Quality ids 1 and 2 and sub-agent code LS give the quality and sub-agent filters
        // something to resolve, by id and by name.
        db.execScript(QStringLiteral("INSERT INTO Qual_Cli (IdQualita, DesQualita) VALUES (1, 'Ottimo'), (2, 'Scarso');"
                                     "INSERT INTO SubRivova (SubAgente, CodSubAgente) VALUES ('Luca Sub', 'LS');"));
        const qint64 a = addClient(db, QStringLiteral("A"), QStringLiteral("Alfa"), 30, QStringLiteral("2024-02-10"), QStringLiteral("2024-03-11"));
        const qint64 b = addClient(db, QStringLiteral("B"), QStringLiteral("Beta"), 10, QStringLiteral("2024-02-25"), QStringLiteral("2024-03-06"));
        addClient(db, QStringLiteral("C"), QStringLiteral("Gamma fuori periodo"), 30, QStringLiteral("2024-03-10"), QStringLiteral("2024-04-09"));
        addClient(db, QStringLiteral("D"), QStringLiteral("Delta senza intervallo"), QVariant(), QStringLiteral("2024-03-01"),
                  QStringLiteral("2024-03-01"));
        addClient(db, QStringLiteral("E"), QStringLiteral("Epsilon intervallo zero"), 0, QStringLiteral("2024-03-02"),
                  QStringLiteral("2024-03-02"));
        addClient(db, QStringLiteral("F"), QStringLiteral("Fi senza prossima"), 30);
        // G's next visit carries a time of day. It still counts as due in March and as 8 days late
        // on 10 March, so date comparisons must ignore the time part.
        const qint64 g = addClient(db, QStringLiteral("G"), QStringLiteral("Gi"), 30, QStringLiteral("2024-02-01"), QStringLiteral("2024-03-02 09:00:00"));
        // Only A gets a zone with an apostrophe, quality 1, sub-agent LS and province CN. The
        // others keep a default province that the TO filter case shows to be TO. Tour positions
        // end up A=2, B=1, G=NULL.
        db.exec(QStringLiteral("UPDATE Cliente SET Zona = 'Sant''Anna', IdQualCli = 1, CodSubAge = 'LS', Prov = 'CN', Posiz_Giro = 2 "
                               "WHERE IdCliente = ?"), {a});
        db.exec(QStringLiteral("UPDATE Cliente SET Posiz_Giro = 1 WHERE IdCliente = ?"), {b});
        db.exec(QStringLiteral("UPDATE Cliente SET Posiz_Giro = NULL WHERE IdCliente = ?"), {g});
    }
    testing_support::TestDatabase t;
};

// A client is due when it has a positive interval and its next visit lies in the period.
TEST_F(PlanningFixture, DueClientsAreThePlannedOnesInThePeriod)
{
    // The list orders by name whatever order it is given, so Alfa, Beta, Gi.
    EXPECT_EQ(names(t.db(), dueClientsQuery(kFrom, kTo, {}, VisitOrder::RagioneSociale, VisitQueryUse::List)),
              (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta"), QStringLiteral("Gi")}));
    // The prints order by next visit; "Percorso" by tour position with the empty place first.
    EXPECT_EQ(names(t.db(), dueClientsQuery(kFrom, kTo, {}, VisitOrder::RagioneSociale, VisitQueryUse::Print)),
              (QStringList{QStringLiteral("Gi"), QStringLiteral("Beta"), QStringLiteral("Alfa")}));
    // The NULL tour position of G sorts before B's 1 and A's 2.
    EXPECT_EQ(names(t.db(), dueClientsQuery(kFrom, kTo, {}, VisitOrder::Percorso, VisitQueryUse::Print)),
              (QStringList{QStringLiteral("Gi"), QStringLiteral("Beta"), QStringLiteral("Alfa")}));
    // A 7–11 March window keeps Alfa, whose next visit is on the 11th. It drops Beta, due on the
    // 6th, so both period ends are inclusive and nothing outside them leaks in.
    EXPECT_EQ(names(t.db(), dueClientsQuery(QDate(2024, 3, 7), QDate(2024, 3, 11), {}, VisitOrder::Percorso, VisitQueryUse::List)),
              QStringList{QStringLiteral("Alfa")});
}

TEST_F(PlanningFixture, EachFilterNarrowsTheListAndValuesAreBound)
{
    db::Database& db = t.db();
    // VisitFilters is filled positionally. The cases use the first field as zone, the second as
    // quality id, the fourth as sub-agent name and the fifth as province. An empty value leaves
    // that filter off.
    const struct {
        VisitFilters filters;
        QStringList expected;
    } cases[] = {
        {{QStringLiteral("Sant'Anna"), {}, {}, {}, {}}, {QStringLiteral("Alfa")}},
        {{QStringLiteral("sant'anna"), {}, {}, {}, {}}, {QStringLiteral("Alfa")}},
        {{{}, qualityId(db, QStringLiteral("Ottimo")), {}, {}, {}}, {QStringLiteral("Alfa")}},
        {{{}, qualityId(db, QStringLiteral("Scarso")), {}, {}, {}}, {}},
        {{{}, {}, {}, QStringLiteral("Luca Sub"), {}}, {QStringLiteral("Alfa")}},
        {{{}, {}, {}, {}, QStringLiteral("TO")}, {QStringLiteral("Beta"), QStringLiteral("Gi")}},
        {{QStringLiteral("Nord"), {}, {}, {}, QStringLiteral("TO")}, {QStringLiteral("Beta"), QStringLiteral("Gi")}},
        {{QStringLiteral("x' OR 1=1 --"), {}, {}, {}, {}}, {}},
    };
    // Zone matches ignore case. The sub-agent is given by name yet matches the client holding code
    // LS. With province TO set, zone 'Nord' still returns Beta and Gi. The quoted text with OR is
    // taken as a literal zone and matches nobody.
    for (const auto& c : cases)
        EXPECT_EQ(names(db, dueClientsQuery(kFrom, kTo, c.filters, VisitOrder::RagioneSociale, VisitQueryUse::List)), c.expected)
            << c.filters.zona.toStdString() << c.filters.prov.toStdString();
    // An empty quality name gives a null id, the same value the cases use for no quality filter.
    EXPECT_TRUE(qualityId(db, QString()).isNull());
}

// The situation ignores the period. It lists every client with a positive interval, so C and F
// appear while D and E do not. Column 11 holds days overdue at the given date.
TEST_F(PlanningFixture, SituationHasEveryPlannedClientWithDaysOverdue)
{
    // Trace at 10 March: Beta due 6 March gives 4, G due 2 March gives 8, Alfa due 11 March gives
    // -1, Gamma due 9 April gives -30. F has no next visit, so its value converts to an empty
    // string.
    const db::QueryResult r = t.db().query(situationQuery(QDate(2024, 3, 10), {}, VisitOrder::RagioneSociale).sql,
                                           situationQuery(QDate(2024, 3, 10), {}, VisitOrder::RagioneSociale).params);
    QStringList seen;
    for (const QVariantList& row : r.rows)
        seen << row.at(1).toString() + QLatin1Char('=') + row.at(11).toString();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Alfa=-1"), QStringLiteral("Beta=4"), QStringLiteral("Fi senza prossima="),
                                 QStringLiteral("Gamma fuori periodo=-30"), QStringLiteral("Gi=8")}));
}

TEST_F(PlanningFixture, CorrectingTheLastVisitMovesTheNextOneByTheInterval)
{
    db::Database& db = t.db();
    // Reads back both dates of a client by code, as strings, so an empty next visit shows as an
    // empty QString.
    const auto dates = [&](const QString& code) {
        const db::QueryResult r = db.query(QStringLiteral("SELECT UltimaVisita, ProxVisita FROM Cliente WHERE CodCli = ?"), {code});
        return QStringList{r.first(QStringLiteral("UltimaVisita")).toString(), r.first(QStringLiteral("ProxVisita")).toString()};
    };
    const auto id = [&](const QString& code) { return db.scalar(QStringLiteral("SELECT IdCliente FROM Cliente WHERE CodCli = ?"), {code}).toLongLong(); };
    // B has a 10-day interval, so a last visit on 5 March moves the next one to 15 March.
    ASSERT_TRUE(correctLastVisit(db, id(QStringLiteral("B")), QDate(2024, 3, 5)));
    EXPECT_EQ(dates(QStringLiteral("B")), (QStringList{QStringLiteral("2024-03-05"), QStringLiteral("2024-03-15")}));
    // D has no interval, so the correction still stores the last visit but leaves the next visit
    // empty.
    ASSERT_TRUE(correctLastVisit(db, id(QStringLiteral("D")), QDate(2024, 3, 5)));
    EXPECT_EQ(dates(QStringLiteral("D")), (QStringList{QStringLiteral("2024-03-05"), QString()}));
    // An id with no client returns false.
    EXPECT_FALSE(correctLastVisit(db, 9999, QDate(2024, 3, 5)));
    EXPECT_FALSE(correctLastVisit(db, id(QStringLiteral("B")), QDate()));   // not a date: nothing written
    // The rejected invalid date left B exactly as the first correction set it.
    EXPECT_EQ(dates(QStringLiteral("B")), (QStringList{QStringLiteral("2024-03-05"), QStringLiteral("2024-03-15")}));
}

TEST(VisitPlanning, ThirtyClientsMapWithoutQuestionThirtyOneAsk)
{
    // 30 clients is the largest count shown on the map without asking.
    EXPECT_FALSE(mapNeedsQuestion(30));
    EXPECT_TRUE(mapNeedsQuestion(31));
    // The question text carries the client count.
    EXPECT_TRUE(mapQuestion(31).contains(QStringLiteral("con 31 clienti.")));
}

TEST(VisitPlanning, MarkerColourByDaysOverdue)
{
    // The cases fit four bands, each tested in turn. Green is d ≤ p08, yellow is p08 < d ≤ p09,
    // red is p09 < d ≤ p10, black is d > p10. The later band wins. For example, {15, 10, 30, 5} is
    // inside yellow (10 < 15 ≤ 30) and also above p10 (15 > 5), so black.
    const struct {
        double d, p08, p09, p10;
        MarkerColour expected;
    } cases[] = {
        {-5, 10, 20, 30, MarkerColour::Green},  {0, 10, 20, 30, MarkerColour::Green},   {10, 10, 20, 30, MarkerColour::Green},
        {11, 10, 20, 30, MarkerColour::Yellow}, {20, 10, 20, 30, MarkerColour::Yellow}, {21, 10, 20, 30, MarkerColour::Red},
        {30, 10, 20, 30, MarkerColour::Red},    {31, 10, 20, 30, MarkerColour::Black},
        // Settings out of order: the last test that holds decides, and none may hold.
        {25, 30, 20, 10, MarkerColour::Black},  {5, 30, 20, 10, MarkerColour::Green},   {15, 10, 30, 5, MarkerColour::Black},
        {15, 20, 10, 30, MarkerColour::Red},  {25, 20, 10, 30, MarkerColour::Red},    {25, 30, 5, 40, MarkerColour::Red},
        {35, 30, 40, 20, MarkerColour::Black},
    };
    // The streamed values name the failing case, since the table alone gives no index.
    for (const auto& c : cases)
        EXPECT_EQ(markerColour(c.d, c.p08, c.p09, c.p10), c.expected) << c.d << ' ' << c.p08 << ' ' << c.p09 << ' ' << c.p10;
    EXPECT_EQ(overdueStatus(12), QStringLiteral("Non visitato da 12 giorni"));
    EXPECT_EQ(overdueStatus(0), QStringLiteral("Visitato regolarmente"));
}

TEST(VisitPlanning, AddressesAndSearchWords)
{
    // Each part is trimmed and a blank country becomes Italia. The parts are joined with " , ", so
    // the street keeps no stray spaces of its own.
    EXPECT_EQ(geocodeAddress(QStringLiteral(" Via Roma 1 "), QStringLiteral("Alba"), QStringLiteral("  ")),
              QStringLiteral("Via Roma 1 , Alba , Italia"));
    EXPECT_EQ(geocodeAddress(QStringLiteral("Rue X"), QStringLiteral("Nice"), QStringLiteral("Francia")),
              QStringLiteral("Rue X , Nice , Francia"));
    // A blank street gives no search words at all, even when town and business are given.
    EXPECT_TRUE(potentialClientWords(QStringLiteral("  "), QStringLiteral("Alba"), QStringLiteral("Bar")).isEmpty());
    // Street and town are trimmed. A null third value is kept as an empty entry, so the list
    // always has three items when not empty.
    EXPECT_EQ(potentialClientWords(QStringLiteral(" Via Po "), QStringLiteral("Alba "), QString()),
              (QStringList{QStringLiteral("Via Po"), QStringLiteral("Alba"), QString()}));
    // Dates are printed as dd/MM/yyyy and the zone is appended after " zona : ".
    EXPECT_EQ(visitPrintTitle(kFrom, kTo, QStringLiteral("Nord")), QStringLiteral("Giro visite clienti dal 01/03/2024 al 31/03/2024 zona : Nord"));
}

} // namespace

// A new database's example clients give the visit check something to show at once: one client overdue,
// one due on the day, within the check's first period (1 January 2015 to the end of the year).
TEST(VisitPlanning, TheExampleClientsOfANewDatabaseAreDue)
{
    testing_support::TestContext c;
    // The example data is built from the context's clock, so its dates move with that clock's
    // today. That is why the period end and the situation date below are taken from
    // c.clock.today().
    c.dm().firstStart().add(masterdata::firstStartData(c.clock));
    c.connected();
    const QDate today = c.clock.today();
    // The period starts in 2015 and runs to the end of the clock's current year, wide enough to
    // hold both example clients.
    const QStringList due = names(c.db(), dueClientsQuery(QDate(2015, 1, 1), QDate(today.year(), 12, 31), {},
                                                          VisitOrder::RagioneSociale, VisitQueryUse::List));
    EXPECT_TRUE(due.contains(QStringLiteral("Boutique Aurora (Esempio)"))) << due.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(due.contains(QStringLiteral("Calzature del Corso (Esempio)")));
    const BoundQuery situation = situationQuery(today, {}, VisitOrder::RagioneSociale);
    QStringList overdue;
    for (const QVariantList& row : c.db().query(situation.sql, situation.params).rows)
        overdue << row.at(1).toString() + QLatin1Char('=') + row.at(11).toString();
    EXPECT_TRUE(overdue.contains(QStringLiteral("Boutique Aurora (Esempio)=10"))) << overdue.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(overdue.contains(QStringLiteral("Calzature del Corso (Esempio)=0")));
}
