#pragma once
// "Gestione Ditte / Listini": the principals, each with its articles on the five price lists and its
// commission reductions by discount, on three tabs; the media of the articles, the principal's
// logo, mail and map; the tools that work on a principal's price list.

#include "db/Dataset.h"
#include "principals/ArticleRules.h"
#include "principals/PrincipalWindowView.h"

#include <QtCore/QSet>
#include <QtWidgets/QDialog>
#include <array>
#include <vector>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}
namespace masterdata {
class OrderWindowView;
}
namespace widgets {
class DbCheck;
class DbEdit;
class DbGrid;
class DbNavigator;
class DbPicture;
}

namespace principals {

class TMandanti2 : public QDialog, public PrincipalWindowView {
    Q_OBJECT
public:
    explicit TMandanti2(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TMandanti2() override;

    // --- data ---
    db::Dataset tb_Mandante;          // the principals by company name
    db::Dataset tb_Articoli;          // the current principal's articles
    db::Dataset ProvvigioniSconti;    // the current principal's commission reductions
    db::Dataset tb_TabUM;
    db::Dataset tb_TabIva;
    db::Dataset Taglie;
    db::Dataset CategorieArt;
    double Old_Provv = 0;             // the principal's commission before the current edit
    QString vSconto = QStringLiteral("S");   // prints with ("S") or without ("N") discounts
    int vMenuTag = 0;
    int vTag = 0;

    // --- toolbar ---
    QLabel* Pan_Titolo = nullptr;
    QToolButton* Btn_Esci = nullptr;
    QToolButton* Btn_Stampa = nullptr;
    QToolButton* Btn_Guida = nullptr;
    QToolButton* Btn_Cerca = nullptr;
    QToolButton* Btn_Mappa = nullptr;
    QToolButton* Btn_Listini = nullptr;
    QToolButton* Btn_Export = nullptr;
    QToolButton* btn_UltArtIns = nullptr;
    QToolButton* Btn_Budget = nullptr;
    widgets::DbNavigator* DBNEdit = nullptr;
    widgets::DbNavigator* DBNScroll = nullptr;
    QMenu* M_Stampe = nullptr;      // filled by the price-list prints
    QMenu* Menu_Export = nullptr;   // filled by the Excel exports
    QMenu* M_Listini = nullptr;
    QAction* act_ProvvSub = nullptr;

    // --- tabs ---
    QTabWidget* PC_Ditta = nullptr;
    QWidget* TS_Anagrafica = nullptr;
    QWidget* TS_Listino = nullptr;
    QWidget* TS_Provvigioni = nullptr;

    // --- the principal ---
    widgets::DbEdit* CodDitta = nullptr;
    widgets::DbEdit* RagioneSociale = nullptr;
    widgets::DbEdit* ProvvDittaAgente = nullptr;
    widgets::DbEdit* Budget_Anno = nullptr;
    widgets::DbCheck* CK_TaglieColori = nullptr;
    widgets::DbCheck* CK_Accisa = nullptr;
    QPushButton* Btn_Mail = nullptr;
    QToolButton* Btn_Logo = nullptr;
    QAction* act_CaricaLogo = nullptr;
    QAction* act_EliminaLogo = nullptr;
    QAction* act_VisualizzaLogo = nullptr;

    // --- the articles ---
    QLabel* Ed_DittaListino = nullptr;
    widgets::DbGrid* Grid_Articoli = nullptr;
    widgets::DbEdit* CodiceArticolo = nullptr;
    QTabWidget* PC_Listini = nullptr;
    QGroupBox* GB_TaglieColori = nullptr;
    QPushButton* Btn_SetColori = nullptr;
    widgets::DbCheck* CK_Peso = nullptr;
    widgets::DbEdit* PesoProdotto = nullptr;
    QLabel* L_Peso = nullptr;
    widgets::DbEdit* Accisa = nullptr;
    QLabel* L_Accisa = nullptr;
    widgets::DbPicture* Img_Articolo = nullptr;
    QLabel* L_Immagine = nullptr;
    QPushButton* Btn_VisImm = nullptr;
    QPushButton* Btn_VisVideo = nullptr;
    QPushButton* Btn_VisScheda = nullptr;
    QToolButton* Btn_Immagine = nullptr;
    QToolButton* Btn_Video = nullptr;
    QToolButton* Btn_Scheda = nullptr;
    QList<QAction*> mediaEditActions;   // "&Carica Immagine" ... "&Elimina Scheda"
    std::array<QWidget*, 5> subCommissionEdits{};
    std::array<QLabel*, 5> subCommissionLabels{};

    // --- the reductions ---
    QLabel* Ed_DittaProvv = nullptr;
    widgets::DbGrid* Grid_Provvigioni = nullptr;

    // --- PrincipalWindowView ---
    db::Dataset& currentPrincipal() override { return tb_Mandante; }
    db::Dataset& currentArticle() override { return tb_Articoli; }
    void reloadArticles() override;
    QWidget* ownerWidget() override { return this; }

    // --- actions ---
    void Cerca();
    void Btn_MailClick();
    void Btn_Mappa_Click();
    void btn_UltArtIns_Click();
    void openListTool(const QString& className);
    void showArticlePicture();
    void openArticleFile(const QString& field, const QString& missing);
    void chooseArticleFile(const QString& field, int kind);
    void clearLinkedFile(db::Dataset& table, const QString& field, const QString& question);
    void showLogo();
    void Btn_SetColoriClick();
    void reject() override;

    // Opened by the order window: the article saved is offered to the open order (Mandanti2Order.cpp).
    bool inOrderMode() const { return orderWindow_ != nullptr; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Mandanti2U.cpp
    void setUpDatasets();
    void setUpPrincipalEvents();
    void setUpArticleEvents();
    void setUpReductionEvents();
    bool anyTableEditing() const;
    bool refuseWhileEditing(const QString& message);
    void pointNavigators(db::Dataset* dataset);
    void focusMoved(QWidget* old, QWidget* now);
    void tabChanging(int index);
    void tabChanged(int index);
    void updateTitle();
    void principalShown();
    void articleShown();
    void stateChanged();
    void showRefusal(const QString& message);
    int priceDecimals() const { return priceDecimals_; }
    // Mandanti2Pages.cpp
    void buildToolbar(QVBoxLayout* layout);
    QWidget* buildPrincipalPage();
    QWidget* buildReductionPage();
    // Mandanti2Order.cpp
    void setUpOrderMode(QWidget* owner);
    void offerArticleToOrder();
    // Mandanti2Articles.cpp
    QWidget* buildArticlePage();
    QWidget* buildListPage(int list);
    QWidget* buildMediaBox();

    app::TDM_Tarsello& dm_;
    masterdata::OrderWindowView* orderWindow_ = nullptr;
    ArticleSave articleSave_;
    int priceDecimals_ = 2;
    bool reminderShown_ = false;
    bool changingTab_ = false;
    int currentTab_ = 0;
    QSet<QWidget*> principalControls_;
    QSet<QWidget*> articleControls_;
    QList<QWidget*> principalEdits_;
    QList<QWidget*> articleEdits_;
    std::vector<QMetaObject::Connection> appConnections_;
};

} // namespace principals
