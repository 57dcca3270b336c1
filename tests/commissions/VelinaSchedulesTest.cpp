/*
 * Tests the due-date schedules of veline: the overdue test, the report names and headings, and the
 * printed schedule with and without commissions, grouped by principal or by client. Each printed
 * test builds a VelinaSchedule on the row fixture, selects rows with velinaRowQuery built from the
 * same options, sets the headings, writes a PDF and compares its text lines. The colour test
 * instead prepares the report and reads each item's colour on the first page. A fixed kToday keeps
 * the overdue results the same whatever day the tests run.
 */
#include "VelinaRowsFixture.h"
#include "common/PdfText.h"
#include "commissions/VelinaSchedules.h"
#include "reports/ReportOutput.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using commissions::ScheduleKind;
using commissions::VelinaGrouping;
using commissions::VelinaRowOptions;
using testing_support::VelinaRowsFixture;

namespace {

// The fixture's rows fall due in March, July and August 2019, all before this day; a due date
// moved to 2019-09-13 falls after it.
const QDate kToday(2019, 9, 12);

QStringList pdf(commissions::VelinaSchedule& s)
{
    // The directory and the PDF in it are removed when this function returns, after pdfLines has
    // read the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scadenzario.pdf"));
    const reports::OutputResult written = reports::writePdf(s.report, path);
    // A failed write is recorded with its error, but the function still returns what it reads, so
    // the test goes on.
    EXPECT_TRUE(written.ok) << written.error.toStdString();
    return testing_support::pdfLines(path);
}

QStringList schedule(VelinaRowsFixture& f, ScheduleKind kind, const VelinaRowOptions& o)
{
    // The grouping given to the schedule and the one in the options that build the query come from
    // the same options, so the layout matches the row order.
    commissions::VelinaSchedule s(f.c.db(), kind, o.grouping, kToday);
    EXPECT_TRUE(s.select(commissions::velinaRowQuery(o)));
    // The title comes from the period, the subtitle from the kind and the sub-agent choice, and
    // printNotes decides whether a velina's note gets its own line.
    s.setHeadings(commissions::scheduleTitle(o.start, o.end), commissions::scheduleSubtitle(kind, o.subAgent), o.printNotes);
    return pdf(s);
}

// The lines that follow `first`, in order, each somewhere after the previous one.
void expectInOrder(const QStringList& lines, const QStringList& wanted)
{
    // Each search starts just after the previous match, so a repeated line such as "Ditta : Alfa
    // Spa" must be found twice in turn; lines between the wanted ones are ignored.
    qsizetype at = 0;
    for (const QString& w : wanted) {
        const qsizetype found = lines.indexOf(w, at);
        // Inside a helper, ASSERT returns only from the helper, so the wanted lines after the
        // first missing one are not checked.
        ASSERT_GE(found, 0) << "missing after line " << at << ": " << w.toStdString() << "\n" << testing_support::asText(lines);
        at = found + 1;
    }
}

} // namespace

// Due today and a cent short: red; paid in full, or due tomorrow: black; no due date counts as due;
// the paid test is to the cent.
TEST(VelinaSchedules, OverdueColour)
{
    struct Case {
        // A QVariant, so a missing date and a date given as text can be tried as well as a QDate.
        QVariant due;
        const char* total;
        const char* paid;
        bool red;
    };
    // The 118.3303 total against 118.33 paid counts as paid to the cent, so it is black although
    // it was due yesterday; a due date of today with 99.99 paid of 100 is red.
    const std::vector<Case> cases = {
        {kToday, "100", "99.99", true},
        {kToday, "100", "100", false},
        {kToday.addDays(1), "100", "0", false},
        {kToday.addDays(-30), "100", "0", true},
        {QVariant(), "100", "0", true},
        {kToday.addDays(-1), "118.3303", "118.33", false},
        {QStringLiteral("2019-09-12"), "50", "49.99", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(commissions::isOverdue(c.due, *core::Money::parse(QString::fromLatin1(c.total)),
                                         *core::Money::parse(QString::fromLatin1(c.paid)), kToday),
                  c.red)
            << c.due.toString().toStdString() << " " << c.total << " " << c.paid;
}

TEST(VelinaSchedules, NamesAndHeadings)
{
    EXPECT_EQ(commissions::scheduleReportName(ScheduleKind::SenzaProvvigioni, VelinaGrouping::Ditte), QStringLiteral("Rep_QrySelVelineDet"));
    EXPECT_EQ(commissions::scheduleReportName(ScheduleKind::SenzaProvvigioni, VelinaGrouping::Clienti), QStringLiteral("Rep_QrySelVelineDet2"));
    EXPECT_EQ(commissions::scheduleReportName(ScheduleKind::ConProvvigioni, VelinaGrouping::Ditte), QStringLiteral("Rep_QrySelVelineDetProvv"));
    EXPECT_EQ(commissions::scheduleReportName(ScheduleKind::ConProvvigioni, VelinaGrouping::Clienti),
              QStringLiteral("Rep_QrySelVelineDetProvv2"));
    EXPECT_EQ(commissions::scheduleTitle(QDate(2019, 1, 1), QDate(2019, 12, 31)), QStringLiteral("Documenti con scadenza dal 01/01/2019 al 31/12/2019"));
    const struct {
        commissions::FiltroSubAgente choice;
        const char* senza;
        const char* con;
    } subtitles[] = {
        {commissions::FiltroSubAgente::tutti(), "Distinta Agente e SubRivova", "Distinta provvigioni Agente e SubRivova"},
        {commissions::FiltroSubAgente::agente(), "Distinta Agente", "Distinta provvigioni Agente"},
        {commissions::FiltroSubAgente::tuttiSubRivova(), "Distinta Tutti i SubRivova", "Distinta provvigioni Tutti i SubRivova"},
        {commissions::FiltroSubAgente::subAgente(QStringLiteral("Neri"), QStringLiteral("SG2")), "Distinta Neri", "Distinta provvigioni Neri"},
    };
    // Each choice names the same subject in both kinds; only "provvigioni" is added for the kind
    // with commissions.
    for (const auto& s : subtitles) {
        EXPECT_EQ(commissions::scheduleSubtitle(ScheduleKind::SenzaProvvigioni, s.choice), QString::fromLatin1(s.senza));
        EXPECT_EQ(commissions::scheduleSubtitle(ScheduleKind::ConProvvigioni, s.choice), QString::fromLatin1(s.con));
    }
}

// Grouped by principal: each client's rows under its header, the client's totals, the principal's
// totals, the grand totals; an unpaid row counts its whole amount as still due; notes on request.
TEST(VelinaSchedules, WithoutCommissionsByPrincipal)
{
    VelinaRowsFixture f;
    VelinaRowOptions o = VelinaRowsFixture::all();
    // Asks for the notes, so velina 1's note prints under its row.
    o.printNotes = true;
    const QStringList lines = schedule(f, ScheduleKind::SenzaProvvigioni, o);
    // Alfa/Rossi: 1000 + 100 = 1100, with VAT 1220 + 122 = 1342, nothing paid, so all 1342 is due.
    // Alfa: 2100, 2562, 1220 paid, 1342 due. Beta: 500 + 300 = 800, 610 + 366 = 976, 610 paid, 366
    // due. Grand totals: 2900, 3538, 1830, 1708.
    expectInOrder(lines, {
        "Documenti con scadenza dal 01/01/2018 al 31/12/2019",
        "Distinta Agente e SubRivova",
        "Ditta : Alfa Spa",
        "Cliente : C2 - Bianchi Spa",
        "N° Doc. Data Doc Data Scad Data Pag Imp. merce Imp. con IVA Sald. con IVA Avere SubAge",
        "101 02/05/2019 01/06/2019 05/06/2019 € 1.000,00 € 1.220,00 € 1.220,00 € 0,00 SG1",
        "Totale cliente € 1.000,00 € 1.220,00 € 1.220,00 € 0,00",
        "Ditta : Alfa Spa",
        "Cliente : C1 - Rossi Srl",
        "100 01/03/2019 31/03/2019 € 1.000,00 € 1.220,00 € 0,00 € 1.220,00",
        "Note : Consegna parziale",
        "103 01/08/2019 31/08/2019 € 100,00 € 122,00 € 0,00 € 122,00",
        "Totale cliente € 1.100,00 € 1.342,00 € 0,00 € 1.342,00",
        "Totali ditta € 2.100,00 € 2.562,00 € 1.220,00 € 1.342,00",
        "Ditta : Beta Srl",
        "Cliente : C1 - Rossi Srl",
        "Totale cliente € 500,00 € 610,00 € 610,00 € 0,00",
        "Cliente : C3 - Verdi Snc",
        "Totali ditta € 800,00 € 976,00 € 610,00 € 366,00",
        "TOTALI GENERALI € 2.900,00 € 3.538,00 € 1.830,00 € 1.708,00",
        "Stampato con Corvalto Pagina 1 di 1",
    });
}

// Grouped by client: the principal's totals inside each client. With commissions, "Tutti i SubRivova"
// keeps the sub-agents' veline and prints their share.
TEST(VelinaSchedules, ByClientAndWithCommissions)
{
    VelinaRowsFixture f;
    VelinaRowOptions o = VelinaRowsFixture::all();
    o.grouping = VelinaGrouping::Clienti;
    const QStringList byClient = schedule(f, ScheduleKind::SenzaProvvigioni, o);
    // Rossi's Alfa total, 1100/1342, and Beta total, 500/610, add up to his client total: 1600,
    // 1952, 610 paid, 1342 due.
    expectInOrder(byClient, {
        "Ditta : Alfa Spa",
        "Cliente : C1 - Rossi Srl",
        "Totali ditta € 1.100,00 € 1.342,00 € 0,00 € 1.342,00",
        "Ditta : Beta Srl",
        "Cliente : C1 - Rossi Srl",
        "Totali ditta € 500,00 € 610,00 € 610,00 € 0,00",
        "Totale cliente € 1.600,00 € 1.952,00 € 610,00 € 1.342,00",
    });
    // Here printNotes is not set, so the note line is absent.
    EXPECT_FALSE(byClient.contains(QStringLiteral("Note : Consegna parziale")));

    o.grouping = VelinaGrouping::Ditte;
    // Only veline with a sub-agent code are kept: 2 (SG1) and 5 (SG2). Velina 6, whose code is a
    // blank, is excluded. The commissions column shows the sub-agent share, 30 + 10 = 40, with
    // goods of 1000 + 300 = 1300 and 1220 paid.
    o.subAgent = commissions::FiltroSubAgente::tuttiSubRivova();
    const QStringList provv = schedule(f, ScheduleKind::ConProvvigioni, o);
    expectInOrder(provv, {
        "Distinta provvigioni Tutti i SubRivova",
        "N° Doc. Data Doc Data Scad Data Pag Imp. merce Sald. con IVA Provvigioni SubAge",
        "101 02/05/2019 01/06/2019 05/06/2019 € 1.000,00 € 1.220,00 € 30,00 SG1",
        "Totali ditta € 1.000,00 € 1.220,00 € 30,00",
        "200 01/07/2019 31/07/2019 € 300,00 € 0,00 € 10,00 SG2",
        "TOTALI GENERALI € 1.300,00 € 1.220,00 € 40,00",
    });
    // Rossi's veline in this fixture have no sub-agent, so no heading for him is printed.
    EXPECT_FALSE(provv.contains(QStringLiteral("Cliente : C1 - Rossi Srl")));
}

// The amount with VAT of an overdue unpaid row prints red, the others black (the page model's colours).
TEST(VelinaSchedules, OverdueRowsPrintRed)
{
    VelinaRowsFixture f;
    // Moves velina 6's due date past kToday, so its unpaid 122 must print black.
    f.c.db().exec(QStringLiteral("UPDATE RigheVelina SET DataScad = '2019-09-13' WHERE IdVelina = 6"));   // due tomorrow
    VelinaRowOptions o = VelinaRowsFixture::all();
    commissions::VelinaSchedule s(f.c.db(), ScheduleKind::SenzaProvvigioni, o.grouping, kToday);
    ASSERT_TRUE(s.select(commissions::velinaRowQuery(o)));
    // Lays out the pages without writing a file, so that the items and their colours can be read.
    s.report.prepare();
    QMap<QString, QColor> colours;
    // Each item is keyed by its text and position, so two items with the same text, such as the
    // paid velina's 1220 amount and its 1220 paid, stay apart in the map.
    for (const reports::PageItem& item : s.report.page(0).items)
        if (item.text == QStringLiteral("€ 1.220,00") || item.text == QStringLiteral("€ 122,00") || item.text == QStringLiteral("€ 366,00"))
            colours.insert(item.text + QLatin1Char('@') + QString::number(int(item.rect.top())) + QLatin1Char(',')
                               + QString::number(int(item.rect.left())),
                           item.color);
    QStringList red;
    QStringList black;
    for (auto it = colours.cbegin(); it != colours.cend(); ++it)
        (it.value() == QColor(Qt::red) ? red : black) << it.key().section(QLatin1Char('@'), 0, 0);
    // Sorting lets the comparison ignore the order of the items on the page.
    red.sort();
    // Red: Rossi's unpaid 1 220 due in March and Verdi's 366 due in July; black: the paid 1 220 (its
    // amount and its paid amount), Rossi's 122 due tomorrow.
    EXPECT_EQ(red, QStringList({"€ 1.220,00", "€ 366,00"}));
    EXPECT_TRUE(black.contains(QStringLiteral("€ 122,00")));
    EXPECT_TRUE(black.contains(QStringLiteral("€ 1.220,00")));
}
