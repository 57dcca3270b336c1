#pragma once
// The printed commission invoice "Fattura" (Rep_Fattura, A4 portrait): the agent's block with its logo,
// the principal as "DESTINATARIO", the title line, payment and bank, the rows with their rates and
// amounts (contribution and withholding only when the document carries them), the totals with the net
// to pay, the note, and page x of y. The texts are plain rules; the report reads one document.

#include "db/Dataset.h"
#include "invoicing/AgentLetterhead.h"
#include "invoicing/CommissionAmounts.h"
#include "reports/Report.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QVariantHash>

namespace db {
class Database;
}

namespace invoicing {

// "Fattura n° :  12B/2024 del 05/03/2024  Competenza anno: 2023": the kind by TipoDoc ("F", "N", "D"),
// the number with its series and year, the date, and the competence year when it is set and is not
// the year of the date.
QString printTitle(const QString& tipoDoc, qint64 nFatt, const QString& numerazione, const QDate& dataFatt, const QVariant& annoCompet);

// The principal's block: name, address, "Cap  Località  Prov", "P.Iva : ...", "C.Fis.: ...".
QStringList principalBlock(const QVariantHash& mandante);

class CommissionInvoiceReport {
public:
    explicit CommissionInvoiceReport(db::Database& db);
    CommissionInvoiceReport(const CommissionInvoiceReport&) = delete;
    CommissionInvoiceReport& operator=(const CommissionInvoiceReport&) = delete;

    // Reads the document `idFatt` with its principal, bank, agent and rows into the report; false when
    // the document does not exist. The e-mail goes to the principal's address.
    bool load(const QVariant& idFatt);

    reports::Report Rep_Fattura{QStringLiteral("Fattura")};
    db::Dataset rows;

private:
    void declare();

    db::Database& db_;
    InvoiceTotals totals_;
};

} // namespace invoicing
