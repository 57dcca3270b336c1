#pragma once
// What the agent and sub-agent windows share: the title panel that follows the editing state, the
// logo linked by path (choose, show), the exit / print / help buttons, and the refusal to close
// while a record is being edited.

#include <QtCore/QString>

class QLabel;
class QPushButton;
class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}

namespace masterdata {

// A bold title panel "Pan_Titolo" showing `title` + " (Lettura)" / " (Modifica)" as `table` browses or edits.
QLabel* makeTitlePanel(db::Dataset& table, const QString& title, QWidget* parent);

// Opens the picture-file dialog and stores the chosen file's full path in `field` of the record
// being edited. A path longer than the field refuses with a message; a cancelled dialog changes nothing.
void chooseLogo(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field);

// Opens the picture viewer on the logo, or tells that there is none.
void showLogo(app::TDM_Tarsello& dm, QWidget* owner, const QString& path);

// A picture button with a hint (objectName = name).
QPushButton* makeToolButton(const QString& name, const QString& text, const QString& hint, QWidget* parent);

// While `table` is being edited: "Terminare le modifiche prima di uscire" and false.
bool mayClose(app::TDM_Tarsello& dm, QWidget* owner, const db::Dataset& table);

} // namespace masterdata
