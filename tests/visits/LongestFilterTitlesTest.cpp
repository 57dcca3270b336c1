// The visit prints with the longest filters their titles name: the tour's zone and the project as long
// as their fields hold. Nothing is cut or overprinted (the layout check of every printed report).

#include "VisitsFixture.h"

#include "common/LayoutCheck.h"
#include "common/TestDatabase.h"
#include "reports/Report.h"
#include "visits/AgendaRules.h"
#include "visits/VisitCheckReports.h"
#include "visits/VisitPlanning.h"
#include "visits/VisitReports.h"

#include <gtest/gtest.h>

using namespace visits;
using testing_support::LongestFilters;

// Both tour prints, the cards and the table, are checked against a client whose name and zone fill
// their fields. After them comes the project history with the longest project name.
TEST(LongestFilterTitles, VisitPrints)
{
    testing_support::TestDatabase t;
    db::Database& db = t.db();
    // The client has a 30-day interval. Its last and next visit fall on each side of the start of
    // the printed month, so it is due in the period.
    const qint64 client = visits_test::addClient(db, QStringLiteral("A"), LongestFilters::client(), 30, QStringLiteral("2024-02-10"),
                                                 QStringLiteral("2024-03-11"));
    // The update has no WHERE, so every client row gets the zone, including the one just added.
    // The zone filter of the query below then still finds it.
    db.exec(QStringLiteral("UPDATE Cliente SET Zona = ?"), {LongestFilters::zone()});
    // With one appointment inside the period, the cards print also fills its appointment part.
    visits_test::addAppointment(db, client, QStringLiteral("2024-03-04"), QStringLiteral("09:30"));
    const QDate from(2024, 3, 1);
    const QDate to(2024, 3, 31);
    const QString title = visitPrintTitle(from, to, LongestFilters::zone());
    // A table of declare functions lets one loop run the same rows, title and layout check through
    // each print.
    const struct {
        void (*declare)(reports::Report&, db::Dataset&, const QString&);
    } tours[] = {{declareVisitCards}, {declareVisitTable}};
    for (const auto& tour : tours) {
        // A new dataset is built for each print, so each declare reads the rows from the first
        // one.
        const std::unique_ptr<db::Dataset> rows =
            visitCheckRows(db, dueClientsQuery(from, to, VisitFilters{LongestFilters::zone(), {}, {}, {}, {}}, VisitOrder::RagioneSociale, VisitQueryUse::Print), from, to);
        reports::Report report;
        tour.declare(report, *rows, title);
        // The title is passed as a text that must show whole, so a cut or overprinted title fails
        // the check.
        testing_support::expectLaidOutWhole(report, {title});
    }

    visits_test::addVisit(db, client, QStringLiteral("2024-03-04"), LongestFilters::project());
    // The rows come only from the visits of the long-named project, so the history is not empty.
    const std::unique_ptr<db::Dataset> rows = visitCardRows(db, client, projectVisits(db, client, LongestFilters::project()));
    reports::Report history;
    declareProjectHistory(history, *rows, QDate(2024, 3, 5), LongestFilters::project());
    testing_support::expectLaidOutWhole(history, {LongestFilters::project()});
}
