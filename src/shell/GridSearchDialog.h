#pragma once
// The search over a list: a box that finds, as one types, the first row whose field starts with the
// text, a grid of the rows (tall rows, alternate rows in the hint colour), and "Seleziona" / "Esci".
// Choosing a row (double click, Enter or "Seleziona") closes the dialog with the row's key.
//
//   class ClientSearchDialog : public shell::GridSearchDialog {
//       ClientSearchDialog(db::Database& db, QWidget* owner)
//           : GridSearchDialog(QStringLiteral("Trova_Clienti"), QStringLiteral("Elenco Clienti"), owner), Clienti(db)
//       {
//           Clienti.setQuery(...); Clienti.open();
//           setList(&Clienti, QStringLiteral("Ragione Sociale :"), QStringLiteral("RagioneSociale"),
//                   QStringLiteral("IdCliente"), {...columns...});
//       }
//   };

#include "widgets/GridColumn.h"

#include <QtCore/QVariant>
#include <QtWidgets/QDialog>
#include <vector>

class QLabel;
class QPushButton;

namespace db {
class Dataset;
}
namespace widgets {
class DbGrid;
class DbSearchBox;
}

namespace shell {

class GridSearchDialog : public QDialog {
    Q_OBJECT
public:
    GridSearchDialog(const QString& objectName, const QString& caption, const QString& gridName, QWidget* owner = nullptr);

    // The key of the chosen row; null when none was chosen.
    QVariant chosenId() const { return chosen_; }
    void choose();

    widgets::DbSearchBox* Edit_Cerca;
    widgets::DbGrid* Grid;
    QPushButton* btn_Seleziona;
    QPushButton* btn_Esci;

protected:
    // The rows (open), the label and field of the search box, the key given back, the columns.
    void setList(db::Dataset* rows, const QString& searchLabel, const QString& searchField, const QString& keyField,
                 std::vector<widgets::GridColumn> columns);

private:
    QLabel* searchLabel_;
    db::Dataset* rows_ = nullptr;
    QString keyField_;
    QVariant chosen_;
};

} // namespace shell
