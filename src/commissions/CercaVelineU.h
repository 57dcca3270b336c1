#pragma once
// The veline search "Cerca Veline": the veline of a period, of all principals or one and of all
// clients or one, with their totals and paid amounts; a click on a number shows that velina in the
// velina window; the chosen veline are marked paid in one go. The criteria are kept in
// "UltimaRicercaVeline.ini" whenever the dialog closes, and read back for "Ultima Ricerca".

#include "commissions/VelinaSearch.h"
#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QLabel;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class ChoiceBox;
class DbGrid;
}

namespace commissions {

class TGest_Veline;

class TCercaVeline : public QDialog {
    Q_OBJECT
public:
    // Opened by the velina window, it reads its vRicercaTag and positions it; opened alone it searches
    // and marks veline paid only.
    explicit TCercaVeline(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset QryCercaVeline;
    db::Dataset tb_Mandanti;
    db::Dataset tb_Clienti;

    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QPushButton* Btn_Esegui;
    QPushButton* Btn_Saldate;
    QPushButton* Btn_Esci;
    QLabel* Lbl_Hint;
    widgets::DbGrid* Grid_Veline;

    VelinaSearch criteria() const;
    // "Esegui ricerca": false when the criteria were refused.
    bool eseguiRicerca();
    // "Imposta veline 'saldate'" on the veline chosen in the list.
    void impostaSaldate();
    // A click on a velina's number in `row`.
    void vaiAlDocumento(int row);

    void done(int result) override;

private:
    void applyCriteria(const VelinaSearch& search);

    app::TDM_Tarsello& dm_;
    TGest_Veline* veline_;
};

} // namespace commissions
