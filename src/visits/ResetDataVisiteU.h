#pragma once
// Reset of visit dates and change of visit interval for a selection of clients at once.

#include "db/Dataset.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class DbGrid;
}

namespace visits {

class TResetDataVisite : public QDialog {
    Q_OBJECT
public:
    explicit TResetDataVisite(app::TDM_Tarsello& dm, QWidget* owner = nullptr);
    ~TResetDataVisite() override;

    db::Dataset Sha_Cliente;
    widgets::DbGrid* Grid_Clienti;
    QDateEdit* DT_UltimaVisita;
    QSpinBox* SE_Frequenza;
    QPushButton* btn_ResetData;
    QPushButton* btn_Cambio;
    QProgressBar* ProgressBar1;
    QPushButton* btn_Guida;
    QPushButton* btn_Esci;

    enum class Variant { Date, Interval };
    // The bulk change of the selected clients; the window closes unless the user chose to select.
    void applyToSelection(Variant variant);

private:
    app::TDM_Tarsello& dm_;
};

} // namespace visits
