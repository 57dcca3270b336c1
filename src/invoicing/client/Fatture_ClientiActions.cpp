// The client-invoice window's commands: the search, the printout, the article picker and the rows it
// appends, the client's card, the number that follows a new date, the recipient and the carrier
// chosen, the default footer note, the electronic-invoice menu and the positioning on a document
// asked for by another window.

#include "invoicing/client/Fatture_ClientiU.h"

#include "app/DM_TarselloU.h"
#include "app/Settings.h"
#include "app/WindowRegistry.h"
#include "db/Database.h"
#include "invoicing/DocumentNumbering.h"
#include "invoicing/InvoiceWindowParts.h"
#include "orders/OrderCards.h"
#include "reports/ReportPreview.h"
#include "widgets/DbLookupCombo.h"

#include <QtGui/QAction>
#include <memory>

namespace invoicing {

namespace {

const QString kFinishFirst = QStringLiteral("Terminare prima le modifiche.");
const QString kCancelled = QStringLiteral("Operazione annullata");

} // namespace

bool TFatture_Clienti::refuseWhileEditing(const QString& message)
{
    if (!TestaFattAcc.isEditing() && !RigheFattAcc.isEditing())
        return false;
    dm_.messages().warning(this, message);
    return true;
}

int TFatture_Clienti::ProssimoNumeroDoc(const QDate& date)
{
    if (TestaFattAcc.isEditing())
        TestaFattAcc.field(QStringLiteral("DataDoc")).setValue(date);
    return nextDocumentNumber(dm_.cnTarsello(), clientInvoices(), date);
}

bool TFatture_Clienti::NumFatCliAnnoOK(qint64 number, const QString& series, const QDate& date)
{
    return documentNumberFree(dm_.cnTarsello(), clientInvoices(), number, series, date);
}

// The date of the header in edit chosen anew (the field left, or a day chosen in its calendar: DateField
// tells it once) may give it the next number of that date's year.
void TFatture_Clienti::dataChosen()
{
    followDocumentDate(dm_.messages(), this, dm_.cnTarsello(), TestaFattAcc, clientInvoices(), number_, dm_.clock().today());
}

// A document with rows keeps its recipient: the edit is given up. Another recipient has other
// delivery places, so the place chosen for the previous one goes.
void TFatture_Clienti::recipientChosen()
{
    if (!TestaFattAcc.isEditing())
        return;
    if (TestaFattAcc.state() == db::DatasetState::Edit && clientInvoiceHasRows(dm_.cnTarsello(), TestaFattAcc.field(QStringLiteral("IdDoc")).value())) {
        dm_.messages().warning(this, recipientChangeRefusedText());
        TestaFattAcc.cancel();
        return;
    }
    TestaFattAcc.field(QStringLiteral("IdDest")).setValue(0);
    reloadPlaces();
}

void TFatture_Clienti::carrierChosen()
{
    if (!TestaFattAcc.isEditing())
        return;
    const QVariant address = dm_.cnTarsello().scalar(QStringLiteral("SELECT IndVettore FROM Vettori WHERE Vettore = ?"),
                                                     {TestaFattAcc.field(QStringLiteral("Vettore")).value()});
    TestaFattAcc.field(QStringLiteral("IndVettore")).setValue(address);
}

void TFatture_Clienti::caricaNotaPiede()
{
    if (!TestaFattAcc.isEditing())
        return;
    if (!dm_.messages().question(this, QStringLiteral("Sostituisco l'attuale nota di piè fattura con quella\r\npredefinita nei parametri di "
                                                      "configurazione ?"))) {
        dm_.messages().standardError(this, kCancelled);
        return;
    }
    TestaFattAcc.field(QStringLiteral("Note_PieFattura")).setValue(app::ParametriVex::load(dm_.cnTarsello()).invoiceFooterNote());
}

void TFatture_Clienti::cercaDocumento(int tag)
{
    if (tag == 2 && !lastSearchAvailable_)
        return;
    if (refuseWhileEditing(kFinishFirst))
        return;
    vRicercaFattCliTag = tag;
    dm_.windows().open(QStringLiteral("TCercaDocumento"), this, dm_);
    try {
        TestaFattAcc.requery();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
}

void TFatture_Clienti::stampa()
{
    if (refuseWhileEditing(kFinishFirst) || TestaFattAcc.isEmpty())
        return;
    if (!report_.load(TestaFattAcc.field(QStringLiteral("IdDoc")).value(), decimals_))
        return;
    reports::showPreview(report_.Rep_Fattura, dm_.platform(), this);
}

// The picker appends to the document shown, so it waits for a saved header.
void TFatture_Clienti::listinoFatture()
{
    if (refuseWhileEditing(kFinishFirst))
        return;
    if (invoiceId() == 0) {
        dm_.messages().warning(this, QStringLiteral("Registrare prima i dati della fattura nella parte superiore."));
        return;
    }
    if (!mayChangeDocument(dm_.messages(), this, TestaFattAcc.field(QStringLiteral("FA_NomeXML")).asString()))
        return;
    dm_.windows().open(QStringLiteral("TListinoFatture"), this, dm_);
}

void TFatture_Clienti::visualizzaCliente()
{
    const QVariant key = TestaFattAcc.isEmpty() && !TestaFattAcc.isEditing() ? QVariant() : TestaFattAcc.field(QStringLiteral("IdCli")).value();
    if (key.isNull())
        return;
    std::unique_ptr<orders::RecordCard> card(orders::clientCard(dm_, this, key, IdCli->currentText()));
    dm_.platform().windows->showModal(*card);
}

void TFatture_Clienti::creaXmlClick()
{
    if (refuseWhileEditing(kFinishFirst))
        return;
    if (creaXml)
        creaXml(*this);
    else
        dm_.messages().information(this, app::WindowRegistry::notAvailableMessage(QStringLiteral("TFatture_Clienti")));
}

void TFatture_Clienti::eliminaXmlClick()
{
    if (refuseWhileEditing(kFinishFirst) || !ItemEliminaXml->isEnabled())
        return;
    if (eliminaXml)
        eliminaXml(*this);
    else
        dm_.messages().information(this, app::WindowRegistry::notAvailableMessage(QStringLiteral("TFatture_Clienti")));
}

void TFatture_Clienti::goToInvoice(qint64 idDoc)
{
    if (TestaFattAcc.isEditing() || RigheFattAcc.isEditing())
        return;
    TestaFattAcc.locate(QStringLiteral("IdDoc"), idDoc);
}

qint64 TFatture_Clienti::invoiceId()
{
    if (!TestaFattAcc.isActive() || TestaFattAcc.isEmpty() || TestaFattAcc.state() == db::DatasetState::Insert)
        return 0;
    return TestaFattAcc.field(QStringLiteral("IdDoc")).asInteger();
}

InvoiceAppendResult TFatture_Clienti::append(const NewInvoiceRow& row)
{
    InvoiceAppendResult result;
    const qint64 idDoc = invoiceId();
    if (idDoc == 0 || TestaFattAcc.isEditing() || RigheFattAcc.isEditing()) {
        result.error = QStringLiteral("Nessuna fattura aperta in lettura a cui aggiungere righe.");
        return result;
    }
    result = appendClientRow(dm_.cnTarsello(), idDoc, row, decimals_);
    if (!result.saved) {
        dm_.errorLog().append(QStringLiteral("TFatture_Clienti"), result.error);
        return result;
    }
    try {
        RigheFattAcc.requery();
        RigheFattAcc.locate(QStringLiteral("PrgRiga"), result.prgRiga);
    } catch (const db::Error& e) {
        dm_.errorLog().append(e);
    }
    updateFooters();
    return result;
}

} // namespace invoicing
