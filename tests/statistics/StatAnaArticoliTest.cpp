#include "ArticoliFixture.h"
#include "common/PdfText.h"
#include "reports/BarChartView.h"
#include "reports/ReportOutput.h"
#include "statistics/Deviation.h"
#include "statistics/Ges_Stat_Ana_ArticoliU.h"
#include "statistics/ScostArticoli.h"
#include "statistics/StatPickGrid.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbGrid.h"

#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtWidgets/QApplication>
#include <QtCharts/QLogValueAxis>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>

using namespace statistics;
using testing_support::ArticoliFixture;
using testing_support::choose;
using testing_support::linesWith;
using testing_support::tick;

namespace {

QStringList seriesNames(reports::BarChartView* chart)
{
    QStringList names;
    for (QCheckBox* check : chart->findChildren<QCheckBox*>())
        names << check->text();
    return names;
}

} // namespace

// The chart of the period and of the compare period; its title names the one article ticked with the
// compare; the compare series leave when the compare is cleared; a compare period without lines (a 0)
// leaves the logarithmic axis whole.
TEST(StatAnaArticoli, ChartsThePeriodAgainstTheCompareYear)
{
    ArticoliFixture f;
    TGes_Stat_Ana_Articoli w(f.c.dm());
    EXPECT_FALSE(w.CB_Anno->isEnabled());
    EXPECT_FALSE(w.Confronto->isEnabled());
    EXPECT_EQ(w.Articoli->rows()->recordCount(), 4);   // A1 in two seasons, A2, A3

    w.CKAnno->click();
    EXPECT_EQ(w.CB_Anno->currentText(), QStringLiteral("2018"));
    EXPECT_TRUE(w.Confronto->isEnabled());
    w.Articoli->choice->choice(1)->click();
    w.Btn_Esegui->click();
    EXPECT_EQ(f.messages().value(0), QStringLiteral("Nessun Articolo selezionato."));
    tick(w.Articoli, QStringLiteral("Stagione"), QStringLiteral("AI"));   // A1, every season
    w.Btn_Esegui->click();
    EXPECT_EQ(f.messages().size(), 1);
    EXPECT_EQ(w.DBChart1->chart()->title(), QStringLiteral("Acqua minerale"));
    EXPECT_EQ(seriesNames(w.DBChart1), QStringList({"Ord. dal 1/1/2019 al 31/12/2019", "Qta dal 1/1/2019 al 31/12/2019",
                                                    "Ord. dal 1/1/2018 al 31/12/2018", "Qta dal 1/1/2018 al 31/12/2018"}));
    // The tips name their series; the values "€ #,##0.00", the quantities plain.
    EXPECT_EQ(w.DBChart1->tipText(0, 0), QStringLiteral("Ord. dal 1/1/2019 al 31/12/2019 - Alfa Spa: € 130,00"));   // 100 + 10 + 20
    EXPECT_EQ(w.DBChart1->tipText(2, 0), QStringLiteral("Ord. dal 1/1/2018 al 31/12/2018 - Alfa Spa: € 80,00"));
    // The legend stands at the top, over the chart.
    w.show();
    QApplication::processEvents();
    auto* legend = w.DBChart1->findChild<QCheckBox*>(QStringLiteral("chk_Serie0"));
    ASSERT_NE(legend, nullptr);
    EXPECT_LT(legend->geometry().bottom(), w.DBChart1->chartView()->geometry().top());

    tick(w.Articoli, QStringLiteral("CodiceArticolo"), QStringLiteral("A2"));
    w.Btn_Esegui->click();
    EXPECT_EQ(w.DBChart1->chart()->title(), QString());

    w.CKAnno->click();
    w.Btn_Esegui->click();
    EXPECT_EQ(seriesNames(w.DBChart1).size(), 2);
    EXPECT_FALSE(w.Confronto->isEnabled());

    // A compare year without lines: its bars are 0, the axis starts above 0.
    w.CKAnno->click();
    w.DT_Ini->setDate(QDate(2019, 3, 1));
    w.Btn_Esegui->click();
    auto* log = qobject_cast<QLogValueAxis*>(w.DBChart1->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(log, nullptr);
    EXPECT_GT(log->min(), 0.0);
    EXPECT_EQ(w.DBChart1->tipText(2, 0), QStringLiteral("Ord. dal 1/3/2018 al 31/12/2018 - Alfa Spa: € 0,00"));
    // A period over a year is compared with the whole period moved to the compare year.
    w.DT_Ini->setDate(QDate(2018, 1, 1));
    w.CB_Anno->setCurrentText(QStringLiteral("2019"));
    w.Btn_Esegui->click();
    EXPECT_EQ(w.DBChart1->tipText(2, 0), QStringLiteral("Ord. dal 1/1/2019 al 31/12/2020 - Alfa Spa: € 160,00"));

    w.BtnGuida->click();
    EXPECT_EQ(f.c.fakes.help.contexts, std::vector<int>({3300}));
}

// "Freq. Articoli" counts the orders of each client and article (two lines of one order once); the
// client type narrows it; "Analisi Articoli" lists the lines with the delivered quantities.
TEST(StatAnaArticoli, FrequenciesAndAnalysis)
{
    ArticoliFixture f;
    f.db().exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo) VALUES (7, '2019-07-01', 101, 203, 17, 'O')"));
    f.db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, Qta, FlagSC, TotArt) VALUES (7, 101, 'A1', 'PE', 1, 'N', 10)"));
    TGes_Stat_Ana_Articoli w(f.c.dm());
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    w.FreqArticoli->trigger();
    ASSERT_NE(w.lastReport(), nullptr);
    QStringList lines = testing_support::reportLines(w.lastReport()->report);
    EXPECT_EQ(linesWith(lines, QStringLiteral("N° ordini relativi :")),
              QStringList({"N° ordini relativi : 1", "N° ordini relativi : 1", "N° ordini relativi : 1", "N° ordini relativi : 1",
                           "N° ordini relativi : 2"}));   // Bianchi: A1, A3; Rossi: A1, A2; Verdi: A1 in two orders
    EXPECT_EQ(linesWith(lines, QStringLiteral("totale")), QStringList({"N° ordini relativi totale : 6"}));

    choose(w.CBTipoCliente, QStringLiteral("Ristorante"));
    w.FreqArticoli->trigger();
    lines = testing_support::reportLines(w.lastReport()->report);
    EXPECT_EQ(linesWith(lines, QStringLiteral("totale")), QStringList({"N° ordini relativi totale : 2"}));
    EXPECT_EQ(w.lastReport()->report.element(QStringLiteral("Titolo")).text,
              QStringLiteral("Articoli movimentati dal 01/01/2019 al 31/12/2019  Zona : < Tutte >    Tipo Cli. : < Ristorante > "));

    choose(w.CBTipoCliente, QStringLiteral("Tutte le Tipologie"));
    w.AnalisiArticoli->trigger();
    ASSERT_NE(w.lastReport(), nullptr);
    lines = testing_support::reportLines(w.lastReport()->report);
    EXPECT_EQ(linesWith(lines, QStringLiteral("Tot. generale")).value(0).contains(QStringLiteral("€ 230,00")), true)
        << linesWith(lines, QStringLiteral("Tot. generale")).join(u'|').toStdString();
    EXPECT_EQ(linesWith(lines, QStringLiteral("Tot. Articolo :")).size(), 5);
    EXPECT_EQ(linesWith(lines, QStringLiteral("Tot. cliente :")).size(), 3);

    w.DT_Ini->setDate(QDate(2017, 1, 1));
    w.DT_Fin->setDate(QDate(2017, 12, 31));
    w.AnalisiArticoli->trigger();
    EXPECT_EQ(f.messages().value(0), QStringLiteral("Nessun elenco da stampare."));
}

TEST(StatAnaArticoli, QuantityDeviationFollowsTheOneRule)
{
    EXPECT_EQ(scostamento(10.0, 8.0), 25.0);
    EXPECT_EQ(scostamento(0.0, 8.0), -100.0);
    EXPECT_EQ(scostamento(5.0, 0.0), 100.0);
    EXPECT_EQ(scostamento(0.0, 0.0), 0.0);
}

// The comparison: refused across two years (nothing touched); 1000/10 against 800/8 gives averages
// 100 and deviations 25; only in the compare period -100, only in the period 100; a label longer than
// the column's declared length merges whole; the client's and the principal's footers.
TEST(StatAnaArticoli, ComparesThePeriodsOfEachArticle)
{
    ArticoliFixture f;
    const QString longDescription = QString(QStringLiteral("Olio extravergine di oliva ")).repeated(4).trimmed();
    f.db().execScript(QStringLiteral(
        "UPDATE RigheOrdine SET TotArt = 1000 WHERE CodOrd = 1 AND CodArt = 'A1';"
        "UPDATE RigheOrdine SET TotArt = 800 WHERE CodOrd = 5;"
        "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, Qta, FlagSC, TotArt) VALUES (5, 101, 'A3', 'PE', 2, 'N', 20);"
        "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, Qta, FlagSC, TotArt) VALUES (1, 101, 'LUNGO', 'PE', 2, 'N', 30), "
        "(5, 101, 'LUNGO', 'PE', 1, 'N', 10);"
        "INSERT INTO Appo_Scost_Art (Ditta, Articolo) VALUES ('prima', 'prima');"));
    f.db().exec(QStringLiteral("INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Stagione) VALUES (101, 'LUNGO', ?, 'LT', 'PE')"),
                {longDescription});
    TGes_Stat_Ana_Articoli w(f.c.dm());
    w.CKAnno->click();
    w.DT_Ini->setDate(QDate(2019, 11, 1));
    w.DT_Fin->setDate(QDate(2020, 1, 31));
    w.Confronto->trigger();
    EXPECT_EQ(f.messages().value(0), QStringLiteral("Non è possibile eseguire il\r\nconfronto tra periodi a cavallo \r\ndi due anni diversi."));
    EXPECT_EQ(f.db().scalar(QStringLiteral("SELECT Ditta FROM Appo_Scost_Art")).toString(), QStringLiteral("prima"));

    w.DT_Ini->setDate(QDate(2019, 1, 1));
    w.DT_Fin->setDate(QDate(2019, 12, 31));
    w.Confronto->trigger();
    ASSERT_NE(w.lastComparison(), nullptr) << f.messages().join(u'|').toStdString();
    QStringList table;
    for (const QVariantList& r :
         f.db().query(QStringLiteral("SELECT Cliente, Articolo, OrdAnCor, QtaAnCor, ValMedAnCor, OrdAnConf, QtaAnConf, ValMedAnConf, ScoOrd, ScoQta "
                                     "FROM Appo_Scost_Art ORDER BY Ditta, Cliente, SubAgente, Articolo")).rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << v.toString();
        table << cells.join(u'|');
    }
    EXPECT_EQ(table, QStringList({"Rossi Mario|A1 Acqua minerale|1000|10|100|800|8|100|25|25",
                                  "Rossi Mario|A2 Formaggio stagionato|30|3|10|0|0|0|100|100",
                                  "Rossi Mario|A3 Pasta di semola|0|0|0|20|2|10|-100|-100",
                                  "Rossi Mario|LUNGO " + longDescription + "|30|2|15|10|1|10|200|100",
                                  "Verdi Snc|A1 Acqua minerale|30|3|10|0|0|0|100|100"}));
    EXPECT_GT(longDescription.size() + 6, 70);

    const QStringList lines = testing_support::reportLines(w.lastComparison()->Rep_Appo_Scost_Art);
    EXPECT_EQ(linesWith(lines, QStringLiteral("Tot. cliente :")),
              QStringList({"Tot. cliente : € 1.060,00 15,00 € 70,67 € 830,00 11,00 € 75,45 27,71 36,36",
                           "Tot. cliente : € 30,00 3,00 € 10,00 € 0,00 0,00 € 0,00 100,00 100,00"}));
    EXPECT_EQ(linesWith(lines, QStringLiteral("Tot. generale :")),
              QStringList({"Tot. generale : € 1.090,00 18,00 € 60,56 € 830,00 11,00 € 75,45 31,33 63,64"}));
    EXPECT_EQ(w.lastComparison()->Rep_Appo_Scost_Art.element(QStringLiteral("Titolo")).text,
              QStringLiteral("Confronto ordinato e qta dal 01/01/2019 al 31/12/2019 e stesso periodo anno 2018  Zona : < Tutte >    Tipo Cli. : < Tutti > "));
}

// The reports' titles with the longest filters they can name: the season "Art. non Stagionale", a zone and
// a client type as long as their fields hold. A title that does not fit goes on in a second line, below it
// the rest of the page moves down, and nothing is cut (the layout check of every printed report).
TEST(StatAnaArticoli, TitlesWithTheLongestFiltersWrapWhole)
{
    ArticoliFixture f;
    const QString zone = QStringLiteral("Zona Costiera Adriat");   // 20 characters, the field's length
    const QString type = QStringLiteral("Trattorie e Bar");        // 15
    f.db().execScript(QStringLiteral("UPDATE RigheOrdine SET Stagione = 'Art. non Stagionale' WHERE Stagione = 'PE';"
                                     "UPDATE Articoli SET Stagione = 'Art. non Stagionale' WHERE Stagione = 'PE';"));
    f.db().exec(QStringLiteral("UPDATE Cliente SET Zona = ?"), {zone});
    f.db().exec(QStringLiteral("UPDATE TipoCliente SET DesTipoCliente = ? WHERE IdTipoCliente = 1"), {type});
    TGes_Stat_Ana_Articoli w(f.c.dm());
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    choose(w.CBStagione, QStringLiteral("Art. non Stagionale"));
    choose(w.CBZone, zone);
    choose(w.CBTipoCliente, type);
    w.CKAnno->click();
    for (QAction* item : {w.AnalisiArticoli, w.FreqArticoli, w.Confronto}) {
        SCOPED_TRACE(item->objectName().toStdString());
        item->trigger();
        ASSERT_TRUE(f.messages().isEmpty()) << f.messages().join(u'|').toStdString();
    }
    reports::Report& comparison = w.lastComparison()->Rep_Appo_Scost_Art;
    const QString title = comparison.element(QStringLiteral("Titolo")).text;
    EXPECT_TRUE(title.startsWith(QStringLiteral("Scostamento ordinato e qta dal 01/01/2019 al 31/12/2019  Stagione : Art. non Stagionale"))) << title.toStdString();
    // The title on two lines, whole; the principal's heading below it.
    const reports::Page first = comparison.page(0);
    const auto item = [&](const QString& text) {
        return std::find_if(first.items.begin(), first.items.end(), [&](const reports::PageItem& i) { return i.text.startsWith(text); });
    };
    const auto shown = item(QStringLiteral("Scostamento ordinato"));
    ASSERT_NE(shown, first.items.end());
    EXPECT_EQ(shown->text, title);
    EXPECT_GT(shown->rect.height(), 16);   // more than the one line declared
    const auto ditta = item(QStringLiteral("Ditta  :"));
    ASSERT_NE(ditta, first.items.end());
    EXPECT_GE(ditta->rect.top(), shown->rect.bottom());
}
