#pragma once
// "Gestione Ordini": one order at a time, its header on the upper pages and its rows on the lower ones
// (detail, sizes and colours, commissions, state), a navigator that moves and one that edits the table
// clicked or in focus (widgets::HeaderAndRows), and the buttons that open the other order windows.
// Every rule is the order model's: the datasets' events are OrderEvents, the proposals OrderProposals,
// the footers OrderTotals; the window reads controls, calls them and shows the result.

#include "db/Dataset.h"
#include "masterdata/OrderAccess.h"
#include "orders/OrderBrowse.h"
#include "widgets/Forward.h"
#include "widgets/HeaderAndRows.h"

#include <QtWidgets/QDialog>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}

namespace orders {

class OrderEvents;

class TOrdini : public QDialog, public masterdata::OrderWindowView {
    Q_OBJECT
public:
    explicit TOrdini(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TOrdini() override;

    // --- data ---
    db::Dataset TestaOrdine;        // the headers, in DataOrd order (OrderBrowse reads them)
    db::Dataset RigheOrdine;        // the rows of the current header
    db::Dataset AllegatiOrdine;     // the attachments of the current header
    db::Dataset Mandante;           // the principal list, by company name
    db::Dataset Cliente;            // the client list, by company name
    db::Dataset TipoScadenze;
    db::Dataset SubRivova;
    db::Dataset ScontiFinanziari;
    db::Dataset Sha_ClienteTraspOrd;     // transports of the header's client at its principal
    db::Dataset Sha_DestCliente;         // delivery places of the header's client
    db::Dataset Sha_ProvvigioniSconti;   // commission reductions of the header's principal
    OrderBrowse browse;
    // Header, rows and attachments: which one the navigators act on, the footers that follow the header.
    widgets::HeaderAndRows parts;

    // Public fields the print and search dialogs read and write.
    QString Flag_Imponibile = QStringLiteral("N");
    int Flag_ModalResult = 0;
    QString NomeStampanteInUso;
    QString Flag_Stampa_Come_Offerta;
    int Flag_Stampa_Conferma_Ordine = 0;
    int Flag_Stampa_Conferma_Ordine_TC = 0;
    int Flag_Stampa_Conferma_Ordine_TC2 = 0;
    int vRicercaOrdTag = 0;
    QString Flag_Stampa_Senza_Prezzi;

    // --- toolbar ---
    QToolButton* Btn_Esci = nullptr;
    QToolButton* BTNStampa = nullptr;
    QToolButton* Btn_Guida = nullptr;
    QToolButton* Btn_Listino = nullptr;
    QToolButton* Btn_CercaOrdini = nullptr;
    QToolButton* Btn_invioMultiplo = nullptr;
    QToolButton* Btn_Art_Veloce = nullptr;
    QToolButton* btn_Riordino = nullptr;
    QToolButton* btn_InputArt = nullptr;
    QToolButton* Btn_Filtra = nullptr;
    QToolButton* Btn_RimuoviFiltro = nullptr;
    QToolButton* Btn_Exp_Ord = nullptr;
    QToolButton* btn_OrdVel = nullptr;
    QToolButton* sSpeedButton1 = nullptr;
    widgets::DbNavigator* DBNScroll = nullptr;
    widgets::DbNavigator* DBNEdit = nullptr;
    QMenu* MenuCerca = nullptr;        // "&Nuova Ricerca", "&Ultima Ricerca"
    QMenu* MenuVeloce = nullptr;
    QAction* act_UltimaRicerca = nullptr;

    // --- header ---
    QTabWidget* PC_TestaOrdine = nullptr;
    QWidget* TS_Intestazione = nullptr;
    QWidget* TS_Destinazione = nullptr;
    QWidget* TS_Annotazioni = nullptr;
    QWidget* TS_Allegati = nullptr;
    widgets::DbEdit* NOrd_Ditta = nullptr;
    QPushButton* btn_Num_Ordine = nullptr;
    widgets::DbLookupCombo* IdMand = nullptr;
    widgets::DbLookupCombo* IdCli = nullptr;
    QPushButton* btn_Vis_Ditta = nullptr;
    QPushButton* btn_Vis_Cli = nullptr;
    QLabel* Img_Filt_Ditta = nullptr;
    QLabel* Img_Filt_Cli = nullptr;
    widgets::DbDate* DataOrd = nullptr;
    widgets::DbDate* DataCons = nullptr;
    widgets::DbDate* DataTrasm = nullptr;
    widgets::DbEdit* Sc1Cli = nullptr;
    widgets::DbEdit* Sc2Cli = nullptr;
    widgets::DbEdit* Sc3Cli = nullptr;
    widgets::DbLookupCombo* CB_Pagamento = nullptr;
    widgets::DbLookupCombo* CB_SubAge = nullptr;
    widgets::DbLookupCombo* D_SCFin = nullptr;
    widgets::DbEdit* P_SCFin = nullptr;
    widgets::DbLookupCombo* CB_Trasporto = nullptr;
    widgets::DbEdit* CostoTrasporto = nullptr;
    widgets::DbCheck* FlagInviato = nullptr;
    widgets::DbCheck* FlagPreventivo = nullptr;
    widgets::DbCheck* Flg_Contab = nullptr;
    QLabel* L_Inviato = nullptr;
    QLabel* L_Tipo = nullptr;
    widgets::DbLookupCombo* lookupDestinazioni = nullptr;
    QLabel* L_Destinazione = nullptr;
    widgets::DbMemo* Annotazioni = nullptr;
    widgets::DbEdit* RifOrdDitta = nullptr;
    widgets::DbMemo* Note_Piede = nullptr;
    widgets::DbGrid* Grid_Allegati = nullptr;

    // --- rows ---
    QTabWidget* PC_Ordini = nullptr;
    QWidget* TS_Dettaglio = nullptr;
    QWidget* TS_TaglieColori = nullptr;
    QWidget* TS_Provvigioni = nullptr;
    QWidget* TS_StatoOrdine = nullptr;
    widgets::DbGrid* Grid_RigheOrdine = nullptr;
    widgets::DbGrid* Grid_TaglieColori = nullptr;
    widgets::DbGrid* Grid_Provvigioni = nullptr;
    widgets::DbGrid* Grid_StatoOrdine = nullptr;
    QPushButton* btnCambioPrezzo = nullptr;
    QPushButton* Btn_Nota_Art = nullptr;
    QPushButton* Btn_Nota_Art_TG = nullptr;
    QPushButton* Grid_StatoOrdineIButton = nullptr;

    // --- OrderWindowView ---
    std::optional<masterdata::OrderRef> currentOrderRef() override;
    masterdata::OrderRowSink& rowSink() override;
    QWidget* ownerWidget() override { return this; }
    bool showOrder(qint64 codOrd) override;

    // --- actions ---
    void Btn_ListinoClick();
    void cercaOrdini(int tag);
    void apriCaricamentoVeloce(bool article);
    void btn_InputArtClick();
    void Btn_FiltraClick();
    void Btn_RimuoviFiltroClick();
    void Btn_Exp_OrdClick();
    void btn_OrdVelClick();
    void btnCambioPrezzoClick();
    void sSpeedButton1Click();
    void btn_Num_OrdineClick();
    void btn_Vis_CliClick();
    void btn_Vis_DittaClick();
    void notaArticolo(bool sizes);
    void Grid_StatoOrdineIButtonClick();
    void btn_RiordinoClick();
    void attachmentTitleClicked();
    void attachmentLinkClicked(int row);
    void articleLinkClicked(int row);
    void refreshFooters();
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // OrdiniU.cpp
    void setUpDatasets();
    void setUpEvents();
    void headerStateChanged();
    void rowStateChanged();
    void holdRowDisplay(bool hold);
    void headerShown();
    void followHeaderLists();
    bool beforeNavigatorAction(int button);
    void lowerPageChanging(int index);
    bool editing() const;
    bool refuseWhileEditing(const QString& message);
    bool refuseClose();
    void principalChosen();
    void clientChosen();
    void subAgentChosen();
    void financialDiscountChosen();
    void transportChosen();
    void sentTicked();
    // OrdiniPages.cpp
    void buildToolbar(QVBoxLayout* layout);
    QWidget* buildHeaderPage();
    QWidget* buildDestinationPage();
    QWidget* buildNotesPage();
    QWidget* buildAttachmentPage();
    void buildRowPages(QVBoxLayout* layout);
    void setUpCellLooks();
    void showExciseColumn(bool excise);
    // OrdiniActions.cpp
    void openFromOrder(const QString& className);
    void afterRowsChanged();
    void showFilterMarks();

    app::TDM_Tarsello& dm_;
    std::unique_ptr<OrderEvents> events_;
    int priceDecimals_ = 2;
    bool reminderShown_ = false;
    bool changingPage_ = false;
    bool rowBatch_ = false;   // rows are being appended in a batch: grids and footers follow at its end
    // The description of the article of the row being edited, read when its code changes.
    struct {
        bool valid = false;
        QVariant idMand;
        QVariant codArt;
        QString text;
    } editedArticle_;
    int currentLowerPage_ = 0;
    QVariant shownPrincipal_;
    QVariant shownClient_;
    std::vector<widgets::DbGrid*> rowGrids_;
    std::vector<QWidget*> lookups_;   // coloured while the header is edited
    std::vector<QWidget*> headerEdits_;   // enabled only while the header is edited
};

} // namespace orders
