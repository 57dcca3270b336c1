/*
 * Gives the commission invoice window creaXml and eliminaXml callbacks, which run an EInvoiceFlow
 * on the document current at the click.
 */
#include "invoicing/einvoice/CommissionEInvoice.h"

#include "invoicing/Fatture_ProvvU.h"

#include <QtGui/QAction>
#include <memory>

namespace invoicing {

namespace {

// No id is set on an empty header. The lambdas hold the window by reference, so it must outlive
// the returned value.
EInvoiceWindow describe(TFatture_Provv& w)
{
    EInvoiceWindow e;
    e.kind = InvoiceKind::Commission;
    e.window = &w;
    if (!w.TestaFattura.isEmpty())
        e.id = w.TestaFattura.field(QStringLiteral("IdFatt")).value();
    e.withholding = !w.TestaFattura.isEmpty() && w.TestaFattura.field(QStringLiteral("Flg_Ritenuta")).asBool();
    e.destination = w.XMLDestinazioneFinale;
    e.keepChoices = [&w](const FeChoices& c) {
        w.vCausalePag = c.causalePag;
        w.vTipoGestione = c.intermediario;
        w.vModPag = c.modPag;
    };
    e.keepWorkFile = [&w](const QString& path) { w.tmpFileXML = path; };
    // After the flow acts, the header is read again. The delete item is enabled only when a
    // non-blank FA_NomeXML is stored.
    e.reread = [&w] {
        w.TestaFattura.requery();
        w.ItemEliminaXml->setEnabled(!w.TestaFattura.isEmpty()
                                     && !w.TestaFattura.field(QStringLiteral("FA_NomeXML")).asString().trimmed().isEmpty());
    };
    return e;
}

} // namespace

void attachEInvoice(TFatture_Provv& window, app::TDM_Tarsello& dm, EInvoiceViewer viewer)
{
    // Both callbacks share this one flow, which lives as long as either of them.
    auto flow = std::make_shared<EInvoiceFlow>(dm, std::move(viewer));
    window.creaXml = [flow](TFatture_Provv& w) { flow->creaOVisualizza(describe(w)); };
    window.eliminaXml = [flow](TFatture_Provv& w) { flow->eliminaXml(describe(w)); };
}

} // namespace invoicing
