#pragma once
// The window of the agent's own documents to clients or third parties, "Gestione Fatture a Clienti o
// Terzi": above, the header of a deferred or accompanying invoice, a credit or a debit note in four
// pages (the header proper, the transport data and the other delivery place of an accompanying
// invoice, the footer note); below, its rows priced with three cascading discounts, and the footers of
// the taxable amount, the VAT recomputed per rate and the total. One pair of navigators serves the
// part clicked or in focus (widgets::HeaderAndRows); editing one part disables the other. The window
// prints the document (Rep_Fattura), opens the search of client documents (TCercaDocumento) and the
// invoice article picker (TListinoFatture), which appends rows through the window's InvoiceRowSink,
// and hosts the menu of the electronic invoice.

#include "db/Dataset.h"
#include "invoicing/InvoiceRowSink.h"
#include "invoicing/InvoiceWindowParts.h"
#include "invoicing/client/ClientInvoicePrint.h"
#include "invoicing/client/ClientInvoiceRules.h"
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
class QTabWidget;
class QTimeEdit;

namespace app {
class TDM_Tarsello;
}

namespace invoicing {

class TFatture_Clienti : public QDialog, public InvoiceRowSink {
    Q_OBJECT
    // The client-document search reads the mode and positions the window through these.
    Q_PROPERTY(int vRicercaFattCliTag MEMBER vRicercaFattCliTag)
public:
    explicit TFatture_Clienti(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TFatture_Clienti() override;

    db::Dataset TestaFattAcc;
    db::Dataset RigheFattAcc;
    db::Dataset tb_Clienti;
    db::Dataset tb_TipoScadenze;
    db::Dataset tb_Numerazioni;
    db::Dataset tb_Banche;
    db::Dataset tb_TipoTrasporti;
    db::Dataset tb_TipoBeni;
    db::Dataset tb_TipiCausTrasp;
    db::Dataset tb_TipiPorto;
    db::Dataset tb_Vettori;
    db::Dataset tb_DestCliente;   // the delivery places of the document's recipient
    // Header and rows: which one the navigators act on, the footers that follow the header.
    widgets::HeaderAndRows parts;

    // --- values other windows read ---
    double TotImportoGriglia = 0;         // the taxable total, cents
    double TotImportoTotaleGriglia = 0;   // the total with VAT, cents
    // The footers per VAT rate of the current document, as shown.
    const VatFooters& footers() const { return footers_; }
    // Whether the search was opened for a new search (1) or the last search (2).
    int vRicercaFattCliTag = 1;
    // The choices made before an electronic invoice is written, and the last file written.
    bool vTipoGestione_Cli = false;
    QString vModPag;
    QString tmpFileXML_Cli;
    // The destination folder the electronic-invoice viewer returns (hidden).
    QLineEdit* XMLDestinazioneFinale;

    // The electronic invoice of the current document: "Crea o Visualizza Fattura Elettronica (xml)" and
    // "Elimina file Xml Fattura corrente" call these; until they are set the items say that the function
    // is not available yet.
    std::function<void(TFatture_Clienti&)> creaXml;
    std::function<void(TFatture_Clienti&)> eliminaXml;

    QLabel* Pan_Titolo;
    QTabWidget* PageControl;
    QWidget* Tab_Intestazione;
    QWidget* Tab_Piede;
    QWidget* Tab_Destinazione;
    QWidget* Tab_NotaPiede;
    widgets::DbEdit* NDoc;
    widgets::DbLookupCombo* Numerazione;
    widgets::DbLookupCombo* IdCli;
    QPushButton* Btn_VisCliente;
    widgets::DbDate* DataDoc;
    widgets::DbDate* DataScadenza;
    widgets::DbLookupCombo* Pagamento;
    widgets::DbMemo* Note;
    widgets::DbRadioGroup* TipoDoc;
    widgets::DbCheck* Flg_Pagata;
    widgets::DbDate* Data_Pagata;
    widgets::DbLookupCombo* IdBanca;
    widgets::DbLookupCombo* Trasporto;
    widgets::DbLookupCombo* Bene;
    widgets::DbLookupCombo* CausaleTrasp;
    widgets::DbLookupCombo* Porto;
    widgets::DbLookupCombo* Vettore;
    widgets::DbEdit* NColli;
    widgets::DbEdit* Peso;
    widgets::DbDate* DataTrasp;
    QTimeEdit* OreTrasp;
    widgets::DbLookupCombo* IdDest;
    // The chosen delivery place, shown.
    QLineEdit* Destinaz;
    QLineEdit* DestInd;
    QLineEdit* DestLoc;
    QLineEdit* DestCAP;
    QLineEdit* DestProv;
    widgets::DbMemo* Note_PieFattura;
    QPushButton* Btn_NotaPiede;
    widgets::DbGrid* Grid_RigheFattAcc;
    widgets::DbNavigator* DBNEdit;
    widgets::DbNavigator* DBNScroll;
    QPushButton* Btn_Esci;
    QPushButton* BTNStampa;
    QPushButton* Btn_Guida;
    QPushButton* Btn_CercaDocumento;
    QPushButton* Btn_FatturaElettronica;
    QMenu* Menu_Ricerche;
    QAction* NuovaRicerca;
    QAction* UltimaRicerca;
    QMenu* Menu_FE;
    QAction* ItemCreaXml;
    QAction* ItemEliminaXml;

    // --- operations other windows use ---
    // Sets DataDoc of the header being edited to `date` and returns the next number of its year.
    int ProssimoNumeroDoc(const QDate& date);
    // True when no client document has the number in the series in the year of the date.
    bool NumFatCliAnnoOK(qint64 number, const QString& series, const QDate& date);
    // The footers of the current document's rows.
    void updateFooters();
    // Positions the window on a document (the search uses it); nothing happens while editing or when
    // the document is not there.
    Q_INVOKABLE void goToInvoice(qint64 idDoc);
    // The decimals of unit prices (P_Num05).
    int priceDecimals() const { return decimals_; }

    // --- InvoiceRowSink ---
    qint64 invoiceId() override;
    InvoiceAppendResult append(const NewInvoiceRow& row) override;

    // --- commands ---
    void cercaDocumento(int tag);     // "&Nuova Ricerca" (1), "&Ultima Ricerca" (2)
    void stampa();                    // "Stampa"
    void listinoFatture();            // the title "Cod." of the rows
    void visualizzaCliente();         // "Visualizza Scheda Cliente"
    void dataChosen();                // "Data Doc. :" left, or a day chosen in its calendar
    void recipientChosen();           // the drop-down of "Destinatario :" closed
    void carrierChosen();             // the drop-down of "Vettore :" closed
    void caricaNotaPiede();           // "Carica nota piede di fattura predefinita"
    void creaXmlClick();
    void eliminaXmlClick();

    // The header reminder, unless dismissed for good; true when it was shown.
    bool FormActivate();
    // The printout of the current document (read again on every print).
    ClientInvoiceReport& report() { return report_; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildToolBar();
    QWidget* buildIntestazione();
    QWidget* buildPiede();
    QWidget* buildDestinazione();
    QWidget* buildNotaPiede();
    void buildRows();
    void wireHeader();
    void wireRows();
    void followStates();
    void followKind();
    void headerMoved();
    void showOreTrasp();
    void reloadPlaces();
    void showPlace();
    void computeRow(db::Dataset& row);
    bool refuseWhileEditing(const QString& message);
    void focusColumn(const QString& field);

    app::TDM_Tarsello& dm_;
    ClientInvoiceReport report_;
    VatFooters footers_;
    int decimals_ = 2;
    bool lastSearchAvailable_ = false;
    bool showingTime_ = false;
    HeaderNumber number_;   // the number of the header in edit
};

} // namespace invoicing
