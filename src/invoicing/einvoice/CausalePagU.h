#pragma once
// The dialog of the choices made before an electronic invoice is written ("Destinazione file
// esportato", without a title bar): the payment reason of the withholding form 770S (only for a
// commission document with withholding), whether an intermediary handles the file, and the payment
// mode. However it closes, its choices are read afterwards. Opened by the invoice windows by its class
// name, "TCausalePag".

#include "invoicing/einvoice/EInvoiceSources.h"

#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace app {
class TDM_Tarsello;
}

namespace invoicing {

class TCausalePag : public QDialog {
    Q_OBJECT
public:
    explicit TCausalePag(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    // Shows the tab of the payment reason (a commission document with withholding); hidden at first.
    void setCausaleVisible(bool visible);

    FeChoices choices() const;

    QTabWidget* PageControl;
    QLineEdit* edt_Causale;
    QCheckBox* chk_Intermediario;
    QComboBox* cmb_ModPag;
    QPushButton* btn_OK;

private:
    void okClick();

    app::TDM_Tarsello& dm_;
    bool causale_ = false;
};

// The payment modes offered: caption and code, MP01 first.
const QList<std::pair<QString, QString>>& paymentModes();

} // namespace invoicing
