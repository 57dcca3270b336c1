#pragma once
// Documents attached by path: choosing a file into a field of the record being edited, and opening a
// stored path through the shell's checks (only an existing document that is not a program opens).

#include <QtCore/QString>

class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}

namespace office {

// The open dialog's filters.
QString expenseDocumentFilter();
QString registerDocumentFilter();

// Asks for a file; the chosen file's full path, or "" when cancelled.
QString chooseDocument(app::TDM_Tarsello& dm, QWidget* owner, const QString& filter);

// Writes `value` into `field` of the record being edited; a value longer than the field refuses with
// a message and writes nothing. False when nothing was written.
bool storeDocumentPath(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field,
                       const QString& value);

// Opens the document; an empty path shows `noDocument`, a refused one the shell's reason.
void openDocument(app::TDM_Tarsello& dm, QWidget* owner, const QString& path, const QString& noDocument);

} // namespace office
