/*
 * Turns lists of labels and values into a one-series chart and a title made of several lines.
 */
#include "statistics/StatCharts.h"

#include "reports/ChartStyle.h"

namespace statistics {

reports::CategoryData coloredSeries(const QString& name, const QStringList& labels, const std::vector<double>& values)
{
    reports::CategoryData data;
    data.categories = labels;
    reports::ChartSeries series{name, values, {}, {}};
    // Each point gets the palette colour of its index.
    for (size_t i = 0; i < values.size(); ++i)
        series.colors.push_back(reports::paletteColor(int(i)));
    data.series = {series};
    return data;
}

QString chartTitle(const QStringList& lines)
{
    QStringList escaped;
    for (const QString& line : lines)
        escaped << line.toHtmlEscaped();
    return escaped.join(QStringLiteral("<br>"));
}

} // namespace statistics
