#pragma once
// The commission-invoice window "Gestione Fattura Provvigioni": above, the header of a document to a
// principal (number, series, principal, date, competence year, paid, payment terms, the contribution
// and withholding flags, the document type, the bank, the note); below, its rows with their VAT,
// contribution and withholding and the footers of their totals, and the net to pay. One pair of
// navigators serves the part clicked or in focus (widgets::HeaderAndRows); editing one part disables
// the other. The window prints the document (Rep_Fattura), opens the search of commission invoices
// (TCercaFatture), shows the state of the yearly contribution ceiling (TInfo_Enasarco), hosts the menu
// of the electronic invoice and opens the maker's video guide to it.

#include "db/Dataset.h"
#include "invoicing/CommissionAmounts.h"
#include "invoicing/CommissionInvoicePrint.h"
#include "invoicing/CommissionInvoiceRules.h"
#include "invoicing/InvoiceWindowParts.h"
#include "widgets/Forward.h"
#include "widgets/HeaderAndRows.h"

#include <QtWidgets/QDialog>
#include <functional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace invoicing {

class TFatture_Provv : public QDialog {
    Q_OBJECT
public:
    explicit TFatture_Provv(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TFatture_Provv() override;

    db::Dataset TestaFattura;
    db::Dataset RigheFattura;
    db::Dataset tb_Mandanti;
    db::Dataset tb_TipoScadenze;
    db::Dataset tb_TabIva;
    db::Dataset tb_Numerazioni;
    db::Dataset tb_Banche;
    // Header and rows: which one the navigators act on, the footers that follow the header.
    widgets::HeaderAndRows parts;

    // --- values other windows read ---
    double TotImponibileGriglia = 0;
    double TotImportoIvatoGriglia = 0;
    double TotEnasarcoGriglia = 0;
    double TotRitenutaGriglia = 0;
    double NettoPagare_FE = 0;
    // The choices made before an electronic invoice is written, and the last file written.
    QString vCausalePag;
    bool vTipoGestione = false;
    QString vModPag;
    QString tmpFileXML;
    // Whether the search was opened for a new search (1) or the last search (2).
    int vRicercaFattProvvTag = 1;
    // The destination folder the electronic-invoice viewer returns (hidden).
    QLineEdit* XMLDestinazioneFinale;

    // The electronic invoice of the current document: "Crea o Visualizza Fattura Elettronica (xml)" and
    // "Elimina file Xml Fattura corrente" call these; until they are set the items say that the function
    // is not available yet.
    std::function<void(TFatture_Provv&)> creaXml;
    std::function<void(TFatture_Provv&)> eliminaXml;

    QLabel* Pan_Titolo;
    QGroupBox* Grp_Testata;
    widgets::DbEdit* NFatt;
    widgets::DbLookupCombo* Numerazione;
    widgets::DbLookupCombo* IdMand;
    QPushButton* Btn_VisDitta;
    widgets::DbDate* DataFatt;
    widgets::DbEdit* AnnoCompet;
    widgets::DbCheck* Flg_Evasa;
    widgets::DbDate* Data_Evasa;
    widgets::DbLookupCombo* Pagamento;
    widgets::DbCheck* Flg_Enasarco;
    widgets::DbCheck* Flg_Ritenuta;
    widgets::DbRadioGroup* TipoDoc;
    widgets::DbLookupCombo* IdBanca;
    widgets::DbMemo* Note;
    widgets::DbGrid* Grid_RigheFattura;
    QLabel* NettoPagare;
    widgets::DbNavigator* DBNEdit;
    widgets::DbNavigator* DBNScroll;
    QPushButton* Btn_Esci;
    QPushButton* BTNStampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_CercaFattura;
    QPushButton* Btn_FatturaElettronica;
    QPushButton* Btn_VideoTutorial;   // the maker's video guide in the web browser
    QMenu* Menu_Ricerche;
    QAction* NuovaRicerca;
    QAction* UltimaRicerca;
    QMenu* Menu_FE;
    QAction* ItemCreaXml;
    QAction* ItemEliminaXml;

    // --- operations other windows use ---
    // Sets DataFatt of the header being edited to `date` and returns the next number of its year.
    int ProssimoNumeroDoc(const QDate& date);
    // True when no commission document has the number in the series in the year of the date.
    bool NumFatAnnoOK(qint64 number, const QString& series, const QDate& date);
    // The net to pay from the footers.
    void NettoaPagare();
    // The footers of the current document's rows, then the net to pay.
    void updateFooters();
    // Positions the window on a document; false when it is not there (the search uses it).
    Q_INVOKABLE bool locateInvoice(const QVariant& idFatt);

    // --- commands ---
    void cercaFattura(int tag);   // "&Nuova Ricerca" (1), "&Ultima Ricerca" (2)
    void stampa();                // "Stampa Fattura corrente"
    void infoEnasarco();          // the title of "Tot. Enasarco"
    void visualizzaDitta();       // "Visualizza Scheda Ditta"
    void dataChosen();            // "Data doc." left, or a day chosen in its calendar
    void creaXmlClick();
    void eliminaXmlClick();

    // The header reminder, unless dismissed for good; true when it was shown.
    bool FormActivate();
    // The printout of the current document (read again on every print).
    CommissionInvoiceReport& report() { return report_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildToolBar();
    void buildHeader();
    void buildRows();
    void wireHeader();
    void wireRows();
    void followStates();
    void headerMoved();
    void saveRow(db::Dataset& row);
    void settleOtherRows(db::Dataset& rows);
    [[noreturn]] void refuseWriting(const db::Error& error, const QString& what);
    void rowsChanged(db::Dataset& rows);
    bool askCeiling(const QString& question);
    bool refuseWhileEditing(const QString& message);
    void focusColumn(const QString& field);

    app::TDM_Tarsello& dm_;
    CommissionInvoiceReport report_;
    bool lastSearchAvailable_ = false;
    HeaderNumber number_;               // the number of the header in edit
    ReRating reRating_;                 // the rows of the header being saved as they are re-rated with it
    CommissionRow rowBeforeEdit_;       // the row being edited as stored
    CommissionRow rowAsEntered_;        // the row being saved as the user left it, before it was settled
    RowChange rowChange_ = RowChange::New;   // how the row being saved changed
};

} // namespace invoicing
