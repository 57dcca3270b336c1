#include "ReadBack.h"
#include "common/ChartScene.h"
#include "common/FakePlatform.h"
#include "reports/BarChartView.h"
#include "reports/ChartAxis.h"
#include "reports/ChartLabels.h"
#include "reports/ChartDocument.h"
#include "reports/ChartMarks.h"
#include "reports/ChartStyle.h"
#include "reports/ChartPaging.h"
#include "reports/LineChartView.h"
#include "reports/PieChartView.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"

#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGraphicsRectItem>
#include <QtWidgets/QGraphicsScene>
#include <QtWidgets/QGraphicsTextItem>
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

// The labels of the value axis as drawn (a category axis labelled on its ticks).
QStringList valueLabels(QChart* chart, Qt::Orientation orientation = Qt::Vertical)
{
    for (QAbstractAxis* axis : chart->axes(orientation)) {
        if (auto* values = qobject_cast<QCategoryAxis*>(axis))
            return values->categoriesLabels();
    }
    return {};
}

// The value marks drawn on a chart.
std::vector<reports::ChartMark*> marksOf(QChart* chart)
{
    std::vector<reports::ChartMark*> marks;
    for (QGraphicsItem* item : chart->childItems()) {
        if (auto* mark = dynamic_cast<reports::ChartMark*>(item); mark && mark->isVisible())
            marks.push_back(mark);
    }
    return marks;
}

QStringList markTexts(QChart* chart)
{
    QStringList texts;
    for (const reports::ChartMark* mark : marksOf(chart))
        texts << mark->text();
    return texts;
}

// Every mark lies inside the plot, beyond the end of its bar, and on no other mark.
void expectReadableMarks(QChart* chart)
{
    const std::vector<reports::ChartMark*> marks = marksOf(chart);
    const QRectF plot = chart->plotArea().adjusted(-0.5, -0.5, 0.5, 0.5);
    for (size_t i = 0; i < marks.size(); ++i) {
        const QRectF box = marks[i]->box();
        EXPECT_TRUE(plot.contains(box)) << marks[i]->text().toStdString() << " is cut by the plot's edge";
        const QPointF end = marks[i]->anchor();
        EXPECT_TRUE(box.bottom() <= end.y() || box.top() >= end.y() || box.left() >= end.x() || box.right() <= end.x())
            << marks[i]->text().toStdString() << " lies on its bar";
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(box.intersects(marks[j]->box())) << marks[i]->text().toStdString() << " covers " << marks[j]->text().toStdString();
    }
}

// The words of the first page of a PDF with their boxes in points (pdftotext -bbox).
std::vector<std::pair<QString, QRectF>> pdfWords(const QString& path)
{
    const QString html = reports_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-l"), QStringLiteral("1"), path,
                                                                        QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::pair<QString, QRectF>> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF from(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF to(m.captured(3).toDouble(), m.captured(4).toDouble());
        words.emplace_back(m.captured(5), QRectF(from, to));
    }
    return words;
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
    EXPECT_EQ(reports::chartValueText(849.901639344262, QStringLiteral("€ ")), QStringLiteral("€ 849,9"));
    EXPECT_EQ(reports::chartValueText(6505.105, QStringLiteral("€ ")), QStringLiteral("€ 6.505,11"));
    EXPECT_EQ(reports::chartValueText(1173.1727, QStringLiteral("€ "), {}, 3), QStringLiteral("€ 1.173,173"));   // "€ #,##0.###"
    EXPECT_EQ(reports::chartValueText(1200.5, QStringLiteral("€ "), {}, 3), QStringLiteral("€ 1.200,5"));
}

// The ticks of a value axis: 1, 2, 2.5 or 5 times a power of ten, from a tick at or below the smallest
// value to one at or above the largest, never finer than a cent.
TEST(ChartTest, RoundedTicksRule)
{
    struct Case {
        double min, max;
        int target;
        double low, high, step;
    };
    const Case cases[] = {
        {-180, 1130, 6, -200, 1200, 200},
        {0, 849.9, 6, 0, 1000, 200},
        {0, 48.046875, 6, 0, 50, 10},
        {-12.5, 48.05, 6, -20, 50, 10},
        {1389.5939, 1389.6, 6, 1389.59, 1389.6, 0.01},   // a deep zoom: cents at most
        {0, 0, 6, 0, 0.01, 0.01},
        {0, 7, 5, 0, 7, 1},
        {0, 13, 5, 0, 15, 2.5},
        {0, 1, 6, 0, 1, 0.2},
    };
    for (const Case& c : cases) {
        const reports::ValueTicks t = reports::roundedTicks(c.min, c.max, c.target);
        EXPECT_NEAR(t.low, c.low, 1e-9) << c.min << " " << c.max;
        EXPECT_NEAR(t.high, c.high, 1e-9) << c.min << " " << c.max;
        EXPECT_NEAR(t.step, c.step, 1e-9) << c.min << " " << c.max;
    }
    EXPECT_EQ(reports::roundedTicks(-180, 1130, 6).values(), (std::vector<double>{-200, 0, 200, 400, 600, 800, 1000, 1200}));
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
    EXPECT_EQ(view.tipText(0, 1), QStringLiteral("Fatturato - M26: € 3.500,5"));   // several series: the tip names its own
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
    // The legend of the two series is printed (on screen it is the check boxes under the chart).
    EXPECT_TRUE(text.contains(QStringLiteral("Fatturato")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pagato")));
    // The chart on screen went back to its own size and marks.
    expectReadableMarks(view.chart());
    EXPECT_EQ(view.chart()->size().toSize(), view.chartView()->viewport()->size());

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

    // On a linear axis the deviation's ticks are whole percentages ("48 %", never "48,046875%").
    reports::LineChartView linear;
    linear.setValueAffixes({}, QStringLiteral(" %"));
    linear.setValueText([](double v) -> QString { return reports::chartValueText(v, {}, QStringLiteral("%")); });
    linear.setData({{QStringLiteral("Gen"), QStringLiteral("Feb")}, {{QStringLiteral("Scostamento"), {48.046875, -12.5}, {}, {}}}});
    EXPECT_EQ(valueLabels(linear.chart()), (QStringList{"-20 %", "-10 %", "0 %", "10 %", "20 %", "30 %", "40 %", "50 %"}));
    EXPECT_EQ(linear.tipText(0, 0), QStringLiteral("Gen: 48,05%"));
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

// The marks: the chart's picture, outside every bar however short, never cut by the plot's edge and
// never on one another, also when three series put 36 narrow bars side by side; the value axis on
// rounded ticks in the same picture.
TEST(ChartTest, MarksAreReadableOnEveryBarAndTheAxisKeepsThePicture)
{
    BarChartView view;
    view.resize(1000, 420);
    view.setValueAffixes(QStringLiteral("€ "), {});
    reports::CategoryData data;
    reports::ChartSeries a{QStringLiteral("Imponibile"), {}, {}, {}};
    reports::ChartSeries b{QStringLiteral("Saldato"), {}, {}, {}};
    reports::ChartSeries c{QStringLiteral("Provvigioni"), {}, {}, {}};
    const double big[] = {849.901639344262, 6505.105, 1173.1727, 30, 60, 5400, 20, 7, 3200, 4100, 2900, 7};
    for (int m = 0; m < 12; ++m) {
        data.categories << QStringLiteral("Mese %1").arg(m + 1);
        a.values.push_back(big[m]);
        b.values.push_back(big[m] * 0.8);
        c.values.push_back(m == 3 ? -200 : 67.9921);
    }
    data.series = {a, b, c};
    view.setData(data);
    view.setValueMarksVisible(true);
    view.show();
    QApplication::processEvents();

    const QStringList texts = markTexts(view.chart());
    EXPECT_EQ(texts.size(), 36);
    for (const char* text : {"€ 849,9", "€ 6.505,11", "€ 1.173,17", "€ 30", "€ 60", "€ 20", "€ 7", "€ 67,99", "-€ 200"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    expectReadableMarks(view.chart());

    const QStringList axis = valueLabels(view.chart());
    EXPECT_TRUE(axis.front().startsWith(QStringLiteral("-€ "))) << axis.join(QStringLiteral(" | ")).toStdString();   // "-€ 400", not "€ -400"
    static const QRegularExpression picture(QStringLiteral("^-?€ \\d{1,3}(\\.\\d{3})*$"));
    for (const QString& label : axis)
        EXPECT_TRUE(picture.match(label).hasMatch()) << label.toStdString();
    EXPECT_TRUE(axis.contains(QStringLiteral("€ 0")));

    // Zoomed in, the ticks keep the picture: two decimals at most, the thousands grouped.
    view.chart()->zoomIn(QRectF(view.chart()->plotArea().center(), QSizeF(3, 3)));
    QApplication::processEvents();
    static const QRegularExpression zoomed(QStringLiteral("^-?€ \\d{1,3}(\\.\\d{3})*(,\\d{1,2})?$"));
    ASSERT_FALSE(valueLabels(view.chart()).isEmpty());
    for (const QString& label : valueLabels(view.chart()))
        EXPECT_TRUE(zoomed.match(label).hasMatch()) << label.toStdString();

    // Hidden again, no mark is left.
    view.setValueMarksVisible(false);
    EXPECT_TRUE(marksOf(view.chart()).empty());
}

// Horizontal bars carry their marks beyond their right end, a picture per series when the window
// gives one; a logarithmic axis writes its powers of ten grouped.
TEST(ChartTest, HorizontalAndLogarithmicMarksAndTicks)
{
    BarChartView view;
    view.resize(900, 400);
    reports::ChartSeries top{QStringLiteral("Ordinato"), {12345.678, 3, 950.5}, {Qt::red, Qt::blue, Qt::green}, {}};
    view.setData({{QStringLiteral("Rossi"), QStringLiteral("Verdi"), QStringLiteral("Bianchi")}, {top}});
    view.setHorizontal(true);
    view.setValueAffixes(QStringLiteral("€ "), {});
    view.setValueMarksVisible(true);
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(markTexts(view.chart()), (QStringList{QStringLiteral("€ 12.345,68"), QStringLiteral("€ 3"), QStringLiteral("€ 950,5")}));
    expectReadableMarks(view.chart());
    for (const reports::ChartMark* mark : marksOf(view.chart()))
        EXPECT_GE(mark->box().left(), mark->anchor().x());
    EXPECT_TRUE(valueLabels(view.chart(), Qt::Horizontal).contains(QStringLiteral("€ 10.000")));

    BarChartView log;
    log.resize(700, 400);
    log.setLogarithmic(true);
    log.setValueText([](int series, double v) -> QString { return series == 0 ? QStringLiteral("€ %1").arg(v) : QString::number(v); });
    log.setData({{QStringLiteral("Alfa")}, {{QStringLiteral("Ord."), {1234}, {}, {}}, {QStringLiteral("Qta"), {7}, {}, {}}}});
    log.setValueMarksVisible(true);
    log.show();
    QApplication::processEvents();
    EXPECT_EQ(markTexts(log.chart()), (QStringList{QStringLiteral("€ 1234"), QStringLiteral("7")}));
    expectReadableMarks(log.chart());
    EXPECT_EQ(log.tipText(1, 0), QStringLiteral("Qta - Alfa: 7"));
    auto* axis = qobject_cast<QLogValueAxis*>(log.chart()->axes(Qt::Vertical).front());
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->labelFormat(), QStringLiteral("%.0f"));   // "1.000" with the chart's Italian digits
}

// A chart drawn as a strip of its window prints filling the page, with the document's name over a
// chart that has no title of its own.
TEST(ChartTest, APrintedChartFillsThePage)
{
    BarChartView view;
    view.resize(1200, 260);
    view.setValueAffixes(QStringLiteral("€ "), {});
    view.setData({{QStringLiteral("Gen"), QStringLiteral("Feb"), QStringLiteral("Mar")}, {{QStringLiteral("Ordinato"), {100, 2500, 900}, {}, {}}}});
    view.setValueMarksVisible(true);
    view.show();
    QApplication::processEvents();

    reports::ChartDocument document(view.chart(), QStringLiteral("Grafico Articoli Ordinati"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("striscia.pdf"));
    ASSERT_TRUE(reports::writePdf(document, path).ok);
    const QSizeF page = reports_test::pdfPageSize(path);
    qreal top = page.height();
    qreal bottom = 0;
    qreal headingBottom = -1;
    for (const auto& [word, box] : pdfWords(path)) {
        if (word == QStringLiteral("Articoli"))
            headingBottom = box.bottom();
        else if (word == QStringLiteral("€") || word == QStringLiteral("Gen")) {
            top = std::min(top, box.top());
            bottom = std::max(bottom, box.bottom());
        }
    }
    EXPECT_GT(headingBottom, 0) << reports_test::pdfText(path).toStdString();
    EXPECT_LT(headingBottom, top);
    // The axis labels and marks spread over most of the page's height (a strip would keep a fifth).
    EXPECT_GT(bottom - top, page.height() * 0.6) << top << " " << bottom;
    EXPECT_TRUE(reports_test::pdfText(path).contains(QStringLiteral("€ 2.500")));
}

// Twenty-two slices: each in a colour of its own and each named in the legend, whose entries all fit
// the chart's height.
TEST(ChartTest, PieLegendShowsEverySliceInItsOwnColour)
{
    reports::PieChartView pie;
    pie.resize(1000, 480);
    std::vector<reports::PieSliceData> slices;
    for (int i = 0; i < 22; ++i)
        slices.push_back({QStringLiteral("Cliente %1").arg(i + 1), 1000.0 - i * 40, {}, QStringLiteral("Cliente %1  € 1.000,00").arg(i + 1)});
    pie.setSlices(slices);
    pie.setTitle(QStringLiteral("CLIENTI TOP periodo dal 01/01/2019 al 31/12/2019"));
    pie.show();
    QApplication::processEvents();

    QList<QColor> colours;
    for (QPieSlice* slice : pie.series()->slices()) {
        EXPECT_FALSE(colours.contains(slice->color())) << slice->label().toStdString();
        colours << slice->color();
    }
    // The legend: every slice named, every entry inside the chart and beside the pie, none on another.
    const reports::PieLegend* legend = pie.legend();
    ASSERT_NE(legend, nullptr);
    const QRectF chart(QPointF(0, 0), pie.chart()->size());
    const QRectF plot = pie.chart()->plotArea();
    QStringList named;
    std::vector<QRectF> placed;
    for (const reports::PieLegend::Entry& e : legend->entries()) {
        const QRectF at = e.rect.translated(legend->pos());
        EXPECT_TRUE(chart.contains(at)) << e.text.toStdString();
        EXPECT_GE(at.left(), plot.right() - 1) << e.text.toStdString();
        for (const QRectF& other : placed)
            EXPECT_FALSE(at.intersects(other)) << e.text.toStdString();
        placed.push_back(at);
        named << e.text;
    }
    EXPECT_EQ(named.size(), 22);
    EXPECT_EQ(named.front(), QStringLiteral("Cliente 1  € 1.000,00"));
    EXPECT_NE(reports::paletteColor(8), reports::paletteColor(0));
}

// The same low chart with twelve months of millions and its value marks turned on after it is drawn (the
// user's "Visualizza valori: Si"): the axis grows to leave the marks room and keeps its ticks far enough
// apart that every label is drawn whole, not cut to "...".
TEST(ChartTest, ALowChartWithMarksKeepsItsAxisLabelsWhole)
{
    BarChartView view;
    view.resize(1340, 200);
    view.setValueAffixes(QStringLiteral("€ "), {});
    view.setTitle(QStringLiteral("Periodo : 01/01/2019 - 31/12/2019 Tot. Ordinato : € 35.066.960,76"));
    reports::ChartSeries months{QStringLiteral("Ordinato"), {}, {}, {}};
    QStringList names;
    for (int m = 0; m < 12; ++m) {
        names << QStringLiteral("M%1-19").arg(m + 1);
        months.values.push_back(2663957.26 + m * 35000.5);
    }
    view.setData({names, {months}});
    view.show();
    QApplication::processEvents();
    view.setValueMarksVisible(true);
    QApplication::processEvents();
    QApplication::processEvents();
    QStringList drawn;
    for (QGraphicsItem* item : view.chart()->scene()->items()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            drawn << text->toPlainText();
    }
    for (const QString& label : valueLabels(view.chart()))
        EXPECT_TRUE(drawn.contains(label)) << label.toStdString() << " is not drawn whole: " << drawn.join(QStringLiteral(" | ")).toStdString();
    expectReadableMarks(view.chart());
}

// A horizontal chart (the articles': five bars a page, marks on) draws the last label of its value axis
// whole inside the chart, where the plot's right edge centres it.
TEST(ChartTest, TheLastValueLabelAcrossTheBottomIsWhole)
{
    BarChartView view;
    view.resize(660, 440);
    view.setHorizontal(true);
    view.setFirstOnTop(true);
    view.setFullLastPage(true);
    view.setCategoriesPerPage(5);
    view.setValueAffixes(QStringLiteral("€ "), {});
    view.setValueMarksVisible(true);
    view.setData({{QStringLiteral("Articolo 1"), QStringLiteral("Articolo 2"), QStringLiteral("Articolo 3")},
                  {{QStringLiteral("Ordinato"), {4890.78, 4450, 4175.15}, {}, {}}}});
    view.show();
    QApplication::processEvents();
    QApplication::processEvents();
    const QStringList labels = valueLabels(view.chart(), Qt::Horizontal);
    ASSERT_GE(labels.size(), 2);
    const QRectF chartArea(QPointF(0, 0), view.chart()->size());
    int found = 0;
    for (QGraphicsItem* item : view.chart()->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || !labels.contains(text->toPlainText()))
            continue;
        ++found;
        EXPECT_LE(text->sceneBoundingRect().right(), chartArea.right() + 0.5) << text->toPlainText().toStdString() << " is cut at the chart's edge";
    }
    EXPECT_EQ(found, labels.size());
}

// Two series side by side, the second a small share of the first (the ordered value and its commission):
// the marks of the short bars go above the tall ones beside them and lie on no bar.
TEST(ChartTest, MarksLieOnNoBar)
{
    BarChartView view;
    view.resize(1340, 480);
    view.setValueAffixes(QStringLiteral("€ "), {});
    reports::ChartSeries ordered{QStringLiteral("Ordinato"), {}, {}, {}};
    reports::ChartSeries commission{QStringLiteral("Provvigione"), {}, {}, {}};
    QStringList names;
    for (int m = 0; m < 12; ++m) {
        names << QStringLiteral("M%1-19").arg(m + 1);
        ordered.values.push_back(3313731.93 + m * 40000.5);
        commission.values.push_back(230000.06 + m * 2500.25);
    }
    view.setData({names, {ordered, commission}});
    view.setValueMarksVisible(true);
    view.show();
    QApplication::processEvents();
    QApplication::processEvents();
    const QRectF plot = view.chart()->plotArea();
    std::vector<QRectF> bars;
    for (QGraphicsItem* item : view.chart()->scene()->items()) {
        auto* bar = dynamic_cast<QGraphicsRectItem*>(item);
        if (!bar || !bar->isVisible() || bar->rect().width() < 1 || bar->rect().height() < 1 || bar->rect().height() >= plot.height() - 1)
            continue;
        if (plot.adjusted(-1, -1, 1, 1).contains(bar->sceneBoundingRect()))
            bars.push_back(bar->sceneBoundingRect().adjusted(1, 1, -1, -1));
    }
    ASSERT_EQ(bars.size(), 24u);
    const std::vector<reports::ChartMark*> marks = marksOf(view.chart());
    ASSERT_EQ(marks.size(), 24u);
    for (const reports::ChartMark* mark : marks) {
        for (const QRectF& bar : bars)
            EXPECT_FALSE(mark->box().intersects(bar)) << mark->text().toStdString() << " lies on a bar";
    }
    expectReadableMarks(view.chart());
}

// A low chart (two one over the other in a small window) labels fewer ticks rather than cutting every
// label to "...": at least 40 pixels between two labels.
TEST(ChartTest, ALowChartLabelsFewerTicks)
{
    BarChartView view;
    view.resize(1300, 180);
    view.setValueAffixes(QStringLiteral("€ "), {});
    view.setTitle(QStringLiteral("Ditta : Alfa Spa<br>Periodo : 01/01/2019 - 31/12/2019"));
    view.setData({{QStringLiteral("Gen-19"), QStringLiteral("Feb-19")}, {{QStringLiteral("Ordinato"), {849.9, 9348.92}, {}, {}}}});
    view.show();
    QApplication::processEvents();
    const QStringList labels = valueLabels(view.chart());
    ASSERT_GE(labels.size(), 2);
    EXPECT_GE(view.chart()->plotArea().height() / (labels.size() - 1), 40) << labels.join(QStringLiteral(" | ")).toStdString();
}

// A pie of one slice is one disc: no white line from its centre to its edge.
TEST(ChartTest, APieOfOneSliceIsOneDisc)
{
    reports::PieChartView pie;
    pie.resize(600, 400);
    pie.setSlices({{QStringLiteral("Cliente 1"), 1500.0, {}, QStringLiteral("Cliente 1  € 1.500,00")},
                   {QStringLiteral("Cliente 2"), 0.0, {}, QStringLiteral("Cliente 2  € 0,00")}});
    pie.show();
    QApplication::processEvents();
    auto* view = pie.findChild<QChartView*>();
    ASSERT_NE(view, nullptr);
    const QImage drawn = view->grab().toImage();
    const QPoint at = view->mapFromScene(pie.chart()->mapToScene(pie.chart()->plotArea().center()));
    const QColor fill = pie.series()->slices().front()->color();
    int white = 0;
    // The first slice starts at the top: the radius upwards from the centre is where its border lay.
    for (int dy = 5; dy < 60; ++dy) {
        for (int dx = -2; dx <= 2; ++dx)
            white += qGray(drawn.pixel(at.x() + dx, at.y() - dy)) > 200;
    }
    EXPECT_EQ(white, 0);
    EXPECT_EQ(drawn.pixelColor(at.x() + 20, at.y() - 20), fill);
}

// A title of two lines: each line centred on the other, also after the chart was resized.
TEST(ChartTest, TheLinesOfATitleAreCentred)
{
    BarChartView view;
    view.resize(900, 400);
    view.setTitle(QStringLiteral("Ditta : Alfa Spa<br>Periodo : 01/01/2019 - 31/12/2019 Tot. ordinato : € 350,00"));
    view.setData({{QStringLiteral("Gen-19"), QStringLiteral("Feb-19")}, {{QStringLiteral("Ordinato"), {849.9, 9348.92}, {}, {}}}});
    view.show();
    QApplication::processEvents();
    view.resize(1000, 420);
    QApplication::processEvents();
    auto* chartView = view.findChild<QChartView*>();
    ASSERT_NE(chartView, nullptr);
    const QImage drawn = chartView->grab().toImage();
    // The ink of each half of the title's height: its left and right ends.
    const QRect title = chartView->mapFromScene(view.chart()->mapToScene(QRectF(0, 0, view.chart()->size().width(), 44))).boundingRect();
    QRect lines;
    const auto inkCentre = [&drawn, &lines](int top, int bottom) {
        int left = drawn.width(), right = -1;
        for (int y = top; y < bottom; ++y) {
            for (int x = lines.left(); x <= lines.right(); ++x) {
                if (qGray(drawn.pixel(x, y)) < 110) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return (left + right) / 2.0;
    };
    QGraphicsTextItem* item = nullptr;
    for (QGraphicsItem* child : view.chart()->childItems()) {
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(child); text && text->toPlainText().startsWith(QStringLiteral("Ditta")))
            item = text;
    }
    ASSERT_NE(item, nullptr);
    lines = chartView->mapFromScene(item->mapToScene(item->boundingRect())).boundingRect().intersected(title);
    const int middle = lines.center().y();
    EXPECT_NEAR(inkCentre(lines.top(), middle), inkCentre(middle, lines.bottom()), 3);
}

// A chart drawn anew (new data, marks on or off, another page) shows its axes once: the axes it had
// before leave nothing drawn, also while Qt has not yet deleted them (a window's own event loop deletes
// nothing that was removed before it ran).
TEST(ChartTest, AChartDrawnAnewShowsOnlyItsCurrentAxes)
{
    const auto drawnTexts = [](QChart* chart) {
        QStringList drawn;
        for (QGraphicsItem* item : chart->scene()->items()) {
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() && !text->toPlainText().isEmpty())
                drawn << text->toPlainText();
        }
        return drawn;
    };
    BarChartView bars;
    bars.resize(900, 400);
    bars.setValueAffixes(QStringLiteral("€ "), {});
    bars.setCategoriesPerPage(12);
    bars.setData({{}, {{QStringLiteral("Imponibile"), {}, {}, {}}, {QStringLiteral("Saldato"), {}, {}, {}}}});
    bars.show();
    QApplication::processEvents();
    bars.setValueMarksVisible(false);
    bars.setThreeD(true);
    QApplication::processEvents();
    EXPECT_EQ(drawnTexts(bars.chart()).count(QStringLiteral("€ 0,8")), 1) << drawnTexts(bars.chart()).join(QStringLiteral(" | ")).toStdString();
    bars.setData(thirtyMonths());
    QApplication::processEvents();
    const QStringList drawn = drawnTexts(bars.chart());
    EXPECT_FALSE(drawn.contains(QStringLiteral("€ 0,8"))) << drawn.join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(drawn.contains(QStringLiteral("..."))) << drawn.join(QStringLiteral(" | ")).toStdString();
    for (const QString& label : valueLabels(bars.chart()))
        EXPECT_EQ(drawn.count(label), 1) << label.toStdString();

    reports::LineChartView line;
    line.resize(700, 300);
    line.setData({{QStringLiteral("Gen"), QStringLiteral("Feb")}, {{QStringLiteral("Scostamento"), {0.5, 0.25}, {}, {}}}});
    line.show();
    QApplication::processEvents();
    line.setData({{QStringLiteral("Gen"), QStringLiteral("Feb")}, {{QStringLiteral("Scostamento"), {4000, 2500}, {}, {}}}});
    QApplication::processEvents();
    EXPECT_FALSE(drawnTexts(line.chart()).contains(QStringLiteral("0,5"))) << drawnTexts(line.chart()).join(QStringLiteral(" | ")).toStdString();
}

// The marks of the program's crowded charts, at the sizes a 1366x768 screen gives them, larger, and in a
// window made a little smaller: each arrow runs to its own bar past every other box (the commission's
// arrow ran through the ordered value's box beside it, and at Dic-19 the commission's box stood between
// the ordered value's box and its bar), and the value axis leaves the marks room without dwarfing the
// bars (36 marks of the veline statistics stepped into a wall that took the axis to € 7.000.000 for bars
// of € 1,29 M; in a window 100 pixels narrower, to € 12.000.000, and 40 pixels lower, to € 400.000.000).
TEST(ChartTest, EveryMarkPointsAtItsOwnBarPastEveryOtherBox)
{
    const std::vector<double> ordered = {3760522.75, 3313731.93, 3698651.25, 3605717.37, 3739305.31, 3689409.12,
                                         3724739.24, 3716738.58, 3547981.70, 3684283.77, 3644529.27, 3730743.88};
    const std::vector<double> commission = {261299.82, 230000.06, 249438.86, 247015.38, 260117.33, 255726.99,
                                            255480.24, 252407.52, 245206.46, 253362.84, 248639.93, 255272.75};
    const QStringList months = {"Gen-19", "Feb-19", "Mar-19", "Apr-19", "Mag-19", "Giu-19", "Lug-19", "Ago-19", "Set-19", "Ott-19", "Nov-19", "Dic-19"};
    std::vector<double> taxable, paid, veline;
    for (int m = 0; m < 12; ++m) {
        taxable.push_back(1290417.35 - m * 7311.5);
        paid.push_back(1101384.9 - m * 21077.25);
        veline.push_back(84211.05 + m * 913.3);
    }
    struct Case {
        const char* name;
        QSize size;
        reports::CategoryData data;
        double axisAtMost;   // the value axis' end, at most
    };
    const Case cases[] = {
        {"commissions at 1366", {1190, 460}, {months, {{"Ordinato", ordered, {}, {}}, {"Provvigione", commission, {}, {}}}}, 6000000},
        {"commissions at 1920", {1850, 720}, {months, {{"Ordinato", ordered, {}, {}}, {"Provvigione", commission, {}, {}}}}, 6000000},
        {"veline at 1366", {1075, 290}, {months, {{"Imponibile", taxable, {}, {}}, {"Saldato", paid, {}, {}}, {"Provvigioni", veline, {}, {}}}}, 3000000},
        {"veline narrower", {1000, 270}, {months, {{"Imponibile", taxable, {}, {}}, {"Saldato", paid, {}, {}}, {"Provvigioni", veline, {}, {}}}}, 3000000},
        {"veline lower", {975, 250}, {months, {{"Imponibile", taxable, {}, {}}, {"Saldato", paid, {}, {}}, {"Provvigioni", veline, {}, {}}}}, 3000000},
        {"veline narrow", {900, 300}, {months, {{"Imponibile", taxable, {}, {}}, {"Saldato", paid, {}, {}}, {"Provvigioni", veline, {}, {}}}}, 3000000},
        {"budget", {880, 400},
         {{"Anno", "1° Sem", "2° Sem", "1° Trim", "2° Trim", "3° Trim", "4° Trim"},
          {{"Obiettivo", {20000, 10000, 10000, 5000, 5000, 5000, 5000}, {}, {}}, {"Val. raggiunto", {21500.5, 9000, 12500.5, 4000, 5000, 7000, 5500.5}, {}, {}}}},
         40000},
    };
    for (const Case& c : cases) {
        BarChartView view;
        view.resize(c.size);
        view.setValueAffixes(QStringLiteral("€ "), {});
        view.setCategoriesPerPage(12);
        view.setThreeD(true);
        view.setData(c.data);
        view.show();
        QApplication::processEvents();
        view.setValueMarksVisible(true);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(testing_support::drawnMarks(view.chart()).size(), c.data.categories.size() * c.data.series.size()) << c.name;
        const QStringList faults = testing_support::markFaults(view.chart());
        EXPECT_TRUE(faults.isEmpty()) << c.name << ": " << faults.join(QStringLiteral("; ")).toStdString();
        const auto* axis = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Vertical).front());
        ASSERT_NE(axis, nullptr);
        EXPECT_LE(axis->max(), c.axisAtMost) << c.name;
    }

    // A chart too low for the boxes whatever the length of its bars (a window made very small) keeps the
    // range of its bars: growing the axis brought the boxes in no further, and shrank the bars to nothing.
    BarChartView low;
    low.resize(700, 200);
    low.setValueAffixes(QStringLiteral("€ "), {});
    low.setCategoriesPerPage(12);
    low.setData({months, {{"Imponibile", taxable, {}, {}}, {"Saldato", paid, {}, {}}, {"Provvigioni", veline, {}, {}}}});
    low.show();
    QApplication::processEvents();
    low.setValueMarksVisible(true);
    QApplication::processEvents();
    const auto* axis = qobject_cast<QCategoryAxis*>(low.chart()->axes(Qt::Vertical).front());
    ASSERT_NE(axis, nullptr);
    EXPECT_LT(axis->max(), 2 * taxable.front());
}

// Category labels beside a horizontal chart break between words where their place ends (160 pixels, two
// lines); a word longer than the place, and the end of a label too long for two lines, are cut with "…";
// the tip shows the whole label.
TEST(ChartTest, CategoryLabelsBreakBetweenWords)
{
    const QFontMetricsF metrics(QApplication::font());
    const qreal place = metrics.horizontalAdvance(QStringLiteral("Articolo 20878 della ditt"));
    const QString ellipsis(QChar(0x2026));
    struct Case {
        const char* label;
        QStringList lines;
    };
    const Case cases[] = {
        {"Articolo 20878 della ditta P0001", {"Articolo 20878 della", "ditta P0001"}},
        {"  Acqua   minerale  ", {"Acqua minerale"}},
        {"Articolo 20878 della ditta P0001 confezione grande", {"Articolo 20878 della", "ditta P0001 confezione" + ellipsis}},
    };
    for (const Case& c : cases) {
        const QStringList lines = reports::wrapLabel(QString::fromUtf8(c.label), metrics, place, 2);
        ASSERT_EQ(lines.size(), c.lines.size()) << c.label;
        for (int i = 0; i < lines.size(); ++i) {
            // A line cut with "…" ends where the place ends: a start of the expected line.
            const bool cut = c.lines[i].endsWith(ellipsis) && lines[i].endsWith(ellipsis) && c.lines[i].startsWith(lines[i].chopped(1));
            EXPECT_TRUE(lines[i] == c.lines[i] || cut) << lines[i].toStdString();
        }
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), place) << line.toStdString();
    }
    const QStringList longWord = reports::wrapLabel(QStringLiteral("Precipitevolissimevolmentissimamente blu"), metrics, place / 2, 2);
    ASSERT_EQ(longWord.size(), 2);
    EXPECT_TRUE(longWord[0].startsWith(QStringLiteral("Precipit")) && longWord[0].endsWith(ellipsis)) << longWord[0].toStdString();
    EXPECT_EQ(longWord[1], QStringLiteral("blu"));

    // As drawn: every line of every label is whole words of its category, or ends in "…".
    const QStringList names = {QStringLiteral("Articolo 20878 della ditta P0001"), QStringLiteral("Articolo 3 della ditta P0001"),
                               QStringLiteral("Supercalifragilistichespiralidoso di prova lunghissimo")};
    {
        BarChartView view;
        view.resize(660, 440);
        view.setHorizontal(true);
        view.setCategoriesPerPage(5);
        view.setData({names, {{QStringLiteral("Ordinato"), {300, 200, 100}, {}, {}}}});
        view.show();
        QApplication::processEvents();
        QApplication::processEvents();
        QStringList drawnLines;
        for (const QString& text : testing_support::drawnTexts(view.chart())) {
            if (text.startsWith(QStringLiteral("Articolo")) || text.startsWith(QStringLiteral("Supercal")) || text.startsWith(QStringLiteral("ditta")))
                drawnLines << text.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}]")));
        }
        EXPECT_GE(drawnLines.size(), 5);
        for (const QString& line : drawnLines) {
            const QStringList words = line.split(QLatin1Char(' '));
            for (int w = 0; w < words.size(); ++w) {
                const bool cut = w == words.size() - 1 && words[w].endsWith(ellipsis);
                const bool whole = std::any_of(names.begin(), names.end(), [&](const QString& n) { return n.split(QLatin1Char(' ')).contains(words[w]); });
                EXPECT_TRUE(whole || cut) << line.toStdString();
            }
        }
        EXPECT_EQ(view.tipText(0, 2), QStringLiteral("Supercalifragilistichespiralidoso di prova lunghissimo: 100"));
    }
}

// The printed chart carries the legend of its series however often the preview paints it: at each of
// its zooms and in each PDF it saves (after the first paints, the legend's names were gone from the page,
// on screen and in the saved file, leaving only their room).
TEST(ChartTest, APrintedChartKeepsItsLegendAtEveryZoomAndInItsPdf)
{
    for (const bool marks : {false, true}) {
        BarChartView view;
        view.resize(1190, 460);
        view.setValueAffixes(QStringLiteral("€ "), {});
        view.setCategoriesPerPage(12);
        view.setData(thirtyMonths());
        view.setValueMarksVisible(marks);
        view.show();
        QApplication::processEvents();

        reports::ChartDocument document(view.chart(), QStringLiteral("Statistiche Provvigioni"));
        FakePlatform fakes;
        QWidget owner;
        reports::ReportPreview* preview = reports::showPreview(document, fakes.layers(), &owner);
        ASSERT_NE(preview, nullptr);
        preview->resize(1366, 768);
        QTemporaryDir dir;
        int saved = 0;
        for (const char* zoom : {"btn_PaginaIntera", "btn_Ingrandisci", "btn_Riduci", "btn_Riduci", "btn_LarghezzaPagina"}) {
            preview->findChild<QPushButton*>(QString::fromUtf8(zoom))->click();
            QApplication::processEvents();
            preview->repaint();
            QApplication::processEvents();
            const QString path = dir.filePath(QStringLiteral("grafico%1.pdf").arg(++saved));
            fakes.fileDialogs.saveResults = {path};
            preview->findChild<QPushButton*>(QStringLiteral("btn_SalvaPdf"))->click();
            QApplication::processEvents();
            const QString text = reports_test::pdfText(path);
            EXPECT_TRUE(text.contains(QStringLiteral("Fatturato")) && text.contains(QStringLiteral("Pagato")))
                << (marks ? "marks, " : "") << "after " << zoom << ":\n" << text.toStdString();
        }
        delete preview;
    }
}

