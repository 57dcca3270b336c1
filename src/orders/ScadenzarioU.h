#pragma once
// "Scadenzario": the orders whose delivery date falls in a period (the current month by default), of
// all principals or one and all clients or one, printed as Rep_Scadenzario in order of delivery with
// each order's total and the grand total. It reads the database only.

#include "db/Dataset.h"
#include "orders/DeliverySchedule.h"
#include "reports/Report.h"

#include <QtWidgets/QDialog>

class QDateEdit;
class QPushButton;

namespace app {
class TDM_Tarsello;
}
namespace widgets {
class ChoiceBox;
}

namespace orders {

class TScadenzario : public QDialog {
    Q_OBJECT
public:
    explicit TScadenzario(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    db::Dataset QryScadenzario;
    db::Dataset Mandante;
    db::Dataset Cliente;
    reports::Report Rep_Scadenzario{QStringLiteral("Scadenzario ordini")};

    QDateEdit* DT_Ini;
    QDateEdit* DT_Fin;
    widgets::ChoiceBox* RG_Ditta;
    widgets::ChoiceBox* RG_Clienti;
    QPushButton* Btn_Esegui;
    QPushButton* Btn_Guida;
    QPushButton* Btn_Esci;

    // Validates and runs the query; false after a refusal or a failure.
    bool prepareReport();
    // "Esegui": the report in the preview (print or PDF, no e-mail).
    void Btn_EseguiClick();

private:
    app::TDM_Tarsello& dm_;
    ScheduleHeading heading_;
};

} // namespace orders
