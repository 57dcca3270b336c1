#include "StatFixture.h"
#include "common/PdfText.h"
#include "reports/BarChartView.h"
#include "reports/LineChartView.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "masterdata/ClientChoice.h"
#include "masterdata/ListSearchDialog.h"
#include "statistics/Ges_StatisticheU.h"
#include "statistics/Grafo_ScostamentoU.h"
#include "statistics/StatOrdiniReports.h"
#include "statistics/StatPictures.h"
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
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QTabWidget>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QLineSeries>
#include <QtTest/QTest>
#include <QtCore/QRegularExpression>
#include "widgets/DbSearchBox.h"
#include <gtest/gtest.h>
#include <algorithm>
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

// The period is typed whole, as the date cells take it: Ctrl+A and the date; a slip ("3112") is refused
// with the date cells' message and the field keeps its date, and the run that follows uses it.
TEST(StatWindow, ThePeriodIsTypedWholeAndASlipIsRefused)
{
    StatFixture f;
    TGes_Statistiche w(f.c.dm());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto type = [](QDateEdit* field, const char* keys) {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(keys));
        QTest::keyClick(field, Qt::Key_Tab);
    };
    type(w.DT_Ini, "010219");
    type(w.DT_Fin, "3112");
    EXPECT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(f.messages().value(0).startsWith(QStringLiteral("Data non valida")));
    EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));
    type(w.DT_Fin, "28/02/2019");
    EXPECT_EQ(f.messages().size(), 1);
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 2, 1));
    EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 2, 28));
    w.Btn_Esegui->click();
    EXPECT_EQ(w.DBChart1->chart()->title(), QStringLiteral("Periodo : 01/02/2019 - 28/02/2019 Tot. Ordinato : € 253,90 (Nr. Ordini : 2 )"));
    w.hide();
}

// The lists of the panel: every year of the orders and quotations once, oldest first; every season of
// the articles once, by name, whatever its capitals, none for a blank season.
TEST(StatWindow, TheYearAndSeasonListsNameEachOnce)
{
    StatFixture f;
    f.db().execScript(QStringLiteral(
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo) VALUES (10, '2015-07-01', 102, 202, 20, 'P');"
        "INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Stagione) VALUES (101, 'A1', 'Uno', 'PZ', 'Inverno'), "
        "(101, 'A2', 'Due', 'PZ', 'INVERNO'), (102, 'B1', 'Tre', 'PZ', 'Estate'), (102, 'B2', 'Quattro', 'PZ', '  ');"
        "INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM) VALUES (102, 'B3', 'Cinque', 'PZ');"));
    TGes_Statistiche w(f.c.dm());
    QStringList years, seasons;
    for (int i = 0; i < w.CB_Anno->count(); ++i)
        years << w.CB_Anno->itemText(i);
    for (int i = 0; i < w.CBStagione->count(); ++i)
        seasons << w.CBStagione->itemText(i);
    EXPECT_EQ(years, QStringList({"2015", "2018", "2019", "2020"}));
    EXPECT_EQ(seasons, QStringList({"Tutte", "Art. non Stagionale", "Estate", "Inverno"}));
}

// The single client is found in "Elenco Clienti", the list the client window searches in, typed as in
// any search list; the run is of that client alone (the agent's own orders: February's), and "Tutti"
// forgets it.
TEST(StatWindow, TheSingleClientIsFoundInTheClientList)
{
    StatFixture f;
    TGes_Statistiche w(f.c.dm());
    EXPECT_FALSE(w.RG_Clienti->btn_Cerca->isEnabled());
    w.RG_Clienti->Singola->click();
    ASSERT_TRUE(w.RG_Clienti->btn_Cerca->isEnabled());
    QString title;
    f.c.fakes.windows.onModal = [&title](QDialog& d) {
        auto& search = dynamic_cast<masterdata::ListSearchDialog&>(d);
        title = search.windowTitle();
        QTest::keyClicks(search.Edit_Cerca, QStringLiteral("bian"));
        search.btn_Seleziona->click();
        return search.result();
    };
    w.RG_Clienti->btn_Cerca->click();
    EXPECT_EQ(title, QStringLiteral("Elenco Clienti"));
    EXPECT_EQ(w.RG_Clienti->name->text(), QStringLiteral("Bianchi Sas"));
    w.Btn_Esegui->click();
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Feb-19"}));
    EXPECT_TRUE(w.DBChart1->chart()->title().startsWith(QStringLiteral("Cliente : Bianchi Sas"))) << w.DBChart1->chart()->title().toStdString();

    w.RG_Clienti->Tutte->click();
    EXPECT_TRUE(w.RG_Clienti->name->text().isEmpty());
    EXPECT_FALSE(w.RG_Clienti->btn_Cerca->isEnabled());
    EXPECT_TRUE(w.RG_Clienti->key().isNull());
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

namespace {

// What the deviation window shows when opened from the statistics window's button: the chart's title,
// the labels under its points and its points in the order of X ("Feb-19 48 %"), every row of its table
// ("Mese | current | compare | percent"), the three footers, and the lines of its printout.
struct DeviationSeen {
    QString title;
    QStringList chartLabels;
    QStringList chartPoints;
    QStringList rows;
    QStringList footers;
    QStringList printed;
    QStringList cutMonths;   // labels wider than their column
};

// The base holds only these orders of the agent, one line each: (date, value).
void onlyAgentOrders(StatFixture& f, const std::vector<std::pair<const char*, const char*>>& orders)
{
    f.db().execScript(QStringLiteral("DELETE FROM RigheOrdine; DELETE FROM TestaOrdine;"));
    int cod = 1;
    for (const auto& [date, value] : orders) {
        f.db().exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, "
                                   "Sc3Cli) VALUES (?, ?, 101, 201, ?, 'O', 0, 0, 0)"),
                    {cod, QString::fromLatin1(date), cod});
        f.db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, FlagSC, TotArt, TotAccisaArt) "
                                   "VALUES (?, 101, 'A1', 'N', ?, 0)"),
                    {cod, QString::fromLatin1(value)});
        ++cod;
    }
}

DeviationSeen openDeviation(StatFixture& f, TGes_Statistiche& w)
{
    DeviationSeen seen;
    f.c.fakes.windows.onModal = [&seen](QDialog& dialog) {
        auto& d = dynamic_cast<TGrafo_Scostamento&>(dialog);
        seen.title = d.DBChart1->chart()->title();
        for (QAbstractAxis* axis : d.DBChart1->chart()->axes(Qt::Horizontal))
            if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
                seen.chartLabels << categories->categories();
        for (QAbstractSeries* series : d.DBChart1->chart()->series()) {
            QList<QPointF> points = qobject_cast<QLineSeries*>(series)->points();
            std::sort(points.begin(), points.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
            for (const QPointF& point : points)
                seen.chartPoints << seen.chartLabels.value(qRound(point.x())) + QLatin1Char(' ')
                                        + statistics::statPicture(statistics::Picture::PercentGrid, point.y());
        }
        QAbstractItemModel* model = d.Grid_Scostamento->model();
        // The room a cell's text has: its column less the style's margins on either side.
        const int margins = 2 * (d.Grid_Scostamento->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, d.Grid_Scostamento) + 1);
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column : {0, 1, 2, 4})
                cells << model->index(row, column).data().toString();
            seen.rows << cells.join(QLatin1String(" | "));
            if (d.Grid_Scostamento->fontMetrics().horizontalAdvance(cells.front()) + margins > d.Grid_Scostamento->columnWidth(0))
                seen.cutMonths << cells.front();
        }
        for (const char* field : {"FattAnCorrente", "FattAnConfronto", "Diff_Fatturato"})
            seen.footers << d.Grid_Scostamento->footerText(QLatin1String(field));
        d.Tabulato->trigger();
        if (d.lastReport())
            seen.printed = pdf(d.lastReport()->Rep_Appo_Scostamento);
        return int(QDialog::Rejected);
    };
    w.btn_Scostamento->click();
    f.c.fakes.windows.onModal = nullptr;
    return seen;
}

} // namespace

// Periods longer than a year, worked out by hand. The agent's orders (one each):
//   2018: Feb 80, Mar 320
//   2019: Gen 500, Feb 628,80, Mar 500,10, Apr 100, Giu 79,02, Lug 30, Set 70, Ott 50, Nov 20, Dic 30
//   2020: Gen 40, Mar 60
// The compare period is the period moved back by the whole years to the compare year; each compare month
// meets the month at its place in the period, never itself, none is dropped, and the footers are the
// sums of the rows.
TEST(StatWindow, DeviationOverMoreThanTwelveMonths)
{
    struct Case {
        const char* what;
        QDate start, end;
        const char* compareTitle;
        int compareRows;
        const char* overall;
        QStringList footers;
        QStringList someRows;   // rows the table must hold
        int tableRows;
    };
    const Case cases[] = {
        // The fifteen months from January 2018: January to March 2019 are set against January to March
        // 2020, February 2019 becoming a row of its own.
        {"fifteen months against 2018", {2019, 1, 1}, {2020, 3, 31},
         "Periodo : 1/1/2018 - 31/3/2019 Tot. Ordinato : € 2.028,90 (Nr. Ordini : 5 )", 12, "3,89 %",
         {"€ 2.107,92", "€ 2.028,90", "€ 79,02"},
         {"Gen-19 | € 500,00 | € 0,00 | 100 %", "Gen-20 | € 40,00 | € 500,00 | -92 %", "Feb-19 | € 628,80 | € 80,00 | 686 %",
          "Feb-20 | € 0,00 | € 628,80 | -100 %", "Mar-19 | € 500,10 | € 320,00 | 56,28 %", "Mar-20 | € 60,00 | € 500,10 | -88 %",
          "Apr-19 | € 100,00 | € 0,00 | 100 %"},
         13},
        {"November to January against 2018", {2019, 11, 1}, {2020, 1, 31},
         "Periodo : 1/11/2018 - 31/1/2019 Tot. Ordinato : € 500,00 (Nr. Ordini : 1 )", 3, "-82,00 %",
         {"€ 90,00", "€ 500,00", "-€ 410,00"},
         {"Gen-20 | € 40,00 | € 500,00 | -92 %", "Nov-19 | € 20,00 | € 0,00 | 100 %", "Dic-19 | € 30,00 | € 0,00 | 100 %"},
         3},
        // The compare period keeps the span and overlaps the period: April 2019 is set against April
        // 2020 (no orders), never against itself.
        {"twenty-four months across a year end against 2018", {2019, 4, 1}, {2021, 3, 31},
         "Periodo : 1/4/2018 - 31/3/2020 Tot. Ordinato : € 2.107,92 (Nr. Ordini : 12 )", 12, "-77,28 %",
         {"€ 479,02", "€ 2.107,92", "-€ 1.628,90"},
         {"Apr-19 | € 100,00 | € 0,00 | 100 %", "Apr-20 | € 0,00 | € 100,00 | -100 %", "Gen-20 | € 40,00 | € 500,00 | -92 %",
          "Gen-21 | € 0,00 | € 40,00 | -100 %", "Mar-20 | € 60,00 | € 500,10 | -88 %"},
         19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StatFixture f;
        onlyAgentOrders(f, {{"2018-02-10", "80"},     {"2018-03-10", "320"},   {"2019-01-10", "500"},  {"2019-02-10", "628.80"},
                            {"2019-03-10", "500.10"}, {"2019-04-10", "100"},   {"2019-06-10", "79.02"}, {"2019-07-10", "30"},
                            {"2019-09-10", "70"},     {"2019-10-10", "50"},    {"2019-11-10", "20"},   {"2019-12-10", "30"},
                            {"2020-01-10", "40"},     {"2020-03-10", "60"}});
        TGes_Statistiche w(f.c.dm());
        w.DT_Ini->setDate(c.start);
        w.DT_Fin->setDate(c.end);
        runWithCompare(w, QStringLiteral("2018"), QStringLiteral("Agente"));
        ASSERT_TRUE(f.messages().isEmpty()) << f.messages().join(u'|').toStdString();
        EXPECT_EQ(w.DBChart2->chart()->title(), QString::fromUtf8(c.compareTitle));
        EXPECT_EQ(rows(f, "Appo_Conf"), c.compareRows);

        const DeviationSeen seen = openDeviation(f, w);
        EXPECT_EQ(seen.title, QStringLiteral("Scostamento complessivo nel periodo : ") + QString::fromUtf8(c.overall));
        EXPECT_EQ(seen.footers, c.footers);
        EXPECT_EQ(seen.rows.size(), c.tableRows) << seen.rows.join(u'\n').toStdString();
        for (const QString& expected : c.someRows)
            EXPECT_TRUE(seen.rows.contains(expected)) << expected.toStdString() << "\n" << seen.rows.join(u'\n').toStdString();
    }
}

// Periods from or to the end of February, against a year with and without a leap day: the compare chart
// shows a compare period as long (the leap day aside), ending on the last day of its February where the
// period ends on the last day of its own, and the deviation sets a year against a year, the orders of a
// 29 February in the row of their month.
TEST(StatWindow, ComparesPeriodsFromOrToTheEndOfFebruary)
{
    struct Case {
        QDate start, end;
        const char* year;
        const char* compareTitle;
        const char* overall;
        const char* row;   // a row of the table
    };
    const Case cases[] = {
        {{2020, 2, 29}, {2021, 2, 28}, "2019", "Periodo : 28/2/2019 - 28/2/2020 Tot. Ordinato : € 60,00 (Nr. Ordini : 3 )", "150,00 %",
         "Feb-20 | € 40,00 | € 10,00 | 300 %"},
        {{2020, 2, 29}, {2021, 2, 28}, "2016", "Periodo : 29/2/2016 - 28/2/2017 Tot. Ordinato : € 7,00 (Nr. Ordini : 1 )", "2.042,86 %",
         "Feb-20 | € 40,00 | € 7,00 | 471,43 %"},
        {{2019, 3, 1}, {2020, 2, 29}, "2015", "Periodo : 1/3/2015 - 29/2/2016 Tot. Ordinato : € 12,00 (Nr. Ordini : 2 )", "650,00 %",
         "Feb-20 | € 70,00 | € 7,00 | 900 %"},
        {{2019, 3, 1}, {2020, 2, 29}, "2018", "Periodo : 1/3/2018 - 28/2/2019 Tot. Ordinato : € 10,00 (Nr. Ordini : 1 )", "800,00 %",
         "Feb-20 | € 70,00 | € 10,00 | 600 %"},
        {{2021, 2, 1}, {2021, 2, 28}, "2020", "Periodo : 1/2/2020 - 29/2/2020 Tot. Ordinato : € 70,00 (Nr. Ordini : 2 )", "-14,29 %",
         "Feb | € 60,00 | € 70,00 | -14,29 %"},
        {{2020, 3, 1}, {2021, 2, 28}, "2019", "Periodo : 1/3/2019 - 29/2/2020 Tot. Ordinato : € 90,00 (Nr. Ordini : 3 )", "22,22 %",
         "Feb-21 | € 60,00 | € 70,00 | -14,29 %"},
    };
    StatFixture f;
    onlyAgentOrders(f, {{"2015-03-01", "5"}, {"2016-02-29", "7"}, {"2018-01-15", "1"}, {"2019-02-28", "10"}, {"2019-09-10", "20"}, {"2020-02-28", "30"},
                        {"2020-02-29", "40"}, {"2020-09-10", "50"}, {"2021-02-28", "60"}});
    TGes_Statistiche w(f.c.dm());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString() + " - " + c.end.toString(Qt::ISODate).toStdString() + " against " + c.year);
        w.DT_Ini->setDate(c.start);
        w.DT_Fin->setDate(c.end);
        runWithCompare(w, QString::fromLatin1(c.year), QStringLiteral("Agente"));
        ASSERT_TRUE(f.messages().isEmpty()) << f.messages().join(u'|').toStdString();
        ASSERT_EQ(w.CB_Anno->currentText(), QString::fromLatin1(c.year));
        EXPECT_EQ(w.DBChart2->chart()->title(), QString::fromUtf8(c.compareTitle));
        const DeviationSeen seen = openDeviation(f, w);
        EXPECT_EQ(seen.title, QStringLiteral("Scostamento complessivo nel periodo : ") + QString::fromUtf8(c.overall));
        EXPECT_TRUE(seen.rows.contains(QString::fromUtf8(c.row))) << c.row << "\n" << seen.rows.join(u'\n').toStdString();
    }
}

namespace {

// Every month of the compare chart, page after page.
QStringList compareChartMonths(TGes_Statistiche& w)
{
    QStringList months;
    for (int page = 0; page < w.DBChart2->pageCount(); ++page) {
        w.DBChart2->setPage(page);
        months << w.DBChart2->shownCategories();
    }
    w.DBChart2->setPage(0);
    return months;
}

} // namespace

// Over a period that spans two calendar years the rows of the deviation go in time order, each naming
// its month and year, in the table, along the chart's X and in the printout, and the compare chart shows
// its months in the same order; a compare month without orders at its place in the period stands where
// that month of the period would be (March 2018 for March 2019). Within one calendar year the months
// alone, in month order.
TEST(StatWindow, DeviationRowsGoInTimeOrderAcrossCalendarYears)
{
    struct Case {
        QDate start, end;
        QStringList rows;   // the table's rows, as printed
        QStringList compareMonths;
    };
    const Case cases[] = {
        {{2019, 1, 1}, {2020, 3, 31},
         {"Gen-19 € 50,00 € 0,00 € 50,00 100,00 %", "Feb-19 € 118,40 € 80,00 € 38,40 48,00 %",
          "Mar-19 € 0,00 € 25,00 -€ 25,00 -100,00 %", "Dic-19 € 30,00 € 0,00 € 30,00 100,00 %",
          "Gen-20 € 20,00 € 50,00 -€ 30,00 -60,00 %", "Feb-20 € 40,00 € 118,40 -€ 78,40 -66,22 %",
          "Mar-20 € 60,00 € 0,00 € 60,00 100,00 %"},
         {"Feb-18", "Mar-18", "Dic-18", "Gen-19", "Feb-19"}},
        {{2019, 11, 1}, {2020, 1, 31},
         {"Dic-19 € 30,00 € 0,00 € 30,00 100,00 %", "Gen-20 € 20,00 € 50,00 -€ 30,00 -60,00 %"},
         {"Dic-18", "Gen-19"}},
        {{2019, 1, 1}, {2019, 12, 31},
         {"Gen € 50,00 € 0,00 € 50,00 100,00 %", "Feb € 118,40 € 80,00 € 38,40 48,00 %", "Mar € 0,00 € 25,00 -€ 25,00 -100,00 %",
          "Dic € 30,00 € 0,00 € 30,00 100,00 %"},
         {"Gen-18", "Feb-18", "Mar-18", "Dic-18"}},
    };
    StatFixture f;
    onlyAgentOrders(f, {{"2018-02-10", "80"}, {"2018-03-10", "25"}, {"2019-01-10", "50"}, {"2019-02-10", "118.40"}, {"2019-12-10", "30"},
                        {"2020-01-10", "20"}, {"2020-02-10", "40"}, {"2020-03-10", "60"}});
    TGes_Statistiche w(f.c.dm());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString() + " - " + c.end.toString(Qt::ISODate).toStdString());
        w.DT_Ini->setDate(c.start);
        w.DT_Fin->setDate(c.end);
        runWithCompare(w, QStringLiteral("2018"), QStringLiteral("Agente"));
        EXPECT_EQ(compareChartMonths(w), c.compareMonths);
        const DeviationSeen seen = openDeviation(f, w);
        QStringList labels, points, expected;
        for (const QString& row : seen.rows) {
            labels << row.section(QStringLiteral(" | "), 0, 0);
            points << labels.back() + QLatin1Char(' ') + row.section(QStringLiteral(" | "), 3, 3);
        }
        for (const QString& row : c.rows)
            expected << row.section(u' ', 0, 0);
        EXPECT_EQ(labels, expected);
        EXPECT_TRUE(seen.cutMonths.isEmpty()) << seen.cutMonths.join(u' ').toStdString();
        EXPECT_EQ(seen.chartLabels, labels);
        EXPECT_EQ(seen.chartPoints, points);
        // The printout lists the rows in the same order.
        int at = -1;
        for (const QString& line : c.rows) {
            const int next = seen.printed.indexOf(line);
            EXPECT_GT(next, at) << line.toStdString() << "\n" << testing_support::asText(seen.printed);
            at = std::max(at, next);
        }
    }
    EXPECT_TRUE(f.messages().isEmpty()) << f.messages().join(u'|').toStdString();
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
