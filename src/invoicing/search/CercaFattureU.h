#pragma once
// "Cerca Fatture": the commission documents of a period, of every principal or one, with the net to
// pay. The commission-invoice window opens it with itself as owner: the search reads its
// vRicercaFattProvvTag (1 new search, 2 last search) and positions it on the document chosen. Its last
// criteria are kept in "UltimaRicercaFattProvv.ini".

#include "invoicing/search/InvoiceSearchDialog.h"

namespace invoicing {

class TFatture_Provv;

class TCercaFatture final : public InvoiceSearchDialog {
    Q_OBJECT
public:
    explicit TCercaFatture(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

protected:
    bool positionOwner(qint64 idFatt) override;

private:
    TFatture_Provv* fatture_;
};

} // namespace invoicing
