/*
 * Drives the veline statistics window against the VelinaRowsFixture database and checks what
 * showing it, running "Esegui" and using the print menu produce. Each test builds its own fixture
 * and window. The chart in DBChart1 is read after show(), and esegui() re-runs the statistics from
 * the panel's current dates and choices, leaving the figures in lastStats(). Refusals are read
 * back in order from the fixture's captured messages. Printed output is checked by writing
 * lastReport() or a ChartDocument to a PDF in a temporary directory and searching its extracted
 * lines.
 */
#include "VelinaRowsFixture.h"
#include "common/ChartScene.h"
#include "common/PdfText.h"
#include "commissions/Gest_Stat_VelineU.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbLookupCombo.h"

#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGraphicsLineItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtTest/QTest>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using commissions::TGest_Stat_Veline;
using testing_support::VelinaRowsFixture;

// Opening runs the statistics of this year on the due date, commissions of agent and sub-agents, the
// subtitle ending in " - "; "Selezione" offers the agent first and narrows to the agent's share.
TEST(StatVelineWindow, OpensWithThisYearsChartAndFollowsTheChoices)
{
    VelinaRowsFixture f;
    TGest_Stat_Veline w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statistiche Veline - Provvigioni"));
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
    EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));
    EXPECT_FALSE(w.SubAgente->isEnabled());
    EXPECT_EQ(w.SubAgente->count(), 0);
    // The categories and the title are read only after show(), once the chart holds the period's
    // data.
    w.show();
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Mar-19", "Giu-19", "Lug-19", "Ago-19"}));
    EXPECT_TRUE(w.DBChart1->chart()->title().endsWith(QStringLiteral(" Impon. Tot. per data Doc. : € 2.400,00 - ")))
        << w.DBChart1->chart()->title().toStdString();
    // Index 1 is the second month of lastStats(). The same entry is read again after narrowing to
    // the agent, so the drop from 50 to 20 is the sub-agents' share leaving the sum.
    EXPECT_EQ(w.lastStats().months.at(1).provvMensile, 50);

    w.RG_SubAge->setIndex(1);
    EXPECT_TRUE(w.SubAgente->isEnabled());
    EXPECT_EQ(w.SubAgente->currentText(), QStringLiteral("Agente"));
    // Changing RG_SubAge only enables and fills the combo; esegui() is called explicitly before
    // lastStats() and the title are read again.
    ASSERT_TRUE(w.esegui());
    EXPECT_EQ(w.lastStats().months.at(1).provvMensile, 20);
    EXPECT_TRUE(w.DBChart1->chart()->title().endsWith(QStringLiteral(" - Agente e SubRivova "))) << w.DBChart1->chart()->title().toStdString();
    // Going back to index 0 empties the combo, not just disables it, so a stale sub-agent name
    // cannot remain selected.
    w.RG_SubAge->setIndex(0);
    EXPECT_EQ(w.SubAgente->count(), 0);

    // " Visualizzazione ": 3D at the start, flat on "2D".
    EXPECT_TRUE(w.DBChart1->isThreeD());
    // choice(0) of RG_Visualizzazione is the "2D" option.
    w.RG_Visualizzazione->choice(0)->click();
    EXPECT_FALSE(w.DBChart1->isThreeD());

    // Each click on Btn_Guida toggles PanelGuida, so two clicks return it to hidden.
    w.Btn_Guida->click();
    EXPECT_FALSE(w.PanelGuida->isHidden());
    w.Btn_Guida->click();
    EXPECT_TRUE(w.PanelGuida->isHidden());
    w.close();
}

TEST(StatVelineWindow, RefusesBadChoicesAndAnEmptyList)
{
    VelinaRowsFixture f;
    TGest_Stat_Veline w(f.c.dm());
    // A start after the end (2020-01-01 to 2019-12-31) is the first thing refused.
    w.DT_Ini->setDate(QDate(2020, 1, 1));
    EXPECT_FALSE(w.esegui());
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    // "Singola" client with no key chosen is refused; setSingle(false) clears it so the next step
    // tests only the period.
    w.RG_Clienti->setSingle(true);
    EXPECT_FALSE(w.esegui());
    w.RG_Clienti->setSingle(false);
    // A period with no rows is not an error for esegui(): the chart shows no categories, and only
    // the commissions list then refuses.
    w.DT_Ini->setDate(QDate(2017, 1, 1));
    w.DT_Fin->setDate(QDate(2017, 12, 31));
    ASSERT_TRUE(w.esegui());
    EXPECT_TRUE(w.DBChart1->shownCategories().isEmpty());
    EXPECT_FALSE(w.distintaProvvigioni());
    // The messages come in the order of the failed calls; the successful empty run adds none.
    EXPECT_EQ(f.messages(), QStringList({"Periodo selezionato non valido.", "Nessun cliente selezionato.", "Nessuna distinta da stampare."}));
    EXPECT_EQ(w.lastReport(), nullptr);
}

// The print button's menu offers the chart's preview and the commissions list, printed with real rows.
TEST(StatVelineWindow, PrintsTheChartAndTheCommissionsList)
{
    VelinaRowsFixture f;
    TGest_Stat_Veline w(f.c.dm());
    w.show();
    // Two actions: the chart's preview and the commissions list.
    EXPECT_EQ(w.Menu_Stampe->actions().size(), 2);
    ASSERT_TRUE(w.stampaGrafico());
    ASSERT_TRUE(w.distintaProvvigioni());
    // Each print opens its own ReportPreview as a child of the window, so both calls leave two.
    EXPECT_EQ(w.findChildren<reports::ReportPreview*>().size(), 2);
    // lastReport() is the commissions list, the later of the two prints.
    ASSERT_NE(w.lastReport(), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("distinta.pdf"));
    ASSERT_TRUE(reports::writePdf(*w.lastReport(), path).ok);
    const QStringList lines = testing_support::pdfLines(path);
    EXPECT_TRUE(lines.contains(QStringLiteral("Alfa Spa Bianchi Spa 101 02/05/2019 € 50,00"))) << testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTALI PROVVIGIONI € 122,00"))) << testing_support::asText(lines);
    w.close();
}

// Opening on a period without veline draws one value axis, under both lines of its title; "Esegui" on
// the year of the veline leaves nothing of that axis drawn, on screen and in the printed chart; with the
// values shown, each mark points at its own bar and the axis leaves the boxes the room they need.
TEST(StatVelineWindow, DrawsOneValueAxisUnderItsTitleOnScreenAndInPrint)
{
    VelinaRowsFixture f;
    TGest_Stat_Veline w(f.c.dm());
    // Opening on 2021 gives an empty period, where the value axis label "€ 0,8" must be drawn
    // exactly once; a count of 2 would mean a duplicated axis.
    w.DT_Ini->setDate(QDate(2021, 1, 1));
    w.DT_Fin->setDate(QDate(2021, 12, 31));
    w.resize(1100, 690);
    w.show();
    QApplication::processEvents();
    QChart* chart = w.DBChart1->chart();
    EXPECT_EQ(testing_support::drawnTexts(chart).count(QStringLiteral("€ 0,8")), 1)
        << testing_support::drawnTexts(chart).join(QStringLiteral(" | ")).toStdString();

    w.DT_Ini->setDate(QDate(2019, 1, 1));
    w.DT_Fin->setDate(QDate(2019, 12, 31));
    // The button is clicked rather than calling esegui(), so the path through the button is
    // covered.
    w.Btn_Esegui->click();
    QApplication::processEvents();
    const QStringList drawn = testing_support::drawnTexts(chart);
    // After the rerun the empty period's axis label must be gone, not left behind under the new
    // axis.
    EXPECT_FALSE(drawn.contains(QStringLiteral("€ 0,8"))) << drawn.join(QStringLiteral(" | ")).toStdString();
    QRectF title;
    // The title is found by its opening words, and its scene rectangle is compared with every
    // visible line in the scene.
    for (QGraphicsItem* child : chart->childItems()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(child); text && text->toPlainText().startsWith(QStringLiteral("Statistica veline")))
            title = text->sceneBoundingRect();
    }
    ASSERT_TRUE(title.isValid());
    for (QGraphicsItem* item : chart->scene()->items()) {
        if (dynamic_cast<QGraphicsLineItem*>(item) && item->isVisible()) {
            // The title's bottom 2 pixels are trimmed so a line only touching its lower edge is
            // not counted as crossing it.
            EXPECT_FALSE(item->sceneBoundingRect().intersects(title.adjusted(0, 0, 0, -2))) << "a line crosses the title";
        }
    }

    // choice(0) of RG_Etichette turns the value labels on.
    w.RG_Etichette->choice(0)->click();
    QTest::qWait(1000);   // the bars grow in
    // Twelve marks, one per bar: the four months shown at opening times the three series named in
    // the printed legend.
    EXPECT_EQ(testing_support::drawnMarks(chart).size(), 12u);
    EXPECT_TRUE(testing_support::markFaults(chart).isEmpty()) << testing_support::markFaults(chart).join(QStringLiteral("; ")).toStdString();
    // The largest value of any series in any month bounds the axis; its maximum may reach 2.5
    // times that value to leave the labels room, and no more.
    double highest = 0;
    for (const commissions::MonthlyCommission& m : w.lastStats().months)
        highest = std::max({highest, m.fatMensile, m.saldMensile, m.provvMensile});
    const auto* axis = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).front());
    ASSERT_NE(axis, nullptr);
    EXPECT_LE(axis->max(), 2.5 * highest);

    // The printed chart is built from the on-screen chart, so a stale axis label or an elided text
    // would show up in the PDF.
    reports::ChartDocument document(chart, QStringLiteral("Statistica veline"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grafico.pdf"));
    ASSERT_TRUE(reports::writePdf(document, path).ok);
    const QString printed = testing_support::pdfLines(path).join(u'\n');
    for (const char* legend : {"Imponibile", "Saldato", "Provvigioni"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(legend))) << legend;
    // "..." and "…" would mean a label was cut short for lack of room.
    for (const char* stale : {"€ 0,8", "...", "…"})
        EXPECT_FALSE(printed.contains(QString::fromUtf8(stale))) << stale << "\n" << printed.toStdString();
    w.close();
}
