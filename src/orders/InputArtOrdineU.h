#pragma once
// "Inserimento Articolo in Ordine da Tastiera/Scanner": the principal's articles of the open order in
// one list, found by code (or bar code from a scanner: the digits, then Enter) or by description,
// priced at the chosen price list, and appended to the order one at a time through the order window's
// row sink. The rules are QuickEntry.h; the window reads the controls and keeps the list.

#include "principals/PriceRule.h"

#include <QtWidgets/QDialog>
#include <memory>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}
namespace widgets {
class DbGrid;
}

namespace orders {

class TOrdini;

class TInputArtOrdine : public QDialog {
    Q_OBJECT
public:
    explicit TInputArtOrdine(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TInputArtOrdine() override;

    std::unique_ptr<db::Dataset> Articoli;   // the principal's articles, in memory
    QLabel* Titolo = nullptr;
    QButtonGroup* RG_Listini = nullptr;      // ids 0..4: "Listino Base" .. "Listino 4"
    QButtonGroup* RG_Input = nullptr;        // 0 "Tastiera", 1 "Scanner"
    QComboBox* CBStagione = nullptr;
    QLabel* L_Codice = nullptr;
    QLineEdit* TrovaArticolo = nullptr;
    QLineEdit* TrovaArt_Descr = nullptr;
    QLineEdit* Prezzo = nullptr;
    QLineEdit* QtaMin = nullptr;
    QLineEdit* SCO1 = nullptr;
    QLineEdit* SCO2 = nullptr;
    QLineEdit* SCO3 = nullptr;
    QPushButton* Btn_InserisciArt = nullptr;
    QPushButton* btn_Esci = nullptr;
    widgets::DbGrid* Grid_Articoli = nullptr;

    principals::PriceList level() const;
    void RG_ListiniClick();
    void RG_InputClick();
    void CBStagioneCloseUp();
    void Btn_InserisciArtClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildChoices();
    QWidget* buildSearch();
    void loadArticles();
    void prepareSeasons();
    void search(QLineEdit* box, const QString& text);
    void afterSearch(QLineEdit* box, bool found);
    void showEdits(bool shown);
    void fillEdits();
    void storeEdits();
    void ready();

    app::TDM_Tarsello& dm_;
    TOrdini* order_ = nullptr;
    qint64 idMand_ = 0;
    int priceDecimals_ = 2;
    QString sortedBy_;
    std::vector<QWidget*> edits_;   // the price, quantity and discount edits with their labels
};

} // namespace orders
