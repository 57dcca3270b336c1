#pragma once
// What the two invoice searches share: the party choice ("Tutte"/"Singola" with the look-up), the
// period, "Esegui" and "Esci", the result grid with the number as a link. A click on a number asks
// whether to go to that document; Yes positions the invoice window that opened the search and closes
// it. The criteria are written to the search's last-search file whenever the window closes, and in
// "&Ultima Ricerca" mode read back and searched at once when it opens.

#include "db/Dataset.h"
#include "invoicing/search/InvoiceSearch.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class ChoiceBox;
class DbGrid;
}

namespace invoicing {

class InvoiceSearchDialog : public QDialog {
    Q_OBJECT
public:
    ~InvoiceSearchDialog() override;

    db::Dataset QryRicerca;   // the documents found
    db::Dataset tb_Parti;     // the clients or the principals of the look-up

    widgets::ChoiceBox* RG_Parte;   // RG_Dest or RG_Ditta
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QPushButton* Btn_Esegui;
    QPushButton* Btn_Esci;
    widgets::DbGrid* Grid_Documenti;

    InvoiceSearchKind kind() const { return kind_; }
    InvoiceSearchCriteria criteria() const;
    // "Esegui": false when the criteria were refused or the search failed.
    bool esegui();
    // A click on the number of `row`.
    void vaiAlDocumento(int row);

    void done(int result) override;

protected:
    InvoiceSearchDialog(InvoiceSearchKind kind, app::TDM_Tarsello& dm, QWidget* owner);
    // Builds the window; `lastSearch`: opened for "&Ultima Ricerca".
    void build(bool lastSearch);
    // Positions the opener on the document of that key; false when it could not.
    virtual bool positionOwner(qint64 key) = 0;

    app::TDM_Tarsello& dm_;

private:
    void applyCriteria(const InvoiceSearchCriteria& criteria);

    InvoiceSearchKind kind_;
};

} // namespace invoicing
