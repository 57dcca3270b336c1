#pragma once
// The expense window: one note at a time, edited only after "Modifica" or "Crea Nuovo", with its
// cost type, payment method, reimbursement (by whom, whether and when reimbursed), the kilometres
// driven with their rates, and the receipt attached by path. Prints the expense list and the mileage
// list; finds a note in the list of every note.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbCheck;
class DbDate;
class DbEdit;
class DbLookupCombo;
class DbNavigator;
}

namespace office {

class TSpeseAgente : public QDialog {
    Q_OBJECT
public:
    explicit TSpeseAgente(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset tb_NotaSpese;
    db::Dataset tb_TipoCostiSpese;
    db::Dataset tb_TipoModPagamento;
    db::Dataset tb_SogPertinenze;

    QLabel* Pan_Titolo;
    widgets::DbDate* DataSpesa;
    widgets::DbEdit* Intestatario;
    widgets::DbLookupCombo* CB_TipoCosto;
    widgets::DbEdit* DesCosto;
    widgets::DbEdit* ValSpesa;
    widgets::DbEdit* Deducib;
    widgets::DbLookupCombo* CB_Pagamento;
    widgets::DbCheck* Flg_Rimborsabile;
    QLabel* Lbl_Pertinenze;
    widgets::DbLookupCombo* CB_Pertinenze;
    widgets::DbCheck* Flg_Rimborsato;
    QLabel* Lbl_DataRimborso;
    widgets::DbDate* DataRimborso;
    widgets::DbEdit* Distanza;
    widgets::DbEdit* CostoKM;
    widgets::DbEdit* ExtraKM;
    widgets::DbEdit* DocAllegato;
    widgets::DbEdit* PathAllegato;
    QPushButton* Btn_CaricaDoc;
    QPushButton* Btn_VisualizzaDoc;
    widgets::DbEdit* Note;
    widgets::DbNavigator* Nav_Modifica;
    widgets::DbNavigator* Nav_Sposta;
    QPushButton* Btn_Esci;
    QPushButton* BTNStampa;
    QPushButton* Btn_Cerca;
    QPushButton* Btn_Guida;
    QMenu* MenuStampe;
    QAction* ElencoSpese;
    QAction* ElencoRimborsi;

    // The reminder of how to record a note, unless dismissed for good; runs at every activation.
    // true when it was shown.
    bool FormActivate();
    // Moves to the note (the search's choice); false when it is not there.
    bool locateNote(const QVariant& idNotaSpesa);

    void done(int result) override;

private:
    void buildForm();
    void wireTable();
    void Flg_RimborsabileClick(bool ticked);
    void Flg_RimborsatoClick(bool ticked);
    void updateReimbursementControls();
    void caricaDocumento();
    void visualizzaDocumento();
    void gestioneStampe();
    void openList(const QString& className);
    void cercaNotaSpesa();
    bool refuseWhileEditing();

    app::TDM_Tarsello& dm_;
};

} // namespace office
