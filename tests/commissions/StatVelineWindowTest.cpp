#include "VelinaRowsFixture.h"
#include "common/PdfText.h"
#include "commissions/Gest_Stat_VelineU.h"
#include "reports/BarChartView.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbLookupCombo.h"

#include <QtCharts/QChart>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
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
    w.show();
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Mar-19", "Giu-19", "Lug-19", "Ago-19"}));
    EXPECT_TRUE(w.DBChart1->chart()->title().endsWith(QStringLiteral(" Impon. Tot. per data Doc. : € 2.400,00 - ")))
        << w.DBChart1->chart()->title().toStdString();
    EXPECT_EQ(w.lastStats().months.at(1).provvMensile, 50);

    w.RG_SubAge->setIndex(1);
    EXPECT_TRUE(w.SubAgente->isEnabled());
    EXPECT_EQ(w.SubAgente->currentText(), QStringLiteral("Agente"));
    ASSERT_TRUE(w.esegui());
    EXPECT_EQ(w.lastStats().months.at(1).provvMensile, 20);
    EXPECT_TRUE(w.DBChart1->chart()->title().endsWith(QStringLiteral(" - Agente e SubRivova "))) << w.DBChart1->chart()->title().toStdString();
    w.RG_SubAge->setIndex(0);
    EXPECT_EQ(w.SubAgente->count(), 0);

    // " Visualizzazione ": 3D at the start, flat on "2D".
    EXPECT_TRUE(w.DBChart1->isThreeD());
    w.RG_Visualizzazione->choice(0)->click();
    EXPECT_FALSE(w.DBChart1->isThreeD());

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
    w.DT_Ini->setDate(QDate(2020, 1, 1));
    EXPECT_FALSE(w.esegui());
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    w.RG_Clienti->setSingle(true);
    EXPECT_FALSE(w.esegui());
    w.RG_Clienti->setSingle(false);
    w.DT_Ini->setDate(QDate(2017, 1, 1));
    w.DT_Fin->setDate(QDate(2017, 12, 31));
    ASSERT_TRUE(w.esegui());
    EXPECT_TRUE(w.DBChart1->shownCategories().isEmpty());
    EXPECT_FALSE(w.distintaProvvigioni());
    EXPECT_EQ(f.messages(), QStringList({"Periodo selezionato non valido.", "Nessun cliente selezionato.", "Nessuna distinta da stampare."}));
    EXPECT_EQ(w.lastReport(), nullptr);
}

// The print button's menu offers the chart's preview and the commissions list, printed with real rows.
TEST(StatVelineWindow, PrintsTheChartAndTheCommissionsList)
{
    VelinaRowsFixture f;
    TGest_Stat_Veline w(f.c.dm());
    w.show();
    EXPECT_EQ(w.Menu_Stampe->actions().size(), 2);
    ASSERT_TRUE(w.stampaGrafico());
    ASSERT_TRUE(w.distintaProvvigioni());
    EXPECT_EQ(w.findChildren<reports::ReportPreview*>().size(), 2);
    ASSERT_NE(w.lastReport(), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("distinta.pdf"));
    ASSERT_TRUE(reports::writePdf(*w.lastReport(), path).ok);
    const QStringList lines = testing_support::pdfLines(path);
    EXPECT_TRUE(lines.contains(QStringLiteral("Alfa Spa Bianchi Spa 101 02/05/2019 € 50,00"))) << testing_support::asText(lines);
    EXPECT_TRUE(lines.contains(QStringLiteral("TOTALI PROVVIGIONI € 122,00"))) << testing_support::asText(lines);
    w.close();
}
