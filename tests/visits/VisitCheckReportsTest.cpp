// The two prints of the visit check screen, written as PDF from real rows and read back.

#include "common/PdfText.h"
#include "common/TestDatabase.h"
#include "reports/ReportOutput.h"
#include "visits/VisitCheckReports.h"
#include "visits/VisitsFixture.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace visits;
using testing_support::pdfLines;
using visits_test::addAppointment;
using visits_test::addClient;

namespace {

// Each call writes the PDF to the same path in dir, replacing the previous print. It returns the
// text read back, one line per PDF text line.
QString pdfText(reports::Report& report, const QTemporaryDir& dir)
{
    const QString path = dir.path() + QStringLiteral("/giro.pdf");
    const reports::OutputResult written = reports::writePdf(report, path);
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    return pdfLines(path).join(QLatin1Char('\n'));
}

TEST(VisitCheckReports, CardsWithAppointmentsAndTable)
{
    testing_support::TestDatabase t;
    db::Database& db = t.db();
    const qint64 a = addClient(db, QStringLiteral("A"), QStringLiteral("Alfa Srl"), 30, QStringLiteral("2024-02-10"), QStringLiteral("2024-03-11"));
    addClient(db, QStringLiteral("B"), QStringLiteral("Beta Sas"), 10, QStringLiteral("2024-02-25"), QStringLiteral("2024-03-06"));
    // Of the three appointments, two fall in the printed month and one falls later.
    addAppointment(db, a, QStringLiteral("2024-03-04"), QStringLiteral("09:30"), true);
    addAppointment(db, a, QStringLiteral("2024-03-20"), QStringLiteral("15:00"));
    addAppointment(db, a, QStringLiteral("2024-05-01"), QStringLiteral("11:00"));   // outside the period
    const QDate from(2024, 3, 1);
    const QDate to(2024, 3, 31);
    const BoundQuery due = dueClientsQuery(from, to, {}, VisitOrder::RagioneSociale, VisitQueryUse::Print);
    const std::unique_ptr<db::Dataset> rows = visitCheckRows(db, due, from, to);
    // Beta has no appointments and gives one row. Alfa gives one row per appointment in the
    // period, so the later one adds none.
    ASSERT_EQ(rows->recordCount(), 3);   // Beta (due first) without appointments, Alfa with two
    EXPECT_EQ(rows->valueAt(0, rows->fieldIndex(QStringLiteral("RagioneSociale"))).toString(), QStringLiteral("Beta Sas"));
    // The appointment date is formatted day/month/year in the rows themselves.
    EXPECT_EQ(rows->valueAt(1, rows->fieldIndex(QStringLiteral("DataApp"))).toString(), QStringLiteral("20/03/2024"));

    QTemporaryDir dir;
    const QString title = visitPrintTitle(from, to, QStringLiteral("Nord"));
    reports::Report cards;
    declareVisitCards(cards, *rows, title);
    const QString cardText = pdfText(cards, dir);
    for (const QString& expected : {QStringLiteral("Giro visite clienti dal 01/03/2024 al 31/03/2024 zona : Nord"), QStringLiteral("Alfa Srl"),
                                    QStringLiteral("Beta Sas"), QStringLiteral("Agenda Appuntamenti Extra"), QStringLiteral("04/03/2024"),
                                    QStringLiteral("09:30"), QStringLiteral("11/03/2024"), QStringLiteral("Ripasso (gg)")})
        EXPECT_TRUE(cardText.contains(expected)) << expected.toStdString() << "\n" << cardText.toStdString();
    // The appointment outside the period appears nowhere in the cards.
    EXPECT_FALSE(cardText.contains(QStringLiteral("01/05/2024")));

    // The dataset is moved back to its first row, so the table print starts from Beta.
    rows->first();
    reports::Report table;
    declareVisitTable(table, *rows, title);
    const QString tableText = pdfText(table, dir);
    // Alfa appears once in the table even though it has two appointment rows.
    EXPECT_EQ(tableText.count(QStringLiteral("Alfa Srl")), 1) << tableText.toStdString();
    EXPECT_TRUE(tableText.contains(QStringLiteral("Beta Sas")));
    EXPECT_TRUE(tableText.contains(QStringLiteral("Via Roma 1")));
}

} // namespace
