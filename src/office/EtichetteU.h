#pragma once
// "Etichette / Mail Clienti": the agent selects clients, those with orders in a period ("Clienti con
// Ordini nel periodo", agent edition only) or those of the master data ("Clienti in Anagrafica"),
// narrowed by client type, zone, postal code and province; ticks the ones he wants in the page's grid;
// and prints their address labels on the sheet of "Parametri Etichetta", exports them to a workbook,
// exports their e-mail addresses to a text file, or sends them one mail in blind copy ("Invio Mail").
// Each page keeps its own result and selection; what is printed or exported is the current page's.

#include "db/Dataset.h"
#include "office/LabelDocument.h"
#include "office/LabelSelection.h"

#include <QtWidgets/QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace office {

class TEtichette : public QDialog {
    Q_OBJECT
public:
    explicit TEtichette(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TEtichette() override;

    enum class Page { Orders, MasterData };
    Page currentPage() const;
    void setCurrentPage(Page page);

    // The results of the two pages and their tables in memory (rebuilt at each print and export).
    db::Dataset Qry_Etichette;
    db::Dataset Qry_Etich_Anag;
    db::Dataset kbmEtichette;
    db::Dataset kbmEtichAnag;
    LabelDocument Rep_Etichette;

    QComboBox* CB_Tipologia;
    QComboBox* CB_Zona;
    QComboBox* CB_CAP;
    QComboBox* CB_Prov;
    QGroupBox* Grp_Periodo;
    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QGroupBox* Grp_Ordinato;
    QDoubleSpinBox* OrdMaggioredi;
    QDoubleSpinBox* OrdMinoredi;
    QGroupBox* Grp_Ordinamento;
    QComboBox* CB_Ordinamento;
    QLineEdit* txt_Tit_Etichette;
    QPushButton* btn_SelClienti;
    QPushButton* btn_StampaEtichette;
    QPushButton* btn_Export;
    QPushButton* btn_ParamEtichetta;
    QToolButton* btn_Mail;
    QMenu* MenuMail;
    QAction* InvioMail;
    QAction* ExportIndirizziMail;
    QTabWidget* PC_Etichette;
    QWidget* Tab_Etich_Ord;
    QWidget* Tab_Clienti;
    widgets::DbGrid* Grid_Etichette;
    widgets::DbGrid* Grid_Etich_Anag;

    // The filter as the controls stand.
    LabelFilter filter() const;

    // The buttons and the menu entries.
    void selezionaClienti();
    void stampaEtichette();
    void exportExcel();
    void exportIndirizziMail();
    void invioMail();
    void parametriEtichetta();
    // The corner of a grid: clears the selection when there is one, else selects every row.
    void toggleSelection(widgets::DbGrid* grid);

    // The current page's grid, result and table in memory.
    widgets::DbGrid* grid() const;
    db::Dataset& result();
    db::Dataset& memoryTable();

    void done(int result) override;

private:
    QWidget* buildFilters();
    QWidget* buildGrid(widgets::DbGrid*& grid, db::Dataset& rows, const QString& name, bool withOrderedValue);
    void pageChanged();
    // False when nothing is selected (the question asked; on No the window closes).
    bool checkSelection();
    // Copies the selected rows into the page's table in memory and orders it; the rows copied.
    int fillMemoryTable();

    app::TDM_Tarsello& dm_;
};

} // namespace office
