/*
 * Drives the turnover statistics window: its opening chart and title, the competence-year combo,
 * the order of its refusal messages, and its print menu. Choices made through the RG_ groups, the
 * date edits and CBAnnoComp feed esegui, which redraws DBChart1. fatturatoIva applies the same
 * checks, opens the turnover report in a preview and exposes that report through lastReport for
 * writing to PDF.
 */
#include "SearchStatsFixture.h"
#include "common/PdfText.h"
#include "invoicing/stats/Ges_Stat_FattU.h"
#include "reports/BarChartView.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbLookupCombo.h"

#include <QtCharts/QChart>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using invoicing::TGes_Stat_Fatt;
using testing_support::SearchStatsFixture;

// Opening charts this year for every principal; one principal adds its name above the period line;
// the competence year narrows the documents and is offered newest first.
TEST(InvoiceStatsWindow, OpensWithThisYearsChartAndFollowsTheChoices)
{
    SearchStatsFixture f;
    TGes_Stat_Fatt w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statistiche Fatturato"));
    // Categories are only the months that have documents; months without any are absent.
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Gen-19", "Mar-19", "Giu-19"}));
    EXPECT_EQ(w.DBChart1->chart()->title(), QStringLiteral("Periodo : 01/01/2019 - 31/12/2019 Tot. fatturato : € 40.300,00"));
    // One series without a legend.
    const QCheckBox* legend = w.DBChart1->findChild<QCheckBox*>(QStringLiteral("chk_Serie0"));
    ASSERT_NE(legend, nullptr);
    // With a single series the legend check box exists but is hidden.
    EXPECT_TRUE(legend->isHidden());
    EXPECT_FALSE(w.CBAnnoComp->isEnabled());
    // The year combo stays disabled and unselected until the by-year choice is made.
    EXPECT_EQ(w.CBAnnoComp->currentIndex(), -1);
    EXPECT_FALSE(w.RG_Ditta->combo->isEnabled());

    w.RG_Ditta->setSingle(true);
    ASSERT_TRUE(w.RG_Ditta->setKey(101));
    w.RG_AnnoComp->setIndex(1);
    EXPECT_TRUE(w.CBAnnoComp->isEnabled());
    // Choosing by year enables the combo and selects its first entry, the newest year.
    EXPECT_EQ(w.CBAnnoComp->currentText(), QStringLiteral("2019"));
    w.Btn_Esegui->click();
    EXPECT_EQ(w.DBChart1->chart()->title(),
              QStringLiteral("Ditta : Alfa Spa<br>Periodo : 01/01/2019 - 31/12/2019 Tot. fatturato : € 40.200,00"));
    w.RG_Ditta->setSingle(false);
    // Index 1 is 2018 because the years are newest first; for every principal that leaves only
    // June.
    w.CBAnnoComp->setCurrentIndex(1);
    ASSERT_TRUE(w.esegui());
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Giu-19"}));
    w.RG_AnnoComp->setIndex(0);
    // Going back to all years clears the combo's selection.
    EXPECT_EQ(w.CBAnnoComp->currentIndex(), -1);

    w.Btn_Guida->click();
    EXPECT_EQ(f.c.fakes.help.contexts, std::vector<int>({3700}));
    // None of these runs was refused, so no message was shown.
    EXPECT_TRUE(f.messages().isEmpty());
}

TEST(InvoiceStatsWindow, RefusesBadChoicesInOrder)
{
    SearchStatsFixture f;
    TGes_Stat_Fatt w(f.c.dm());
    w.DT_Ini->setDate(QDate(2020, 1, 1));
    w.RG_Ditta->setSingle(true);
    w.RG_AnnoComp->setIndex(1);
    w.CBAnnoComp->setCurrentIndex(-1);
    // All three faults are present, but only the period message is expected first.
    EXPECT_FALSE(w.esegui());
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    EXPECT_FALSE(w.esegui());
    ASSERT_TRUE(w.RG_Ditta->setKey(102));
    // fatturatoIva refuses as esegui does; with the principal now set, the year is what remains.
    EXPECT_FALSE(w.fatturatoIva());
    EXPECT_EQ(f.messages(), QStringList({"Periodo selezionato non valido.", "Nessuna ditta selezionata.",
                                         "Nessun anno di competenza selezionato."}));
    // A refused run leaves no report behind.
    EXPECT_EQ(w.lastReport(), nullptr);
}

// The print menu offers the chart's preview and the turnover report, printed with real rows.
TEST(InvoiceStatsWindow, PrintsTheChartAndTheTurnoverReport)
{
    SearchStatsFixture f;
    TGes_Stat_Fatt w(f.c.dm());
    EXPECT_EQ(w.Menu_Stampe->actions().size(), 2);
    EXPECT_EQ(w.StampaGrafico->text(), QStringLiteral("Stampa &Grafico"));
    ASSERT_TRUE(w.stampaGrafico());
    w.RG_Ditta->setSingle(true);
    ASSERT_TRUE(w.RG_Ditta->setKey(102));
    ASSERT_TRUE(w.fatturatoIva());
    // One preview for the chart and one for the report.
    EXPECT_EQ(w.findChildren<reports::ReportPreview*>().size(), 2);
    ASSERT_NE(w.lastReport(), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fatturato.pdf"));
    ASSERT_TRUE(reports::writePdf(*w.lastReport(), path).ok);
    const QStringList lines = testing_support::pdfLines(path);
    EXPECT_TRUE(lines.contains(QStringLiteral("Giu-19 € 100,00 € 22,00 € 8,50 € 0,00"))) << testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("TOT. GENERALE € 100,00 € 22,00 € 8,50 € 0,00"))) << testing_support::asText(lines);
    // Principal 102 alone excludes Alfa's rows.
    EXPECT_FALSE(lines.contains(QStringLiteral("Alfa Spa"))) << testing_support::asText(lines);

    w.DT_Ini->setDate(QDate(2019, 7, 1));
    // The last document is dated 10 June, so a period starting 1 July yields the no-data message.
    EXPECT_FALSE(w.fatturatoIva());
    EXPECT_EQ(f.messages(), QStringList({"Nessun dato da stampare nel periodo selezionato."}));
}
