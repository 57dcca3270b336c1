#include "ReadBack.h"
#include "common/FakePlatform.h"
#include "reports/BarChartView.h"
#include "reports/ChartDocument.h"
#include "reports/ChartPaging.h"
#include "reports/LineChartView.h"
#include "reports/PieChartView.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

using reports::BarChartView;

namespace {

reports::CategoryData thirtyMonths()
{
    reports::CategoryData data;
    reports::ChartSeries sales{QStringLiteral("Fatturato"), {}, {}, {}};
    reports::ChartSeries paid{QStringLiteral("Pagato"), {}, {}, {}};
    for (int i = 0; i < 30; ++i) {
        data.categories << QStringLiteral("M%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        sales.values.push_back(1000.5 + i * 100);
        paid.values.push_back(500.25 + i * 10);
    }
    data.series = {sales, paid};
    return data;
}

QStringList axisLabels(QChart* chart)
{
    const auto axes = chart->axes(Qt::Horizontal);
    auto* categories = axes.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis*>(axes.front());
    return categories ? categories->categories() : QStringList();
}

} // namespace

TEST(ChartTest, PagingRule)
{
    struct Case {
        int categories, perPage, page;
        int pages, first, count;
        const char* caption;
    };
    const Case cases[] = {
        {30, 12, 0, 3, 0, 12, "Pagina 1 di 3"},
        {30, 12, 2, 3, 24, 6, "Pagina 3 di 3"},
        {30, 12, 7, 3, 24, 6, "Pagina 3 di 3"},   // clamped
        {12, 12, 0, 1, 0, 12, "Pagina 1 di 1"},
        {0, 12, 0, 1, 0, 0, "Pagina 1 di 1"},
        {30, 0, 0, 1, 0, 30, "Pagina 1 di 1"},    // no paging
    };
    for (const Case& c : cases) {
        reports::ChartPaging paging(c.categories, c.perPage);
        paging.setPage(c.page);
        EXPECT_EQ(paging.pageCount(), c.pages);
        EXPECT_EQ(paging.first(), c.first);
        EXPECT_EQ(paging.count(), c.count);
        EXPECT_EQ(paging.caption(), QString::fromUtf8(c.caption));
    }
    const std::vector<std::pair<double, const char*>> values = {
        {1234.5, "€ 1.234,5"}, {1234.567, "€ 1.234,57"}, {1000, "€ 1.000"}, {0.1 + 0.2, "€ 0,3"},
        {-5, "-€ 5"}, {-0.001, "€ 0"}};
    for (const auto& [value, text] : values)
        EXPECT_EQ(reports::chartValueText(value, QStringLiteral("€ ")), QString::fromUtf8(text));
}

TEST(ChartTest, PagedBarsShowTwelveCategoriesAPageWithButtonsAndLegend)
{
    BarChartView view;
    view.resize(900, 500);
    view.setCategoriesPerPage(12);
    view.setValueAffixes(QStringLiteral("€ "), {});
    view.setData(thirtyMonths());

    auto* next = view.findChild<QPushButton*>(QStringLiteral("btn_PaginaSucc"));
    auto* prior = view.findChild<QPushButton*>(QStringLiteral("btn_PaginaPrec"));
    auto* caption = view.findChild<QLabel*>(QStringLiteral("lbl_Pagina"));
    EXPECT_EQ(view.pageCount(), 3);
    EXPECT_EQ(caption->text(), QStringLiteral("Pagina 1 di 3"));
    EXPECT_EQ(axisLabels(view.chart()).size(), 12);
    EXPECT_EQ(axisLabels(view.chart()).front(), QStringLiteral("M01"));
    EXPECT_FALSE(prior->isEnabled());

    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(caption->text(), QStringLiteral("Pagina 3 di 3"));
    EXPECT_EQ(axisLabels(view.chart()), (QStringList{QStringLiteral("M25"), QStringLiteral("M26"), QStringLiteral("M27"),
                                                     QStringLiteral("M28"), QStringLiteral("M29"), QStringLiteral("M30")}));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(view.tipText(0, 1), QStringLiteral("M26: € 3.500,5"));
    std::vector<std::pair<int, int>> clicked;
    view.onBarClicked = [&](int series, int category) { clicked.emplace_back(series, category); };
    auto* bars = qobject_cast<QAbstractBarSeries*>(view.chart()->series().front());
    emit bars->barSets().at(1)->clicked(2);   // as a mouse click on the third bar of "Pagato"
    EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{1, 26}}));

    // The legend's check box hides a series and shows it again; the page stays.
    auto* paid = view.findChild<QCheckBox*>(QStringLiteral("chk_Serie1"));
    ASSERT_NE(paid, nullptr);
    auto barSets = [&] {
        auto* series = qobject_cast<QAbstractBarSeries*>(view.chart()->series().front());
        QStringList names;
        for (QBarSet* set : series->barSets())
            names << set->label();
        return names;
    };
    EXPECT_EQ(barSets(), (QStringList{QStringLiteral("Fatturato"), QStringLiteral("Pagato")}));
    paid->click();
    EXPECT_EQ(barSets(), QStringList{QStringLiteral("Fatturato")});
    EXPECT_EQ(view.page(), 2);
    paid->click();
    EXPECT_TRUE(view.isSeriesVisible(1));
}

TEST(ChartTest, ChartRendersOntoALandscapePdfPageAndOpensInThePreview)
{
    BarChartView view;
    view.resize(900, 500);
    view.setTitle(QStringLiteral("Statistica veline"));
    view.setCategoriesPerPage(12);
    view.setValueAffixes(QStringLiteral("€ "), {});
    view.setData(thirtyMonths());
    view.setPage(1);
    view.setValueMarksVisible(true);
    view.show();
    QCoreApplication::processEvents();

    reports::ChartDocument document(view.chart(), QStringLiteral("Statistica veline"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grafico.pdf"));
    ASSERT_TRUE(reports::writePdf(document, path).ok);
    EXPECT_EQ(reports_test::pdfPageCount(path), 1);
    const QSizeF size = reports_test::pdfPageSize(path);
    EXPECT_GT(size.width(), size.height());
    const QString text = reports_test::pdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Statistica veline")));
    EXPECT_TRUE(text.contains(QStringLiteral("M13")));
    EXPECT_TRUE(text.contains(QStringLiteral("M24")));
    EXPECT_FALSE(text.contains(QStringLiteral("M25")));
    EXPECT_TRUE(text.contains(QStringLiteral("€ 2.200,5")));   // the value mark of M13

    FakePlatform fakes;
    QWidget owner;
    reports::ReportPreview* preview = reports::showPreview(document, fakes.layers(), &owner);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Anteprima di stampa"));
    EXPECT_EQ(preview->shownPages(), 1);
    EXPECT_TRUE(preview->findChild<QPushButton*>(QStringLiteral("btn_Email"))->isHidden());
}

TEST(ChartTest, PieExplodesASliceTellsItsShareAndReportsClicks)
{
    reports::PieChartView pie;
    pie.setValueAffixes(QStringLiteral("€ "), {});
    pie.setSlices({{QStringLiteral("Rossi"), 750, {}, {}}, {QStringLiteral("Verdi"), 250.5, {}, {}}, {QStringLiteral("Bianchi"), 0, {}, {}}});
    pie.setExplodedSlice(1);
    std::vector<int> clicked;
    pie.onSliceClicked = [&](int index) { clicked.push_back(index); };

    const QList<QPieSlice*> slices = pie.series()->slices();
    ASSERT_EQ(slices.size(), 3);
    EXPECT_FALSE(slices[0]->isExploded());
    EXPECT_TRUE(slices[1]->isExploded());
    EXPECT_EQ(pie.tipText(1), QStringLiteral("Verdi: € 250,5 (25,04 %)"));
    pie.setTipMode(reports::PieTip::Value);
    EXPECT_EQ(pie.tipText(1), QStringLiteral("Verdi: € 250,5"));
    pie.setTipMode(reports::PieTip::Percent);
    EXPECT_EQ(pie.tipText(1), QStringLiteral("Verdi: 25,04 %"));
    emit slices[2]->clicked();   // as a mouse click on the slice does
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST(ChartTest, LineWithColouredPointsAndLogarithmicAxis)
{
    reports::LineChartView line;
    reports::ChartSeries deviation{QStringLiteral("Scostamento"), {10, 1000, 100000}, {Qt::red, Qt::green, Qt::blue}, {}};
    line.setData({{QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar")}, {deviation}});
    line.setValueAffixes({}, QStringLiteral("%"));
    line.setLogarithmic(true);

    const auto axes = line.chart()->axes(Qt::Vertical);
    ASSERT_EQ(axes.size(), 1);
    auto* log = qobject_cast<QLogValueAxis*>(axes.front());
    ASSERT_NE(log, nullptr);
    EXPECT_DOUBLE_EQ(log->min(), 10);
    EXPECT_DOUBLE_EQ(log->max(), 100000);
    auto* series = qobject_cast<QLineSeries*>(line.chart()->series().front());
    ASSERT_EQ(series->count(), 3);
    EXPECT_EQ(series->pointConfiguration(1).value(QXYSeries::PointConfiguration::Color).value<QColor>(), QColor(Qt::green));
    EXPECT_EQ(line.tipText(0, 2), QStringLiteral("Mar: 100.000%"));
}

TEST(ChartTest, HorizontalBarsAndAColourPerBar)
{
    BarChartView view;
    reports::ChartSeries top{QStringLiteral("Ordinato"), {300, 200, 100}, {Qt::red, Qt::blue, Qt::red}, {}};
    view.setData({{QStringLiteral("Rossi"), QStringLiteral("Verdi"), QStringLiteral("Bianchi")}, {top}});
    view.setHorizontal(true);

    auto* series = qobject_cast<QAbstractBarSeries*>(view.chart()->series().front());
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->type(), QAbstractSeries::SeriesTypeHorizontalStackedBar);
    EXPECT_EQ(axisLabels(view.chart()), QStringList());   // categories run down the side
    ASSERT_EQ(series->barSets().size(), 2);                // one set per colour, each bar in its place
    EXPECT_EQ(series->barSets()[0]->color(), QColor(Qt::red));
    EXPECT_EQ(series->barSets()[0]->at(0), 300);
    EXPECT_EQ(series->barSets()[0]->at(1), 0);
    EXPECT_EQ(series->barSets()[0]->at(2), 100);
    EXPECT_EQ(series->barSets()[1]->at(1), 200);
    EXPECT_TRUE(view.findChild<QPushButton*>(QStringLiteral("btn_PaginaSucc"))->isHidden());   // one page

    view.setLogarithmic(true);
    EXPECT_NE(qobject_cast<QLogValueAxis*>(view.chart()->axes(Qt::Horizontal).front()), nullptr);
}

// The 3D look shades every bar like a lit column; the bands lie behind the bars, each over its group
// of categories inside the plot area; the bars grow in when asked to.
TEST(ChartTest, ThreeDShadingBandsBehindGroupsAndGrowIn)
{
    BarChartView view;
    view.resize(900, 500);
    reports::CategoryData data;
    data.categories = {QStringLiteral("Anno"), QStringLiteral("1° Sem"), QStringLiteral("2° Sem")};
    data.series = {{QStringLiteral("Obiettivo"), {100, 50, 50}, {}, {}}, {QStringLiteral("Val. raggiunto"), {80, 60, 20}, {}, {}}};
    view.setData(data);
    view.setBands({{0, 0}, {1, 2}});
    view.setGrowIn(true);
    view.show();
    QApplication::processEvents();
    const auto sets = [&] { return qobject_cast<QAbstractBarSeries*>(view.chart()->series().front())->barSets(); };
    for (QBarSet* set : sets())
        EXPECT_EQ(set->brush().style(), Qt::SolidPattern);
    view.setThreeD(true);
    for (QBarSet* set : sets())
        EXPECT_EQ(set->brush().style(), Qt::LinearGradientPattern) << set->label().toStdString();
    EXPECT_EQ(view.chart()->animationOptions(), QChart::SeriesAnimations);

    QApplication::processEvents();
    ASSERT_EQ(view.bandCount(), 2);
    const QRectF plot = view.chart()->plotArea();
    std::vector<QRectF> bands;
    for (QGraphicsItem* item : view.chart()->childItems()) {
        if (auto* band = dynamic_cast<QGraphicsRectItem*>(item); band && band->zValue() > 0.4 && band->zValue() < 0.6) {
            bands.push_back(band->rect());
            EXPECT_TRUE(plot.contains(band->rect())) << band->rect().x() << " " << band->rect().width();
        }
    }
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_NEAR(bands[1].width(), 2 * bands[0].width(), 2.0);   // two categories against one
    EXPECT_LE(bands[0].right(), bands[1].left() + 1);
}
