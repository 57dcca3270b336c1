/*
 * Searches client documents: the owner's vRicercaFattCliTag property chooses a new or the last
 * search, and goToInvoice positions the owner.
 */
#include "invoicing/search/CercaDocumentoU.h"

#include <QtCore/QMetaObject>

namespace invoicing {

TCercaDocumento::TCercaDocumento(app::TDM_Tarsello& dm, QWidget* owner) : InvoiceSearchDialog(InvoiceSearchKind::Client, dm, owner)
{
    const QVariant tag = owner ? owner->property("vRicercaFattCliTag") : QVariant();
    // Any value other than 2, including a missing owner or property, starts a new search.
    build(tag.toInt() == 2);
}

bool TCercaDocumento::positionOwner(qint64 idDoc)
{
    QObject* owner = parent();
    if (!owner)
        return false;
    // Returns false when the owner has no invokable goToInvoice taking a qint64.
    return QMetaObject::invokeMethod(owner, "goToInvoice", Qt::DirectConnection, Q_ARG(qint64, idDoc));
}

} // namespace invoicing
