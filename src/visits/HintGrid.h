#pragma once
// A data grid whose cells show their whole text as a hint, black on white, for 10 seconds.

class QWidget;

namespace widgets {
class DbGrid;
}

namespace visits {

widgets::DbGrid* hintGrid(const char* name, QWidget* parent);

} // namespace visits
