/*
 * Connects each of the two invoice windows to its own EInvoiceFlow. A shared describe template
 * fills what both windows have: the key, the hidden destination and the re-read of the header. The
 * per-window overloads add where the export choices and the work file are kept. attach installs
 * creaXml and eliminaXml, which build a fresh description on each click, so the flow always sees
 * the current document.
 */
#include "invoicing/einvoice/EInvoiceAttach.h"

#include "invoicing/Fatture_ProvvU.h"
#include "invoicing/client/Fatture_ClientiU.h"

#include <QtGui/QAction>
#include <memory>

namespace invoicing {

namespace {

// The parts both windows share: the document's key field, the hidden destination, the header read
// again with the delete item following the stored path.
template <typename Window>
EInvoiceWindow describe(Window& w, db::Dataset& header, const char* key, InvoiceKind kind)
{
    // The key is read only from a non-empty header. The window and the header are captured by
    // reference and must outlive the description.
    EInvoiceWindow e;
    e.kind = kind;
    e.window = &w;
    if (!header.isEmpty())
        e.id = header.field(QString::fromUtf8(key)).value();
    e.destination = w.XMLDestinazioneFinale;
    e.reread = [&w, &header] {
        header.requery();
        w.ItemEliminaXml->setEnabled(!header.isEmpty() && !header.field(QStringLiteral("FA_NomeXML")).asString().trimmed().isEmpty());
    };
    return e;
}

EInvoiceWindow describe(TFatture_Provv& w)
{
    EInvoiceWindow e = describe(w, w.TestaFattura, "IdFatt", InvoiceKind::Commission);
    // Only the commission window sets withholding and keeps a payment reason; the client overload
    // leaves both untouched.
    e.withholding = !w.TestaFattura.isEmpty() && w.TestaFattura.field(QStringLiteral("Flg_Ritenuta")).asBool();
    e.keepChoices = [&w](const FeChoices& c) {
        w.vCausalePag = c.causalePag;
        w.vTipoGestione = c.intermediario;
        w.vModPag = c.modPag;
    };
    e.keepWorkFile = [&w](const QString& path) { w.tmpFileXML = path; };
    return e;
}

EInvoiceWindow describe(TFatture_Clienti& w)
{
    EInvoiceWindow e = describe(w, w.TestaFattAcc, "IdDoc", InvoiceKind::Client);
    e.keepChoices = [&w](const FeChoices& c) {
        w.vTipoGestione_Cli = c.intermediario;
        w.vModPag = c.modPag;
    };
    e.keepWorkFile = [&w](const QString& path) { w.tmpFileXML_Cli = path; };
    return e;
}

template <typename Window>
void attach(Window& window, app::TDM_Tarsello& dm, EInvoiceViewer viewer)
{
    // One flow per attached window, kept alive by the two callbacks that share it.
    auto flow = std::make_shared<EInvoiceFlow>(dm, std::move(viewer));
    window.creaXml = [flow](Window& w) { flow->creaOVisualizza(describe(w)); };
    window.eliminaXml = [flow](Window& w) { flow->eliminaXml(describe(w)); };
}

} // namespace

void attachEInvoice(TFatture_Provv& window, app::TDM_Tarsello& dm, EInvoiceViewer viewer)
{
    attach(window, dm, std::move(viewer));
}

void attachEInvoice(TFatture_Clienti& window, app::TDM_Tarsello& dm, EInvoiceViewer viewer)
{
    attach(window, dm, std::move(viewer));
}

} // namespace invoicing
