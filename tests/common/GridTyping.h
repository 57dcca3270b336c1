#pragma once
// A grid driven as a user drives it: a double-click on a cell and the keys typed into its editor, the
// cell left with Enter, Tab, Escape or a click on another row; and a watch on what Qt writes to the program's
// output while it happens.

#include "common/QtPrinters.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtMessageHandler>

class QWidget;

namespace widgets {
class DbGrid;
}

namespace testing_support {

// Opens the editor of the cell of `field` in `row` with a double-click and types `text` over what the
// cell held; the editor, or nullptr (a failure is added) when none opened.
QWidget* typeIntoCell(widgets::DbGrid& grid, int row, const QString& field, const QString& text);

enum class LeaveCell { Enter, Tab, Click, Escape };
// Leaves the cell being edited; `Click` clicks the cell of `field` in `row`, `Escape` gives it up.
void leaveCell(widgets::DbGrid& grid, LeaveCell how, int row = -1, const QString& field = {});

// A click on the cell of `field` in `row`.
void clickCell(widgets::DbGrid& grid, int row, const QString& field);

// Every message Qt and the program write through the message handler while it lives.
class OutputWatch {
public:
    OutputWatch();
    ~OutputWatch();
    OutputWatch(const OutputWatch&) = delete;
    OutputWatch& operator=(const OutputWatch&) = delete;

    // The warnings and worse written so far; the offscreen platform's own notices left out.
    QStringList warnings() const;

private:
    QtMessageHandler previous_;
};

} // namespace testing_support
