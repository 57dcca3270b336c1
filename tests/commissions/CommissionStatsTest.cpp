/*
 * Checks commission statistics over the veline of VelinaRowsFixture. commissionStats groups the
 * matching rows into monthly buckets of turnover, paid base without VAT and commission, narrowed
 * by sub-agent, principal, client and a period on the document or due date. commissionStatsRefusal
 * rejects incomplete selections before any query, and commissionStatsSubtitle builds the Italian
 * heading with the total. The commissions list report is written to PDF and read back as text
 * lines.
 */
#include "VelinaRowsFixture.h"
#include "common/PdfText.h"
#include "commissions/CommissionStats.h"
#include "db/Database.h"
#include "reports/ReportOutput.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using commissions::FiltroSubAgente;
using commissions::VelinaDate;
using commissions::VelinaRowOptions;
using testing_support::VelinaRowsFixture;

namespace {

// The buckets as "Mese fat/sald/provv", amounts to cents.
QStringList months(const commissions::CommissionStats& s)
{
    QStringList out;
    // Buckets keep the order of s.months, so comparing the lists also checks that months are in
    // order.
    for (const commissions::MonthlyCommission& m : s.months)
        out << m.mese + QLatin1Char(' ') + QString::number(m.fatMensile, 'f', 2) + QLatin1Char('/')
                   + QString::number(m.saldMensile, 'f', 2) + QLatin1Char('/') + QString::number(m.provvMensile, 'f', 2);
    return out;
}

} // namespace

// On the due date whatever the period tests; the paid amount without VAT (1 220 at 22 % -> 1 000); the
// turnover of every velina with "Agente" but the agent's share only; sub-agents' veline alone otherwise.
TEST(CommissionStats, ThreeSeriesPerSubAgentChoice)
{
    VelinaRowsFixture f;
    struct Case {
        const char* name;
        FiltroSubAgente subAgent;
        QStringList expected;
    };
    // The turnover of every velina counts with "Agente", but the commission does not: June's 50
    // splits as 20 for the agent and 30 for the sub-agents, July's 15 as 5 and 10.
    const Case cases[] = {
        {"Tutti", FiltroSubAgente::tutti(),
         {"Gen-19 500.00/500.00/25.00", "Mar-19 1000.00/0.00/50.00", "Giu-19 1000.00/1000.00/50.00", "Lug-19 300.00/0.00/15.00",
          "Ago-19 100.00/0.00/7.00"}},
        {"Agente", FiltroSubAgente::agente(),
         {"Gen-19 500.00/500.00/25.00", "Mar-19 1000.00/0.00/50.00", "Giu-19 1000.00/1000.00/20.00", "Lug-19 300.00/0.00/5.00",
          "Ago-19 100.00/0.00/7.00"}},
        {"Tutti i SubRivova", FiltroSubAgente::tuttiSubRivova(), {"Giu-19 1000.00/1000.00/30.00", "Lug-19 300.00/0.00/10.00"}},
        {"Gialli", FiltroSubAgente::subAgente(QStringLiteral("Gialli"), QStringLiteral("SG1")), {"Giu-19 1000.00/1000.00/30.00"}},
    };
    for (const Case& c : cases) {
        VelinaRowOptions o = VelinaRowsFixture::all();
        o.subAgent = c.subAgent;
        const commissions::CommissionStats s = commissions::commissionStats(f.c.db(), o);
        EXPECT_EQ(months(s), c.expected) << c.name;
        // No fixture row has a 100 % financial discount, so no row lacks a paid base.
        EXPECT_EQ(s.rowsWithoutPaidBase, 0) << c.name;
    }

    // A principal, a client and a sub-agent together narrow by all three.
    VelinaRowOptions o = VelinaRowsFixture::all();
    o.singlePrincipal = true;
    o.idMand = 101;
    o.singleClient = true;
    o.idCli = 202;
    o.subAgent = FiltroSubAgente::subAgente(QStringLiteral("Gialli"), QStringLiteral("SG1"));
    // Client 202 with sub-agent Gialli keeps June's velina; switching to client 201 below leaves
    // nothing.
    EXPECT_EQ(months(commissions::commissionStats(f.c.db(), o)), QStringList{"Giu-19 1000.00/1000.00/30.00"});
    o.idCli = 201;
    EXPECT_TRUE(commissions::commissionStats(f.c.db(), o).months.empty());
}

// Velina 3 is dated 31/12/2018 and falls due on 31/01/2019: with the document date of December it still
// counts in January's bucket; with the due date only a period holding January takes it.
TEST(CommissionStats, PeriodOnDocumentOrDueDateAndEmptyPeriod)
{
    VelinaRowsFixture f;
    VelinaRowOptions o;
    o.start = QDate(2018, 12, 1);
    o.end = QDate(2018, 12, 31);
    // Velina 3 is selected by its December document date but counted in the bucket of its January
    // due date.
    EXPECT_EQ(months(commissions::commissionStats(f.c.db(), o)), QStringList{"Gen-19 500.00/500.00/25.00"});
    o.date = VelinaDate::Scadenza;
    EXPECT_TRUE(commissions::commissionStats(f.c.db(), o).months.empty());
    o.start = QDate(2019, 1, 1);
    o.end = QDate(2019, 3, 31);
    EXPECT_EQ(months(commissions::commissionStats(f.c.db(), o)),
              QStringList({"Gen-19 500.00/500.00/25.00", "Mar-19 1000.00/0.00/50.00"}));

    o.start = QDate(2017, 1, 1);
    o.end = QDate(2017, 12, 31);
    // A period without rows gives no buckets and a zero total, which the subtitle shows as "€
    // 0,00".
    const commissions::CommissionStats empty = commissions::commissionStats(f.c.db(), o);
    EXPECT_TRUE(empty.months.empty());
    EXPECT_EQ(empty.total(), core::Money());
    EXPECT_EQ(commissions::commissionStatsSubtitle(VelinaDate::Scadenza, FiltroSubAgente::tutti(), empty.total()),
              QStringLiteral(" Impon. Tot. per data Scad. : € 0,00 - "));
}

// The financial discount grosses the paid amount up; at 100 % the row has no base and is left out of the
// paid sum (not a division by zero) and counted; a missing VAT rate counts as 0.
TEST(CommissionStats, FinancialDiscountAndMissingVat)
{
    VelinaRowsFixture f;
    // Velina 2 gets a 20 % financial discount; velina 7 adds a row discounted 100 % and a row
    // without VAT rate or ImpVel.
    f.c.db().execScript(QStringLiteral(
        "UPDATE RigheVelina SET ScFin = 20 WHERE IdVelina = 2;"
        "INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina) VALUES (7, 101, 201, '300', '2019-06-10');"
        "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, ScFin, AliIva, ImpVelSaldato, DataScad) VALUES "
        "(7, 'Sconto pieno', 50, 100, 22, 61, '2019-06-20'), (7, 'Senza IVA', NULL, 0, NULL, 100, '2019-06-20');"));
    VelinaRowOptions o;
    o.start = QDate(2019, 6, 1);
    o.end = QDate(2019, 6, 30);
    o.date = VelinaDate::Scadenza;
    const commissions::CommissionStats s = commissions::commissionStats(f.c.db(), o);
    // Turnover 1000 + 50 = 1050, the NULL ImpVel counting 0. Paid: June's 1000 grossed up by 20 %
    // gives 1000 / 0.8 = 1250, plus 100 from the row without VAT gives 1350. The 100 % row is left
    // out and counted once in rowsWithoutPaidBase.
    EXPECT_EQ(months(s), QStringList{"Giu-19 1050.00/1350.00/50.00"});
    EXPECT_EQ(s.rowsWithoutPaidBase, 1);
}

TEST(CommissionStats, RefusalsAndSubtitles)
{
    VelinaRowOptions o = VelinaRowsFixture::all();
    EXPECT_EQ(commissions::commissionStatsRefusal(o), QString());
    o.singleClient = true;
    EXPECT_EQ(commissions::commissionStatsRefusal(o), QStringLiteral("Nessun cliente selezionato."));
    o.singlePrincipal = true;
    // With both a client and a principal missing, the principal's refusal comes first.
    EXPECT_EQ(commissions::commissionStatsRefusal(o), QStringLiteral("Nessuna ditta selezionata."));
    o = VelinaRowsFixture::all();
    o.subAgentMissing = true;
    EXPECT_EQ(commissions::commissionStatsRefusal(o), QStringLiteral("Nessun subagente selezionato."));
    o.start = QDate(2020, 1, 1);
    // subAgentMissing is still set, yet the period refusal wins, so the period is checked before
    // the sub-agent.
    EXPECT_EQ(commissions::commissionStatsRefusal(o), QStringLiteral("Periodo selezionato non valido."));

    const core::Money total = core::Money::fromDouble(1234.5);
    // Amounts use the Italian form: 1234.5 becomes "1.234,50".
    const QString doc = QStringLiteral(" Impon. Tot. per data Doc. : € 1.234,50");
    EXPECT_EQ(commissions::commissionStatsSubtitle(VelinaDate::Documento, FiltroSubAgente::agente(), total),
              doc + QStringLiteral(" - Agente e SubRivova "));
    EXPECT_EQ(commissions::commissionStatsSubtitle(VelinaDate::Documento, FiltroSubAgente::tuttiSubRivova(), total),
              doc + QStringLiteral(" - Tutti i SubRivova "));
    // A named sub-agent is trimmed and closes the subtitle without a trailing space, unlike the
    // fixed choices.
    EXPECT_EQ(commissions::commissionStatsSubtitle(VelinaDate::Documento, FiltroSubAgente::subAgente(QStringLiteral(" Gialli "), {}), total),
              doc + QStringLiteral(" - Gialli"));
}

// One line per velina and due date in date, principal and client order, the paid flag ticked, euro
// amounts and their total.
TEST(CommissionStats, CommissionsListReadsBack)
{
    VelinaRowsFixture f;
    f.c.db().execScript(QStringLiteral(
        "UPDATE TestaVeline SET Flag_Provv_Pag = 1 WHERE IdVelina = 3;"
        "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, AliIva, ProvvVelAge, DataScad) VALUES (1, 'Rata', 100, 22, 4, '2019-04-30');"));
    commissions::CommissionsListReport r(f.c.db());
    VelinaRowOptions o = VelinaRowsFixture::all();
    o.start = QDate(2018, 12, 1);
    o.end = QDate(2019, 3, 31);
    ASSERT_TRUE(r.open(o));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("distinta.pdf"));
    ASSERT_TRUE(reports::writePdf(r.report, path).ok);
    const QStringList lines = testing_support::pdfLines(path);
    const std::string text = testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("Distinta situazione veline pagate nel periodo : 01/12/2018 - 31/03/2019"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Ditta Cliente N° Doc. Data Doc Pagato Tot Provvig."))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Beta Srl Rossi Srl 100 31/12/2018 X € 25,00"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Alfa Spa Rossi Srl 100 01/03/2019 € 50,00"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Alfa Spa Rossi Srl 100 01/03/2019 € 4,00"))) << text;
    // 25 + 50 + 4 = 79: the total adds every listed line.
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTALI PROVVIGIONI € 79,00"))) << text;
    EXPECT_FALSE(text.find('$') != std::string::npos) << text;

    o.start = QDate(2017, 1, 1);
    o.end = QDate(2017, 12, 31);
    // open() returns false when the period has no veline.
    EXPECT_FALSE(r.open(o));
}
