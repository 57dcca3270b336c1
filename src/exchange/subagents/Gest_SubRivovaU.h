#pragma once
// "Gest_SubRivova": browses the orders that the sub-agents sent, headers above and the lines of the
// current header below with their footers, and deletes a whole order (its lines go with it). Nothing
// is typed in: the grids never edit. The navigators act on the grid last entered; on the lines the
// edit navigator ("Cancella", "Conferma") is disabled.

#include "db/Dataset.h"
#include "widgets/Forward.h"
#include "widgets/GridColumn.h"
#include "widgets/HeaderAndRows.h"

#include <QtWidgets/QDialog>

class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace exchange::subagents {

class TGest_SubRivova : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 6200;

    explicit TGest_SubRivova(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset tb_CA_TestaOrdine;
    db::Dataset tb_CA_RigheOrdine;

    widgets::DbGrid* Grid_TestaOrdine;
    widgets::DbGrid* Grid_RigheOrdine;
    widgets::DbNavigator* DBNEdit;
    widgets::DbNavigator* DBNScroll;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;

    void done(int result) override;

private:
    void buildHeaderGrid();
    void buildLineGrid();
    void showFooters();
    void styleLineCell(int row, const QString& field, widgets::CellStyle& style) const;

    app::TDM_Tarsello& dm_;
    int priceDecimals_ = 2;
    widgets::HeaderAndRows parts;
};

} // namespace exchange::subagents
