/*
 * Tests the sub-agent order statistics: helpers that sum orders per month, list years, bound
 * months and format titles and notes, and the TStat_SubRivova window that shows the sums as bars
 * and a clicked month's clients as a pie and a table. StatsFixture connects a TestContext,
 * registers the exchange windows and optionally seeds orders. open() then builds the window by its
 * registered name, sizes it, shows it and waits until it is exposed. Tests drive the window with
 * real mouse events, then read public widgets, the fake message list and the fake windows' onModal
 * hook.
 */
#include "common/PdfText.h"
#include "common/TestContext.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/subagents/Stat_SubRivovaU.h"
#include "exchange/subagents/SubAgentChartCommander.h"
#include "exchange/subagents/SubAgentStats.h"
#include "exchange/subagents/TortaCompletaRivovaU.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/PieChartView.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "shell/Frames.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QTemporaryDir>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::TestContext;

namespace {

// Two sub-agents who use the same order key 1. In February 2020 (a leap year) SA1 has an order on the
// 29th with a 10 % client discount on one of its lines, SA2 one on the 10th; a quotation of March adds
// nothing. In May 2020 SA1 has seven clients; 2019 has orders in February and March.
void fillSubAgentOrders(db::Database& db)
{
    // Worked sums: SA1's order of 2020-02-29 is 100 with FlagSC 'S' less 10 % = 90, plus 50 = 140,
    // and SA2 adds 60.25, so February 2020 is 200.25. Order 2 has FlagPreventivo 'P', and 2019
    // holds 30 (February, 18:00 on the 28th) plus 12 (March) = 42.
    db.execScript(QStringLiteral(R"sql(
INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, DataOrd, ScontoCli, FlagPreventivo, Cliente, Agente)
    VALUES ('SA1', 1, '2020-02-29', 10, 'O', 'Moda Bella', 'Luca Verdi');
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, FlagSC) VALUES ('SA1', 1, 1, 100, 'S');
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, FlagSC) VALUES ('SA1', 1, 2, 50, 'N');
INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, DataOrd, ScontoCli, FlagPreventivo, Cliente, Agente)
    VALUES ('SA2', 1, '2020-02-10 10:30:00', 0, 'O', 'Tessuti Uno', 'Anna Neri');
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, FlagSC) VALUES ('SA2', 1, 1, 60.25, 'S');
INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, DataOrd, ScontoCli, FlagPreventivo, Cliente, Agente)
    VALUES ('SA1', 2, '2020-03-01', 0, 'P', 'Moda Bella', 'Luca Verdi');
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, FlagSC) VALUES ('SA1', 2, 1, 1000, 'N');
INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, DataOrd, ScontoCli, FlagPreventivo, Cliente, Agente)
    VALUES ('SA1', 3, '2019-02-28 18:00:00', 0, 'O', 'Moda Bella', 'Luca Verdi');
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, FlagSC) VALUES ('SA1', 3, 1, 30, 'N');
INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, DataOrd, ScontoCli, FlagPreventivo, Cliente, Agente)
    VALUES ('SA1', 4, '2019-03-01', 0, 'O', 'Moda Bella', 'Luca Verdi');
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, FlagSC) VALUES ('SA1', 4, 1, 12, 'N');
)sql"));
    // The first name is longer than 12 characters so that label cutting shows ("Abbigliament").
    // The seven orders of May 2020 total 700+600+…+100 = 2800.
    const QStringList clients{QStringLiteral("Abbigliamento Rossi e Figli"), QStringLiteral("Bianchi"), QStringLiteral("Conti"),
                              QStringLiteral("Dini"), QStringLiteral("Esposito"), QStringLiteral("Ferri"), QStringLiteral("Galli")};
    for (int i = 0; i < clients.size(); ++i) {
        db.exec(QStringLiteral("INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, DataOrd, ScontoCli, FlagPreventivo, Cliente, Agente) "
                               "VALUES ('SA1', ?, ?, 0, 'O', ?, 'Luca Verdi')"),
                {10 + i, QStringLiteral("2020-05-%1").arg(i + 1, 2, 10, QLatin1Char('0')), clients.at(i)});
        db.exec(QStringLiteral("INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, FlagSC) VALUES ('SA1', ?, 1, ?, 'N')"),
                {10 + i, 700 - 100 * i});
    }
}

QStringList monthsText(const exchange::subagents::SubAgentMonths& m)
{
    QStringList out;
    for (const exchange::subagents::SubAgentMonth& month : m.months)
        out << month.mese + QLatin1Char('/') + QString::number(month.numMese) + QLatin1Char('=') + QString::number(month.fatMensile.toDouble());
    return out;
}

// Returns the categories of the first QBarCategoryAxis among the chart's axes, or an empty list
// when the chart has none.
QStringList axisLabels(reports::BarChartView& chart)
{
    for (QAbstractAxis* axis : chart.chart()->axes()) {
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis))
            return categories->categories();
    }
    return {};
}

// A real mouse click in the middle of the bar of category `index` of the chart's page.
void clickBar(reports::BarChartView& chart, int index, double value)
{
    // Bar categories sit at x = index, so the point (index, value / 2) lies halfway up that bar,
    // mapped through the first series.
    QAbstractSeries* series = chart.chart()->series().constFirst();
    const QPointF scene = chart.chart()->mapToPosition(QPointF(index, value / 2), series);
    // The scene point is turned into viewport coordinates, because the click goes to the chart
    // view's viewport.
    QTest::mouseClick(chart.chartView()->viewport(), Qt::LeftButton, {}, chart.chartView()->mapFromScene(scene));
}

struct StatsFixture {
    TestContext c;
    // withOrders = false leaves the order tables empty for the empty-window test.
    StatsFixture(bool withOrders = true)
    {
        c.connected();
        // Registration lets open() and the frame's button create "TStat_SubRivova" by name.
        exchange::registerExchangeWindows(c.dm().windows());
        if (withOrders)
            fillSubAgentOrders(c.db());
    }
    std::unique_ptr<exchange::subagents::TStat_SubRivova> open()
    {
        // No parent is passed; the returned unique_ptr is what deletes the dialog at the end of
        // each test.
        QDialog* w = c.dm().windows().create(QStringLiteral("TStat_SubRivova"), nullptr, c.dm());
        auto* stats = qobject_cast<exchange::subagents::TStat_SubRivova*>(w);
        // EXPECT rather than ASSERT, since gtest's fatal assertions can only be used in functions
        // returning void.
        EXPECT_NE(stats, nullptr);
        stats->resize(1300, 700);
        stats->show();
        // Waiting for exposure gives the charts real geometry, which the mouse mapping in clickBar
        // and the drag test rely on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(stats));
        return std::unique_ptr<exchange::subagents::TStat_SubRivova>(stats);
    }
};

} // namespace

TEST(SubAgentStats, MonthlySumsOfOrdersWithTheLeapFebruary)
{
    StatsFixture f;
    db::Database& db = f.c.db();
    // SA1's order of the 29th: 100 less 10 % plus 50; SA2's: 60,25 (no client discount); the quotation
    // of March and the other year stay out.
    EXPECT_EQ(monthsText(exchange::subagents::subAgentMonths(db, 2020, {})), (QStringList{"Feb/2=200.25", "Mag/5=2800"}));
    EXPECT_EQ(monthsText(exchange::subagents::subAgentMonths(db, 2020, QStringLiteral("SA2"))), QStringList{"Feb/2=60.25"});
    // The key is given in lower case yet still matches SA1's orders.
    const exchange::subagents::SubAgentMonths sa1 = exchange::subagents::subAgentMonths(db, 2020, QStringLiteral("sa1"));
    EXPECT_EQ(monthsText(sa1), (QStringList{"Feb/2=140", "Mag/5=2800"}));
    // 140 + 2800 = 2940.
    EXPECT_EQ(sa1.total(), core::Money::fromDouble(2940));
    EXPECT_EQ(monthsText(exchange::subagents::subAgentMonths(db, 2019, {})), (QStringList{"Feb/2=30", "Mar/3=12"}));
    // A year without orders yields no months at all, not twelve empty ones.
    EXPECT_TRUE(exchange::subagents::subAgentMonths(db, 2018, {}).months.empty());

    struct Case {
        int year, month, lastDay;
    };
    // 2000 is a leap year because it is divisible by 400, while 1900 is divisible by 100 and not
    // 400, so its February ends on the 28th.
    for (const Case& k : {Case{2020, 2, 29}, Case{2019, 2, 28}, Case{2000, 2, 29}, Case{1900, 2, 28}, Case{2019, 4, 30}, Case{2019, 12, 31}}) {
        const exchange::subagents::MonthPeriod p = exchange::subagents::monthPeriod(k.year, k.month);
        EXPECT_EQ(p.first, QDate(k.year, k.month, 1));
        EXPECT_EQ(p.last, QDate(k.year, k.month, k.lastDay)) << k.year << "-" << k.month;
    }
    // The month's clients reach the end of its last day: the order of 29 February 2020, that of 28 February
    // 2019 at 18:00.
    const auto clients = exchange::subagents::subAgentClients(db, QStringLiteral("SA1"), exchange::subagents::monthPeriod(2020, 2));
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0].nomeCliente, QStringLiteral("Moda Bella"));
    EXPECT_EQ(clients[0].ordinatoCli, core::Money::fromDouble(140));
    // The 2019 February order at 18:00 on the 28th is still counted, so the period's last day runs
    // to its end.
    EXPECT_EQ(exchange::subagents::subAgentClients(db, QStringLiteral("SA1"), exchange::subagents::monthPeriod(2019, 2)).size(), 1u);

    // With a sub-agent named, the title has two lines; the amount is printed in euros with a dot
    // for thousands and a comma for decimals.
    EXPECT_EQ(exchange::subagents::subAgentStatsTitle(2020, true, QStringLiteral("Luca Verdi"), sa1.total()),
              (QStringList{"Agente : Luca Verdi", "Periodo : 01/01/2020 - 31/12/2020 Totale ordinato : € 2.940,00"}));
    // The note starts with a space and puts the value on its own line. 1234.56789 is rounded to
    // four decimals with a comma, while 500 prints with no decimals.
    EXPECT_EQ(exchange::subagents::clientSliceNote(QStringLiteral("Bianchi"), 1234.56789), QStringLiteral(" Bianchi\n1234,5679"));
    EXPECT_EQ(exchange::subagents::clientSliceNote(QStringLiteral("Conti"), 500), QStringLiteral(" Conti\n500"));
}

TEST(SubAgentStats, YearListAndItsDefault)
{
    StatsFixture f;
    // Years come newest first.
    EXPECT_EQ(exchange::subagents::subAgentOrderYears(f.c.db()), (QList<int>{2020, 2019}));
    // defaultYearIndex gives the position of the wanted year, 0 when the year is absent, and -1
    // when the list is empty.
    EXPECT_EQ(exchange::subagents::defaultYearIndex({2020, 2019}, 2019), 1);
    EXPECT_EQ(exchange::subagents::defaultYearIndex({2020, 2019}, 2021), 0);
    EXPECT_EQ(exchange::subagents::defaultYearIndex({}, 2019), -1);

    // The clock stands in 2019: the window opens on 2019 for every sub-agent.
    auto w = f.open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Statistiche su ordini"));
    ASSERT_EQ(w->CB_Anno->count(), 2);
    EXPECT_EQ(w->CB_Anno->currentText(), QStringLiteral("2019"));
    // For all sub-agents the bars are February and March 2019, and the title has no "Agente" line;
    // its total is 30 + 12 = 42.
    EXPECT_EQ(axisLabels(*w->DBChart1), (QStringList{"Feb", "Mar"}));
    EXPECT_EQ(w->DBChart1->chart()->title(), QStringLiteral("Periodo : 01/01/2019 - 31/12/2019 Totale ordinato : € 42,00"));
    // In "all sub-agents" mode both the clients tab and the sub-agent combo stay disabled.
    EXPECT_FALSE(w->PC_Clienti->isEnabled());
    EXPECT_FALSE(w->RG_Rivova->combo->isEnabled());
    EXPECT_TRUE(f.c.fakes.messages.texts().isEmpty());
}

TEST(SubAgentStats, WithoutImportedOrdersTheWindowStaysEmpty)
{
    StatsFixture f(false);
    auto w = f.open();
    EXPECT_EQ(w->CB_Anno->count(), 0);
    // With no years there is nothing to chart, and Esegui answers with a message instead of a
    // chart.
    EXPECT_TRUE(w->DBChart1->shownCategories().isEmpty());
    QTest::mouseClick(w->Btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(f.c.fakes.messages.texts(), QStringList{QStringLiteral("Non è stato importato nessun dato \r\nrelativo a subRivova.")});
}

// One sub-agent: the month's clients as a pie of the five biggest and as a table; the full view shows
// them all; "Tutti" leaves the pie empty.
TEST(SubAgentStats, OneSubAgentsClientsOfAClickedMonth)
{
    StatsFixture f;
    auto w = f.open();
    // The year is picked by text, because the combo lists years newest first.
    w->CB_Anno->setCurrentIndex(w->CB_Anno->findText(QStringLiteral("2020")));
    QTest::mouseClick(w->RG_Rivova->Singola, Qt::LeftButton);
    EXPECT_TRUE(w->RG_Rivova->combo->isEnabled());
    EXPECT_TRUE(w->PC_Clienti->isEnabled());
    // In single mode without a chosen key, Esegui only shows a message.
    QTest::mouseClick(w->Btn_Esegui, Qt::LeftButton);
    EXPECT_EQ(f.c.fakes.messages.texts(), QStringList{QStringLiteral("Nessuna Agente selezionato.")});

    ASSERT_TRUE(w->RG_Rivova->setKey(QStringLiteral("SA1")));
    QTest::mouseClick(w->Btn_Esegui, Qt::LeftButton);
    // Here the title joins the agent line and the period with "<br>".
    EXPECT_EQ(axisLabels(*w->DBChart1), (QStringList{"Feb", "Mag"}));
    EXPECT_EQ(w->DBChart1->chart()->title(),
              QStringLiteral("Agente : Luca Verdi<br>Periodo : 01/01/2020 - 31/12/2020 Totale ordinato : € 2.940,00"));
    // Running again disables the clients tab until a bar is clicked.
    EXPECT_FALSE(w->PC_Clienti->isEnabled());

    // Category 1 is May, so the click lands 1400 up its 2800 bar.
    clickBar(*w->DBChart1, 1, 2800);
    EXPECT_EQ(w->strMesePub, QStringLiteral("Maggio 2020"));
    EXPECT_TRUE(w->PC_Clienti->isEnabled());
    // The table holds all seven clients, largest first.
    EXPECT_EQ(w->QryClienti.recordCount(), 7);
    EXPECT_EQ(w->Grid_Clienti->model()->index(0, 1).data().toString(), QStringLiteral("€ 700,00"));
    // The pie keeps only the five largest. Labels cut names to 12 characters, then add two spaces
    // and the amount.
    EXPECT_EQ(w->slicesAdded(), 5);
    const QList<QPieSlice*> slices = w->DBChart2->series()->slices();
    QStringList labels;
    for (const QPieSlice* s : slices)
        labels << s->label();
    EXPECT_EQ(labels, (QStringList{"Abbigliament  € 700", "Bianchi  € 600", "Conti  € 500", "Dini  € 400", "Esposito  € 300"}));
    EXPECT_EQ(w->DBChart2->chart()->title(), QStringLiteral("Ordinato mese di Maggio 2020 migliori clienti"));

    // The note over a slice: the whole name and the plain value; away from the slices it hides.
    EXPECT_TRUE(w->lbl_Nota->isHidden());
    // The series' hovered signal is emitted directly: true shows the note with the full name,
    // false hides it again.
    emit w->DBChart2->series()->hovered(slices[0], true);
    EXPECT_TRUE(w->lbl_Nota->isVisible());
    EXPECT_EQ(w->lbl_Nota->text(), QStringLiteral(" Abbigliamento Rossi e Figli\n700"));
    emit w->DBChart2->series()->hovered(slices[0], false);
    EXPECT_TRUE(w->lbl_Nota->isHidden());

    // The printed pie, with its title.
    QTemporaryDir dir;
    QCoreApplication::processEvents();   // the chart lays its title out
    reports::ChartDocument pie(w->DBChart2->chart());
    const QString path = dir.filePath(QStringLiteral("torta.pdf"));
    ASSERT_TRUE(reports::writePdf(pie, path).ok);
    // pdfLines reads the PDF's text lines back; on failure, asText prints them.
    const QStringList lines = testing_support::pdfLines(path);
    EXPECT_TRUE(lines.contains(QStringLiteral("Ordinato mese di Maggio 2020 migliori clienti"))) << testing_support::asText(lines);
    // The print menu's items preview the pie, then the bars, one preview at a time.
    EXPECT_EQ(w->StampaBarre->text(), QStringLiteral("&Ordinato complessivo (Barre)"));
    EXPECT_EQ(w->StampaTorta->text(), QStringLiteral("Ordinato per Agente (Torta)"));
    w->StampaTorta->trigger();
    w->StampaBarre->trigger();
    const QList<reports::ReportPreview*> previews = w->findChildren<reports::ReportPreview*>();
    // Two print actions leave a single preview child, so the bars' preview takes the place of the
    // pie's.
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0]->windowTitle(), QStringLiteral("Anteprima di stampa"));

    // "Vista completa": every client, seven bars on one page, names cut to 12 characters.
    int opened = 0;
    // onModal receives each dialog opened modally; its return value becomes the dialog's result,
    // here Rejected.
    f.c.fakes.windows.onModal = [&opened](QDialog& d) {
        auto& full = dynamic_cast<exchange::subagents::TTortaCompletaRivova&>(d);
        EXPECT_EQ(full.windowTitle(), QStringLiteral("Visualizzazione completa "));
        EXPECT_EQ(full.DBChart1->chart()->title(), QStringLiteral("Agente : Luca Verdi<br>Ordinato mese di Maggio 2020"));
        EXPECT_EQ(full.DBChart1->shownCategories(),
                  (QStringList{"Abbigliament", "Bianchi", "Conti", "Dini", "Esposito", "Ferri", "Galli"}));
        // All seven bars fit on one page, so the caption reads "Pagina 1 di 1" and is shown.
        EXPECT_EQ(full.DBChart1->pageCaption(), QStringLiteral("Pagina 1 di 1"));
        auto* caption = full.DBChart1->findChild<QLabel*>(QStringLiteral("lbl_Pagina"));
        EXPECT_TRUE(caption && !caption->isHidden());
        // The full view's own print button opens exactly one preview inside it.
        QTest::mouseClick(full.Btn_Stampa, Qt::LeftButton);
        EXPECT_EQ(full.findChildren<reports::ReportPreview*>().size(), 1);
        ++opened;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(w->ChartCommander->btn_VistaCompleta, Qt::LeftButton);
    EXPECT_EQ(opened, 1);

    // "Esegui" empties the pie; with "Tutti" a click names the month and leaves the pie empty.
    QTest::mouseClick(w->RG_Rivova->Tutte, Qt::LeftButton);
    // "Tutte" clears the key to a null string and disables the clients tab.
    EXPECT_TRUE(w->RG_Rivova->key().isNull());
    EXPECT_FALSE(w->PC_Clienti->isEnabled());
    QTest::mouseClick(w->Btn_Esegui, Qt::LeftButton);
    EXPECT_TRUE(w->DBChart2->series()->slices().isEmpty());
    EXPECT_TRUE(w->DBChart2->chart()->title().isEmpty());
    // Category 0 is February, so the click lands 100.125 up its 200.25 bar.
    clickBar(*w->DBChart1, 0, 200.25);
    EXPECT_EQ(w->strMesePub, QStringLiteral("Febbraio 2020"));
    EXPECT_TRUE(w->DBChart2->series()->slices().isEmpty());
    // Still only the earlier "Nessuna Agente" message: clicking in "Tutte" mode raises none.
    EXPECT_EQ(f.c.fakes.messages.texts().size(), 1);

    // The full view opened now shows the clients of May's click: its title names May and their
    // sub-agent, not the February just clicked.
    QString fullTitle;
    f.c.fakes.windows.onModal = [&fullTitle](QDialog& d) {
        fullTitle = dynamic_cast<exchange::subagents::TTortaCompletaRivova&>(d).DBChart1->chart()->title();
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(w->ChartCommander->btn_VistaCompleta, Qt::LeftButton);
    EXPECT_EQ(fullTitle, QStringLiteral("Agente : Luca Verdi<br>Ordinato mese di Maggio 2020"));
}

// Moving and zooming take the mouse from the bars; "Cursore" gives it back.
TEST(SubAgentStats, ChartCommanderModes)
{
    StatsFixture f;
    auto w = f.open();
    exchange::subagents::SubAgentChartCommander& commander = *w->ChartCommander;
    EXPECT_EQ(commander.btn_Muove->toolTip(), QStringLiteral("Muove grafico"));
    // 3D starts checked, and one click turns it off.
    EXPECT_TRUE(commander.btn_3D->isChecked());
    QTest::mouseClick(commander.btn_3D, Qt::LeftButton);
    EXPECT_FALSE(w->DBChart1->isThreeD());

    QTest::mouseClick(commander.btn_Zoom, Qt::LeftButton);
    EXPECT_EQ(commander.mode(), exchange::subagents::SubAgentChartCommander::Mode::Zoom);
    // Zoom mode turns on the rectangle rubber band, and "Muove" removes it again.
    EXPECT_EQ(w->DBChart1->chartView()->rubberBand(), QChartView::RectangleRubberBand);

    QTest::mouseClick(commander.btn_Muove, Qt::LeftButton);
    EXPECT_EQ(w->DBChart1->chartView()->rubberBand(), QChartView::NoRubberBand);
    QWidget* viewport = w->DBChart1->chartView()->viewport();
    const QRectF plot = w->DBChart1->chart()->plotArea();
    const QPoint from = w->DBChart1->chartView()->mapFromScene(plot.center());
    const QString before = w->strMesePub;
    // Where the first category stands (the series is drawn anew with the page).
    const auto origin = [&] { return w->DBChart1->chart()->mapToPosition(QPointF(0, 0), w->DBChart1->chart()->series().constFirst()).x(); };
    const qreal shownAt = origin();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // The move is built by hand so that it carries the left button as held while going 40 pixels
    // to the right.
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 0)), viewport->mapToGlobal(QPointF(from + QPoint(40, 0))), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from + QPoint(40, 0));
    EXPECT_EQ(w->strMesePub, before);   // no bar was clicked
    // The chart follows the drag to within 2 pixels.
    EXPECT_NEAR(origin(), shownAt + 40, 2);
    // A double click puts the chart back where it started.
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, from);
    EXPECT_NEAR(origin(), shownAt, 0.5);

    QTest::mouseClick(commander.btn_Cursore, Qt::LeftButton);
    // Back in cursor mode, a click at half of the 30 bar picks February of the default year 2019.
    clickBar(*w->DBChart1, 0, 30);
    EXPECT_EQ(w->strMesePub, QStringLiteral("Febbraio 2019"));
}

// The sub-agents frame's button opens the statistics through the registry.
TEST(SubAgentStats, TheFrameButtonOpensTheWindow)
{
    StatsFixture f;
    // The frame is built on the same data module, so its button reaches the windows registered by
    // the fixture.
    shell::TFrameSubRivova frame(f.c.dm());
    QString opened;
    // The hook reads the year shown on opening, closes through Btn_Esci and passes on whatever
    // result that button set.
    f.c.fakes.windows.onModal = [&opened](QDialog& d) {
        auto& stats = dynamic_cast<exchange::subagents::TStat_SubRivova&>(d);
        opened = stats.CB_Anno->currentText();
        QTest::mouseClick(stats.Btn_Esci, Qt::LeftButton);
        return d.result();
    };
    auto* button = frame.findChild<QAbstractButton*>(QStringLiteral("B_StatSubRivova"));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // The window opened from the frame also defaults to 2019, and it raises no message.
    EXPECT_EQ(opened, QStringLiteral("2019"));
    EXPECT_TRUE(f.c.fakes.messages.texts().isEmpty());
}
