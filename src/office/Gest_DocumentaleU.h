#pragma once
// The document register: above, the entry (reference, date, client, dossier, binder, notes); below,
// its documents with their path, validity and type. One pair of navigators serves the part that
// holds the focus, and editing one part disables the other. The register can be narrowed to a client,
// a binder and a dossier, and prints the schedule of expiring documents. Files are referred to by
// path and opened through the shell's checks; the register never copies, moves or deletes a file.

#include "db/Dataset.h"
#include "office/RegisterRules.h"
#include "widgets/Forward.h"

#include <QtWidgets/QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace office {

class TGest_Documentale : public QDialog {
    Q_OBJECT
public:
    explicit TGest_Documentale(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset tb_TestaRegDoc;
    db::Dataset tb_RigheRegDoc;
    db::Dataset tb_Clienti;          // every client: read when an entry is first edited
    db::Dataset tb_ClienteMostrato;  // the shown entry's client, the combo's list until then
    db::Dataset tb_TipiDocumento;

    QLabel* Pan_Titolo;
    QGroupBox* Grp_Testata;
    widgets::DbEdit* RifDoc;
    widgets::DbDate* DataReg;
    widgets::DbLookupCombo* IdCliente;
    widgets::DbEdit* PratDoc;
    widgets::DbEdit* FaldDoc;
    widgets::DbMemo* Note;
    QLabel* Img_FiltroCliente;
    QLabel* Img_FiltroFaldone;
    QLabel* Img_FiltroPratica;
    widgets::DbGrid* Grid_RigheRegDoc;
    widgets::DbNavigator* Nav_Modifica;
    widgets::DbNavigator* Nav_Sposta;
    QPushButton* Btn_Esci;
    QPushButton* BTNStampa;
    QPushButton* Btn_Filtra;
    QPushButton* Btn_RimuoviFiltro;
    QMenu* Menu_Posiz_Doc;
    QAction* CaricaDocumento;
    QAction* EliminaDocumento;
    QAction* VisualizzaDocumento;

    // The part the navigators act on: entering a header control binds them to the entry, entering
    // the grid to its documents.
    enum class Part { Header, Lines };
    void bindNavigators(Part part);
    Part navigatorPart() const { return part_; }

    // The filter in force (empty criteria when none).
    const RegisterFilter& activeFilter() const { return filter_; }
    // Narrows the register to the criteria given (none: unfiltered), as the filter dialog's result.
    void applyFilter(const RegisterFilter& filter);
    // "Rimuovi filtro attivo".
    void RimuoviFiltro();

    // The reminder of how to register a document, unless dismissed for good; runs at every activation.
    // true when it was shown.
    bool FormActivate();

    void done(int result) override;

private:
    void buildHeader();
    void buildLines();
    void wireHeader();
    void wireLines();
    void followStates();
    bool refuseWhileEditing(const QString& message);
    void clientChosen();
    void focusDocumentColumn();
    void caricaDocumento();
    void eliminaDocumento();
    void visualizzaDocumento();
    void filtraDocumenti();
    void gestioneStampe();
    void showIndicators();
    void followClient();

    app::TDM_Tarsello& dm_;
    RegisterFilter filter_;
    Part part_ = Part::Header;
};

} // namespace office
