#pragma once
// "Elenco Clienti": the grid search over every client, searched by company name as one types;
// choosing a row (double click, Enter or "Seleziona") gives its client key.

#include "db/Dataset.h"
#include "shell/GridSearchDialog.h"

namespace masterdata {

class ClientSearchDialog : public shell::GridSearchDialog {
    Q_OBJECT
public:
    ClientSearchDialog(db::Database& db, QWidget* owner = nullptr);

    db::Dataset Clienti;
    widgets::DbGrid* Grid_Clienti;
};

} // namespace masterdata
