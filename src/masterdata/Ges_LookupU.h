#pragma once
// The maintenance window of a look-up table (VAT rates, units, client types, payment terms and the
// others of LookupTables.h): one window built from the table's description. Borderless, with a title
// panel that ends in " (Lettura)" or " (Modifica)", a grid edited only after "Modifica" or "Crea
// Nuovo", the edit and move navigators, and the buttons "Gestione Stampe" (the table's list in the
// print preview), "Guida" and "Esci".
//
//   auto* w = new masterdata::TGes_Lookup(*masterdata::findLookupTable("TGes_Banche"), dm, owner);
//   dm.platform().windows->showModal(*w);

#include "db/Dataset.h"
#include "masterdata/LookupTables.h"
#include "reports/Report.h"

#include <QtWidgets/QDialog>

class QLabel;
class QToolButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
class DbNavigator;
}

namespace masterdata {

class TGes_Lookup : public QDialog {
    Q_OBJECT
public:
    TGes_Lookup(const LookupTable& table, app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TGes_Lookup() override;

    const LookupTable& lookupTable() const { return table_; }
    db::Dataset& dataset() { return tb_Lookup; }
    reports::Report& report() { return rep_Lookup; }

    void reject() override;

    QLabel* Pan_Titolo;
    widgets::DbGrid* Grid;
    widgets::DbNavigator* Nav_Sposta;     // first, prior, next, last
    widgets::DbNavigator* Nav_Modifica;   // new, delete, edit, save, cancel
    QToolButton* BTNStampa;
    QToolButton* Btn_Guida;
    QToolButton* Btn_Esci;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildGrid();
    void FormCreate();
    bool FormCloseQuery();
    void BeforeDelete(db::Dataset& d);
    void BeforePost(db::Dataset& d);
    void BTNStampa_Click();
    void Btn_Guida_Click();
    void focusNewRecord();
    QVariantHash currentRecord();

    const LookupTable& table_;
    app::TDM_Tarsello& dm_;
    db::Dataset tb_Lookup;
    reports::Report rep_Lookup;
};

} // namespace masterdata
