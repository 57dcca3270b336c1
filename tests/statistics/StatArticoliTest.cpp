/*
 * Tests of the article statistics window, each window test built on a fresh ArticoliFixture whose
 * database holds the orders, clients and articles read here. A test drives the window through its
 * widgets (combo choices, grid ticks, Btn_Esegui, print-menu actions) and then reads what it
 * produced: the result dataset QryFattOrd, the grid footers, the two bar charts and the report
 * kept by lastReport. Messages the window shows land in the fixture's messages(), so an empty list
 * means a run was accepted. The refusal rules are also checked directly on selectionRefusal,
 * without a window.
 */
#include "ArticoliFixture.h"
#include "common/ChartScene.h"
#include "common/PdfText.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ReportOutput.h"
#include "statistics/Ges_Stat_ArticoliU.h"
#include "statistics/StatArticoli.h"
#include "statistics/StatPickGrid.h"
#include "widgets/ChoiceGroup.h"
#include "widgets/DbGrid.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

using namespace statistics;
using testing_support::ArticoliFixture;
using testing_support::choose;
using testing_support::linesWith;
using testing_support::tick;

namespace {

// The result rows as "description|qta|weight|value".
QStringList resultRows(db::Dataset& rows)
{
    QStringList out;
    // Fields are looked up by name on every row, so the column order of the query does not matter.
    // The numbers pass through QString::number, which drops a zero fraction (17.0 prints as "17")
    // and keeps the weight as "4.5"; the expected strings below are written that way.
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.valueAt(i, rows.fieldIndex(QStringLiteral("DesArticolo"))).toString() + QStringLiteral("|")
                   + QString::number(rows.valueAt(i, rows.fieldIndex(QStringLiteral("SommaDiTQtaConf"))).toDouble()) + QStringLiteral("|")
                   + QString::number(rows.valueAt(i, rows.fieldIndex(QStringLiteral("SommaDiQta"))).toDouble()) + QStringLiteral("|")
                   + QString::number(rows.valueAt(i, rows.fieldIndex(QStringLiteral("SommaDiTotArt"))).toDouble());
    return out;
}

} // namespace

TEST(StatArticoli, SelectionChecksFollowTheRadioGroups)
{
    // One row of the table: which set of checks runs, the selection it judges, and the message it
    // must return. An empty message means the selection is accepted.
    struct Case {
        SelectionChecks checks;
        ArticoliSelection s;
        const char* message;
    };
    // The same selection can be refused differently by each set of checks. For example, {true,
    // true, 0, false, 0} gets the long client message under Statistic but the short "Nessun
    // cliente selezionato." under History and Analytic.
    const Case cases[] = {
        {SelectionChecks::Statistic, {false, false, 0, false, 0}, "Nessuna ditta selezionata."},
        {SelectionChecks::Statistic, {true, false, 0, false, 0}, ""},
        {SelectionChecks::Statistic, {true, true, 0, false, 0}, "Nessun cliente selezionato o non relativo alla ditta selezionata."},
        {SelectionChecks::Statistic, {true, false, 0, true, 0}, "Nessun categoria selezionata."},
        {SelectionChecks::Statistic, {true, true, 0, true, 0}, "Nessun categoria selezionata."},
        {SelectionChecks::Statistic, {true, true, 0, true, 1}, "Nessun cliente selezionato."},
        {SelectionChecks::Statistic, {false, true, 1, true, 1}, ""},
        {SelectionChecks::History, {true, true, 0, false, 0}, "Nessun cliente selezionato."},
        {SelectionChecks::Analytic, {true, false, 0, true, 0}, "Nessun Articolo selezionato."},
        {SelectionChecks::Analytic, {true, true, 0, true, 2}, "Nessun cliente selezionato."},
        {SelectionChecks::Analytic, {true, true, 0, false, 0}, "Nessun cliente selezionato."},
    };
    // The message is streamed into the failure, so a failing row can be found; an empty expected
    // message compares equal to an empty QString.
    for (const Case& c : cases)
        EXPECT_EQ(selectionRefusal(c.checks, c.s), QString::fromUtf8(c.message)) << c.message;
}

// One row per description, category and code across seasons; the weight only of "V" lines; a line
// without its article and a quotation count nowhere; the footers sum the rows (none under "Qta").
TEST(StatArticoli, RunsTheStatisticWithItsFootersAndCharts)
{
    ArticoliFixture f;
    TGes_Stat_Articoli w(f.c.dm());
    // The state before any run: the first principal is chosen, the period starts on 1/1/2019, the
    // result grid stays hidden, and the client and category grids are disabled while their choice
    // is "all".
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Statistiche su articoli"));
    EXPECT_EQ(w.RagioneSociale->currentText(), QStringLiteral("Alfa Spa"));
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
    EXPECT_TRUE(w.Grid_Risultato->isHidden());
    EXPECT_FALSE(w.Clienti->grid->isEnabled());
    EXPECT_FALSE(w.Categorie->grid->isEnabled());
    EXPECT_EQ(w.Clienti->rows()->recordCount(), 3);

    // "Agente e SubRivova" lets both the agent's and the sub-agent's orders count, which the
    // expected sums below rely on.
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    w.Btn_Esegui->click();
    EXPECT_TRUE(f.messages().isEmpty()) << f.messages().join(u'|').toStdString();
    EXPECT_FALSE(w.Grid_Risultato->isHidden());
    // The rows are sorted by description, and only "Formaggio stagionato" carries a weight (4.5).
    EXPECT_EQ(resultRows(w.QryFattOrd), QStringList({"Acqua minerale|17|0|170", "Formaggio stagionato|3|4.5|30", "Pasta di semola|2|0|20"}));
    // The weight footer has two decimals and a comma; the value footer carries the euro sign. The
    // column read as the second field has no footer at all, so its text is empty.
    EXPECT_EQ(w.Grid_Risultato->footerText(QStringLiteral("SommaDiQta")), QStringLiteral("4,50"));
    EXPECT_EQ(w.Grid_Risultato->footerText(QStringLiteral("SommaDiTotArt")), QStringLiteral("€ 220,00"));
    EXPECT_EQ(w.Grid_Risultato->footerText(QStringLiteral("SommaDiTQtaConf")), QString());
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Acqua minerale", "Formaggio stagionato", "Pasta di semola"}));
    // Three articles fit on one page of five bars.
    EXPECT_EQ(w.DBChart1->pageCount(), 1);
    // One page still shows its page caption, on both charts.
    for (reports::BarChartView* chart : {w.DBChart1, w.DBChart2}) {
        // The caption must stay visible even when there is only one page, on both charts.
        auto* caption = chart->findChild<QLabel*>(QStringLiteral("lbl_Pagina"));
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(caption->isHidden());
        EXPECT_EQ(caption->text(), QStringLiteral("Pagina 1 di 1"));
    }

    // The agent alone: the sub-agent's order leaves (A1 AI 40 and A3).
    choose(w.CBAgeSubAge, QStringLiteral("Agente"));
    // Dropping the sub-agent and keeping only season "PE" lowers A1 from 17/170 to 13/130 and
    // removes A3.
    choose(w.CBStagione, QStringLiteral("PE"));
    w.Btn_Esegui->click();
    EXPECT_EQ(resultRows(w.QryFattOrd), QStringList({"Acqua minerale|13|0|130", "Formaggio stagionato|3|4.5|30"}));

    // A category ticked.
    choose(w.CBStagione, QStringLiteral("Tutte"));
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    // Choice 1 enables the category grid. Running with nothing ticked is refused, and ticking
    // "Pasta" narrows the result to its one article.
    w.Categorie->choice->choice(1)->click();
    EXPECT_TRUE(w.Categorie->grid->isEnabled());
    w.Btn_Esegui->click();
    EXPECT_EQ(f.messages().value(0), QStringLiteral("Nessun categoria selezionata."));
    tick(w.Categorie, QStringLiteral("Categoria"), QStringLiteral("Pasta"));
    w.Btn_Esegui->click();
    EXPECT_EQ(resultRows(w.QryFattOrd), QStringList({"Pasta di semola|2|0|20"}));
    // Going back to choice 0 clears every tick.
    w.Categorie->choice->choice(0)->click();
    EXPECT_EQ(w.Categorie->tickedCount(), 0);
}

// Each bar of both charts fills 35 % of its place on the label axis: five places a page, the short page
// laid out like a full one.
TEST(StatArticoli, BarsFillAThirdOfTheirPlace)
{
    ArticoliFixture f;
    TGes_Stat_Articoli w(f.c.dm());
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    // The bar thickness is only measured once the window is shown at a known size. qWait below
    // gives the layout time to settle after the tab switches.
    w.resize(1366, 768);
    w.show();
    w.Btn_Esegui->click();
    for (int page = 0; page < 2; ++page) {
        w.PG_Grafici->setCurrentIndex(page);
        reports::BarChartView* chart = page == 0 ? w.DBChart1 : w.DBChart2;
        QTest::qWait(50);
        const QRectF plot = chart->chart()->plotArea();
        // The bars lie horizontally, so their thickness is a height, and each page has five places
        // on the label axis. For example, a plot 500 px high gives places of 100 px and bars of 35
        // px.
        const qreal place = plot.height() / 5;
        std::vector<qreal> thickness;
        for (QGraphicsItem* item : chart->chart()->scene()->items()) {
            auto* bar = dynamic_cast<QGraphicsRectItem*>(item);
            // Invisible items are skipped, as are items under 1 px wide (bars of zero value) and
            // items at least a place high (background rectangles).
            if (!bar || !bar->isVisible() || bar->rect().width() < 1 || bar->rect().height() >= place)
                continue;
            // A bar counts only if its scene rectangle lies inside the plot area, with one pixel
            // of slack for rounding.
            if (plot.adjusted(-1, -1, 1, 1).contains(bar->sceneBoundingRect()))
                thickness.push_back(bar->rect().height());
        }
        // Page 0 must hold three bars and page 1 one; an empty place must draw nothing that passes
        // the filter above.
        ASSERT_EQ(thickness.size(), page == 0 ? 3u : 1u) << page;   // the articles with a value, none on the empty places
        for (const qreal t : thickness)
            EXPECT_NEAR(t / place, 0.35, 0.01) << page;
    }
}

// A zone ticks the principal's clients of that zone ("Singoli"); "Esegui" sums only theirs; a client
// ticked off leaves; back on "Tutte", every client is listed and none ticked.
TEST(StatArticoli, ZoneTicksItsClients)
{
    ArticoliFixture f;
    TGes_Stat_Articoli w(f.c.dm());
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    // With "Singoli" and no client ticked, the run is refused.
    w.Clienti->choice->choice(1)->click();
    w.Btn_Esegui->click();
    EXPECT_EQ(f.messages().value(0), QStringLiteral("Nessun cliente selezionato o non relativo alla ditta selezionata."));

    // Choosing a zone switches the choice to single, lists the principal's two clients of that
    // zone and ticks both of them.
    choose(w.CBZone, QStringLiteral("Nord"));
    EXPECT_TRUE(w.Clienti->single());
    EXPECT_TRUE(w.Clienti->grid->isEnabled());
    EXPECT_EQ(w.Clienti->rows()->recordCount(), 2);
    EXPECT_EQ(w.Clienti->tickedCount(), 2);
    w.Btn_Esegui->click();
    EXPECT_EQ(resultRows(w.QryFattOrd), QStringList({"Acqua minerale|13|0|130", "Formaggio stagionato|3|4.5|30"}));
    // tick toggles this client off, and its A1 line leaves the sums.
    tick(w.Clienti, QStringLiteral("RagioneSociale"), QStringLiteral("Rossi Mario"));
    w.Btn_Esegui->click();
    EXPECT_EQ(resultRows(w.QryFattOrd), QStringList({"Acqua minerale|3|0|30"}));

    // Back on "Tutte": all three clients are listed again, none ticked, and the grid is disabled.
    choose(w.CBZone, QStringLiteral("Tutte"));
    EXPECT_FALSE(w.Clienti->single());
    EXPECT_EQ(w.Clienti->rows()->recordCount(), 3);
    EXPECT_EQ(w.Clienti->tickedCount(), 0);
    EXPECT_FALSE(w.Clienti->grid->isEnabled());

    // The fake help service records each context it is asked for; the button asks for 3300 exactly
    // once.
    w.BtnGuida->click();
    EXPECT_EQ(f.c.fakes.help.contexts, std::vector<int>({3300}));
}

// Twelve articles: pages of 5, 5 and 2 bars, the last laid out like a full page, the first at the top.
TEST(StatArticoli, TwelveArticlesMakeThreePages)
{
    ArticoliFixture f;
    // The fixture's lines are deleted, so only the twelve lines inserted below count.
    f.db().exec(QStringLiteral("DELETE FROM RigheOrdine"));
    for (int i = 1; i <= 12; ++i) {
        // Zero-padded codes (X01 to X12) keep the descriptions in numeric order. TotArt runs from
        // 999 down to 988, so X01 is both first by name and the largest.
        const QString code = QStringLiteral("X%1").arg(i, 2, 10, QChar(u'0'));
        f.db().exec(QStringLiteral("INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Stagione) VALUES (101, ?, ?, 'PZ', 'PE')"),
                    {code, QString(QStringLiteral("Articolo ") + code)});
        f.db().exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, Qta, FlagSC, TotArt) VALUES (4, 101, ?, 'PE', 1, 'N', ?)"),
                    {code, QVariant(1000 - i)});
    }
    TGes_Stat_Articoli w(f.c.dm());
    w.Btn_Esegui->click();
    // Twelve bars at five a page make 5 + 5 + 2, that is three pages.
    EXPECT_EQ(w.DBChart1->pageCount(), 3);
    EXPECT_EQ(w.DBChart1->shownCategories().value(0), QStringLiteral("Articolo X01"));
    w.DBChart1->setPage(1);
    EXPECT_EQ(w.DBChart1->shownCategories().size(), 5);
    w.DBChart1->setPage(2);
    EXPECT_EQ(w.DBChart1->shownCategories(), QStringList({"Articolo X11", "Articolo X12"}));
    EXPECT_EQ(w.DBChart1->pageCaption(), QStringLiteral("Pagina 3 di 3"));
    const auto axes = w.DBChart1->chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    auto* categories = qobject_cast<QBarCategoryAxis*>(axes.first());
    ASSERT_NE(categories, nullptr);
    // The last page still has five categories, of which only two are real, so it is laid out like
    // a full page.
    EXPECT_EQ(categories->count(), 5);
    // A vertical category axis counts upwards, so index 4 is the top place. The first article of
    // the page sits there, and X12 sits just below it.
    EXPECT_EQ(categories->at(4), QStringLiteral("Articolo X11"));   // the axis starts at the bottom
    EXPECT_EQ(categories->at(3), QStringLiteral("Articolo X12"));
}

namespace {

bool hasLine(const QStringList& lines, const QString& part)
{
    // A substring match: true as soon as any line contains part.
    return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(part); });
}

} // namespace

// Every history report from the print menu, with the statistic's filters: the grand total equals the
// statistic's footer, groups print once, the totals-only reports have no line rows, the price history
// labels its articles with their category.
TEST(StatArticoli, HistoryReportsListTheLinesOfTheStatistic)
{
    ArticoliFixture f;
    TGes_Stat_Articoli w(f.c.dm());
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    // The statistic runs first, so each report's grand total can be compared with its footer.
    w.Btn_Esegui->click();
    const QString footer = w.Grid_Risultato->footerText(QStringLiteral("SommaDiTotArt"));
    ASSERT_EQ(footer, QStringLiteral("€ 220,00"));

    // The grand-total label is matched exactly as each report prints it. lines tells whether the
    // report lists line rows, or only totals.
    struct Case {
        QAction* item;
        QString grandTotal;
        bool lines;
    };
    const Case cases[] = {{w.ClientiDettagli, QStringLiteral("Tot. generale :"), true},
                          {w.ClientiRiepiloghi, QStringLiteral("Tot. generle :"), false},
                          {w.CategoriaDettagli, QStringLiteral("Tot. generale :"), true},
                          {w.CategoriaRiepiloghi, QStringLiteral("Tot. generle :"), false},
                          {w.ArticoloDettagli, QStringLiteral("Tot. generale :"), true},
                          {w.ArticoloRiepiloghi, QStringLiteral("Tot. generale :"), false}};
    for (const Case& c : cases) {
        c.item->trigger();
        ASSERT_NE(w.lastReport(), nullptr) << c.item->objectName().toStdString();
        reports::Report& r = w.lastReport()->report;
        const QStringList lines = testing_support::reportLines(r);
        const QString name = c.item->objectName();
        EXPECT_EQ(r.element(QStringLiteral("Titolo")).text, QStringLiteral("Articoli movimentati dal 01/01/2019 al 31/12/2019  Zona : < Tutte > "));
        EXPECT_TRUE(hasLine(lines, QStringLiteral("Articoli movimentati dal 01/01/2019 al 31/12/2019"))) << name.toStdString();
        const auto grand = std::find_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(c.grandTotal); });
        ASSERT_NE(grand, lines.end()) << name.toStdString();
        // Each grand total must hold both the statistic's value footer and its weight (4,50), and
        // the summed Ditta_TotRigaPesoVar must match the same 220.
        EXPECT_TRUE(grand->contains(footer)) << grand->toStdString();
        EXPECT_TRUE(grand->contains(QStringLiteral("4,50"))) << grand->toStdString();
        EXPECT_EQ(r.sum(QStringLiteral("Ditta_TotRigaPesoVar")).toDouble(), 220.0);
        // A line row shows its order number and date.
        EXPECT_EQ(hasLine(lines, QStringLiteral("10/02/2019")), c.lines) << name.toStdString();
        // The quotation's amount would print as "1.000"; its absence shows the quotation is left
        // out.
        EXPECT_FALSE(hasLine(lines, QStringLiteral("1.000"))) << "a quotation is never listed";
        EXPECT_TRUE(hasLine(lines, QStringLiteral("Mario Bianchi")));
        EXPECT_TRUE(hasLine(lines, QStringLiteral("Pagina 1 di 1")));
    }
    // By client: the sub-agent's client once, the agent's clients each once, sorted by their groups.
    w.ClientiRiepiloghi->trigger();
    const QStringList byClient = testing_support::reportLines(w.lastReport()->report);
    // Three client totals and two sub-agent totals: each group heads its lines only once.
    EXPECT_EQ(std::count_if(byClient.begin(), byClient.end(), [](const QString& l) { return l.contains(QStringLiteral("Tot. cliente :")); }), 3);
    EXPECT_EQ(std::count_if(byClient.begin(), byClient.end(), [](const QString& l) { return l.contains(QStringLiteral("Tot. subAgente :")); }), 2);

    w.StoricoPrezziSconti->trigger();
    ASSERT_NE(w.lastReport(), nullptr);
    const QStringList prices = testing_support::reportLines(w.lastReport()->report);
    // An article with a category shows it in brackets after its description; A2 has none and shows
    // no bracket.
    EXPECT_TRUE(hasLine(prices, QStringLiteral("A1 Acqua minerale [Bevande]")));
    EXPECT_TRUE(hasLine(prices, QStringLiteral("A2 Formaggio stagionato ")));
    EXPECT_FALSE(hasLine(prices, QStringLiteral("Formaggio stagionato [")));
    // Discounts print as percentages with two decimals.
    EXPECT_TRUE(hasLine(prices, QStringLiteral("10,00%")));
    EXPECT_TRUE(hasLine(prices, QStringLiteral("2,50%")));

    // Nothing in the period.
    w.DT_Ini->setDate(QDate(2017, 1, 1));
    // An empty period is refused with a message instead of printing an empty report.
    w.DT_Fin->setDate(QDate(2017, 12, 31));
    w.ClientiDettagli->trigger();
    EXPECT_EQ(f.messages().value(0), QStringLiteral("Nessun elenco da stampare."));
}

// The article's picture prints in its header; the next article without one shows none.
TEST(StatArticoli, ArticlePictureIsClearedForTheNextArticle)
{
    ArticoliFixture f;
    const QString picture = f.c.dataDir() + QStringLiteral("/acqua.png");
    // A small blue PNG is written into the fixture's data directory, and its path is stored as
    // A1's picture.
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture));
    f.db().exec(QStringLiteral("UPDATE Articoli SET ImmagineArt = ? WHERE CodiceArticolo = 'A1'"), {picture});
    TGes_Stat_Articoli w(f.c.dm());
    w.ArticoloDettagli->trigger();
    ASSERT_NE(w.lastReport(), nullptr);
    reports::Report& r = w.lastReport()->report;
    // prepare lays out the pages, which are read item by item below.
    r.prepare();
    int pictures = 0;
    for (int page = 0; page < r.pageCount(); ++page)
        for (const auto& item : r.page(page).items)
            pictures += item.kind == reports::PageItem::Kind::Picture && item.picturePath == picture ? 1 : 0;
    EXPECT_EQ(pictures, 1);   // Acqua minerale; Formaggio stagionato has none
}

// A description longer than its label's place breaks between words, on screen and in print ("Articolo
// 20878 della ditt" / "a P0001" before); the bar's tip names the article whole.
TEST(StatArticoli, LongDescriptionsBreakBetweenWordsOnScreenAndInPrint)
{
    ArticoliFixture f;
    f.db().exec(QStringLiteral("UPDATE Articoli SET DesArticolo = 'Articolo 20878 della ditta P0001' WHERE DesArticolo = 'Acqua minerale'"));
    TGes_Stat_Articoli w(f.c.dm());
    // Label wrapping depends on the real size of the shown chart. The two processEvents calls let
    // the layout and the repaint run before the texts are read.
    w.resize(1300, 700);
    w.show();
    choose(w.CBAgeSubAge, QStringLiteral("Agente e SubRivova"));
    w.Btn_Esegui->click();
    QApplication::processEvents();
    QApplication::processEvents();
    // The tip keeps the whole description, and this chart's value has no decimals.
    EXPECT_EQ(w.DBChart1->tipText(0, 0), QStringLiteral("Articolo 20878 della ditta P0001: € 170"));
    QStringList drawn;
    for (const QString& text : testing_support::drawnTexts(w.DBChart1->chart()))
        drawn << text.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
    // The break must fall between words: "della ditta" stays whole and "P0001" goes on a line of
    // its own.
    EXPECT_TRUE(drawn.contains(QStringLiteral("Articolo 20878 della ditta"))) << drawn.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("P0001"))) << drawn.join(QStringLiteral(" | ")).toStdString();

    // The chart is printed as a document titled with its tab's text. The PDF goes into a temporary
    // directory, which is removed when dir goes out of scope.
    reports::ChartDocument document(w.DBChart1->chart(), w.PG_Grafici->tabText(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("articoli.pdf"));
    ASSERT_TRUE(reports::writePdf(document, path).ok);
    const QStringList printed = testing_support::pdfLines(path);
    EXPECT_TRUE(hasLine(printed, QStringLiteral("Articolo 20878 della ditta"))) << testing_support::asText(printed);
    // "a P0001" in the PDF would mean a break inside a word.
    EXPECT_FALSE(hasLine(printed, QStringLiteral("a P0001"))) << testing_support::asText(printed);
}
