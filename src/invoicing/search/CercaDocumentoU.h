#pragma once
// "Cerca Documento": the client documents of a period, of every client or one, with their totals. The
// client-invoice window opens it with itself as owner; the search reads the owner's property
// `vRicercaFattCliTag` (1 new search, 2 last search) and positions it through its invokable
// `goToInvoice(qint64 idDoc)`. Its last criteria are kept in "UltimaRicercaFattCli.ini".

#include "invoicing/search/InvoiceSearchDialog.h"

namespace invoicing {

class TCercaDocumento final : public InvoiceSearchDialog {
    Q_OBJECT
public:
    explicit TCercaDocumento(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

protected:
    bool positionOwner(qint64 idDoc) override;
};

} // namespace invoicing
