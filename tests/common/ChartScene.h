#pragma once
// What a chart draws, read back from its scene: the texts, the bars and the value marks, and what is
// wrong with the marks (an arrow that misses its bar or runs through another box, a box on a bar or on
// another box, a box cut by the plot's edge).

#include <QtCore/QRectF>
#include <QtCore/QStringList>

#include <vector>

QT_BEGIN_NAMESPACE
class QChart;
QT_END_NAMESPACE

namespace reports {
class ChartMark;
}

namespace testing_support {

// The texts drawn in the chart's scene, each as often as it is drawn.
QStringList drawnTexts(const QChart* chart);
// The bars drawn inside the plot (those of a value other than 0).
std::vector<QRectF> drawnBars(const QChart* chart);
// The value marks drawn on the chart.
std::vector<const reports::ChartMark*> drawnMarks(const QChart* chart);
// One line for each fault of the drawn marks; empty when each mark's arrow ends on the end of a bar (or
// on the base line, for a value of 0), runs past no other box and through no other bar, each box lies
// inside the plot, on no bar and on no other box, and each mark's bounds hold its box and its arrow.
QStringList markFaults(const QChart* chart);

} // namespace testing_support
