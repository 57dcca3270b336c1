#pragma once
// The one way to add a row to the client invoice open in its window. The invoice article picker fills
// a NewInvoiceRow with what the user picked and appends it to the sink; the invoice window's sink links
// the row to its current invoice (IdDoc), computes its amounts (ImpProd, ImpIvato, ImpTot) by the
// invoice's row rule and saves it, so that its grid and footers show it. A row that is not saved leaves
// nothing behind.

#include "core/Money.h"

#include <QtCore/QString>

namespace invoicing {

// The row's own values (RigheFattAcc fields), as the picker sets them.
struct NewInvoiceRow {
    QString codProd;       // CodProd
    QString descProd;      // DescProd
    double qta = 0;        // Qta
    QString unMis;         // UnMis
    double iva = 0;        // Iva, the VAT rate in percent
    core::Money przUn;     // PrzUn
    double sconto = 0;     // Sconto
    double sconto2 = 0;    // Sconto2
    double sconto3 = 0;    // Sconto3
};

struct InvoiceAppendResult {
    bool saved = false;
    qint64 prgRiga = 0;   // the new row's key
    QString error;        // the technical text of a failed write (for error.log), else ""
};

class InvoiceRowSink {
public:
    virtual ~InvoiceRowSink() = default;
    // The open invoice (IdDoc); 0 when none is open.
    virtual qint64 invoiceId() = 0;
    // Saves the row into the open invoice. Either way nothing of a failed row stays.
    virtual InvoiceAppendResult append(const NewInvoiceRow& row) = 0;
};

} // namespace invoicing
