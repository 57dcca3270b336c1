/*
 * Drives the e-invoice actions of an invoice window against the database held by dm_.
 * creaOVisualizza either shows a file already stored for the document, or checks the data, asks
 * the payment choices in the TCausalePag dialog and hands them to GeneraXmlFatturaPA. That method
 * builds the FeDocument, writes it to the temporary XML folder and passes it to VisualizzaXmlFE,
 * which offers acceptance only when refusal() finds nothing; on acceptance it stores the file with
 * acceptInvoiceFile and rereads the window. eliminaXml removes a stored file after confirmation.
 * Exceptions are caught at each step and shown to the user, while the validator's details go only
 * to the error log.
 */
#include "invoicing/einvoice/EInvoiceFlow.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "app/WindowRegistry.h"
#include "invoicing/einvoice/CausalePagU.h"
#include "invoicing/einvoice/EInvoiceStore.h"
#include "invoicing/einvoice/ExchangeRules.h"
#include "invoicing/einvoice/FatturaPAWriter.h"
#include "invoicing/einvoice/FileName.h"
#include "platform/Messages.h"

#include <QtCore/QFile>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>
#include <stdexcept>

namespace invoicing {

namespace {

// Used as the refusal reason when no schema validator is supplied, so without a validator no fresh
// file is ever offered for acceptance.
const QString kCannotCheck = QStringLiteral("La verifica del file xml non è disponibile: la fattura non può essere accettata.");

// Puts one line per row, joined by newlines; no marker is added in front of the lines.
QString bulleted(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n'));
}

} // namespace

EInvoiceFlow::EInvoiceFlow(app::TDM_Tarsello& dm, EInvoiceViewer viewer) : dm_(dm), viewer_(std::move(viewer)) {}

// Empty details are dropped, so calls that succeed leave no entry in the log.
void EInvoiceFlow::logTechnical(const QString& technical) const
{
    if (!technical.isEmpty())
        dm_.errorLog().append(QStringLiteral("EInvoice"), technical);
}

// Collects reasons in a fixed order: the schema reason, or kCannotCheck when there is no
// validator, then the exchange-rule text. The exchange rules run even when the schema has already
// refused, so both reasons can appear; the result is "" only when both give nothing.
QString EInvoiceFlow::refusal(const QByteArray& xml) const
{
    QStringList reasons;
    if (!viewer_.schemaRefusal)
        reasons.append(kCannotCheck);
    else {
        QString technical;
        if (const QString schema = viewer_.schemaRefusal(xml, &technical); !schema.isEmpty()) {
            reasons.append(schema);
            logTechnical(technical);
        }
    }
    const QString rules = exchangeRuleText(exchangeRuleFailures(xml));
    if (!rules.isEmpty())
        reasons.append(rules);
    return reasons.join(QLatin1Char('\n'));
}

QString EInvoiceFlow::VisualizzaXmlFE(QWidget* owner, const QString& path, bool fresh)
{
    // Acceptance starts as offered for a fresh file and is withdrawn on refusal, but the file is
    // still shown so the user can read it after the reasons.
    bool offer = fresh;
    if (fresh) {
        QFile file(path);
        // A file that cannot be opened is checked as empty bytes.
        const QByteArray xml = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (const QString why = refusal(xml); !why.isEmpty()) {
            dm_.messages().error(owner, QStringLiteral("Il file xml non supera i controlli del Sistema di Interscambio e non può "
                                                       "essere accettato:\n\n") + why);
            offer = false;
        }
    }
    // Without a viewer nothing is shown and "" comes back, which callers treat as not accepted.
    if (!viewer_.show) {
        dm_.messages().information(owner, app::WindowRegistry::notAvailableMessage(QStringLiteral("TVisualizza_FE_XML")));
        return {};
    }
    const QString folder = viewer_.show(owner, dm_, path, offer);
    // Any folder the viewer returns is dropped when acceptance was not offered, so only an
    // accepted fresh file yields a non-empty result.
    return offer ? folder.trimmed() : QString();
}

void EInvoiceFlow::creaOVisualizza(const EInvoiceWindow& w)
{
    // A missing or null document id does nothing at all.
    if (!w.id.isValid() || w.id.isNull())
        return;
    // Cleared first, so the hidden destination field holds a folder only after a new acceptance in
    // this same call.
    if (w.destination)
        w.destination->clear();
    db::Database& db = dm_.cnTarsello();
    try {
        // A file already stored for the document is only shown, without acceptance; nothing is
        // generated again.
        const QString stored = storedInvoiceFile(db, w.kind, w.id);
        if (!stored.isEmpty()) {
            VisualizzaXmlFE(w.window, stored, false);
            return;
        }
        if (!documentHasRows(db, w.kind, w.id)) {
            dm_.messages().error(w.window, QStringLiteral("Ci deve essere almeno una riga di dettaglio."));
            return;
        }
        // Every empty required field is listed at once, one per line, rather than stopping at the
        // first.
        const QStringList missing = ControlloDatiXml(db, w.kind, w.id);
        if (!missing.isEmpty()) {
            dm_.messages().error(w.window, QStringLiteral("..... controllo dati ......\n\n") + bulleted(missing)
                                               + QStringLiteral("\n\nMancano dati obbligatori per creare file xml."));
            return;
        }
    } catch (const std::exception& e) {
        dm_.messages().error(w.window, e);
        return;
    }
    // However the dialog closes, its choices are taken.
    FeChoices choices;
    // The choices are read when the dialog is set up and again when it finishes, so the last
    // values are kept. The causale field is visible only for a commission document with
    // withholding. A negative result from open means the dialog was not shown and the flow stops.
    const int shown = dm_.windows().open(QStringLiteral("TCausalePag"), w.window, dm_, app::Placement::Default, [&](QDialog& window) {
        auto* dialog = qobject_cast<TCausalePag*>(&window);
        dialog->setCausaleVisible(w.kind == InvoiceKind::Commission && w.withholding);
        choices = dialog->choices();
        QObject::connect(dialog, &QDialog::finished, dialog, [&choices, dialog] { choices = dialog->choices(); });
    });
    if (shown < 0)
        return;
    // The window keeps the choices before generation, so they are kept even when generation then
    // fails.
    if (w.keepChoices)
        w.keepChoices(choices);
    GeneraXmlFatturaPA(w, choices);
}

void EInvoiceFlow::GeneraXmlFatturaPA(const EInvoiceWindow& w, const FeChoices& choices)
{
    db::Database& db = dm_.cnTarsello();
    QByteArray xml;
    QString fileName;
    qint64 progressive = 0;
    try {
        const QString fiscalCode = agentFiscalCode(db);
        // The fiscal code is checked before a progressive is drawn, because it also names the
        // file.
        if (!validFiscalCode(fiscalCode)) {
            dm_.messages().error(w.window, QStringLiteral("Il codice fiscale su Scheda Rivova non è valido: da 11 a 16 lettere maiuscole o cifre."));
            return;
        }
        progressive = nextProgressive(db, fiscalCode);
        // A progressive of 0 is taken as the sequence being used up.
        if (progressive == 0) {
            dm_.messages().error(w.window, QStringLiteral("I progressivi di invio dei file xml sono esauriti."));
            return;
        }
        fileName = invoiceFileName(fiscalCode, progressive);
        // Only client documents receive the unit-price decimals from ParametriVex; clientDocument
        // clamps them to 2..4.
        const FeDocument doc = w.kind == InvoiceKind::Commission
                                   ? commissionDocument(db, w.id, choices, progressiveText(progressive))
                                   : clientDocument(db, w.id, choices, progressiveText(progressive), app::ParametriVex::load(db).invoiceUnitPriceDecimals());
        const QStringList problems = documentProblems(doc);
        if (!problems.isEmpty()) {
            dm_.messages().error(w.window, QStringLiteral("Non è possibile creare il file xml:\n\n") + bulleted(problems));
            return;
        }
        xml = writeFatturaPA(doc);
    } catch (const std::exception& e) {
        dm_.messages().error(w.window, e);
        return;
    }

    QString error;
    QString technical;
    const QString work = writeInvoiceFile(dm_.paths().xmlTempDir(), fileName, xml, &error, &technical);
    // An empty path means the write failed: the error goes to the user, the technical detail only
    // to the log.
    if (work.isEmpty()) {
        logTechnical(technical);
        dm_.messages().error(w.window, error);
        return;
    }
    if (w.keepWorkFile)
        w.keepWorkFile(work);

    // The hidden destination field receives the accepted folder, or "" when the file was refused
    // or not accepted.
    const QString folder = VisualizzaXmlFE(w.window, work, true);
    if (w.destination)
        w.destination->setText(folder);
    if (folder.isEmpty())
        return;   // not accepted: the counter stays, the next attempt writes the same name again
    QString failure;
    try {
        // Stores the bytes built above, not a read of the work file, with the folder, name and
        // progressive; a non-empty result is the reason it failed.
        failure = acceptInvoiceFile(db, w.kind, w.id, xml, folder, fileName, progressive, &technical);
    } catch (const std::exception& e) {
        dm_.messages().error(w.window, e);
        return;
    }
    logTechnical(technical);
    if (!failure.isEmpty()) {
        dm_.messages().error(w.window, failure);
        return;
    }
    // The window is reread only after the file has been stored.
    reread(w);
}

void EInvoiceFlow::eliminaXml(const EInvoiceWindow& w)
{
    if (!w.id.isValid() || w.id.isNull())
        return;
    QString stored;
    try {
        stored = storedInvoiceFile(dm_.cnTarsello(), w.kind, w.id);
    } catch (const std::exception& e) {
        dm_.messages().error(w.window, e);
        return;
    }
    // Nothing stored means nothing to delete, and no message is shown.
    if (stored.isEmpty())
        return;
    // Declining leaves the file in place and reports "Operazione annullata".
    if (!dm_.messages().question(w.window, QStringLiteral("Confermi la cancellazione del file xml \r\n< ") + stored + QStringLiteral(" >"))) {
        dm_.messages().standardError(w.window, QStringLiteral("Operazione annullata"));
        return;
    }
    QString technical;
    QString failure;
    try {
        failure = deleteInvoiceFile(dm_.cnTarsello(), w.kind, w.id, &technical);
    } catch (const std::exception& e) {
        dm_.messages().error(w.window, e);
        return;
    }
    logTechnical(technical);
    // A failed deletion is a warning, and the window is not reread.
    if (!failure.isEmpty()) {
        dm_.messages().warning(w.window, failure);
        return;
    }
    dm_.messages().information(w.window, QStringLiteral("il file è stato eliminato"));
    reread(w);
}

// Without a reread callback the window is left as it is; an exception while rereading is shown,
// not passed on, since the file operation before it has already completed.
void EInvoiceFlow::reread(const EInvoiceWindow& w)
{
    if (!w.reread)
        return;
    try {
        w.reread();
    } catch (const std::exception& e) {
        dm_.messages().error(w.window, e);
    }
}

} // namespace invoicing
