/*
 * Renders the agent card and the sub-agent cards to PDF and checks their text by running the
 * external pdftotext tool. Each report is declared over an open Dataset with declareAgentReport or
 * declareSubAgentReport, written with writePdf, and the text is then searched for labelled values.
 */
#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "masterdata/AgentReports.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

// The text of a PDF as pdftotext reads it, blanks squeezed.
QString pdfText(const QString& path)
{
    QProcess p;
    // -layout keeps the printed line order, and "-" sends the text to standard output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // After 30 s without finishing the text is empty; every contains check then fails and prints
    // the text.
    if (!p.waitForFinished(30000))
        return {};
    // Runs of spaces and tabs become one space, so layout padding does not affect the matches.
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("[ \\t]+")),
                                                                 QStringLiteral(" "));
}

TEST(AgentReports, AgentCardAndSubAgentCardsAsPdf)
{
    TestDatabase t;
    // The logo path does not exist, yet the PDF must still be written.
    t->exec(QStringLiteral("INSERT INTO Rivova (Agente, CodAgente, IndAgente, PIva, LogoAgente, Libero1, FA_Age_CodDest) "
                           "VALUES ('Mario Rossi', 'A1', 'Via Roma 1', '01234567890', '/non/esiste.png', "
                           "'Iscritto Enasarco', 'ABC1234')"));
    t->exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente, TelSubAgente) VALUES "
                           "('S01', 'Anna Bianchi', '02 123'), ('S02', 'Bruno Verdi', '06 456')"));

    db::Dataset rivova(t.db());
    rivova.setTable(QStringLiteral("Rivova"));
    rivova.open();
    reports::Report agent(QStringLiteral("Scheda Agente"));
    masterdata::declareAgentReport(agent, rivova);
    const QString agentPdf = t.dir() + QStringLiteral("/agente.pdf");
    ASSERT_TRUE(reports::writePdf(agent, agentPdf).ok);
    const QString agentText = pdfText(agentPdf);
    for (const QString& expected :
         {QStringLiteral("Scheda Agente"), QStringLiteral("Agente : Mario Rossi"), QStringLiteral("Cod. Agente : A1"),
          QStringLiteral("Indirizzo : Via Roma 1"), QStringLiteral("Partita IVA : 01234567890"),
          QStringLiteral("Iscritto Enasarco"), QStringLiteral("Cod. SDI FE : ABC1234"), QStringLiteral("Pagina 1 di 1")})
        EXPECT_TRUE(agentText.contains(expected)) << expected.toStdString() << "\n" << agentText.toStdString();

    db::Dataset subAgents(t.db());
    // Anna's card must come before Bruno's, so this depends on the order in which the dataset's
    // rows are read.
    subAgents.setTable(QStringLiteral("SubRivova"), QStringLiteral("SubAgente"));
    subAgents.open();
    reports::Report cards(QStringLiteral("Schede SubRivova"));
    masterdata::declareSubAgentReport(cards, subAgents);
    const QString cardsPdf = t.dir() + QStringLiteral("/subagenti.pdf");
    ASSERT_TRUE(reports::writePdf(cards, cardsPdf).ok);
    const QString cardsText = pdfText(cardsPdf);
    const qsizetype anna = cardsText.indexOf(QStringLiteral("Agente : Anna Bianchi"));
    const qsizetype bruno = cardsText.indexOf(QStringLiteral("Agente : Bruno Verdi"));
    EXPECT_TRUE(cardsText.contains(QStringLiteral("Schede SubRivova")));
    EXPECT_GE(anna, 0) << cardsText.toStdString();
    // There is one card per row, in the dataset's order.
    EXPECT_GT(bruno, anna);
    EXPECT_TRUE(cardsText.contains(QStringLiteral("Cod. Agente : S02")));
    EXPECT_TRUE(cardsText.contains(QStringLiteral("Tel : 06 456")));
}

} // namespace
