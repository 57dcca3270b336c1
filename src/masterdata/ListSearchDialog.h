#pragma once
// A search list ("Elenco Clienti", "Elenco Ditte", "Cerca Articolo ...."): a grid over a query,
// searched by one column as one types; choosing a row (double click, Enter or "Seleziona") gives its
// key.

#include "db/Dataset.h"
#include "widgets/GridColumn.h"

#include <QtWidgets/QDialog>
#include <vector>

class QPushButton;

namespace widgets {
class DbGrid;
class DbSearchBox;
}

namespace masterdata {

class ListSearchDialog : public QDialog {
    Q_OBJECT
public:
    ListSearchDialog(db::Database& db, const QString& title, const QString& sql, const QVariantList& params,
                     std::vector<widgets::GridColumn> columns, const QString& searchField, const QString& keyField,
                     QWidget* owner = nullptr);

    // The key of the chosen row; null when none was chosen.
    QVariant chosenKey() const { return chosen_; }

    db::Dataset Elenco;
    widgets::DbSearchBox* Edit_Cerca;
    widgets::DbGrid* Grid_Elenco;
    QPushButton* btn_Seleziona;
    QPushButton* btn_Esci;

    void choose();

private:
    QString keyField_;
    QVariant chosen_;
};

} // namespace masterdata
