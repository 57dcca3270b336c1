/*
 * Opens the query at once and hands it to the shared grid search, which searches on searchField
 * and answers with keyField.
 */
#include "masterdata/ListSearchDialog.h"

namespace masterdata {

ListSearchDialog::ListSearchDialog(db::Database& db, const QString& title, const QString& sql, const QVariantList& params,
                                   std::vector<widgets::GridColumn> columns, const QString& searchField, const QString& keyField,
                                   QWidget* owner)
    : GridSearchDialog(QStringLiteral("ListSearchDialog"), title, QStringLiteral("Grid_Elenco"), owner), Elenco(db)
{
    Elenco.setQuery(sql, params);
    Elenco.open();
    QString searchTitle = searchField;
    // The caption is the title of the last column showing searchField, else the field name itself;
    // columns is read here before it is moved.
    for (const widgets::GridColumn& c : columns)
        if (c.field == searchField)
            searchTitle = c.title;
    setList(&Elenco, searchTitle + QStringLiteral(" :"), searchField, keyField, std::move(columns));
}

} // namespace masterdata
