// Every printed document of the visits, written as PDF from real rows and read back.

#include "common/PdfText.h"
#include "common/TestDatabase.h"
#include "reports/ReportOutput.h"
#include "visits/AgendaRules.h"
#include "visits/VisitAnalysis.h"
#include "visits/VisitReports.h"
#include "visits/VisitsFixture.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace visits;
using testing_support::asText;
using testing_support::pdfLines;
using visits_test::addClient;
using visits_test::addTopic;
using visits_test::addVisit;

namespace {

// One shop client with a phone-book entry and two visits on project Vetrina. The first, on 1
// March, has two topics and one person present. The second, on 2 April, has a different outcome
// code and an extra trailing argument. The tests read these back as different contact kinds and
// project states.
struct ReportsFixture : ::testing::Test {
    ReportsFixture()
    {
        db::Database& db = t.db();
        db.execScript(QStringLiteral(
            "INSERT INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (1, 'N', 'Negozio');"
            "INSERT INTO TabArgomenti (CodArg, DesArg) VALUES ('PRZ', 'Prezzi'), ('CAT', 'Catalogo');"));
        // The client has no last or next visit and takes customer type 1, Negozio.
        client = addClient(db, QStringLiteral("R"), QStringLiteral("Rossi Srl"), 30, {}, {}, 1);
        db.exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente, Tel, Cel1, Cel2, Email) VALUES "
                               "(?, 'Mario Verdi', '011 555', '333 1', '333 2', 'mario@rossi.it')"),
                {client});
        first = addVisit(db, client, QStringLiteral("2019-03-01"), QStringLiteral("Vetrina"), QStringLiteral("A"),
                         QStringLiteral("Presentato il catalogo"));
        addTopic(db, client, first, QStringLiteral("CAT"));
        addTopic(db, client, first, QStringLiteral("PRZ"));
        db.exec(QStringLiteral("INSERT INTO Interlocutori (IdCli, PrgVisita, Referente) VALUES (?, ?, 'Mario Verdi')"), {client, first});
        second = addVisit(db, client, QStringLiteral("2019-04-02"), QStringLiteral("Vetrina"), QStringLiteral("C"),
                          QStringLiteral("Ordine firmato"), QStringLiteral("T"));
    }

    // Every call writes to the same file name in the temp dir, so each report replaces the last. A
    // failed write is reported with EXPECT, and the file is still read.
    QStringList pdf(reports::Report& report)
    {
        const QString path = dir.path() + QStringLiteral("/stampa.pdf");
        const reports::OutputResult written = reports::writePdf(report, path);
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        return pdfLines(path);
    }

    testing_support::TestDatabase t;
    QTemporaryDir dir;
    qint64 client = 0;
    qint64 first = 0;
    qint64 second = 0;
};

// Matches a substring within a single extracted line, so each expected text must not be split
// across PDF lines.
bool containsLine(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines)
        if (line.contains(text))
            return true;
    return false;
}

TEST_F(ReportsFixture, VisitCardWithPersonsAndTopics)
{
    // The card is built only from the visit numbers passed, here just the first visit, and printed
    // with 12 September as its date.
    std::unique_ptr<db::Dataset> rows = visitCardRows(t.db(), client, {first});
    reports::Report report;
    declareVisitCard(report, *rows, QDate(2019, 9, 12));
    const QStringList lines = pdf(report);
    for (const char* text : {"Report visita", "12/09/2019", "Data : 01/03/2019", "Ora : 10:30", "Passaggio di persona",
                             "Oggetto / Progetto : Vetrina", "Rapporto : Presentato il catalogo", "Interlocutori presenti",
                             "Mario Verdi 011 555 333 1 333 2 mario@rossi.it", "Argomenti trattati", "Catalogo", "Prezzi",
                             "Stato progetto : Attivo", "Pagina 1 di 1"})
        EXPECT_TRUE(containsLine(lines, QString::fromUtf8(text))) << text << "\n" << asText(lines);
}

TEST_F(ReportsFixture, ProjectHistoryListsEveryVisitOfTheProject)
{
    // projectVisits picks both visits of Vetrina, so the history shows both dates and the later
    // visit's closed state.
    std::unique_ptr<db::Dataset> rows = visitCardRows(t.db(), client, projectVisits(t.db(), client, QStringLiteral("Vetrina")));
    reports::Report report;
    declareProjectHistory(report, *rows, QDate(2019, 9, 12), QStringLiteral("Vetrina"));
    const QStringList lines = pdf(report);
    for (const char* text : {"Storico visita", "Vetrina", "Data : 01/03/2019", "Data : 02/04/2019", "Contatto telefonico",
                             "Stato progetto : Chiuso", "Rapporto : Ordine firmato"})
        EXPECT_TRUE(containsLine(lines, QString::fromUtf8(text))) << text << "\n" << asText(lines);
}

TEST_F(ReportsFixture, ReducedCardAndReminder)
{
    reports::Report card;
    // The reduced card takes plain strings in a fixed order: contact type, date, time, person,
    // phone, two mobiles, e-mail and report.
    declareReducedVisitCard(card, {QStringLiteral("contatto telefonico"), QStringLiteral("02/04/2019"), QStringLiteral("10:30"),
                                   QStringLiteral("Mario Verdi"), QStringLiteral("011 555"), QStringLiteral("333 1"),
                                   QStringLiteral("333 2"), QStringLiteral("mario@rossi.it"), QStringLiteral("Ordine firmato")});
    const QStringList cardLines = pdf(card);
    for (const char* text : {"Tipo visita / contatto : contatto telefonico", "Interlocutore : Mario Verdi", "Cell2. : 333 2",
                             "E-mail : mario@rossi.it", "Rapporto : Ordine firmato"})
        EXPECT_TRUE(containsLine(cardLines, QString::fromUtf8(text))) << text << "\n" << asText(cardLines);

    // memoRows turns ready-made memo lines into a dataset. The text read back has the runs of
    // spaces reduced to single ones, as the expected line shows.
    std::unique_ptr<db::Dataset> memo = memoRows({QStringLiteral("   12/09/2019   alle : 09:30   Rossi Srl"), QStringLiteral(" ")});
    reports::Report reminder;
    declareReminderReport(reminder, *memo);
    const QStringList reminderText = pdf(reminder);
    EXPECT_TRUE(containsLine(reminderText, QStringLiteral("Pagamenti e Appuntamenti"))) << asText(reminderText);
    EXPECT_TRUE(containsLine(reminderText, QStringLiteral("12/09/2019 alle : 09:30 Rossi Srl"))) << asText(reminderText);
}

TEST_F(ReportsFixture, AnalysisAndTopicsLists)
{
    // Only the period is set, so the analysis covers every visit of 2019.
    AnalysisFilter f;
    f.from = QDate(2019, 1, 1);
    f.to = QDate(2019, 12, 31);
    std::unique_ptr<db::Dataset> rows = analysisReportRows(t.db(), f);
    reports::Report report;
    declareAnalysisReport(report, *rows, f.from, f.to);
    const QStringList lines = pdf(report);
    // Rossi Srl has both visits in the period, so its frequency and the total are both 2.
    for (const char* text : {"Visite effettuate nel periodo dal 01/01/2019 al 31/12/2019", "Ragione Sociale : Rossi Srl",
                             "Tipo Cliente : Negozio", "Responsabile : Sig. Neri", "Data Visita : 01/03/2019",
                             "Rapporto Visita : Presentato il catalogo", "CAT Catalogo", "PRZ Prezzi", "Clienti Frequenza",
                             "Rossi Srl 2", "Totale visite : 2"})
        EXPECT_TRUE(containsLine(lines, QString::fromUtf8(text))) << text << "\n" << asText(lines);

    // The topics report takes a dataset opened straight from topicsQuery's SQL and bound values.
    // It must be opened before declaring the report.
    db::Dataset topics(t.db());
    const BoundQuery q = topicsQuery(f);
    topics.setQuery(q.sql, q.params);
    topics.open();
    reports::Report topicsReport;
    declareTopicsReport(topicsReport, topics, f.from, f.to);
    const QStringList topicLines = pdf(topicsReport);
    for (const char* text : {"Storico Argomenti trattati nel periodo dal 01/01/2019 al 31/12/2019", "Ragione Sociale : Rossi Srl",
                             "CAT Catalogo", "PRZ Prezzi"})
        EXPECT_TRUE(containsLine(topicLines, QString::fromUtf8(text))) << text << "\n" << asText(topicLines);
}

} // namespace
