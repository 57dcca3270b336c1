#pragma once
// "Listino < principal >" of the client invoice: the article picker over one principal's price lists
// ("Listino Base", "Listino 1" .. "Listino 4", as many as P_Num06 says), each an in-memory list that is
// sorted, searched, filtered and ticked without the database (orders/PickerLists.h, orders/PickerGrid.h).
// The user chooses the principal and loads its lists; "Inserisci" turns the ticked rows into rows of
// the invoice open in the owner window (InvoicePicks.h) and closes. Nothing else is written.
//
// It is opened by the client-invoice window, its owner, whose row sink (InvoiceRowSink) it finds by
// itself; without one "Inserisci" says so and writes nothing.

#include "db/Dataset.h"
#include "orders/PickerInsert.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
class DbLookupCombo;
class DbNavigator;
class DbSearchBox;
}

namespace invoicing {

class InvoiceRowSink;

class TListinoFatture : public QDialog {
    Q_OBJECT
public:
    explicit TListinoFatture(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TListinoFatture() override;

    static constexpr int kLists = 5;   // the tabs: 0 "Listino Base", 1..4 "Listino 1" .. "Listino 4"

    QLabel* Pan_Titolo = nullptr;
    widgets::DbLookupCombo* IdMand = nullptr;
    QToolButton* Btn_Ditta = nullptr;       // hint "Seleziona Listini per Ditta"
    QComboBox* CBCampiRicerca = nullptr;
    widgets::DbSearchBox* PosizionaVeloce = nullptr;
    QComboBox* CBStagione = nullptr;
    QComboBox* CBCategorie = nullptr;
    QToolButton* Btn_Modifica = nullptr;    // hint "Abilita la modifica Qta e Offerta"
    widgets::DbNavigator* Navigatore = nullptr;
    QTabWidget* PG_Listini = nullptr;
    QLabel* Imm_Art = nullptr;
    QLabel* Lbl_No_Immagine = nullptr;      // "Immagine non disponibile", "Immagine non trovata"
    QProgressBar* ProgressBar = nullptr;
    QPushButton* Btn_Inserisci = nullptr;
    QPushButton* Btn_Esci = nullptr;

    widgets::DbGrid* grid(int list) const { return grids_.at(size_t(list)); }
    // The rows of a list; nullptr before a principal is loaded and for a list not in use.
    db::Dataset* list(int list) const;
    // The principal whose lists are shown; 0 before one is loaded.
    qint64 principal() const { return idMand_; }
    // The path of the picture last shown ("" when none).
    QString previewedPicture() const { return previewed_; }

    // "Seleziona Listini per Ditta": loads the lists of the principal chosen in IdMand.
    void Btn_DittaClick();
    void CBCampiRicercaChange();
    void applyFilter();   // CBCategorieCloseUp, CBStagioneCloseUp
    // "Abilita la modifica Qta e Offerta": the base list's quantity and discounts take input, or no more.
    void Btn_ModificaClick();
    void Btn_InserisciClick();
    void Imm_ArtClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape asks before the ticks and corrections are lost (orders::pickerMayClose).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // ListinoFattureU.cpp
    void buildWindow();
    QWidget* buildTop();
    void tabChanged(int index);
    void previewPicture(int list);
    // ListinoFattureActions.cpp
    bool anyTicked() const;
    bool postEdits();
    void cornerClicked(int list);
    std::vector<orders::PickerTab> tabsInOrder() const;

    app::TDM_Tarsello& dm_;
    InvoiceRowSink* sink_ = nullptr;
    db::Dataset tb_Mandanti;
    qint64 idMand_ = 0;
    bool sizesAndColours_ = false;
    int priceDecimals_ = 2;
    int listsInUse_ = 1;
    bool running_ = false;
    QString previewed_;
    std::array<std::unique_ptr<db::Dataset>, kLists> lists_;
    std::vector<widgets::DbGrid*> grids_;
};

} // namespace invoicing
