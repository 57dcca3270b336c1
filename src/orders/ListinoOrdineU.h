#pragma once
// "Listino < principal >": the article picker of the open order. It shows the principal's price lists,
// the articles the client has ordered most and the client's last ten orders, each in its own page of
// in-memory rows (PickerLists.h) that are sorted, searched, filtered and selected without the
// database; "Ordina" turns the selected rows into rows of the order (PickerInsert.h) and closes.
//
// It is opened by the order window, its owner, whose current order and row sink it reads
// (masterdata::OrderWindowView); without an order window it shows empty lists.

#include "db/Dataset.h"
#include "orders/PickerInsert.h"
#include "orders/PickerLists.h"
#include "orders/Visualizza_Info_Art_ListiniU.h"

#include <QtWidgets/QDialog>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}
namespace masterdata {
class OrderWindowView;
}
namespace widgets {
class DbGrid;
class DbNavigator;
class DbSearchBox;
}

namespace orders {

class TListinoOrdine : public QDialog {
    Q_OBJECT
public:
    explicit TListinoOrdine(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TListinoOrdine() override;

    // Pages of PG_Listini, in this order.
    enum Page { PageBase = 0, PageList1 = 1, PageList4 = 4, PageMoved = 5, PageFirstOrder = 6, PageCount = 16 };

    QLabel* Pan_Titolo = nullptr;
    QComboBox* CBCampiRicerca = nullptr;
    widgets::DbSearchBox* PosizionaVeloce = nullptr;
    QComboBox* CBCategorie = nullptr;
    QComboBox* CBStagione = nullptr;
    widgets::DbNavigator* Navigatore = nullptr;
    QTabWidget* PG_Listini = nullptr;
    QListWidget* LB_Pagine = nullptr;   // the visible pages by caption, in place of the tabs
    QLabel* Imm_Art = nullptr;          // hint "Clicca sull'immagine per ingrandirla"
    QLabel* L_Immagine = nullptr;       // "Immagine non disponibile", "Immagine non trovata"
    QProgressBar* ProgressBar = nullptr;
    QPushButton* Btn_Ordina = nullptr;
    QPushButton* Btn_Esci = nullptr;

    // A price list's picture preview runs once that list is loaded.
    bool Flag_codiceDataSourceLB = false;
    bool Flag_codiceDataSourceL1 = false;
    bool Flag_codiceDataSourceL2 = false;
    bool Flag_codiceDataSourceL3 = false;
    bool Flag_codiceDataSourceL4 = false;

    widgets::DbGrid* grid(int page) const { return grids_.at(size_t(page)); }
    // The rows of a page; nullptr when that page is not loaded. A price list is filled when it is first
    // asked for (its page shown, its rows read).
    db::Dataset* list(int page) const;
    // Shows a page (as a click on its name does).
    void showPage(int page);
    // The article of the current row of the active price list (or most-moved list).
    PickerArticle currentArticle() const;
    // The path of the picture the preview last showed.
    QString previewedPicture() const { return previewed_; }

    void Btn_OrdinaClick();
    void CBCampiRicercaChange();
    void applyFilter();   // CBCategorieCloseUp, CBStagioneCloseUp
    void Imm_ArtClick();
    void codeLinkClicked(int page, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape asks before the ticks and corrections are lost (pickerMayClose).
    void keyPressEvent(QKeyEvent* event) override;

private:
    // ListinoOrdineU.cpp
    void buildWindow();
    void loadLists();
    void setUpSeasons();
    void pageChanged(int page);
    int activeListPage() const;
    void previewPicture(int page);
    // ListinoOrdineGrids.cpp
    widgets::DbGrid* makeGrid(int page);
    void setPriceListColumns(int page);
    void setMovedColumns();
    void setOrderColumns(int page);
    void bindList(int page, db::Dataset* rows);
    std::vector<PickerTab> tabsInOrder() const;

    app::TDM_Tarsello& dm_;
    masterdata::OrderWindowView* orderWindow_ = nullptr;
    qint64 idMand_ = 0;
    qint64 idCli_ = 0;
    bool sizesAndColours_ = false;
    int priceDecimals_ = 2;
    int listsInUse_ = 1;
    bool lastPrice_ = false;
    bool running_ = false;
    QString previewed_;
    std::array<std::unique_ptr<db::Dataset>, 5> priceLists_;
    // The articles the price lists are filled from, and which lists are filled.
    std::unique_ptr<PriceListSource> priceSource_;
    mutable std::array<bool, 5> priceListFilled_{};
    std::unique_ptr<db::Dataset> moved_;
    std::vector<PastOrder> pastOrders_;
    std::array<db::Dataset*, PageCount> pageRows_{};
    std::array<QString, PageCount> orderCaptions_{};
    std::vector<widgets::DbGrid*> grids_;
    int searchPage_ = PageBase;   // the list the search box and the navigator are bound to
};

} // namespace orders
