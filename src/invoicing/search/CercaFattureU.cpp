/*
 * Searches commission documents for a TFatture_Provv owner, whose tag picks the search and whose
 * locateInvoice positions it.
 */
#include "invoicing/search/CercaFattureU.h"

#include "invoicing/Fatture_ProvvU.h"

namespace invoicing {

TCercaFatture::TCercaFatture(app::TDM_Tarsello& dm, QWidget* owner)
    : InvoiceSearchDialog(InvoiceSearchKind::Commission, dm, owner), fatture_(qobject_cast<TFatture_Provv*>(owner))
{
    build(fatture_ && fatture_->vRicercaFattProvvTag == 2);
}

bool TCercaFatture::positionOwner(qint64 idFatt)
{
    return fatture_ && fatture_->locateInvoice(idFatt);
}

} // namespace invoicing
