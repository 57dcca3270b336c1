#pragma once
// "Variazione / Assegnazione SubRivova ai Clienti": gives many clients a sub-agent at once, or takes
// it away. The clients are read once, when the window opens, into a list that can be filtered by
// zone, sorted and selected (with the boxes of the first column, Ctrl and Shift, or the button in the
// grid's corner).

#include "db/Dataset.h"

#include <QtWidgets/QDialog>
#include <memory>

class QComboBox;
class QProgressBar;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace masterdata {

class TCambio_SubRivova : public QDialog {
    Q_OBJECT
public:
    TCambio_SubRivova(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TCambio_SubRivova() override;

    db::Dataset& clients() { return *clients_; }

    QComboBox* CB_Zona;
    QComboBox* CB_SubAgente;
    widgets::DbGrid* Grid_Clienti;
    QProgressBar* ProgressBar;
    QPushButton* Btn_Cambio;
    QPushButton* Btn_Esci;

private:
    void zoneChosen();
    void sortBy(const QString& field);
    // Every title but the check box's shows the direction of the next sort.
    void showSortDirection();
    void Btn_CambioClick();

    app::TDM_Tarsello& dm_;
    std::unique_ptr<db::Dataset> clients_;
    QString ordinemento = QStringLiteral(" ASC");
};

} // namespace masterdata
