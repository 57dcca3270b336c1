#pragma once
// Lets a checker see every report right after it is computed, before anything paints it: the tests
// check there the layout of every report the program prints (no title runs into another, no field is
// cut). The program itself installs nothing.

#include <functional>

class QFont;
class QImage;
class QString;

namespace reports {

class Report;

void setPrepareObserver(std::function<void(Report&)> observer);

// A device of 72 dots per inch: one unit is one point, for measuring texts as the pages place them.
const QImage& pointDevice();

} // namespace reports
