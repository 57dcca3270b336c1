#pragma once
// "Rapporto su Ordini evasi": the rows of the orders of a period, of all principals or one, all clients
// or one, the agent's orders or one sub-agent's, all rows or the confirmed or unconfirmed ones, printed
// as Rep_DistintaEvaso with what was ordered, confirmed and fulfilled and what is still open. It reads
// the database only.

#include "db/Dataset.h"
#include "orders/FulfilmentReport.h"
#include "reports/Report.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class ChoiceBox;
}

namespace orders {

class TRapp_Evaso : public QDialog {
    Q_OBJECT
public:
    explicit TRapp_Evaso(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset QryEvaso;
    db::Dataset Mandante;
    db::Dataset Cliente;
    db::Dataset SubRivova;
    reports::Report Rep_DistintaEvaso{QStringLiteral("Rapporto Ordinato, Confermato, Evaso"), QPageLayout::Landscape};

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    QRadioButton* RG_Righe_Tutte;
    QRadioButton* RG_Righe_Confermate;
    QRadioButton* RG_Righe_NonConfermate;
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    widgets::ChoiceBox* RG_SubAge;
    QPushButton* Btn_Esegui;
    QPushButton* sButton1;

    FulfilmentCriteria criteria() const;
    // Validates and runs QryEvaso with the report's texts; false after a refusal or a failure.
    bool prepareReport();
    // "Stampa": the report in the preview.
    void Btn_EseguiClick();

private:
    app::TDM_Tarsello& dm_;
    FulfilmentCriteria shown_;
};

} // namespace orders
