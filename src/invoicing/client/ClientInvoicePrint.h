#pragma once
// The printed document to a client or third party "Documento" (Rep_Fattura, A4 portrait): the agent's
// block with its logo, the title by kind, number and date, the recipient ("DESTINATARIO") with its code
// and the delivery place, payment, due date and bank; the rows with their discounts; the VAT summary
// with every rate of the document and the three totals; for an accompanying invoice the transport
// block; the footer note, the note and page x of y. The texts are plain rules; the report reads one
// document.

#include "db/Dataset.h"
#include "invoicing/client/ClientInvoiceRules.h"
#include "reports/Report.h"

#include <QtCore/QStringList>
#include <QtCore/QVariantHash>

namespace db {
class Database;
}

namespace invoicing {

// The recipient block: name, address, "Cap  Località  Prov", "P.IVA ..." and "C.FIS. ..." values.
QStringList recipientBlock(const QVariantHash& cliente);

// The VAT summary as printed, one line per rate: "IVA 22% : " (the first line "IVA Esente : " when its
// rate is 0), the taxable and the VAT.
struct VatSummaryLine {
    QString aliquota;
    QString imponibile;
    QString imposta;
};
std::vector<VatSummaryLine> vatSummaryLines(const VatFooters& footers);

class ClientInvoiceReport {
public:
    explicit ClientInvoiceReport(db::Database& db);
    ClientInvoiceReport(const ClientInvoiceReport&) = delete;
    ClientInvoiceReport& operator=(const ClientInvoiceReport&) = delete;

    // Reads the document `idDoc` with its recipient, delivery place, bank, carrier, agent and rows into
    // the report, unit prices with `decimals` decimals; false when the document does not exist. The
    // e-mail goes to the recipient's address when it has one.
    bool load(const QVariant& idDoc, int decimals);

    reports::Report Rep_Fattura{QStringLiteral("Documento")};
    db::Dataset rows;

private:
    void declare();

    db::Database& db_;
    int decimals_ = 2;
};

} // namespace invoicing
