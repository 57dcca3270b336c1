#pragma once
// What the master-data windows share: the title panel that follows the editing state, the two
// navigators, the logo linked by path (choose, show), the exit / print / help buttons, and the refusal
// to close while a record is being edited.

#include <QtCore/QString>
#include <initializer_list>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}
namespace widgets {
class DbNavigator;
class HeaderAndRows;
}

namespace masterdata {

// The bold, framed label of a window's title.
QLabel* makeTitleLabel(QWidget* parent, const QString& name);

// A bold title panel showing `title` + " (Lettura)" / " (Modifica)" as `table` browses or edits.
QLabel* makeTitlePanel(db::Dataset& table, const QString& title, QWidget* parent,
                       const QString& name = QStringLiteral("Pan_Titolo"));

// The navigator that edits ("Crea Nuovo", "Cancella", "Modifica", "Conferma", "Annulla le modifiche
// apportate") and the one that moves ("Primo" ... "Ultimo"), with the master-data hints, reporting
// save failures to the user; on `table` when given.
struct Navigators {
    widgets::DbNavigator* edit;
    widgets::DbNavigator* move;
};
Navigators makeNavigators(app::TDM_Tarsello& dm, QWidget* parent, db::Dataset* table, const QString& editName,
                          const QString& moveName);

// Opens a file dialog and stores the chosen file's full path in `field` of the record being edited
// (nothing outside an edit). A path longer than the field refuses with a message; a cancelled dialog
// changes nothing.
void choosePath(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field, const QString& caption,
                const QString& filter);
// The same with the picture-file dialog.
void chooseLogo(app::TDM_Tarsello& dm, QWidget* owner, db::Dataset& table, const QString& field);

// Opens the picture viewer on the picture, or tells with `missing` that there is none.
void showLogo(app::TDM_Tarsello& dm, QWidget* owner, const QString& path,
              const QString& missing = QStringLiteral("Per l'agente non esiste il logo."));

// A picture button with a hint (objectName = name).
QPushButton* makeToolButton(const QString& name, const QString& text, const QString& hint, QWidget* parent);

// A tool-bar button showing its text, with a hint (the text when none is given).
QToolButton* makeTextToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint = {});
// A menu item with its object name, for the window's tests.
QAction* addMenuItem(QMenu* menu, const char* name, const QString& text);

// While one of `tables` is being edited: "Terminare le modifiche prima di uscire" and false.
bool mayClose(app::TDM_Tarsello& dm, QWidget* owner, std::initializer_list<const db::Dataset*> tables);

// The head of a window of a document with its rows: the title panel that follows the header
// ("Gestione Veline (Lettura)") and the navigators "DBNEdit" and "DBNScroll" acting on the part that
// `parts` selects, in one line; the edit navigator only when `editInLine` (else the window places it).
struct DocumentHead {
    QLabel* title;
    widgets::DbNavigator* edit;
    widgets::DbNavigator* move;
    QHBoxLayout* line;
};
DocumentHead makeDocumentHead(app::TDM_Tarsello& dm, QWidget* window, widgets::HeaderAndRows& parts, db::Dataset& header,
                              const QString& title, bool editInLine = true);
// Closing such a window: while one of its records is edited "Terminare le modifiche prima di uscire"
// and false; otherwise its tables close (rows first) and true.
bool closeDocument(app::TDM_Tarsello& dm, QWidget* window, widgets::HeaderAndRows& parts);

} // namespace masterdata
