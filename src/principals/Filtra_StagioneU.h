#pragma once
// "Selezionare Stagione": the season of a price list of a principal with sizes and colours. "Stampa"
// prints the chosen season ("Tutte": every season) through the opener, and the dialog stays open so
// that several seasons can be printed one after the other; "Esci" closes it.

#include <QtWidgets/QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;

namespace app {
class TDM_Tarsello;
}

namespace principals {

class TFiltra_Stagione : public QDialog {
    Q_OBJECT
public:
    TFiltra_Stagione(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    QComboBox* CB_Stagione = nullptr;   // " Stagione    ": "Tutte", then every season in use
    QPushButton* Btn_Stampa = nullptr;
    QPushButton* Btn_Esci = nullptr;

    // Prints the list of one season, or of every season ("Tutte").
    std::function<void(const std::optional<QString>& season)> onPrint;

    void Btn_StampaClick();
};

} // namespace principals
