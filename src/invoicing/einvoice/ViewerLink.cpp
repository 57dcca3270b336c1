/*
 * Connects the viewer's schema check and display to the XML layer: an empty string means the
 * schema accepted the file, otherwise the user's reason is returned.
 */
#include "invoicing/einvoice/EInvoiceFlow.h"

#include "invoicing/einvoiceview/InvoiceXml.h"
#include "invoicing/einvoiceview/Visualizza_FE_XMLU.h"

namespace invoicing {

EInvoiceViewer programViewer()
{
    EInvoiceViewer viewer;
    viewer.schemaRefusal = [](const QByteArray& xml, QString* technical) -> QString {
        const XmlOutcome outcome = validateInvoiceXml(xml);
        // technical may be null when the caller wants only the reason.
        if (technical)
            *technical = outcome.technical;
        return outcome.ok ? QString() : outcome.reason;
    };
    viewer.show = &showInvoiceFile;
    return viewer;
}

} // namespace invoicing
