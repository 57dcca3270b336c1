#pragma once
// The rules of the paged category charts: which categories a page shows, "Pagina n di m", and how a
// chart writes a value (Italian digits, up to two decimals: "€ 1.234,5").

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <vector>

namespace reports {

// One series of a category chart: a value per category, optionally a colour per category.
struct ChartSeries {
    QString name;
    std::vector<double> values;
    std::vector<QColor> colors;   // empty: the series' own colour
    QColor color;                 // invalid: the chart's palette
};

struct CategoryData {
    QStringList categories;
    std::vector<ChartSeries> series;
};

class ChartPaging {
public:
    // perPage 0 shows every category on one page.
    explicit ChartPaging(int categoryCount = 0, int perPage = 0);

    int pageCount() const;   // at least 1
    int page() const { return page_; }   // 0-based
    void setPage(int page);   // clamped to the pages there are
    int first() const;        // index of the first category of the page
    int count() const;        // categories on the page
    QString caption() const;  // "Pagina 1 di 3"

private:
    int categories_;
    int perPage_;
    int page_ = 0;
};

// "€ #,##0.##": 1234.5 -> "1.234,5"; 1234.567 -> "1.234,57"; 1000 -> "1.000"; with prefix and suffix
// around it ("-€ 5"); up to `maxDecimals` decimals, trailing zeros dropped.
QString chartValueText(double value, const QString& prefix = {}, const QString& suffix = {}, int maxDecimals = 2);

// The rounded ticks of a value axis over [min, max]: the step of 1, 2, 2.5 or 5 times a power of ten
// nearest to `target` intervals (never below 0.01, the charts' last decimal), and the first and last
// tick at or beyond min and max.
struct ValueTicks {
    double low = 0;
    double high = 1;
    double step = 1;
    std::vector<double> values() const;   // low, low + step, ..., high
};
ValueTicks roundedTicks(double min, double max, int target);

} // namespace reports
