#include "common/PdfText.h"
#include "common/TestContext.h"
#include "commissions/AnnualTurnover.h"
#include "db/Database.h"
#include "reports/ReportOutput.h"

#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using commissions::TurnoverRow;
using commissions::VelinaRowOptions;

namespace {

// The clock stands in 2019. Rossi (201) buys 100 in March and 50 in November 2019 and 200 in 2018;
// another "Rossi Srl" (204) buys 30 in March 2019; Verdi (203) bought 80 in 2018 only and has a velina
// of 20 December 2018 due 20 January 2019.
struct TurnoverFixture {
    TurnoverFixture()
    {
        c.connected();
        c.db().execScript(QStringLiteral(
            "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov) VALUES (101, 'ALFA', 'Alfa Spa', 'MI'), (102, 'BETA', 'Beta Srl', 'TO');"
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (201, 'C1', 'Rossi Srl'), (203, 'C3', 'Verdi Snc'), "
            "(204, 'C4', 'Rossi Srl');"
            "INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina) VALUES "
            "(1, 101, 201, '1', '2019-03-10'), (2, 101, 201, '2', '2019-11-05'), (3, 101, 201, '3', '2018-06-01'), "
            "(4, 101, 204, '4', '2019-03-15'), (5, 101, 203, '5', '2018-02-01'), (6, 101, 203, '6', '2018-12-20');"
            "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, ImpVelTot, DataScad) VALUES "
            "(1, 'Merce', 60, 73.2, '2019-04-10'), (1, 'Merce', 40, 48.8, '2019-04-10'), (2, 'Merce', 50, 61, '2019-12-05'), "
            "(3, 'Merce', 200, 244, '2018-07-01'), (4, 'Merce', 30, 36.6, '2019-04-15'), (5, 'Merce', 80, 97.6, '2018-03-01'), "
            "(6, 'Merce', 40, 48.8, '2019-01-20');"));
    }

    std::vector<TurnoverRow> fill(const VelinaRowOptions& o = {}) { return commissions::fillAnnualTurnover(c.db(), o, 2019); }

    testing_support::TestContext c;
};

core::Money money(int whole)
{
    return core::Money::fromInt(whole);
}

} // namespace

// Per client key and month of the velina's date: the namesakes stay two rows, the client of last year
// only appears with a negative difference.
TEST(AnnualTurnover, MonthsTotalsAndDifference)
{
    TurnoverFixture f;
    const std::vector<TurnoverRow> rows = f.fill();
    ASSERT_EQ(rows.size(), 3u);
    const TurnoverRow& rossi = rows.at(0);
    EXPECT_EQ(rossi.idCli, 201);
    EXPECT_EQ(rossi.cliente, QStringLiteral("Rossi Srl"));
    for (int m = 0; m < 12; ++m)
        EXPECT_EQ(rossi.months.at(size_t(m)), m == 2 ? money(100) : m == 10 ? money(50) : money(0)) << m;
    EXPECT_EQ(rossi.totAC, money(150));
    EXPECT_EQ(rossi.totAP, money(200));
    EXPECT_EQ(rossi.scost, money(-50));
    EXPECT_EQ(rows.at(1).idCli, 204);
    EXPECT_EQ(rows.at(1).totAC, money(30));
    EXPECT_EQ(rows.at(1).scost, money(30));
    const TurnoverRow& verdi = rows.at(2);
    EXPECT_EQ(verdi.totAC, money(0));
    EXPECT_EQ(verdi.totAP, money(120));
    EXPECT_EQ(verdi.scost, money(-120));

    // The work tables as the report reads them.
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT Count(*) FROM Appo_Piv_AC")).toInt(), 4);
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT Count(*) FROM Appo_Piv_AP")).toInt(), 3);
    const db::QueryResult tot =
        f.c.db().query(QStringLiteral("SELECT Cliente, Marzo, Novembre, Tot_AC, Tot_AP, Scost FROM Appo_Piv_Tot ORDER BY Cliente, rowid"));
    ASSERT_EQ(tot.rows.size(), 3u);
    EXPECT_EQ(tot.rows.at(0), QVariantList({"Rossi Srl", 100.0, 50.0, 150.0, 200.0, -50.0}));
    EXPECT_EQ(tot.rows.at(2), QVariantList({"Verdi Snc", 0.0, 0.0, 0.0, 120.0, -120.0}));
}

// On the due date, a velina of December 2018 due in 2019 counts in this year's December; a year
// without rows leaves the work tables as they were.
TEST(AnnualTurnover, DueDateAndEmptyYear)
{
    TurnoverFixture f;
    VelinaRowOptions o;
    o.date = commissions::VelinaDate::Scadenza;
    const std::vector<TurnoverRow> rows = f.fill(o);
    const auto verdi = std::find_if(rows.begin(), rows.end(), [](const TurnoverRow& r) { return r.idCli == 203; });
    ASSERT_NE(verdi, rows.end());
    EXPECT_EQ(verdi->months.at(11), money(40));
    EXPECT_EQ(verdi->totAC, money(40));

    o.singlePrincipal = true;
    o.idMand = 102;
    EXPECT_TRUE(f.fill(o).empty());
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT Count(*) FROM Appo_Piv_Tot")).toInt(), int(rows.size()));
    EXPECT_GT(f.c.db().scalar(QStringLiteral("SELECT Count(*) FROM Appo_Piv_AC")).toInt(), 0);
}

TEST(AnnualTurnover, SelectionLine)
{
    EXPECT_EQ(commissions::turnoverSelectionLine(QStringLiteral("Agente"), false, {}), QStringLiteral("Agente : Agente - Ditta : Tutte"));
    EXPECT_EQ(commissions::turnoverSelectionLine(QStringLiteral("Tutti i SubRivova"), true, QStringLiteral("Alfa Spa ")),
              QStringLiteral("Agente : Tutti i SubRivova - Ditta : Alfa Spa"));
    EXPECT_EQ(commissions::turnoverSelectionLine({}, false, {}), QStringLiteral("Ditta : Tutte"));
}

// Rep_Piv_Tot: landscape, whole euros, the closing sums, the negative difference in red.
TEST(AnnualTurnover, ReportReadsBack)
{
    TurnoverFixture f;
    f.fill();
    commissions::AnnualTurnoverReport r(f.c.db());
    r.open(2019, QStringLiteral("Agente : Agente - Ditta : Tutte"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fatturato.pdf"));
    ASSERT_TRUE(reports::writePdf(r.report, path).ok);
    const QStringList lines = testing_support::pdfLines(path);
    const std::string text = testing_support::asText(lines);
    EXPECT_EQ(r.report.orientation(), QPageLayout::Landscape);
    EXPECT_TRUE(lines.contains(QStringLiteral("Prospetto Fatturato Clienti 2019"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Agente/Ditta : Agente : Agente - Ditta : Tutte"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Cliente Gennaio Febbraio Marzo Aprile Maggio Giugno Luglio Agosto Settembre Ottobre "
                                              "Novembre Dicembre Tot. A/C Tot. A/P Scost.")))
        << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Rossi Srl 0 0 100 0 0 0 0 0 0 0 50 0 150 200 -50"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Rossi Srl 0 0 30 0 0 0 0 0 0 0 0 0 30 0 30"))) << text;
    EXPECT_TRUE(lines.contains(QStringLiteral("Verdi Snc 0 0 0 0 0 0 0 0 0 0 0 0 0 120 -120"))) << text;
    // The fifteen totals, each as wide as nine digits, on two lines: January, March ... and the
    // difference on the first, February ... and last year's total on the second.
    const int totals = int(lines.indexOf(QStringLiteral("Totali 0 130 0 0 0 50 180 -140")));
    EXPECT_GE(totals, 0) << text;
    EXPECT_EQ(lines.value(totals + 1), QStringLiteral("0 0 0 0 0 0 320")) << text;

    QStringList red;
    for (const reports::PageItem& item : r.report.page(0).items)
        if (item.color == QColor(Qt::red))
            red << item.text;
    EXPECT_EQ(red, QStringList({"-50", "-120"}));
}
