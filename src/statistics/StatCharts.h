#pragma once
// How the order statistics' windows fill their charts: a series of months, each bar or point in its own
// colour, and a title of several lines.

#include "reports/ChartPaging.h"

#include <QtCore/QStringList>

namespace statistics {

// One series: a category per label, a value and a palette colour each.
reports::CategoryData coloredSeries(const QString& name, const QStringList& labels, const std::vector<double>& values);

// The lines of a chart title, one under the other.
QString chartTitle(const QStringList& lines);

} // namespace statistics
