#pragma once
// A bar chart of categories, vertical or horizontal, with several series side by side: a page of
// categories at a time with "Pagina n di m" and buttons, the labels beside a horizontal chart broken
// between words to fit their place (ChartLabels.h), value marks on or off (in boxes with arrows, see ChartMarks.h; the value axis
// leaves them room), a colour per bar when one series is shown and has them, a legend with a check box per series
// that shows or hides it, a value axis on rounded ticks in the chart's picture (or logarithmic), and a
// tip with the series, the category and the value under the mouse. Drawn flat (2D) or with a 3D look:
// Qt Charts draws no solid bars, so each bar is shaded like a lit column, light on its left edge and
// dark on its right, with a darker outline. Optional: shaded bands behind groups of categories, and
// bars that grow in when drawn.
//
//   auto* chart = new reports::BarChartView(this);
//   chart->setTitle("Statistica veline");
//   chart->setValueAffixes("€ ", {});       // axis, marks and tips "€ #,##0.##"
//   chart->setCategoriesPerPage(12);
//   chart->setData({months, {{"Fatturato", values}, {"Pagato", paid}}});

#include "reports/ChartPaging.h"

#include <QtWidgets/QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QGraphicsRectItem;

QT_BEGIN_NAMESPACE
class QAbstractAxis;
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace reports {

class ChartMark;

class BarChartView final : public QWidget {
    Q_OBJECT
public:
    explicit BarChartView(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setData(CategoryData chartData);   // back to the first page
    void setCategoriesPerPage(int perPage);
    // The page caption ("Pagina 1 di 1") shows also when every category fits on one page.
    void setPageCaptionAlwaysShown(bool shown);
    void setHorizontal(bool horizontal);
    void setValueMarksVisible(bool visible);
    // A value at or below 0 draws no bar on a logarithmic axis; the axis never breaks on it.
    void setLogarithmic(bool logarithmic);
    // A short last page keeps the places of a full page (its bars are not spread over the axis).
    void setFullLastPage(bool full);
    // A horizontal chart shows its first category at the top.
    void setFirstOnTop(bool firstOnTop);
    void setThreeD(bool threeD);
    // The share of its place on the category axis that a category's bars fill (0.5 unless set).
    void setBarWidth(qreal share);
    bool isThreeD() const { return threeD_; }
    // Bands behind groups of categories, each from its first to its last category (indexes into all
    // categories), in alternating shades.
    void setBands(std::vector<std::pair<int, int>> bands);
    int bandCount() const { return int(bandItems_.size()); }
    // The bars grow from the axis each time they are drawn.
    void setGrowIn(bool growIn);
    // Written around the values of the axis, the marks and the tip ("€ ", "%"), with up to two decimals.
    void setValueAffixes(const QString& prefix, const QString& suffix);
    // How the marks and the tip write a value of a series, when the chart's picture is not the axis'
    // ("€ #,##0.00" for one series, plain numbers for another).
    void setValueText(std::function<QString(int series, double value)> text);
    // The check boxes of the series under the chart (shown by default), or above it.
    void setLegendVisible(bool visible);
    void setLegendOnTop(bool onTop);
    void setSeriesVisible(int series, bool visible);
    bool isSeriesVisible(int series) const;

    void setPage(int page);
    int page() const { return paging_.page(); }
    int pageCount() const { return paging_.pageCount(); }
    QString pageCaption() const { return paging_.caption(); }
    QStringList shownCategories() const;
    // The tip for a bar of the page: "Mar-19: € 1.234,5", after the series' name when there are several
    // ("Saldato - Mar-19: € 1.234,5").
    QString tipText(int series, int indexOnPage) const;
    // A value as the marks write it.
    QString valueText(int series, double value) const;

    // A click on a bar: the series and the category (index into all categories, not the page).
    std::function<void(int series, int category)> onBarClicked;

    QChart* chart() const;
    QChartView* chartView() const { return view_; }

private:
    void rebuild();
    void rebuildLegend();
    void placeBands();
    // Places the marks at the ends of their bars; `roomy` first widens the value axis until they fit (not
    // when no range makes them fit).
    void placeMarks(bool roomy);
    void setValueRange(double low, double high);
    void fitTicks();

    CategoryData data_;
    ChartPaging paging_;
    int perPage_ = 0;
    bool horizontal_ = false;
    bool marks_ = false;
    bool logarithmic_ = false;
    bool fullLastPage_ = false;
    bool captionAlways_ = false;
    bool firstOnTop_ = false;
    bool threeD_ = false;
    qreal barWidth_ = 0.5;
    std::vector<std::pair<int, int>> bands_;
    std::vector<QGraphicsRectItem*> bandItems_;
    // The drawn marks: the series (index into the data), the index on the page, the place on the axis and
    // half the width of its bar there.
    struct Mark {
        int series;
        int indexOnPage;
        qreal position;
        qreal halfWidth;
        ChartMark* item;
    };
    std::vector<Mark> markItems_;
    double low_ = 0;   // the value range of the page's bars, before the room for the marks
    double high_ = 1;
    double logLow_ = 1;
    QAbstractAxis* valueAxis_ = nullptr;
    QRectF lastPlot_;   // the plot the marks were last given room in
    bool placing_ = false;
    bool legendVisible_ = true;
    QString prefix_;
    QString suffix_;
    std::function<QString(int, double)> valueText_;
    std::vector<bool> hidden_;
    QChartView* view_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    QHBoxLayout* legend_ = nullptr;
    QHBoxLayout* bottom_ = nullptr;
    bool legendOnTop_ = false;
    std::vector<QCheckBox*> checks_;
    QPushButton* btn_PaginaPrec = nullptr;
    QPushButton* btn_PaginaSucc = nullptr;
    QLabel* lbl_Pagina = nullptr;
};

} // namespace reports
