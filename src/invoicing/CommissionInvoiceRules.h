#pragma once
// The rules of a commission invoice (TestaFattura) and of its rows (RigheFattura) as the invoice window
// applies them: the values of a new header and of a new row, the checks before either is saved (in
// their order), the notice for another year, the message for a header the database refuses, what a
// row stores when it is saved (CommissionAmounts.h), the re-rating of the rows when the header's rates
// or competence year change, and the totals of a document.

#include "invoicing/CommissionAmounts.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
class Dataset;
class Error;
}

namespace invoicing {

// The first row of ParametriGenerali (zeros when it has none).
InvoiceParameters invoiceParameters(db::Database& db);

// The principal's competence year as the ceiling reads it, from the rows of its invoices and debit notes
// ("F", "D") less those of its credit notes ("N"), leaving out the document `exceptDocument` (its IdFatt);
// 0 for none.
struct YearlyEnasarco {
    core::Money base;              // T: their amounts
    core::Money contributions;     // C: their contributions
};
YearlyEnasarco yearlyEnasarco(db::Database& db, const QVariant& idMand, int annoCompet, qint64 exceptDocument = 0);
// The year as the rows of the document `idFatt` are measured against it: T from the documents entered
// before it (IdFatt order, whatever their dates), C from every other document (0: a document not saved
// yet, after all of them).
YearlyEnasarco yearBeforeDocument(db::Database& db, const QVariant& idMand, int annoCompet, qint64 idFatt);

// What a new row of the principal at the current contribution rate may still carry in the competence
// year (ceilingResidual): "Imponibile Enasarco Residuo".
core::Money enasarcoResidual(db::Database& db, const QVariant& idMand, int annoCompet, const InvoiceParameters& parameters);

// --- header ---

// Dated today with the next number of today's year, not paid, no withholding nor contribution, an
// invoice ("F") without series, of the current competence year.
void applyNewHeaderDefaults(db::Dataset& header, db::Database& db, const QDate& today);

struct HeaderFields {
    QVariant idMand;
    QVariant nFatt;
    QVariant dataFatt;
    QVariant pagamento;
    QVariant annoCompet;
    QString numerazione;
};
HeaderFields headerFields(db::Dataset& header);

// The checks before a header is saved, in order: principal, number, date, payment terms, competence
// year, and for a new header a number already used in its series and year. The first refusal, or "".
QString headerRefusal(db::Database& db, const HeaderFields& header, bool isNew);

// Whether the save must tell that the ceiling is not watched: the competence year is not the current
// year (the year of the date decides nothing).
bool ceilingNotWatched(const HeaderFields& header, int currentYear);
QString ceilingNotWatchedText();

// The message for a header the database refused: the duplicate number for a duplicate, otherwise the
// cause in the user's words.
QString headerPostErrorMessage(const db::Error& error);

// What decides the rates of the rows and where they stand against the ceiling.
struct RateFlags {
    bool enasarco = false;
    bool ritenuta = false;
    int annoCompet = 0;
    QString tipoDoc;
    qint64 idMand = 0;
    bool operator==(const RateFlags&) const = default;
};
RateFlags rateFlags(db::Dataset& header);
// As stored for the document (all false and 0 when it is not stored).
RateFlags storedRateFlags(db::Database& db, const QVariant& idFatt);

// Where the rows of the document `document` with `header` stand: the competence year, what the document
// does to T, M, and the year measured for the document (yearBeforeDocument).
CeilingContext ceilingContext(db::Database& db, const RateFlags& header, const InvoiceParameters& parameters, int currentYear,
                              qint64 document);

// Whether the document `idFatt`, with `header`, is a credit note of the current competence year that an
// upgrade left to be settled as a whole (NoteEnasarcoDaRicalcolare: the earlier version stored its
// negative rows at 0.00 and the upgrade marked its other contributions as typed). Its first save of any
// kind (a row added, edited, confirmed unchanged or deleted, the header saved, changed or not) settles
// every row of it in order, each where it stands, computed (the upgrade's typed marks do not hold; a row
// being saved keeps what it is saved with), and the mark goes in the same transaction. Then it is a note
// like any other. A note of another competence year keeps its rows and its mark.
bool awaitsWholeSettling(db::Database& db, const QVariant& idFatt, const RateFlags& header, int currentYear);

// How the row being saved in the document `idFatt` changed (`stored`: as it was before the edit, none for
// a new row; `now`: as its fields hold it), its mark of a typed contribution set in `now` (typedByUser).
// On a note that awaits its settling as a whole a row saved unchanged counts as changed, and the
// upgrade's mark on it does not hold.
RowChange rowSaveChange(db::Database& db, const QVariant& idFatt, const RateFlags& header, int currentYear,
                        const std::optional<CommissionRow>& stored, CommissionRow& now);

// Where the row `prgRiga` of the document `idFatt` (0: a new row, after the others) stands: the year
// measured for the document plus its rows entered before this one, settled again (settleAgain).
CeilingContext rowCeilingContext(db::Database& db, const RateFlags& header, const InvoiceParameters& parameters, int currentYear,
                                 const QVariant& idFatt, qint64 prgRiga);

// After a row of the document was saved (`savedRow`, its PrgRiga: kept as it was saved) or deleted (0):
// the other rows settled again in their order of entry (settleAgain), up or down, never asked; the
// contributions and marks that change are written in one transaction (joining the one of the row's
// save, so that a failure undoes both). A row saved unchanged is no change: its window does not call
// this then. Returns the number of rows rewritten.
int settleDocumentAgain(db::Database& db, const QVariant& idFatt, const RateFlags& header, const InvoiceParameters& parameters,
                        int currentYear, qint64 savedRow);

// The re-rating of a document's rows after a header save that changed `before` into `after`: a rate
// whose flag changed is set on every row from the flag and the current parameters, and every row's
// amounts are computed again, row by row in order. When the contribution flag, the competence year, the
// kind or the principal changed, each row goes through the ceiling as an edited row does, its
// contribution computed (a typed one loses its mark), against the year measured for this document plus
// the rows of it already re-rated (exactly as if they were entered one by one), asking `ask` for a row
// past it (Yes may cut the row's amount); otherwise each row keeps its contribution and its mark (the
// withholding follows its flag). A save that changes none of them leaves the rows as they are (an answer
// at the ceiling and the rates of past years stay), but on a note that awaits its settling as a whole
// (awaitsWholeSettling), whose rows are all computed. The plan is made, and every question answered,
// before anything is written: the header's save writes it in its own transaction (writeReRating), so
// that the header and its rows go together.
struct ReRating {
    std::vector<std::pair<qint64, CommissionRow>> rows;   // PrgRiga and what it stores
    QVariant settledWhole;                                 // the document whose rows were all computed: its mark goes
};
ReRating planReRating(db::Database& db, const QVariant& idFatt, const RateFlags& before, const RateFlags& after,
                      const InvoiceParameters& parameters, int currentYear, const CeilingAsk& ask);
// Writes the rows of the plan in one transaction (joining the one of the header's save, so that a
// failure undoes both). Returns the number of rows written.
int writeReRating(db::Database& db, const ReRating& plan);

// --- rows ---

// P_Enasarco and P_Ritenuta from the header's flags and the parameters; no contribution yet.
void applyNewRowDefaults(db::Dataset& row, const RateFlags& header, const InvoiceParameters& parameters);

// The checks before a row is saved: description, amount, VAT rate. The first refusal, or "".
QString rowRefusal(db::Dataset& row);

// The row as its fields hold it (with its mark of a typed contribution), and the row written back into
// them.
CommissionRow rowValues(db::Dataset& row);
void storeRow(db::Dataset& row, const CommissionRow& values);

// The calculated fields TIvato (to the cent) and TRit (4 decimals) of a row.
void calculateRowFields(db::Dataset& row);

// --- the whole document ---

// The stored rows of the document, in order.
std::vector<CommissionRow> storedRows(db::Database& db, const QVariant& idFatt);

// The totals of the document's stored rows (commissionTotals; zeros without rows).
InvoiceTotals invoiceTotals(db::Database& db, const QVariant& idFatt);

} // namespace invoicing
