#pragma once
// "Gestione Anagrafica Clienti": one client at a time with its detail tables on pages, the rules of
// a client run through the dataset events, the client card and lists, the export to Excel, the web
// map and mail on the client's address, and the windows that work on the current client.

#include "db/Dataset.h"
#include "masterdata/ClientQueries.h"
#include "masterdata/ClientReports.h"
#include "masterdata/ClientListPrinter.h"
#include "masterdata/ClientWindowView.h"
#include "widgets/Forward.h"

#include <QtCore/QSet>
#include <QtWidgets/QDialog>
#include <array>

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}

namespace masterdata {

class TClienti : public QDialog, public ClientWindowView, public ClientListPrinter {
    Q_OBJECT
public:
    explicit TClienti(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TClienti() override;

    // --- data ---
    db::Dataset tb_Clienti;   // the current client (ds_Clienti), by company name
    db::Dataset DestCliente;
    db::Dataset ClienteDitta;
    db::Dataset ClienteTraspOrd;
    db::Dataset Rubrica;
    db::Dataset AllegatiCliente;
    db::Dataset tb_TipoCliente;
    db::Dataset Qual_Cli;
    db::Dataset SubRivova;
    db::Dataset Sha_Mandante;
    db::Dataset TipoTraspOrd;
    db::Dataset TabIva;
    ClientReports reports;

    // --- toolbar ---
    QLabel* PanTitolo = nullptr;
    QToolButton* Btn_Esci = nullptr;
    QToolButton* Btn_Stampa = nullptr;
    QToolButton* Btn_Guida = nullptr;
    QToolButton* Btn_Cerca = nullptr;
    QToolButton* Btn_Mappa = nullptr;
    QToolButton* btn_Export = nullptr;
    QToolButton* Btn_Import = nullptr;
    QToolButton* btn_UltCliIns = nullptr;
    QToolButton* Btn_CambioSubAge = nullptr;
    QToolButton* Btn_Esposizione = nullptr;
    widgets::DbNavigator* DBNEdit = nullptr;
    widgets::DbNavigator* DBNScroll = nullptr;
    QMenu* MenuStampe = nullptr;
    QMenu* MenuCerca = nullptr;

    // --- header of the client ---
    widgets::DbEdit* CodCli = nullptr;
    widgets::DbEdit* RagioneSociale = nullptr;
    widgets::DbLookupCombo* CBTipoCliente = nullptr;
    widgets::DbLookupCombo* CBSubAge = nullptr;
    widgets::DbLookupCombo* CBQualita = nullptr;
    QComboBox* CBZona = nullptr;
    widgets::DbEdit* Freq_visite = nullptr;
    widgets::DbDate* UltimaVisita = nullptr;
    widgets::DbEdit* FA_CodDest_Cli = nullptr;
    QPushButton* Btn_Mail = nullptr;
    QPushButton* btn_Referente = nullptr;

    // --- pages ---
    QTabWidget* PC_Dati = nullptr;
    QTabWidget* PC_Orari = nullptr;
    widgets::DbGrid* Grid_Dest = nullptr;
    widgets::DbGrid* Grid_ClienteDitta = nullptr;
    widgets::DbGrid* Grid_Rubrica = nullptr;
    widgets::DbGrid* Grid_Allegati = nullptr;
    widgets::DbGrid* Grid_Trasp = nullptr;
    QPushButton* Btn_AltreDest = nullptr;
    QPushButton* Btn_AgendaCli = nullptr;
    QPushButton* Btn_AnalisiVisite = nullptr;
    // Opening hours: per day the morning box, then the afternoon box; per box its two time pickers.
    std::array<widgets::DbCheck*, 14> hourBoxes{};
    std::array<std::array<QTimeEdit*, 2>, 14> hourPickers{};

    // --- ClientWindowView ---
    db::Dataset& currentClient() override { return tb_Clienti; }
    db::Dataset& Qry_Ele_Cli() override { return reports.Qry_Ele_Cli; }
    db::Dataset& Qry_Ele_Comp_Ord() override { return reports.Qry_Ele_Comp_Ord; }
    void SvuotaAppo_Cli_Ordinato() override;
    int vStampaTag() const override { return vStampaTag_; }
    void setStampaTag(int tag, bool activeClients = true) override;
    void printList(ClientList list, const QString& title = {}) override;
    QWidget* ownerWidget() override { return this; }

    // --- what the list dialogs print through this window ---
    void printList(const lists::ListQuery& query, const QString& title) override;
    void printCompact(const lists::ListQuery& query, const QString& title) override;
    void printLastOrders(const QString& title) override;
    void printYearComparison(const lists::ListQuery& query, const QString& title) override;

    // --- actions of the buttons and menus ---
    void Btn_Mappa_Click();
    void Btn_MailClick();
    void btn_Export_Click();
    void btn_UltCliIns_Click();
    void btn_ReferenteClick();
    void Btn_AltreDestClick();
    void Btn_CambioSubAgeClick();
    void Btn_ImportClick();
    // Opens a window of another area on the current client (refused while the client is edited).
    void openForClient(const QString& className);
    void Trova_Clienti();
    void printClientList(lists::SortKey order);
    // Closing, refused while the client or a detail row is edited.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ClientiU.cpp
    void setUpDatasets();
    void setUpClientEvents();
    void setUpDetailEvents();
    void clientStateChanged();
    void pointNavigators(db::Dataset* dataset);
    void focusMoved(QWidget* old, QWidget* now);
    void pageChanging(int index);
    bool refuseWhileEditing();
    bool anyTableEditing() const;
    bool refuseClose();
    void loadZones();
    // ClientiPages.cpp
    void buildToolbar(QVBoxLayout* layout);
    void buildHeader(QVBoxLayout* layout);
    void buildPages(QVBoxLayout* layout);
    QWidget* buildHoursPage();
    QWidget* buildHoursHalf(bool afternoon);
    void hourBoxClicked(int box, bool checked);
    void showHourStyles();
    void applyEdition();
    // ClientiActions.cpp
    void attachmentTitleClicked();
    void attachmentLinkClicked(int row);
    void contactLinkClicked(int row);

    app::TDM_Tarsello& dm_;
    int vStampaTag_ = clients::kPlainList;
    bool activeClients_ = true;
    bool reminderShown_ = false;
    bool resortAfterPost_ = false;
    int currentPage_ = 0;
    bool changingPage_ = false;
    QSet<QWidget*> clientControls_;
    std::vector<widgets::DbGrid*> detailGrids_;   // the grids that point the navigators at their table
    std::vector<QWidget*> editFrames_;
    std::array<QAction*, 3> agentOnlyItems_{};
    std::vector<QMetaObject::Connection> appConnections_;
};

} // namespace masterdata
