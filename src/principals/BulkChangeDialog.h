#pragma once
// The one design of the bulk changes of articles (list prices, VAT rate, agent and sub-agent
// commission), which each dialog fills with what it writes and says:
//
// - the current principal's articles are read once into in-memory lists, one per price list, each in a
//   multi-selection grid on its own tab ("Sel" shows a line's selection; a click toggles it; the corner
//   button selects every line when none is selected and clears the selection otherwise);
// - the lists are narrowed by category and season (all five at once), positioned by code, sorted by a
//   column title where the dialog allows it; lines hidden by a filter leave the selection;
// - the change runs list by list in the order base, 1, 2, 3, 4: each list with selected lines is
//   confirmed on its own, then its articles are written one at a time with the progress shown; an article
//   that cannot be saved is reported in a box titled "ERRORE" and the batch goes on; an article no longer
//   there is skipped;
// - when the last list is done the dialog closes, also when every confirmation was refused.
//
// A batch cannot start twice, and the dialog cannot be closed while one runs.

#include "principals/BulkArticleChange.h"
#include "principals/PriceRule.h"
#include "widgets/GridColumn.h"

#include <QtWidgets/QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}
namespace widgets {
class DbGrid;
class DbNavigator;
class DbSearchBox;
}

namespace principals {

class PrincipalWindowView;

class BulkChangeDialog : public QDialog {
    Q_OBJECT
public:
    ~BulkChangeDialog() override;

    QLabel* Pan_Listini = nullptr;   // "Listini < principal >"
    widgets::DbSearchBox* PosizionaVeloce = nullptr;
    widgets::DbNavigator* Navigatore = nullptr;
    QComboBox* CBCategorie = nullptr;   // none in the agent-commission dialog
    QComboBox* CBStagione = nullptr;
    QTabWidget* PC_Listini = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QPushButton* Btn_Ordina = nullptr;
    QPushButton* Btn_Esci = nullptr;

    int listCount() const { return int(lists_.size()); }
    db::Dataset& list(int index) { return *lists_.at(size_t(index)); }
    widgets::DbGrid* grid(int index) const { return grids_.at(size_t(index)); }
    bool isRunning() const { return running_; }

    // The category and season chosen, "Tutte" and a disabled season combo as nothing.
    CategorySeason filterChoice() const;
    void FiltroCategoriaStagione();
    void Btn_OrdinaClick();
    void reject() override;

protected:
    struct Design {
        const char* objectName = "";
        QString caption{};
        bool singleList = false;       // one tab "Listini" instead of the five lists
        bool categoryFilter = true;
        bool titleSort = true;
        QString searchLabel = QStringLiteral("Posiz.to Cod. :");
        QString applyCaption = QStringLiteral("Applico variazioni");
        // Each tab of the five lists shows the list's price and its agent or sub-agent commission as
        // "Provv. Art."; the change writes the price or that commission.
        bool subAgentCommission = false;
        bool writesPrice = false;
        // The confirmation of a list: "... Confermi la variazione " + this + "\r\nArticoli del Listino
        // Base selezionati ?" (confirmLists for lists 1 to 4, when it differs).
        QString confirmBase{};
        QString confirmLists{};
        QString failurePrefix{};        // the failure of an article: this + code + " >"
    };
    BulkChangeDialog(app::TDM_Tarsello& dm, QWidget* owner, const Design& design);

    // A filter combo closed on a choice: FiltroCategoriaStagione, unless the dialog narrows otherwise.
    virtual void filtersChosen() { FiltroCategoriaStagione(); }
    // Checked when the change is asked for, after the selection: a warning that stops it, or "".
    virtual QString changeRefusal() const { return {}; }

    // The opening steps that follow the dialog's own controls: the base list's tab active, the banner,
    // the lists loaded (each on its first line), the season combo.
    void openLists();
    // Reads a list again from the database with an extra condition; its selection is cleared.
    void reloadList(int index, const ListCondition& condition);

    // The price list of a tab.
    static PriceList priceListOf(int index) { return PriceList(index); }
    // The value edits of the dialogs, with the Italian decimal comma: a percentage from 0 to 100 (a
    // higher one cannot be typed), an amount in euro from 0.
    static QDoubleSpinBox* makePercentEdit(QWidget* parent, const char* name, int decimals);
    static QDoubleSpinBox* makeAmountEdit(QWidget* parent, const char* name, int decimals);
    // The principal of the principals window that opened the dialog; empty when there is none.
    db::Dataset* principal() const;
    qint64 principalId() const { return principalId_; }

    // Where the dialog puts its own controls (below the lists) and its extra filters (after "Stag.. :").
    QVBoxLayout* changeArea() const { return changeArea_; }
    QHBoxLayout* filterRow() const { return filterRow_; }

    // What each dialog reads, shows, writes and says, for the list of a tab; by default as the
    // design says for the five price lists.
    virtual QStringList listColumns(int index) const;                      // Articoli columns beyond the identity
    virtual std::vector<widgets::GridColumn> valueColumns(int index) const;   // after "Descrizione Articolo"
    virtual QString confirmation(int index) const;
    virtual QString writtenField(int index) const;
    // The new value of an article; read when the change runs, after the confirmation of the list.
    virtual ValueRule valueRule(int index) = 0;

    app::TDM_Tarsello& dm_;
    int priceDecimals_ = 2;

private:
    QString commissionField(int index) const;
    void ApplicaVariazioneListino(int index, const std::vector<ArticleKey>& keys);
    void showList(int index);
    void setGridList(int index, std::unique_ptr<db::Dataset> rows);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void setRunning(bool on);

    Design design_;
    PrincipalWindowView* view_ = nullptr;
    qint64 principalId_ = 0;
    QString principalName_;
    bool seasons_ = false;
    std::vector<std::unique_ptr<db::Dataset>> lists_;
    std::vector<widgets::DbGrid*> grids_;
    QHBoxLayout* filterRow_ = nullptr;
    QVBoxLayout* changeArea_ = nullptr;
    bool running_ = false;
};

} // namespace principals
