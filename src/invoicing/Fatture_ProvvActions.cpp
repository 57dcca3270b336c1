// The commission-invoice window's commands: the search, the printout, the ceiling information, the
// principal's card, the number that follows a new date, the electronic-invoice menu and the
// positioning on a document asked for by another window.

#include "invoicing/Fatture_ProvvU.h"

#include "app/DM_TarselloU.h"
#include "app/WindowRegistry.h"
#include "invoicing/DocumentNumbering.h"
#include "invoicing/Info_EnasarcoU.h"
#include "invoicing/InvoiceWindowParts.h"
#include "orders/OrderCards.h"
#include "reports/ReportPreview.h"
#include "widgets/DbDate.h"
#include "widgets/DbLookupCombo.h"

#include <QtGui/QAction>
#include <QtWidgets/QLabel>
#include <memory>

namespace invoicing {

namespace {

// Warning given by each command that refuses to run while the header or a row is still in edit.
const QString kFinishFirst = QStringLiteral("Terminare prima le modifiche.");

} // namespace

// Returns true, after warning, when either dataset is in edit; callers stop at once on true so no
// command acts over an unsaved record. Returns false silently otherwise.
bool TFatture_Provv::refuseWhileEditing(const QString& message)
{
    if (!TestaFattura.isEditing() && !RigheFattura.isEditing())
        return false;
    dm_.messages().warning(this, message);
    return true;
}

// In edit the date is written into DataFatt first; the number is the next commission-invoice
// number for that date.
int TFatture_Provv::ProssimoNumeroDoc(const QDate& date)
{
    if (TestaFattura.isEditing())
        TestaFattura.field(QStringLiteral("DataFatt")).setValue(date);
    return nextDocumentNumber(dm_.cnTarsello(), commissionInvoices(), date);
}

// Whether the number with that series is still free among commission invoices for the given date.
bool TFatture_Provv::NumFatAnnoOK(qint64 number, const QString& series, const QDate& date)
{
    return documentNumberFree(dm_.cnTarsello(), commissionInvoices(), number, series, date);
}

// The date of the header in edit chosen anew (the field left, or a day chosen in its calendar: DateField
// tells it once) may give it the next number of that date's year.
void TFatture_Provv::dataChosen()
{
    followDocumentDate(dm_.messages(), this, dm_.cnTarsello(), TestaFattura, commissionInvoices(), number_, dm_.clock().today());
}

// Tag 1 starts a new search, tag 2 repeats the last one. The tag is stored before the search
// window opens, and the header is read again afterwards. A database error is shown, not thrown.
void TFatture_Provv::cercaFattura(int tag)
{
    if (tag == 2 && !lastSearchAvailable_)
        return;
    if (refuseWhileEditing(kFinishFirst))
        return;
    vRicercaFattProvvTag = tag;
    dm_.windows().open(QStringLiteral("TCercaFatture"), this, dm_);
    try {
        TestaFattura.requery();
    } catch (const db::Error& e) {
        dm_.messages().standardError(this, e);
    }
}

// Nothing is printed during edit or with no document; a failed report load simply ends here.
void TFatture_Provv::stampa()
{
    if (refuseWhileEditing(kFinishFirst) || TestaFattura.isEmpty())
        return;
    if (!report_.load(TestaFattura.field(QStringLiteral("IdFatt")).value()))
        return;
    reports::showPreview(report_.Rep_Fattura, dm_.platform(), this);
}

// Only for a document of the current competence year.
void TFatture_Provv::infoEnasarco()
{
    // The ceiling information applies only when ceilingWatched accepts the document's competence
    // year against today's year.
    const int currentYear = dm_.clock().today().year();
    if (TestaFattura.isEmpty() || !ceilingWatched(int(TestaFattura.field(QStringLiteral("AnnoCompet")).asInteger()), currentYear))
        return;
    const InvoiceParameters parameters = invoiceParameters(dm_.cnTarsello());
    core::Money calcolato;
    // A row in edit has its contribution computed from the amount and rate as entered. Otherwise
    // the current row's stored I_Enasarco is used, and with no rows it stays default-constructed.
    if (RigheFattura.isEditing())
        calcolato = contributionOf(RigheFattura.field(QStringLiteral("Importo")).asMoney(),
                                   RigheFattura.field(QStringLiteral("P_Enasarco")).asDouble());
    else if (!RigheFattura.isEmpty())
        calcolato = RigheFattura.field(QStringLiteral("I_Enasarco")).asMoney();
    // The residual refers to the document's principal and today's year, not the competence year.
    const core::Money residuo = enasarcoResidual(dm_.cnTarsello(), TestaFattura.field(QStringLiteral("IdMand")).value(), currentYear, parameters);
    TInfo_Enasarco info(parameters.massimaleEnas, calcolato, residuo, this);
    dm_.platform().windows->showModal(info);
}

void TFatture_Provv::visualizzaDitta()
{
    // The key is null with no document shown, or when the header has no principal; either way no
    // card opens.
    const QVariant key = TestaFattura.isEmpty() && !TestaFattura.isEditing() ? QVariant() : TestaFattura.field(QStringLiteral("IdMand")).value();
    if (key.isNull())
        return;
    // The card is owned here and freed after its modal display closes.
    std::unique_ptr<orders::RecordCard> card(orders::principalCard(dm_, this, key, IdMand->currentText()));
    dm_.platform().windows->showModal(*card);
}

void TFatture_Provv::creaXmlClick()
{
    if (refuseWhileEditing(kFinishFirst))
        return;
    // An empty handler means the function is unavailable, and the user is told so.
    if (creaXml)
        creaXml(*this);
    else
        dm_.messages().information(this, app::WindowRegistry::notAvailableMessage(QStringLiteral("TFatture_Provv")));
}

void TFatture_Provv::eliminaXmlClick()
{
    // Also refused while the delete item is disabled, which happens when the document has no XML
    // file name.
    if (refuseWhileEditing(kFinishFirst) || !ItemEliminaXml->isEnabled())
        return;
    if (eliminaXml)
        eliminaXml(*this);
    else
        dm_.messages().information(this, app::WindowRegistry::notAvailableMessage(QStringLiteral("TFatture_Provv")));
}

// Refuses without moving while either dataset is in edit; otherwise returns whether a header with
// that IdFatt was found.
bool TFatture_Provv::locateInvoice(const QVariant& idFatt)
{
    if (TestaFattura.isEditing() || RigheFattura.isEditing())
        return false;
    return TestaFattura.locate(QStringLiteral("IdFatt"), idFatt);
}

} // namespace invoicing
