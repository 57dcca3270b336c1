#pragma once
// Reads the first sheet of an .xlsx workbook back with `unzip -p`: every row as the texts of its cells
// (shared strings resolved, numbers as written), by the cells' own references, so that an empty cell
// stays an empty place.

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace testing_support {

QList<QStringList> sheetRows(const QString& workbook);

} // namespace testing_support
