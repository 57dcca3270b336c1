#pragma once
// The number pictures of the order statistics, in one place: every value a statistics window, chart or
// report shows goes through statPicture().
//
//   ChartValue      "€ #,##0.##"            chart axes and bar values: "€ 1.234,5"
//   Total           "€ #,##0.00;-€ #,##0.00" chart titles and grid footers: "€ 1.234,50"
//   ReportAmount    "€ #,0.00;-€ #,0.00"    amounts of the printed reports
//   PercentGrid     "##0.## %"              the deviation grid: "20 %", "-12,5 %", "1234,5 %"
//   PercentChart    "#,###.##%"             the deviation chart's points: "1.234,5%"
//   PercentReport   "#,0.00 %"              the deviation report: "1.234,50 %"
//   PercentOverall  thousands, two decimals the overall deviation: "1.234,50 %"

#include "reports/ValueFormat.h"

#include <QtCore/QString>

namespace statistics {

enum class Picture { ChartValue, Total, ReportAmount, PercentGrid, PercentChart, PercentReport, PercentOverall };

QString statPicture(Picture picture, double value);

// A report field's format that writes through statPicture().
reports::ValueFormat reportPicture(Picture picture);

} // namespace statistics
