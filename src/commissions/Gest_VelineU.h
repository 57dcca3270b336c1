#pragma once
// The velina window "Gestione Veline": above, the header of a velina (principal, client, the
// principal's document number and date, payment terms, sub-agent, notes, paid flags); below, its rows
// with their VAT, due date, payment and commission, and the footers of their totals. One pair of
// navigators serves the part clicked or in focus (widgets::HeaderAndRows); editing one part disables
// the other. The window searches veline and marks them paid (TCercaVeline), filters them by principal
// and client (TFiltraVeline), shows the last velina entered and opens the veline reports (TSelVeline).

#include "commissions/VelinaCommission.h"
#include "commissions/VelinaSearch.h"
#include "db/Dataset.h"
#include "widgets/Forward.h"
#include "widgets/HeaderAndRows.h"

#include <QtWidgets/QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace commissions {

class TGest_Veline : public QDialog {
    Q_OBJECT
public:
    explicit TGest_Veline(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset TestaVeline;
    db::Dataset RigheVelina;
    db::Dataset Sha_TestaVeline;
    db::Dataset tb_Mandanti;
    db::Dataset tb_Clienti;
    db::Dataset tb_TipoScadenze;
    db::Dataset tb_SubRivova;
    db::Dataset tb_TabIva;
    // Header and rows: which one the navigators act on, the footers that follow the header.
    widgets::HeaderAndRows parts;

    // Whether the search window was opened for a new search (1) or the last search (2).
    int vRicercaTag = 1;

    QLabel* Pan_Titolo;
    QGroupBox* Grp_Testata;
    widgets::DbLookupCombo* IdMand;
    widgets::DbLookupCombo* IdCli;
    widgets::DbEdit* NumVelina;
    widgets::DbDate* DataVelina;
    widgets::DbLookupCombo* IdTipScad;
    widgets::DbLookupCombo* CodSubAge;
    widgets::DbMemo* Note;
    widgets::DbCheck* FlagSaldata;
    widgets::DbCheck* Flag_Provv_Pag;
    QLabel* Img_Filt_Ditta;
    QLabel* Img_Filt_Cli;
    widgets::DbGrid* Grid_RigheVelina;
    widgets::DbNavigator* DBNEdit;
    widgets::DbNavigator* DBNScroll;
    QPushButton* Btn_Esci;
    QPushButton* BTNStampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_CercaVeline;
    QPushButton* Btn_Filtra;
    QPushButton* Btn_RimuoviFiltro;
    QPushButton* btn_Ult_velina;
    QMenu* Menu_Ricerche;
    QAction* NuovaRicerca;
    QAction* UltimaRicerca;

    // Whether the current header computes its VAT (FlagIvaMan).
    bool automaticVat();
    // The rates of the current header's principal and sub-agent.
    const CommissionRates& rates() const { return rates_; }

    // Positions the header on a velina (the client exposure and other windows open it so); false when
    // no velina matches.
    Q_INVOKABLE bool locateVelina(const QVariant& idMand, const QVariant& idCli, const QString& numVelina);

    // --- commands ---
    void cercaVeline(int tag);            // "&Nuova Ricerca" (1), "&Ultima Ricerca" (2)
    void filtraVeline();                  // Btn_Filtra
    void applyFilter(const VelinaFilter& filter);
    void rimuoviFiltro();                 // Btn_RimuoviFiltro
    const VelinaFilter& activeFilter() const { return filter_; }
    void ultimaVelina();                  // btn_Ult_velina
    void stampa();                        // BTNStampa
    // A click on the commission's title: computes the current row's commission.
    void calcoloProvvigione();
    // The three footers under the totals, the paid amounts and the commissions of the current velina.
    void updateFooters();

    // The reminder of how to fill a velina, unless dismissed for good; true when it was shown.
    bool FormActivate();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildHeader();
    void buildRows();
    void buildToolBar();
    void wireHeader();
    void wireRows();
    void followStates();
    void headerMoved();
    void applyColumns();
    void cellEntered(int row, int column);
    void clientChosen();
    void subAgentChosen();
    void vatChosen();
    void askAllPaid();
    void focusColumn(const QString& field);
    bool refuseWhileEditing(const QString& message);

    app::TDM_Tarsello& dm_;
    CommissionRates rates_;
    VelinaFilter filter_;
    bool lastSearchAvailable_ = false;
    bool moving_ = false;
    bool settling_ = false;   // the header is saved as "Saldata" after a paid row
};

} // namespace commissions
