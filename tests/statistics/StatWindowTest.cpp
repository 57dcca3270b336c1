#include "StatFixture.h"
#include "common/PdfText.h"
#include "reports/BarChartView.h"
#include "reports/LineChartView.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "statistics/Ges_StatisticheU.h"
#include "statistics/Grafo_ScostamentoU.h"
#include "statistics/StatOrdiniReports.h"
#include "widgets/ChoiceBox.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtCharts/QCategoryAxis>
#include <QtCore/QRegularExpression>
#include <gtest/gtest.h>
#include <set>

using statistics::TGes_Statistiche;
using statistics::TGrafo_Scostamento;
using testing_support::StatFixture;

namespace {

QStringList pdf(reports::Report& report)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(reports::writePdf(report, path).ok);
    return testing_support::pdfLines(path);
}

int rows(StatFixture& f, const char* table)
{
    return f.db().scalar(QStringLiteral("SELECT Count(*) FROM ") + QLatin1String(table)).toInt();
}

// Ticks "Attivo Confronto", picks the year and the agent/sub-agent choice, presses "Esegui".
void runWithCompare(TGes_Statistiche& w, const QString& year, const QString& subAgent)
{
    if (!w.CKAnno->isChecked())
        w.CKAnno->click();
    w.CB_Anno->setCurrentText(year);
    w.CBAgeSubAge->setCurrentText(subAgent);
    w.Btn_Esegui->click();
}

} // namespace

// At opening: this year, the agent's own orders, no compare; the compare chart appears with a compare
// run, completed with the months it lacks; the value marks go off again at every run.
TEST(StatWindow, OpensOnTheDefaultChoiceAndComparesAYear)
{
    StatFixture f;
    TGes_Statistiche w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statistiche su ordini"));
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Feb-19"}));
    EXPECT_EQ(w.DBChart1->chart()->title(), QStringLiteral("Periodo : 01/01/2019 - 31/12/2019 Tot. Ordinato : € 253,90 (Nr. Ordini : 2 )"));
    EXPECT_TRUE(w.DBChart2->isHidden());
    EXPECT_FALSE(w.CB_Anno->isEnabled());
    EXPECT_FALSE(w.btn_Scostamento->isEnabled());
    EXPECT_FALSE(w.GraficoConfronto->isEnabled());
    EXPECT_EQ(w.CBAgeSubAge->count(), 5);
    EXPECT_EQ(w.CBStagione->itemText(0), QStringLiteral("Tutte"));
    EXPECT_EQ(w.CBZone->itemText(2), QStringLiteral("Sud"));
    EXPECT_EQ(w.RG_Visualizzazione->index(), 1);
    EXPECT_EQ(w.RG_Etichette->index(), 1);

    // The compare ticked but not run yet.
    w.CKAnno->click();
    EXPECT_TRUE(w.btn_Scostamento->isEnabled());
    EXPECT_EQ(w.CB_Anno->currentText(), QStringLiteral("2018"));
    w.btn_Scostamento->click();
    EXPECT_EQ(f.messages(), QStringList({"Non è stato eseguito ancora nessun confronto."}));

    w.RG_Etichette->choice(0)->click();
    w.RG_Ditta->setSingle(true);
    ASSERT_TRUE(w.RG_Ditta->setKey(101));
    runWithCompare(w, QStringLiteral("2018"), QStringLiteral("Agente e SubRivova"));
    EXPECT_EQ(w.RG_Etichette->index(), 1);
    EXPECT_FALSE(w.DBChart2->isHidden());
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Feb-19", "Mar-19", "Mag-19"}));
    EXPECT_EQ(w.DBChart2->shownCategories(), QStringList({"Feb-18", "Mar-18", "Mag-18"}));
    EXPECT_EQ(w.DBChart2->chart()->title(),
              QStringLiteral("Ditta : Alfa Spa<br>Periodo : 1/1/2018 - 31/12/2018 Tot. Ordinato : € 320,00 (Nr. Ordini : 2 )"));
    EXPECT_EQ(rows(f, "Appo_Conf"), 3);

    // " Visualizzazione ": both charts' bars shaded in 3D, flat on "2D", and the choice holds over a run.
    const auto barStyles = [](const reports::BarChartView* chart) {
        std::set<Qt::BrushStyle> styles;
        for (QAbstractSeries* series : chart->chart()->series())
            for (QBarSet* set : qobject_cast<QAbstractBarSeries*>(series)->barSets())
                styles.insert(set->brush().style());
        return styles;
    };
    const std::set<Qt::BrushStyle> shaded{Qt::LinearGradientPattern}, flat{Qt::SolidPattern};
    EXPECT_TRUE(w.DBChart1->isThreeD());
    EXPECT_EQ(barStyles(w.DBChart1), shaded);
    EXPECT_EQ(barStyles(w.DBChart2), shaded);
    w.RG_Visualizzazione->choice(0)->click();
    EXPECT_FALSE(w.DBChart1->isThreeD());
    EXPECT_EQ(barStyles(w.DBChart1), flat);
    EXPECT_EQ(barStyles(w.DBChart2), flat);
    w.Btn_Esegui->click();
    EXPECT_EQ(barStyles(w.DBChart2), flat);
    w.RG_Visualizzazione->choice(1)->click();
    EXPECT_EQ(barStyles(w.DBChart1), shaded);

    w.CKAnno->click();
    w.Btn_Esegui->click();
    EXPECT_TRUE(w.DBChart2->isHidden());
    EXPECT_FALSE(w.lastCompare().has_value());

    w.Btn_Guida->click();
    EXPECT_EQ(f.c.fakes.help.contexts, std::vector<int>({3200}));
    EXPECT_EQ(f.messages().size(), 1);
}

// A refused run changes nothing: the compare table keeps the months of the last run that passed, and
// the deviation opens on that run, with its table, chart, footers and report.
TEST(StatWindow, DeviationWorksOnTheLastRunThatPassed)
{
    StatFixture f;
    TGes_Statistiche w(f.c.dm());
    runWithCompare(w, QStringLiteral("2018"), QStringLiteral("Agente e SubRivova"));
    w.DT_Ini->setDate(QDate(2020, 1, 1));
    w.Btn_Esegui->click();
    EXPECT_EQ(f.messages(), QStringList({"Periodo selezionato non valido."}));
    EXPECT_EQ(rows(f, "Appo_Conf"), 3);

    QStringList footers, cells, report;
    QString title;
    bool negativeInRed = false;
    f.c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto& d = dynamic_cast<TGrafo_Scostamento&>(dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Scostamento "));
        EXPECT_EQ(d.Pagine->currentIndex(), 0);
        title = d.DBChart1->chart()->title();
        // The deviation's axis: whole percentages in the Italian picture ("20 %"), never "48,046875%".
        for (QAbstractAxis* axis : d.DBChart1->chart()->axes(Qt::Vertical)) {
            auto* values = qobject_cast<QCategoryAxis*>(axis);
            EXPECT_NE(values, nullptr);
            for (const QString& label : values ? values->categoriesLabels() : QStringList())
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})* %$")).match(label).hasMatch()) << label.toStdString();
        }
        widgets::DbGrid* grid = d.Grid_Scostamento;
        for (const char* field : {"FattAnCorrente", "FattAnConfronto", "Diff_Fatturato"})
            footers << grid->footerText(QLatin1String(field));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            cells << grid->model()->index(row, 0).data().toString() + QLatin1Char(' ') + grid->model()->index(row, 4).data().toString();
        negativeInRed = grid->model()->index(2, 4).data(Qt::BackgroundRole).value<QBrush>().color() == QColor(Qt::red)
                        && !grid->model()->index(0, 4).data(Qt::BackgroundRole).isValid();
        d.Tabulato->trigger();
        if (d.lastReport())
            report = pdf(d.lastReport()->Rep_Appo_Scostamento);
        d.Grafico->trigger();
        EXPECT_EQ(d.findChildren<reports::ReportPreview*>().size(), 2);
        return int(QDialog::Rejected);
    };
    w.btn_Scostamento->click();
    EXPECT_EQ(f.c.fakes.windows.modalClasses(), QStringList({"statistics::TGrafo_Scostamento"}));
    EXPECT_EQ(title, QStringLiteral("Scostamento complessivo nel periodo : 7,47 %"));
    EXPECT_EQ(cells, QStringList({"Feb 111,58 %", "Mar 100 %", "Mag -60 %"}));
    EXPECT_TRUE(negativeInRed);
    EXPECT_EQ(footers, QStringList({"€ 343,90", "€ 320,00", "€ 23,90"}));
    EXPECT_TRUE(report.contains(QStringLiteral("Confronto dati periodo dal 01/01/2019 al 31/12/2019 con anno 2018")))
        << testing_support::asText(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Mag € 80,00 € 200,00 -€ 120,00 -60,00 %"))) << testing_support::asText(report);
    EXPECT_TRUE(report.contains(QStringLiteral("Totali € 343,90 € 320,00 € 23,90"))) << testing_support::asText(report);
    EXPECT_EQ(rows(f, "Appo_Scostamento"), 3);
}

// "&Tabulato" runs again and prints the orders grouped by principal, agent or sub-agent and client,
// each group once with its total; the chart items open their previews.
TEST(StatWindow, PrintsTheListAndTheCharts)
{
    StatFixture f;
    TGes_Statistiche w(f.c.dm());
    EXPECT_EQ(w.Stampe->actions().size(), 3);
    w.CBAgeSubAge->setCurrentText(QStringLiteral("Agente e SubRivova"));
    w.CBZone->setCurrentText(QStringLiteral("Nord"));
    w.Tabulato->trigger();
    ASSERT_NE(w.lastReport(), nullptr);
    const QStringList lines = pdf(w.lastReport()->Rep_Qry_FAttOrd_Det);
    const auto at = [&lines](const QString& text) { return lines.indexOf(text); };
    EXPECT_GE(at(QStringLiteral("Tabulato ordini periodo dal 01/01/2019 al 31/12/2019 Zona : < Nord >")), 0) << testing_support::asText(lines);
    EXPECT_GE(at(QStringLiteral("11 10/02/2019 Alfa Spa Rossi Mario € 185,50")), 0) << testing_support::asText(lines);
    EXPECT_EQ(lines.count(QStringLiteral("Tot. Agente/SubAgente : € 185,50")), 1) << testing_support::asText(lines);
    EXPECT_EQ(lines.count(QStringLiteral("Tot. Agente/SubAgente : € 10,00")), 1) << testing_support::asText(lines);
    EXPECT_GE(at(QStringLiteral("Tot. Ditta : € 195,50")), 0) << testing_support::asText(lines);
    EXPECT_GE(at(QStringLiteral("Mario Bianchi")), 0) << testing_support::asText(lines);

    w.Grafico->trigger();
    EXPECT_EQ(w.findChildren<reports::ReportPreview*>().size(), 2);
    w.DT_Fin->setDate(QDate(2018, 12, 31));
    w.Tabulato->trigger();
    EXPECT_EQ(f.messages(), QStringList({"Periodo selezionato non valido."}));
}
