#pragma once
// The electronic invoice as both invoice windows offer it: "Crea o Visualizza Fattura Elettronica
// (xml)" (show the accepted file, or check the data, ask the choices, write the file, show it for
// acceptance and store it) and "Elimina file Xml Fattura corrente".
//
// Before "Accetto Fattura" is offered the file must pass the official schema and the exchange
// system's further checks (ExchangeRules.h); a file that fails is shown without acceptance, after
// its reasons.

#include "invoicing/einvoice/EInvoiceSources.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>

class QDialog;
class QLineEdit;
class QWidget;

namespace app {
class TDM_Tarsello;
}

namespace invoicing {

// The viewer of a file and the schema check, supplied by the viewer's side of the program (tests
// supply their own).
struct EInvoiceViewer {
    // "" when the file is valid against the official schema, else the reason in Italian (and in
    // `technical` what the validator said, for error.log).
    std::function<QString(const QByteArray& xml, QString* technical)> schemaRefusal;
    // Shows the file; `fresh` offers "Accetto Fattura". Returns the folder chosen on acceptance, or "".
    std::function<QString(QWidget* owner, app::TDM_Tarsello& dm, const QString& path, bool fresh)> show;
};

// The program's viewer and schema check.
EInvoiceViewer programViewer();

// What the flow needs of an invoice window.
struct EInvoiceWindow {
    InvoiceKind kind = InvoiceKind::Commission;
    QDialog* window = nullptr;
    QVariant id;                          // the current document; null when there is none
    bool withholding = false;             // the commission document's Flg_Ritenuta
    QLineEdit* destination = nullptr;     // the hidden XMLDestinazioneFinale
    std::function<void(const FeChoices&)> keepChoices;   // vModPag, vTipoGestione, vCausalePag
    std::function<void(const QString&)> keepWorkFile;    // tmpFileXML
    std::function<void()> reread;         // the header table read again at the same document
};

class EInvoiceFlow {
public:
    EInvoiceFlow(app::TDM_Tarsello& dm, EInvoiceViewer viewer);

    // "Crea o Visualizza Fattura Elettronica (xml)".
    void creaOVisualizza(const EInvoiceWindow& w);
    // "Elimina file Xml Fattura corrente".
    void eliminaXml(const EInvoiceWindow& w);

    // Shows the file; for a fresh file (`fresh`) runs the schema and the exchange checks first and
    // offers acceptance only when both pass. Returns the folder chosen on acceptance, or "".
    QString VisualizzaXmlFE(QWidget* owner, const QString& path, bool fresh);

    // Writes the file of the document in the work folder, shows it and, when accepted, stores it.
    void GeneraXmlFatturaPA(const EInvoiceWindow& w, const FeChoices& choices);

    // The file's reasons for refusal (schema, then the exchange checks), "" when it passes.
    QString refusal(const QByteArray& xml) const;

private:
    void logTechnical(const QString& technical) const;
    void reread(const EInvoiceWindow& w);

    app::TDM_Tarsello& dm_;
    EInvoiceViewer viewer_;
};

} // namespace invoicing
