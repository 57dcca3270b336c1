// The reminder's memo, section by section, on a small fixture: overdue clients, next visits,
// appointments and payments due.

#include "common/Golden.h"
#include "common/TestDatabase.h"
#include "visits/VisitReminder.h"
#include "visits/VisitsFixture.h"

#include <gtest/gtest.h>

using namespace visits;
using visits_test::addAppointment;
using visits_test::addClient;

namespace {

// Every reminder test runs as of 12 September 2019.
const QDate kToday(2019, 9, 12);

// Alfa and Beta are overdue on that date (next visits 31 July and 11 September). Epsilon is due
// that day. Gamma falls within the week ahead. Zeta is beyond it. Delta has a zero interval and is
// left out as unplanned. The trailing space in "Alfa Srl " is trimmed in the memo line checked
// below.
struct ReminderFixture : ::testing::Test {
    ReminderFixture()
    {
        db::Database& db = t.db();
        const qint64 alfa = addClient(db, QStringLiteral("A"), QStringLiteral("Alfa Srl "), 30, QStringLiteral("2019-07-01"),
                                      QStringLiteral("2019-07-31"));
        const qint64 beta = addClient(db, QStringLiteral("B"), QStringLiteral("Beta Snc"), 10, QStringLiteral("2019-09-01"),
                                      QStringLiteral("2019-09-11"));
        const qint64 gamma = addClient(db, QStringLiteral("C"), QStringLiteral("Gamma"), 30, QStringLiteral("2019-08-20"),
                                       QStringLiteral("2019-09-19"));
        addClient(db, QStringLiteral("D"), QStringLiteral("Delta non pianificato"), 0, QStringLiteral("2019-01-01"),
                  QStringLiteral("2019-09-13"));
        addClient(db, QStringLiteral("E"), QStringLiteral("Epsilon"), 30, QStringLiteral("2019-08-13"), QStringLiteral("2019-09-12"));
        addClient(db, QStringLiteral("F"), QStringLiteral("Zeta lontano"), 60, QStringLiteral("2019-09-01"),
                  QStringLiteral("2019-10-31"));
        // With 7 days ahead the period runs 12/09 to 19/09. So Gamma's appointment on the 19th
        // falls on the last day, and the one on the 20th falls one day past it.
        addAppointment(db, alfa, QStringLiteral("2019-09-12"), QStringLiteral("09:30"));
        addAppointment(db, beta, QStringLiteral("2019-09-15"), QStringLiteral("10:00"), true);
        addAppointment(db, gamma, QStringLiteral("2019-09-19"), QStringLiteral("17:00"));
        addAppointment(db, gamma, QStringLiteral("2019-09-20"), QStringLiteral("17:00"));

        // The principal's name has a trailing space, and the sub-agent LS is referred to by the
        // third document.
        db.execScript(QStringLiteral(
            "INSERT INTO Mandante (Idmand, RagioneSociale, Prov, CodDitta) VALUES (1, 'Ditta Uno ', 'MI', 'D1');"
            "INSERT INTO SubRivova (SubAgente, CodSubAgente) VALUES ('Luca Sub', 'LS');"));
        // Document 2 is flagged as settled. Document 3 carries the sub-agent code. The leading
        // space in ' 101' is part of the stored number.
        db.exec(QStringLiteral("INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina, FlagSaldata, CodSubAge) VALUES "
                               "(1, 1, ?, ' 101', '2019-08-01', 0, NULL), (2, 1, ?, '102', '2019-08-02', 1, NULL), "
                               "(3, 1, ?, '103', '2019-08-03', 0, 'LS')"),
                {alfa, beta, gamma});
        // Document 1 has two instalments, one inside the week and one a month later. Document 3 is
        // paid in full by amount but not flagged settled, and falls due on the week's last day.
        db.execScript(QStringLiteral(
            "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVelTot, ImpVelSaldato, DataScad) VALUES "
            "(1, 'Rata 1', 1220.5, 0, '2019-09-15'), (1, 'Rata 2', 1220.5, 0, '2019-10-15'),"
            "(2, 'Saldata', 99, 99, '2019-09-14'), (3, 'Pagata ma non saldata', 45000, 45000, '2019-09-19');"));
    }

    testing_support::TestDatabase t;
};

TEST_F(ReminderFixture, AgentEditionWritesEverySection)
{
    // The options are: overdue list on, 7 days ahead, payments kept. The joined lines plus a final
    // newline must equal the golden file.
    const QStringList lines = reminderLines(t.db(), kToday, {true, 7, false});
    EXPECT_TRUE(testing_support::matchesGoldenFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/promemoria-agente.txt"),
                                                   lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
}

TEST_F(ReminderFixture, OrganizerEditionWithoutOverdueClientsOrPayments)
{
    const QStringList lines = reminderLines(t.db(), kToday, {false, 7, true});
    // Without the overdue list the memo starts with the period of the next visits.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(1), QStringLiteral("          Periodo dal : 12/09/2019 al 19/09/2019       "));
    // With the third option set, no payment section or wording appears anywhere.
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("pagament"), Qt::CaseInsensitive));
    // The caption drops "Pagamenti e" exactly when the third option is set.
    EXPECT_EQ(reminderCaption({false, 7, true}), QStringLiteral("Appuntamenti in programmazione prossimi 7 giorni"));
    EXPECT_EQ(reminderCaption({false, 7, false}), QStringLiteral("Pagamenti e Appuntamenti in programmazione prossimi 7 giorni"));
}

TEST_F(ReminderFixture, ZeroDaysAheadIsTodayOnly)
{
    // With zero days ahead only 12 September counts. Gamma, due on the 19th, is absent. The
    // earliest instalment, on the 14th or 15th, is outside, so the payments section reports none.
    const QString text = reminderLines(t.db(), kToday, {false, 0, false}).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("   12/09/2019   Epsilon - Via Roma 1 Torino (TO)")));
    EXPECT_TRUE(text.contains(QStringLiteral("   12/09/2019   alle : 09:30   Alfa Srl - Via Roma 1 Torino (TO)")));
    EXPECT_FALSE(text.contains(QStringLiteral("Gamma")));
    EXPECT_TRUE(text.contains(QStringLiteral("NESSUN PAGAMENTO IN SCADENZA")));
}

TEST(Reminder, EmptySectionsSayNothingIsDue)
{
    // The only client has a zero interval and no dates, so every section is empty. The golden file
    // holds the text written for that case.
    testing_support::TestDatabase t;
    addClient(t.db(), QStringLiteral("D"), QStringLiteral("Delta"), 0);
    const QStringList lines = reminderLines(t.db(), kToday, {true, 7, false});
    EXPECT_TRUE(testing_support::matchesGoldenFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/promemoria-vuoto.txt"),
                                                   lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
}

TEST(Reminder, PlannedClientsAllInTimeShowOnlyTheHeading)
{
    testing_support::TestDatabase t;
    // Epsilon's next visit, 1 October, is neither overdue nor within 7 days of 12 September.
    addClient(t.db(), QStringLiteral("E"), QStringLiteral("Epsilon"), 30, QStringLiteral("2019-09-01"), QStringLiteral("2019-10-01"));
    const QStringList lines = reminderLines(t.db(), kToday, {true, 7, true});
    ASSERT_GE(lines.size(), 6);
    // The overdue section keeps only its heading and a blank line. The line after that is the star
    // rule that opens the next-visits section.
    EXPECT_EQ(lines.at(3), QStringLiteral(" "));
    EXPECT_EQ(lines.at(4), QString(69, QLatin1Char('*')));   // straight on with the next visits
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("TUTTI I CLIENTI")));
}

} // namespace
