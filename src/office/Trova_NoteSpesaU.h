#pragma once
// "Elenco Spese": every expense note in a grid (day, holder, description, cost type), searched by
// description as one types; choosing a row (double click, Enter or "Seleziona") gives its key.

#include "db/Dataset.h"
#include "shell/GridSearchDialog.h"

namespace office {

class Trova_NoteSpesa : public shell::GridSearchDialog {
    Q_OBJECT
public:
    Trova_NoteSpesa(db::Database& db, QWidget* owner = nullptr);

    db::Dataset tb_TipoCostiSpese;
    db::Dataset tb_CercaNote;
};

} // namespace office
