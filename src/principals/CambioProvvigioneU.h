#pragma once
// "Cambio Provvigione": after the principal's default agent commission changed, carries it into the
// agent commission of the chosen articles, list by list. Season filter only; no sorting.

#include "principals/BulkChangeDialog.h"

namespace principals {

class TCambioProvvigione : public BulkChangeDialog {
    Q_OBJECT
public:
    TCambioProvvigione(app::TDM_Tarsello& dm, QWidget* owner = nullptr);

protected:
    // The principal's ProvvDittaAgente as the principals window holds it when the change runs.
    ValueRule valueRule(int index) override;
};

} // namespace principals
