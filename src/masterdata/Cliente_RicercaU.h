#pragma once
// "Ricerca avanzata su elenco Clienti": finds clients by conditions on any field and moves the client
// window to the one chosen.

#include "masterdata/ClientSearch.h"
#include "db/Dataset.h"

#include <QtWidgets/QDialog>
#include <functional>

class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace masterdata {

class TCliente_Ricerca : public QDialog {
    Q_OBJECT
public:
    TCliente_Ricerca(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    // Moves the client window to a client (set by the window that opens the search).
    std::function<void(qint64 idCliente)> onPosition;

    db::Dataset Clienti;
    widgets::DbGrid* Grid_Clienti;
    QPushButton* Btn_Ricerca;
    QPushButton* Btn_Posiziona;
    QPushButton* Btn_Annulla;

    // Applies conditions as "Ricerca" does once its dialog is confirmed; false when refused.
    bool applyConditions(const QList<search::Condition>& conditions, bool caseSensitive);

private:
    void Btn_RicercaClick();
    void Btn_PosizionaClick();

    app::TDM_Tarsello& dm_;
    QList<search::Condition> conditions_;
    bool caseSensitive_ = false;
};

} // namespace masterdata
