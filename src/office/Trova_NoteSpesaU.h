#pragma once
// "Elenco Spese": every expense note in a grid (day, holder, description, cost type), searched by
// description as one types; choosing a row (double click, Enter or "Seleziona") gives its key.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QPushButton;

namespace widgets {
class DbGrid;
class DbSearchBox;
}

namespace office {

class Trova_NoteSpesa : public QDialog {
    Q_OBJECT
public:
    Trova_NoteSpesa(db::Database& db, QWidget* owner = nullptr);

    // The key of the chosen note; null when none was chosen.
    QVariant chosenId() const { return chosen_; }

    db::Dataset tb_CercaNote;
    db::Dataset tb_TipoCostiSpese;
    widgets::DbSearchBox* Edit_Cerca;
    widgets::DbGrid* Grid_Note;
    QPushButton* btn_Seleziona;
    QPushButton* btn_Esci;

    void choose();

private:
    QVariant chosen_;
};

} // namespace office
