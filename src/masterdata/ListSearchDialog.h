#pragma once
// A search list over a query ("Elenco Clienti", "Elenco Ditte", "Cerca Articolo ...."): the shared grid
// search, searched by one column as one types; choosing a row gives its key (chosenId()).

#include "db/Dataset.h"
#include "shell/GridSearchDialog.h"

namespace masterdata {

class ListSearchDialog : public shell::GridSearchDialog {
    Q_OBJECT
public:
    ListSearchDialog(db::Database& db, const QString& title, const QString& sql, const QVariantList& params,
                     std::vector<widgets::GridColumn> columns, const QString& searchField, const QString& keyField,
                     QWidget* owner = nullptr);

    db::Dataset Elenco;
};

} // namespace masterdata
