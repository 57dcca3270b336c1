#pragma once
// "Elenco Clienti": the grid search over every client, searched by company name as one types;
// choosing a row (double click, Enter or "Seleziona") gives its client key.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QPushButton;

namespace widgets {
class DbGrid;
class DbSearchBox;
}

namespace masterdata {

class ClientSearchDialog : public QDialog {
    Q_OBJECT
public:
    ClientSearchDialog(db::Database& db, QWidget* owner = nullptr);

    // The key of the chosen client; null when none was chosen.
    QVariant chosenId() const { return chosen_; }

    db::Dataset Clienti;
    widgets::DbSearchBox* Edit_Cerca;
    widgets::DbGrid* Grid_Clienti;
    QPushButton* btn_Seleziona;
    QPushButton* btn_Esci;

    void choose();

private:
    QVariant chosen_;
};

} // namespace masterdata
