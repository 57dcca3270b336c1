#pragma once
// The rules of an invoice to a client or third party (TestaFattAcc) and of its rows (RigheFattAcc):
// the amounts of a row, the footers per VAT rate and the document totals, the discount text of a row,
// the values of a new header and of a new row, the checks before either is saved (in their order) and
// the numbering of the documents.
//
// Amounts of a row, with d the decimals of unit prices (2, 3 or 4); every intermediate amount is held
// at four decimals:
//   gross    = PrzUn rounded half away from zero to d decimals, times Qta
//   CosProd  = gross after Sconto, Sconto2, Sconto3 in cascade, each only when above 0:
//              value := value - value x discount / 100
//   tax      = CosProd x Iva / 100
//   stored:  ImpProd  = CosProd to d decimals
//            ImpIvato = tax to cents
//            ImpTot   = (tax to cents + CosProd) to d decimals
// (all rounding half away from zero)
//   7.77 x 1, discounts 10 and 3, VAT 22: CosProd 6.7832, tax 1.4923
//     d = 2 -> ImpProd 6.78, ImpIvato 1.49, ImpTot 8.27;  d = 4 -> 6.7832, 1.49, 8.2732
//
// Footers: the VAT per rate of VatFooters.h on the rows' ImpProd.

#include "core/Money.h"
#include "invoicing/InvoiceRowSink.h"
#include "invoicing/VatFooters.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <vector>

namespace db {
class Database;
class Dataset;
class Error;
}

namespace invoicing {

// --- a row ---

struct ClientRowInput {
    core::Money przUn;
    double qta = 0;
    double sconto = 0;
    double sconto2 = 0;
    double sconto3 = 0;
    double iva = 0;
};

struct ClientRowAmounts {
    // The calculated fields of the row, as the grid shows them while the row is edited.
    core::Money cosProd;        // the net amount at four decimals
    core::Money cosProdIvato;   // the tax to d decimals
    core::Money cosTot;         // tax to cents plus the net amount, to d decimals
    // What the row stores.
    core::Money impProd;        // ImpProd
    core::Money impIvato;       // ImpIvato
    core::Money impTot;         // ImpTot
};

// `decimals` is d, the decimals of unit prices (kept within 2..4).
ClientRowAmounts clientRowAmounts(const ClientRowInput& row, int decimals);

// The row of a new invoice row: "NR", quantity 1, unit price 1.00, no discounts, VAT 0.
NewInvoiceRow newClientRowDefaults();

// A unit price of 0 takes the VAT rate to 0.
double vatRateForPrice(core::Money przUn, double iva);

// "Sconto %" of a printed row: the discounts other than 0 as plain numbers (a fraction rounded half away
// from zero to two decimals), joined by "+"; "0" when all are 0: (10, 0, 5) -> "10+5", (7.125, 0, 0) -> "7,13".
QString clientDiscountText(double sconto, double sconto2, double sconto3);

// The checks before a row is saved: description, then VAT rate. The first refusal, or "".
QString clientRowRefusal(const QString& descProd, const QVariant& iva);

// --- footers ---

// The footers of the stored rows of document `idDoc` (empty for a document without rows).
VatFooters clientInvoiceFooters(db::Database& db, const QVariant& idDoc);

// --- header ---

// What a new header receives: today's date and the next number of today's year, a deferred invoice
// ("F") of one package and no weight, transport starting now, no delivery place nor series, the footer
// note of the parameters, not paid.
struct NewClientHeader {
    QDate dataDoc;
    int nDoc = 0;
    QString tipoDoc;
    double nColli = 0;
    double peso = 0;
    QDate dataTrasp;
    QDateTime oreTrasp;
    qint64 idDest = 0;
    QString numerazione;
    QString notePieFattura;
    bool flgPagata = false;
};
NewClientHeader newClientHeader(db::Database& db, const QDateTime& now, const QString& footerNote);
void applyNewClientHeader(db::Dataset& header, const NewClientHeader& values);

struct ClientHeaderFields {
    QVariant idCli;
    QVariant nDoc;
    QVariant dataDoc;
    QVariant pagamento;
    QString numerazione;
};
ClientHeaderFields clientHeaderFields(db::Dataset& header);

// The checks before a header is saved, in order: recipient, number, date, payment terms, and for a new
// header a number already used in its series and year. The first refusal, or "".
QString clientHeaderRefusal(db::Database& db, const ClientHeaderFields& header, bool isNew);

// The message for a header the database refused: the duplicate number for a duplicate, otherwise the
// cause in the user's words.
QString clientHeaderPostErrorMessage(const db::Error& error);

// Whether the document already has rows, so that its recipient may no longer change.
bool clientInvoiceHasRows(db::Database& db, const QVariant& idDoc);
QString recipientChangeRefusedText();

// --- rows written by other windows ---

// Adds `row` to document `idDoc`: the VAT rate goes to 0 with a unit price of 0, the amounts are those
// of the row rule, and the row is saved after the row checks in one transaction. A row refused or not
// written leaves nothing behind: `error` then holds the refusal or the technical text of the failure
// (for error.log), and `userMessage`, when given, what the user reads.
InvoiceAppendResult appendClientRow(db::Database& db, const QVariant& idDoc, const NewInvoiceRow& row, int decimals,
                                    QString* userMessage = nullptr);

// The kinds of document and the printed title of each: "F" deferred invoice, "A" accompanying invoice
// (the one with the transport data), "N" credit note, "D" debit note.
bool isAccompanyingInvoice(const QString& tipoDoc);
QString clientDocumentTitle(const QString& tipoDoc);

} // namespace invoicing
