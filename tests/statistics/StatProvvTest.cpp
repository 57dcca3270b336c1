#include "ProvvFixture.h"
#include "common/ChartScene.h"
#include "common/PdfText.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "statistics/DistintaReport.h"
#include "statistics/Ges_Stat_ProvvU.h"
#include "statistics/StatProvv.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbLookupCombo.h"

#include <QtWidgets/QCheckBox>

#include <QtCharts/QChart>
#include <QtCore/QTemporaryDir>
#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using statistics::ProvvChoice;
using statistics::StatProvv;
using statistics::StatProvvOptions;
using statistics::TGes_Stat_Provv;
using testing_support::ProvvFixture;

namespace {

StatProvvOptions year2019(ProvvChoice choice)
{
    StatProvvOptions o;
    o.base.start = QDate(2019, 1, 1);
    o.base.end = QDate(2019, 12, 31);
    o.choice = choice;
    if (choice == ProvvChoice::SubAgente) {
        o.subAgentText = QStringLiteral("Luca Neri");
        o.codSubAgente = QStringLiteral("LN");
    }
    return o;
}

// "Mese=ordered/commission" per month.
QStringList months(ProvvFixture& f, const StatProvvOptions& o)
{
    QStringList out;
    for (const statistics::ProvvMonth& m : statistics::provvMonths(f.db(), StatProvv(o)).months)
        out << m.mese + QLatin1Char('=') + m.fatMensile.toPlainString() + QLatin1Char('/') + m.provvMensile.toPlainString();
    return out;
}

QStringList pdf(reports::Report& report)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(reports::writePdf(report, path).ok);
    return testing_support::pdfLines(path);
}

} // namespace

// The three commission choices on the same orders: a sub-agent's order of 30/20 and 10/5 gives 15, 50
// and 65; the agent's own order 40 under "Agente" and both, never under the sub-agent; an own order
// stored with a blank code is the agent's whole commission; a negative agent's share leaves "Agente"
// with the line's TotProvv and the sub-agent with the negative share; quotations never count.
TEST(StatProvv, CountsTheCommissionOfEachChoice)
{
    ProvvFixture f;
    EXPECT_EQ(months(f, year2019(ProvvChoice::Agente)),
              QStringList({"Mar-19=300.0000/15.0000", "Apr-19=500.0000/47.0000", "Giu-19=50.0000/12.0000"}));
    EXPECT_EQ(months(f, year2019(ProvvChoice::SubAgente)), QStringList({"Mar-19=300.0000/50.0000", "Giu-19=50.0000/-3.0000"}));
    EXPECT_EQ(months(f, year2019(ProvvChoice::AgenteESubAge)),
              QStringList({"Mar-19=300.0000/65.0000", "Apr-19=500.0000/47.0000", "Giu-19=50.0000/9.0000"}));

    StatProvvOptions one = year2019(ProvvChoice::AgenteESubAge);
    one.base.singlePrincipal = true;
    one.base.idMand = 102;
    one.base.principalName = QStringLiteral("Beta Srl");
    const StatProvv beta(one);
    const statistics::ProvvMonths r = statistics::provvMonths(f.db(), beta);
    EXPECT_EQ(beta.titleLines(r),
              QStringList({"Ditta : Beta Srl", "Periodo : 01/01/2019 - 31/12/2019 Tot. ordinato : € 100,00 - Tot. Provv. : € 7,00"}));
}

// Ten years of lines are summed month by month: each choice's query reads the lines through the
// statistics index alone, never the table's rows.
TEST(StatProvv, MonthlyQueryReadsOnlyTheStatisticsIndexes)
{
    ProvvFixture f;
    for (const ProvvChoice choice : {ProvvChoice::Agente, ProvvChoice::SubAgente, ProvvChoice::AgenteESubAge}) {
        const StatProvvOptions o = year2019(choice);
        const statistics::StatSql q = StatProvv(o).monthlyQuery({o.base.start, o.base.end});
        QStringList plan;
        for (const QVariantList& row : f.db().query(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql, q.params).rows)
            plan << row.last().toString();
        const QString text = plan.join(QLatin1Char('\n'));
        EXPECT_TRUE(text.contains(QStringLiteral("RigheOrdine USING COVERING INDEX IX_RigheOrdine_CodOrd_Statistiche"))) << text.toStdString();
    }
}

// The sub-agent must be chosen: an empty look-up refuses the run and, in its own words, the list.
TEST(StatProvv, RefusesASubAgentChoiceWithoutSubAgent)
{
    StatProvvOptions o = year2019(ProvvChoice::SubAgente);
    o.subAgentText.clear();
    o.codSubAgente = QVariant();
    EXPECT_EQ(StatProvv(o).refusal(false), QStringLiteral("Nessun subagente selezionato."));
    EXPECT_EQ(StatProvv(o).refusal(true), QStringLiteral("Nessun SubAgente selezionato."));
    o.subAgentText = QStringLiteral("Nessuno");
    EXPECT_EQ(StatProvv(o).refusal(false), QStringLiteral("Nessun SubAgente selezionato."));
    o.base.end = QDate(2018, 1, 1);
    EXPECT_EQ(StatProvv(o).refusal(false), QStringLiteral("Periodo selezionato non valido."));
    EXPECT_TRUE(StatProvv(year2019(ProvvChoice::SubAgente)).refusal(true).isEmpty());
}

// The window opens on this year and the agent; the sub-agent look-up follows its choice; the title
// has no order count; the list prints every order line once (an article in two seasons once, a deleted
// article with its code), the partial and general totals and the letterhead.
TEST(StatProvvWindow, ChartsAndPrintsTheCommissions)
{
    ProvvFixture f;
    TGes_Stat_Provv w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statistiche su ordini"));
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Mar-19", "Apr-19", "Giu-19"}));
    EXPECT_EQ(w.DBChart1->chart()->title(), QStringLiteral("Periodo : 01/01/2019 - 31/12/2019 Tot. ordinato : € 850,00 - Tot. Provv. : € 74,00"));
    EXPECT_FALSE(w.RagSoc_SubAge->isEnabled());
    // Two series: the legend tells the ordered value from the commission.
    QStringList legend;
    for (const QCheckBox* check : w.DBChart1->findChildren<QCheckBox*>()) {
        if (!check->isHidden())
            legend << check->text();
    }
    EXPECT_EQ(legend, QStringList({"Ordinato", "Provvigione"}));

    w.RG_SubAge->choice(1)->click();
    EXPECT_TRUE(w.RagSoc_SubAge->isEnabled());
    w.Btn_Esegui->click();
    EXPECT_EQ(f.messages(), QStringList({"Nessun subagente selezionato."}));
    ASSERT_TRUE(w.RagSoc_SubAge->setCurrentKey(QStringLiteral("LN")));
    w.Btn_Esegui->click();
    EXPECT_EQ(w.DBChart1->chart()->title(),
              QStringLiteral("SubAgente : Luca Neri<br>Periodo : 01/01/2019 - 31/12/2019 Tot. ordinato : € 350,00 - Tot. Provv. : € 47,00"));
    w.RG_SubAge->choice(2)->click();
    EXPECT_FALSE(w.RagSoc_SubAge->isEnabled());
    EXPECT_TRUE(w.RagSoc_SubAge->currentKey().isNull());

    w.StampaDistinta->trigger();
    ASSERT_NE(w.lastReport(), nullptr);
    const QStringList lines = pdf(w.lastReport()->Rep_Distinta);
    const auto has = [&lines](const char* text) { return lines.contains(QString::fromUtf8(text)); };
    EXPECT_TRUE(has("Distinta provvigioni periodo : 01/01/2019 - 31/12/2019")) << testing_support::asText(lines);
    EXPECT_TRUE(has("Agente titolare e SubRivova")) << testing_support::asText(lines);
    EXPECT_TRUE(has("A1 Articolo uno NR 2,0 € 50,00 € 100,00 € 40,00")) << testing_support::asText(lines);
    EXPECT_TRUE(has("A9 NR 1,0 € 50,00 € 50,00 € 9,00")) << testing_support::asText(lines);
    EXPECT_TRUE(has("Totali parziali --> € 300,00 € 65,00")) << testing_support::asText(lines);
    EXPECT_TRUE(has("Totali generali --> € 850,00 € 121,00")) << testing_support::asText(lines);
    EXPECT_TRUE(has("Mario Bianchi")) << testing_support::asText(lines);
    EXPECT_EQ(lines.filter(QStringLiteral("Articolo uno")).size(), 2) << testing_support::asText(lines);

    w.StampaGrafico->trigger();
    EXPECT_EQ(w.findChildren<reports::ReportPreview*>().size(), 2);

    // A period without orders: the preview that was reading closes with the reason.
    w.DT_Ini->setDate(QDate(2021, 1, 1));
    w.DT_Fin->setDate(QDate(2021, 12, 31));
    w.StampaDistinta->trigger();
    EXPECT_EQ(w.lastReport(), nullptr);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Nessun dato da stampare nel periodo selezionato."));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.findChildren<reports::ReportPreview*>().size(), 1);
    w.Btn_Guida->click();
    EXPECT_EQ(f.c.fakes.help.contexts, std::vector<int>({3700}));
}

// The general totals of a list of many years of orders (nine digits before the decimals) print whole
// and apart from each other and from their caption, on the list's last page.
TEST(StatProvvWindow, TheGeneralTotalsOfManyYearsStandApart)
{
    ProvvFixture f;
    f.db().exec(QStringLiteral("UPDATE RigheOrdine SET TotArt = TotArt * 1000000 + 0.25, TotProvv = TotProvv * 1000000, "
                               "TotProvvAge = TotProvvAge * 1000000"));
    TGes_Stat_Provv w(f.c.dm());
    w.RG_SubAge->choice(2)->click();
    w.StampaDistinta->trigger();
    ASSERT_NE(w.lastReport(), nullptr) << f.messages().join(u'|').toStdString();
    const QStringList lines = pdf(w.lastReport()->Rep_Distinta);
    EXPECT_TRUE(lines.contains(QStringLiteral("Totali generali --> € 850.000.001,25 € 121.000.000,00"))) << testing_support::asText(lines);
}

// "Esegui" over several years reads them one at a time: while it runs the pointer waits, the window's
// controls wait and the bar follows the years read; afterwards all is as before, and the months of the
// years apart are those of the period read whole (a month of the first and of the last year included).
TEST(StatProvvWindow, ShowsProgressAndTheWaitCursorWhileItRuns)
{
    ProvvFixture f;
    f.db().execScript(QStringLiteral(
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, Sc3Cli, P_SCFin, CodSubAge) VALUES "
        "(26, '2017-12-30', 101, 201, 36, 'O', 0, 0, 0, 0, NULL), (27, '2021-01-02', 101, 201, 37, 'O', 0, 0, 0, 0, NULL);"
        "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, FlagSC, UnMis, Qta, PrzUn, TotArt, TotAccisaArt, TotProvv, TotProvvAge) VALUES "
        "(26, 101, 'A1', 'PE', 'N', 'NR', 1, 10, 10, 0, 1, 0), (27, 101, 'A1', 'PE', 'N', 'NR', 1, 20, 20, 0, 2, 0);"));
    TGes_Stat_Provv w(f.c.dm());
    w.show();
    w.DT_Ini->setDate(QDate(2017, 12, 1));
    w.DT_Fin->setDate(QDate(2021, 1, 31));
    struct Seen {
        int value;
        bool waiting;
        bool barShown;
        bool buttonsWait;
    };
    std::vector<Seen> seen;
    QObject::connect(w.ProgressBar, &QProgressBar::valueChanged, &w, [&](int value) {
        const QCursor* cursor = QApplication::overrideCursor();
        seen.push_back({value, cursor && cursor->shape() == Qt::WaitCursor, w.ProgressBar->isVisible(), !w.Btn_Esegui->isEnabled()});
    });
    QTest::mouseClick(w.Btn_Esegui, Qt::LeftButton);

    ASSERT_EQ(seen.size(), 5u);   // 2017 to 2021
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].value, int(i + 1) * 100 / 5);
        EXPECT_TRUE(seen[i].waiting && seen[i].barShown && seen[i].buttonsWait) << i;
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(w.ProgressBar->isVisible());
    EXPECT_TRUE(w.Btn_Esegui->isEnabled());
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Dic-17", "Mar-19", "Apr-19", "Giu-19", "Gen-21"}));
    EXPECT_EQ(w.DBChart1->chart()->title(),
              QStringLiteral("Periodo : 01/12/2017 - 31/01/2021 Tot. ordinato : € 880,00 - Tot. Provv. : € 77,00"));
}

// The chart with its values shown: each mark points at its own bar past the other boxes; nothing of a
// collapsed axis or legend in a corner; the printed chart carries the legend of its two series.
TEST(StatProvvWindow, MarksPointAtTheirOwnBarsAndThePrintHasItsLegend)
{
    ProvvFixture f;
    TGes_Stat_Provv w(f.c.dm());
    w.resize(1300, 700);
    w.show();
    QApplication::processEvents();
    w.RG_Etichette->choice(0)->click();
    QApplication::processEvents();
    QApplication::processEvents();
    QChart* chart = w.DBChart1->chart();
    EXPECT_EQ(testing_support::drawnMarks(chart).size(), 6u);
    EXPECT_TRUE(testing_support::markFaults(chart).isEmpty()) << testing_support::markFaults(chart).join(QStringLiteral("; ")).toStdString();
    EXPECT_FALSE(testing_support::drawnTexts(chart).contains(QStringLiteral("..."))) << testing_support::drawnTexts(chart).join(QStringLiteral(" | ")).toStdString();

    reports::ChartDocument document(chart, QStringLiteral("Statistiche Provvigioni"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grafico.pdf"));
    ASSERT_TRUE(reports::writePdf(document, path).ok);
    const QString printed = testing_support::pdfLines(path).join(u'\n');
    EXPECT_TRUE(printed.contains(QStringLiteral("Ordinato")) && printed.contains(QStringLiteral("Provvigione"))) << printed.toStdString();
    for (const char* collapsed : {"...", "…"})
        EXPECT_FALSE(printed.contains(QString::fromUtf8(collapsed))) << printed.toStdString();
}
