#pragma once
// The controls the article pickers (of the order and of the client invoice) share around their lists:
// the search fields, the category and season filter, the picture of the current article, and the
// steps of the insertion as a window shows them (questions, gauge, failures).
//
//   orders::addSearchFields(CBCampiRicerca);
//   orders::sortBySearchField(list, CBCampiRicerca->currentData().toString());
//   orders::fillSeasons(CBStagione, db, idMand, sizesAndColours);
//   const auto choice = orders::categorySeasonChoice(CBCategorie, CBStagione);
//   previewed = orders::showPicture(L_Immagine, Imm_Art, path);

#include "orders/PickerInsert.h"
#include "principals/BulkArticleChange.h"

#include <QtCore/QString>
#include <vector>

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QObject;
class QProgressBar;
class QPushButton;
class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Database;
class Dataset;
}
namespace widgets {
class DbGrid;
}

namespace orders {

// "Cerca per": "Cod. Art.", "Descrizione", "Prezzo Unit.", "Posizione Art.", each standing for its field.
void addSearchFields(QComboBox* fields);
// Sorts a list by the chosen search field when the list has that field (the lists 1 to 4 have no
// PrezzoUnitario); nullptr is left alone.
void sortBySearchField(db::Dataset* rows, const QString& field);

// The season choice, offered only for a principal with sizes and colours: "Tutte" and the principal's
// seasons, standing on the season of the principal's last stored order row when one of its articles has
// it (true then: the filter is to be applied), else on "Tutte". Otherwise emptied and disabled.
bool fillSeasons(QComboBox* seasons, db::Database& db, qint64 idMand, bool sizesAndColours);
// The category and season chosen: "Tutte", and the season of a disabled combo, leave their term out.
principals::CategorySeason categorySeasonChoice(const QComboBox* categories, const QComboBox* seasons);
// Shows only the rows of the choice; nullptr is left alone.
void filterList(db::Dataset* rows, const principals::CategorySeason& choice);

// The heading "Listino < principal >": bold, larger, centred in a panel.
QLabel* makeTitlePanel(QWidget* parent);
// The bottom row: `gaugeCaption` with the gauge `bar`, the button `run` (`runCaption`, named `runName`)
// and "Esci" (`exit`); none of the buttons is a default button.
QHBoxLayout* makeBottomRow(QWidget* parent, const QString& gaugeCaption, const QString& runCaption, const QString& runName,
                           QProgressBar*& bar, QPushButton*& run, QPushButton*& exit);

// Escape, with no cell open, in a picker whose `grids` hold rows ticked or values corrected: asks before
// the picker closes and loses them; false when the user answers No, and the picker stays as it was.
bool pickerMayClose(app::TDM_Tarsello& dm, QWidget* picker, const std::vector<widgets::DbGrid*>& grids);

// The framed picture of the current article: `label` ("Immagine non disponibile", "Immagine non
// trovata") over `picture`, whose clicks go to `clicks` (an event filter).
QFrame* makePictureBox(QWidget* parent, QLabel*& label, QLabel*& picture, QObject* clicks);
// Shows the picture at `path` (trimmed) and returns the path: none for an empty path, the file when it
// loads, else no picture and "Immagine non trovata".
QString showPicture(QLabel* label, QLabel* picture, const QString& path);

// The insertion as the picker `window` shows it: each list's question, the gauge `bar` moving and the
// window repainting, and for a row not saved "Imposibile inserire Articolo <code >" in an error box
// titled "ERRORE" (its technical text to error.log).
PickerInsertSteps windowInsertSteps(app::TDM_Tarsello& dm, QWidget* window, QProgressBar* bar);

} // namespace orders
