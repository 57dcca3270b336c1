// The rules of the client agenda on a temporary database.

#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "visits/AgendaRules.h"
#include "visits/VisitsFixture.h"

#include <gtest/gtest.h>

using namespace visits;
using visits_test::addAppointment;
using visits_test::addClient;
using visits_test::addVisit;

namespace {

// Parses an ISO yyyy-MM-dd literal into a QDate; a string Qt cannot parse yields an invalid date,
// which is what the default-constructed dates in the tables stand for.
QDate d(const char* iso)
{
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Table-driven check of advanceVisitDates: it returns a value only when the visit falls after the
// stored last visit, or when there is none; the value then carries the visit as last visit and
// visit plus interval days as next visit. For example, 2019-03-10 plus 30 gives 2019-04-09.
TEST(VisitDates, AdvanceOnlyForALaterVisit)
{
    // The interval is a QVariant so a null value can be passed, and that null must behave as 0.
    // prox is read only when changes is true.
    struct Case {
        const char* name;
        QDate ultima;
        QVariant freq;
        QDate visit;
        bool changes;
        QDate prox;
    };
    const Case cases[] = {
        {"later", d("2019-03-01"), 30, d("2019-03-10"), true, d("2019-04-09")},
        {"equal", d("2019-03-10"), 30, d("2019-03-10"), false, {}},
        {"earlier", d("2019-03-10"), 30, d("2019-03-01"), false, {}},
        {"no last visit", {}, 15, d("2019-03-01"), true, d("2019-03-16")},
        {"empty interval counts as 0", d("2019-03-01"), QVariant(), d("2019-03-05"), true, d("2019-03-05")},
        {"zero interval", d("2019-03-01"), 0, d("2019-03-05"), true, d("2019-03-05")},
        {"onto 29 February", d("2024-01-01"), 2, d("2024-02-27"), true, d("2024-02-29")},
        {"across 29 February", d("2024-01-01"), 1, d("2024-02-29"), true, d("2024-03-01")},
        {"across 28 February of a common year", d("2023-01-01"), 1, d("2023-02-28"), true, d("2023-03-01")},
        {"a year from 29 February", d("2024-01-01"), 365, d("2024-02-29"), true, d("2025-02-28")},
    };
    for (const Case& c : cases) {
        // Tags any failure with the row's name, so a broken row can be found without counting.
        SCOPED_TRACE(c.name);
        const std::optional<VisitDates> dates = advanceVisitDates(c.ultima, c.freq, c.visit);
        // ASSERT ends the whole test at the first row whose presence differs, so later rows are
        // not reported until it passes.
        ASSERT_EQ(dates.has_value(), c.changes);
        if (dates) {
            EXPECT_EQ(dates->ultimaVisita, c.visit);
            EXPECT_EQ(dates->proxVisita, c.prox);
        }
    }
}

// The client has interval 20, last visit 2019-05-10 and next visit 2019-05-30, all stored as ISO
// text. A visit on 2019-05-01 is earlier, so nothing is written. A visit on 2019-06-02 writes both
// columns, and the next visit becomes 2 June plus 20 days, which is 2019-06-22.
TEST(VisitDates, ClientInTheDatabaseMovesOnlyForward)
{
    testing_support::TestDatabase t;
    const qint64 client = addClient(t.db(), QStringLiteral("C1"), QStringLiteral("Rossi"), 20, QStringLiteral("2019-05-10"),
                                    QStringLiteral("2019-05-30"));
    EXPECT_FALSE(advanceClientVisitDates(t.db(), client, d("2019-05-01")));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT ProxVisita FROM Cliente")).toString(), QStringLiteral("2019-05-30"));
    EXPECT_TRUE(advanceClientVisitDates(t.db(), client, d("2019-06-02")));
    const db::QueryResult r = t->query(QStringLiteral("SELECT UltimaVisita, ProxVisita FROM Cliente"));
    EXPECT_EQ(r.first(QStringLiteral("UltimaVisita")).toString(), QStringLiteral("2019-06-02"));
    EXPECT_EQ(r.first(QStringLiteral("ProxVisita")).toString(), QStringLiteral("2019-06-22"));
}

// Visits are added as client, date, optional topic and optional state. "Nuovo listino" has a visit
// in state C and is left out, while "Vetrina estiva" has states S and empty and stays in. The
// untitled visit and the other client's topic are not listed. The expected list is alphabetical,
// not in insertion order.
TEST(Projects, OpenProjectsLeaveOutThoseWithAClosedVisit)
{
    testing_support::TestDatabase t;
    const qint64 client = addClient(t.db(), QStringLiteral("C1"), QStringLiteral("Rossi"));
    const qint64 other = addClient(t.db(), QStringLiteral("C2"), QStringLiteral("Bianchi"));
    addVisit(t.db(), client, QStringLiteral("2019-01-10"), QStringLiteral("Vetrina estiva"));
    addVisit(t.db(), client, QStringLiteral("2019-02-10"), QStringLiteral("Vetrina estiva"), QStringLiteral("S"));
    addVisit(t.db(), client, QStringLiteral("2019-01-15"), QStringLiteral("Nuovo listino"), QStringLiteral("C"));
    addVisit(t.db(), client, QStringLiteral("2019-03-15"), QStringLiteral("Nuovo listino"), QStringLiteral("A"));
    addVisit(t.db(), client, QStringLiteral("2019-03-16"));
    addVisit(t.db(), client, QStringLiteral("2019-03-17"), QStringLiteral("Arredo"));
    addVisit(t.db(), other, QStringLiteral("2019-03-17"), QStringLiteral("Altro cliente"));
    EXPECT_EQ(openProjects(t.db(), client), (QStringList{QStringLiteral("Arredo"), QStringLiteral("Vetrina estiva")}));

    // The padded topic still matches its two visits, so surrounding spaces must not affect
    // matching. An unknown topic gives an empty vector rather than an error.
    const std::vector<qint64> visits = projectVisits(t.db(), client, QStringLiteral(" Nuovo listino "));
    EXPECT_EQ(visits.size(), 2u);
    EXPECT_TRUE(projectVisits(t.db(), client, QStringLiteral("Sconosciuto")).empty());
}

// Today is 2019-03-05. Yesterday's appointment and the one marked done are dropped. Because 29
// February 2020 lies in the range, day 365 is 2020-03-04 and is kept, while day 366 is 2020-03-05
// and is dropped. The result is ordered by date.
TEST(Appointments, OpenOnesOfTheNext365DaysInclusive)
{
    testing_support::TestDatabase t;
    const qint64 client = addClient(t.db(), QStringLiteral("C1"), QStringLiteral("Rossi"));
    addAppointment(t.db(), client, QStringLiteral("2019-03-04"), QStringLiteral("09:00"));        // yesterday
    addAppointment(t.db(), client, QStringLiteral("2019-03-05"), QStringLiteral("16:15"));        // today
    addAppointment(t.db(), client, QStringLiteral("2019-03-05"), QStringLiteral("08:00"), true);  // done
    addAppointment(t.db(), client, QStringLiteral("2020-03-04"), QStringLiteral("11:00"));        // day 365
    addAppointment(t.db(), client, QStringLiteral("2020-03-05"), QStringLiteral("11:00"));        // day 366
    const std::vector<Appointment> open = openAppointments(t.db(), client, d("2019-03-05"));
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[0].data, d("2019-03-05"));
    EXPECT_EQ(open[0].ora, QTime(16, 15));
    EXPECT_EQ(open[1].data, d("2020-03-04"));

    // The next visit shown is the last visit 2019-02-20 plus 15 days, which is 07/03/2019, printed
    // dd/MM/yyyy after 16 spaces inside dashed frame lines. A header and one line per appointment,
    // with date and HH:mm, follow the frame.
    const QStringList lines = agendaReminderLines(d("2019-02-20"), 15, open);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("--------------------------------------------- "),
                                  QStringLiteral("Ti ricordo che per questo cliente : "),
                                  QStringLiteral("la prossima visita è schedulata per il :"), QStringLiteral(" "),
                                  QStringLiteral("                07/03/2019"),
                                  QStringLiteral("---------------------------------------------- "), QStringLiteral(" "),
                                  QStringLiteral("       Prossimi appuntamenti       "), QStringLiteral(" "),
                                  QStringLiteral("   05/03/2019   alle : 16:15"), QStringLiteral("   04/03/2020   alle : 11:00")}));
    // Without appointments the reminder ends with its frame; an empty interval counts as 0.
    EXPECT_EQ(agendaReminderLines(d("2019-02-20"), QVariant(), {}).at(4), QStringLiteral("                20/02/2019"));
    // With no appointments only the six frame lines remain. A null interval adds 0 days, so index
    // 4 shows the last visit itself.
    EXPECT_EQ(agendaReminderLines(d("2019-02-20"), QVariant(), {}).size(), 6);
}

// The "Direzione" row in Rubrica is excluded from the names offered, and the other contacts come
// back sorted by name.
TEST(Contacts, DirezioneIsNeverOffered)
{
    testing_support::TestDatabase t;
    const qint64 client = addClient(t.db(), QStringLiteral("C1"), QStringLiteral("Rossi"));
    for (const char* name : {"Direzione", "Mario Verdi", "Anna Blu"})
        t->exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente) VALUES (?, ?)"), {client, QString::fromUtf8(name)});
    EXPECT_EQ(contactNames(t.db(), client), (QStringList{QStringLiteral("Anna Blu"), QStringLiteral("Mario Verdi")}));
}

// A new AgendaCli row holding only IdCli is refused with a message. checkVisitBeforePost returns
// an empty string once the row is acceptable. applyNewVisitDefaults fills the date and time from
// the given moment (time 15:07), type P and state A. The deletion prompts print the date as
// dd/MM/yyyy and break lines with CRLF.
TEST(AgendaChecks, NewRowsAndRefusals)
{
    testing_support::TestDatabase t;
    const qint64 client = addClient(t.db(), QStringLiteral("C1"), QStringLiteral("Rossi"));
    db::Dataset visits(t.db());
    visits.setTable(QStringLiteral("AgendaCli"));
    visits.open();
    visits.append();
    visits.field(QStringLiteral("IdCli")).setValue(client);
    EXPECT_EQ(checkVisitBeforePost(visits), QStringLiteral("Manca data della visita."));
    applyNewVisitDefaults(visits, QDateTime(d("2019-09-12"), QTime(15, 7)));
    EXPECT_EQ(checkVisitBeforePost(visits), QString());
    EXPECT_EQ(visits.field(QStringLiteral("TipoVisita")).asString(), QStringLiteral("P"));
    EXPECT_EQ(visits.field(QStringLiteral("StatoVisita")).asString(), QStringLiteral("A"));
    EXPECT_EQ(visits.field(QStringLiteral("OraVisita")).asDateTime().time(), QTime(15, 7));

    db::Dataset appointments(t.db());
    appointments.setTable(QStringLiteral("AppuntamCli"));
    appointments.open();
    appointments.append();
    EXPECT_EQ(checkAppointmentBeforePost(appointments), QStringLiteral("Manca data dell'appuntamento."));

    EXPECT_EQ(confirmDeleteVisit(d("2019-03-05")), QStringLiteral("Confermi la cancellazione della visita\r\ndel < 05/03/2019 >"));
    EXPECT_EQ(confirmDeleteTopic(QStringLiteral("Prezzi")),
              QStringLiteral("Confermi la cancellazione dell' argomento \r\n< Prezzi >"));
}

} // namespace
