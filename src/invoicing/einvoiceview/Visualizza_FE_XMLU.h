#pragma once
// The viewer of an electronic-invoice file: the invoice rendered through the program's stylesheet in a
// read-only page, and, for a file just written, its acceptance with the choice of the folder where it is
// to be stored. A fresh file that the official schema refuses shows why and cannot be accepted; a stored
// file that no longer passes the schema is shown under a warning.

#include <QtWidgets/QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace app {
class TDM_Tarsello;
}

namespace invoicing {

class TVisualizza_FE_XML : public QDialog {
    Q_OBJECT
public:
    explicit TVisualizza_FE_XML(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

    // Loads the file; "Accetto Fattura" is offered only for a fresh file that the schema accepts, and a
    // stored file that the schema refuses is shown with the warning in `lbl_Esito`.
    void setFile(const QString& path, bool fresh);

    // The folder chosen on acceptance (the folder dialog closed with "Accetta"); empty when none.
    QString destination() const { return destination_; }

    QTextBrowser* WB_Xml;
    QLineEdit* urlXML;
    QLabel* lbl_Esito;
    QPushButton* btn_SalvaXml;
    QPushButton* btn_Esci;

private:
    void acceptInvoice();

    app::TDM_Tarsello& dm_;
    QString destination_;
};

// Shows the file modally with `owner` as owner (a freshly written file with "Accetto Fattura") and
// returns the destination folder chosen on acceptance, or an empty text when the file was not accepted.
// Both invoice windows call it in place of a hidden field that the viewer would fill.
QString showInvoiceFile(QWidget* owner, app::TDM_Tarsello& dm, const QString& path, bool fresh);

} // namespace invoicing
