#pragma once
// The arithmetic of a commission invoice: the amounts of a row, the pension contribution (Enasarco)
// with its yearly ceiling per principal, and the totals and net to pay of the whole document.
//
// Amounts of a row (Importo the taxable amount, rates in percent):
//   ImportoIvato  Importo + Importo x Iva / 100: to the cent, halves away from zero, when the
//                 document's competence year is the current year; at 4 decimals otherwise
//   I_Ritenuta    Importo x P_Ritenuta / 100 at 4 decimals
//   I_Enasarco    Importo x P_Enasarco / 100 at 4 decimals, within the ceiling
//
// The ceiling (competence year = current year). M is the yearly ceiling of commissions subject to the
// contribution (ParametriGenerali.Massimale_Enas) and rate its contribution rate (Perc_Enasarco). A row
// is measured in order of entry. T, the principal's commissions of the year before the row, counts the
// documents of the principal and competence year entered before the row's own (in the order they were
// entered, IdFatt, whatever their dates: invoices and debit notes less credit notes) and the rows of its
// own document before it (PrgRiga): a document entered after the row's own never counts against it, and
// for the newest document T is the whole year without it. C, the contributions the year holds, counts
// every other document of the year as stored (those of invoices and debit notes less those of credit
// notes) and the rows of the row's own document before it as settled. The year's contributions stay
// within 0 and rate x M, whatever the documents that carried no contribution or were answered at the
// ceiling.
//
// An invoice or a debit note charges the contribution on the part of its amount that lies between 0 and
// M of the year's commissions: a row of amount A is charged on min(max(T + A, 0), M) - min(max(T, 0), M),
// so that while T is below 0 (credit notes entered first) the part of a row that only brings T back up
// to 0 is charged nothing; and never on more than keeps the year's contributions within rate x M,
// (rate x M - C) / the row's rate, to the cent. What a row may have before the ceiling's question, R, is
// the part that only brings T back to 0 and the lesser of M - max(T, 0) and that room; where every
// document carries the contribution and T is not below 0, R is M - T. The residual after the row is
// S = M - T - Importo. New rows, edited rows and rows re-rated by a header save all go through the same
// check:
//   unchanged     an edited row whose amount, rate and contribution are those stored keeps its
//                 contribution and its mark, of any kind and in any year (an earlier answer at the
//                 ceiling stays); no question
//   fits          Importo <= R: a contribution typed by the user is kept while it is not negative and
//                 stays within rate x M - C, else the contribution is computed on the part charged;
//   past it       Importo > R (or a row of no amount with S < 0): the user is asked, R (0 when nothing
//                 is left) being what is still available:
//                 Yes cuts the amount to R, No keeps the amount and its rate; either way the
//                 contribution is the one due on the amount kept (where nothing was charged before,
//                 the same for both). The question tells the contribution of either answer.
// A row without a contribution rate has nothing to cap: it is never stopped at the ceiling.
//
// A credit note refunds only what the year was charged: the part of it that takes the year's
// commissions below the ceiling, rate x (min(max(T, 0), M) - min(max(T - Importo, 0), M)), never less
// than 0 nor more than the contributions C the year holds; no question. A note that leaves the year at
// or above the ceiling refunds nothing; one that brings it below refunds the part below; a note of a
// year whose invoices carried no contribution refunds nothing. A contribution typed on a note is kept
// when the whole note lies below the ceiling, within the same bounds. A row of an invoice or a debit
// note of a negative amount takes commissions off the year as a credit-note row does and refunds as one
// does, its refund stored as a negative contribution; it is never asked about. A row of a credit note of
// a negative amount -A (a row counts in a note with its sign reversed) adds A to the year and is charged
// as an invoice's row of A is, within the same bounds (a typed contribution likewise), its charge stored
// as a negative contribution on the note; it is never asked about and keeps its amount. Its rate is the
// row's own: on a note without the contribution it charges nothing, while its amount still counts.
//
// A contribution typed by hand carries a mark (RigheFattura.Flg_EnasarcoDigitato): wherever the row is
// settled it stays as typed within the bounds above, and where they refuse it the computed one takes its
// place and the mark goes. The mark is set on a new row whose contribution was filled in and on an
// edited row whose contribution was changed and not emptied; a row saved again unchanged keeps it; a row
// whose amount or rate changed while its contribution did not, a row emptied of it, and the rows of a
// header re-rated through the ceiling are computed.
//
// The rows of one document are settled in their order of entry, each against the year as measured for
// the document plus the rows of it before it, as if they were entered one by one. After a row is added,
// edited or deleted the other rows of its document are settled again in the same transaction, never
// asked: an invoice or debit-note row keeps its amount (an answer at the ceiling, Yes or No, stays in
// it) and its contribution follows where the row now stands, up as well as down; a credit-note row or a
// negative row refunds again what the year then allows. The documents entered after it keep what they
// store, and still bound it through C: a credit note's charge row settled again is bounded by every
// other document, later ones included, while the note's own later rows are not yet counted.
//
// A save that changes nothing moves no contribution, on any document of any kind or year: a row saved
// again with the amount, rate and contribution it has settles neither itself nor the other rows of its
// document, and a header save that changes neither "Conteggio Enasarco", the kind, the competence year
// nor the principal keeps every row's contribution (the withholding follows its own flag). A credit
// note that a base written before the typed mark held with a negative row at 0.00 is the one exception:
// it is settled once as a whole (CommissionInvoiceRules.h, awaitsWholeSettling).
//
// Another competence year watches no ceiling: a row whose amount or rate changed takes its full
// contribution (a credit note's negative row as a negative one); a credit-note row or a negative row of
// an invoice refunds it in full but never more than the contributions that year holds for the principal.
//
//   M 10 000, T 0, new row 4 000 at 4 %   -> S 6 000, contribution 160.00, no question
//   M - T = 1 000, row 1 500 at 8.5 %     -> question offering 1 000.00: Yes 1 000 with 85.00,
//                                            No 1 500 with 85.00
//   T > M, new row                        -> question offering 0.00
//   M 5 000, T 3 000, C 425.00 (a note without contribution), row 2 000
//                                         -> question offering 0.00
//   M 5 000, T -500 (a note first), row 500 at 8.5 %
//                                         -> contribution 0.00; row 6 000: question offering 5 500.00,
//                                            Yes 5 500 and No 6 000 both with 425.00
//   M 45 000, T 48 000, credit note 3 000 -> refunds 0.00; T 46 000 -> 170.00 (on 2 000)
//   T 2 000, C 170.00, credit note 3 000  -> refunds 170.00, not 255.00
//   M 5 000, an invoice of rows 3 000 (255.00) and 3 000 answered No (170.00), the first lowered to
//   1 000                                 -> 85.00, and the second, on T 1 000, 255.00
//   M 5 000, invoice 4 500, credit note with a row of -1 000
//                                         -> charged 42.50, stored -42.50; no question
//   M 5 000, invoice 1 000 (85.00), credit note 3 000 (refunds 85.00), a row of 2 000 added to the
//   invoice                               -> on T 1 000 (the note entered later does not count),
//                                            170.00; the note keeps its refund
//
// Totals: the VAT per rate of VatFooters.h on the rows' Importo (the document total is the sum of its
// summaries), and the contribution and withholding summed and rounded to cents.
// Net to pay = total with VAT - total contribution - total withholding:
//   1 000 at VAT 22 %, Enasarco 8.5 %, withholding 11.5 % -> 1 220.00 - 85.00 - 115.00 = 1 020.00

#include "core/Money.h"
#include "invoicing/VatFooters.h"

#include <QtCore/QString>
#include <functional>
#include <optional>
#include <vector>

namespace invoicing {

// The yearly rates and ceiling of ParametriGenerali.
struct InvoiceParameters {
    double percEnasarco = 0;
    double percRitenuta = 0;
    core::Money massimaleEnas;
};

struct CommissionRow {
    core::Money importo;
    double iva = 0;
    double pEnasarco = 0;
    std::optional<core::Money> iEnasarco;   // empty: never typed nor computed
    bool typed = false;                     // iEnasarco was typed by hand (kept within the year's bounds)
    double pRitenuta = 0;
    core::Money iRitenuta;
    core::Money importoIvato;
};

core::Money amountWithVat(core::Money importo, double iva, bool toCents);
core::Money contributionOf(core::Money importo, double pEnasarco);
core::Money withholdingOf(core::Money importo, double pRitenuta);

// What a document of a kind does to the principal's yearly commissions T.
enum class CeilingRole {
    Charges,   // an invoice "F" or a debit note "D": adds to T, charged up to the ceiling
    Refunds,   // a credit note "N": takes off T, refunds what was charged
    None,      // any other kind: counted nowhere, full contribution
};
CeilingRole ceilingRole(const QString& tipoDoc);

// Whether the ceiling is watched for a document of the competence year: only in the current year.
bool ceilingWatched(int annoCompet, int currentYear);

// Where the row stands against the ceiling.
struct CeilingContext {
    bool currentCompetenceYear = true;   // the ceiling is watched (ceilingWatched)
    CeilingRole role = CeilingRole::Charges;
    core::Money massimale;               // M
    core::Money yearlyBase;              // T: the documents entered before the row's own, its rows before it
    double rate = 0;                     // Perc_Enasarco: the contributions stay within rate x M
    core::Money yearlyContributions;     // C: every other document as stored, the own rows before it
};

// What a row at the contribution rate `pEnasarco` may still have before the ceiling's question: the part
// that only brings T back to 0, and above it what lies under the ceiling, M - max(T, 0), with the part
// charged no more than (rate x M - C) / pEnasarco, to the cent; negative when the year is already past it.
core::Money ceilingResidual(const CeilingContext& context, double pEnasarco);

// How the row being saved stands against what is stored.
enum class RowChange {
    New,         // a row being added
    Changed,     // a stored row whose amount, contribution rate or contribution changed, or without one
    Unchanged,   // a stored row saved again with the amount, rate and contribution it has
};
RowChange rowChange(const CommissionRow& stored, const CommissionRow& now);

// Whether the contribution of the row being saved is the user's own: on a new row, when it was filled
// in; on a stored row, when it was changed and not emptied, or as it was marked when the row is saved
// again unchanged. A row whose amount or rate changed while its contribution did not is computed.
bool typedByUser(RowChange change, const CommissionRow& stored, const CommissionRow& now);

struct RowSettlement {
    CommissionRow row;            // what is saved when no question is asked
    bool askCeiling = false;      // the question of the ceiling must be asked first
    core::Money available;        // R: the amount the row may have
    core::Money chargedIfCut;     // the part of R subject to the contribution (Yes)
    core::Money chargedIfKept;    // the part of the row's amount subject to the contribution (No)
    core::Money residual;         // S
};

// What a row stores when it is saved, before any question.
RowSettlement settleRow(const CommissionRow& row, RowChange change, const CeilingContext& context);

// The row after the answer to the ceiling question: Yes (`cut`) takes the available amount and computes
// on it; No keeps the amount and its rate; the contribution is due on the part charged.
CommissionRow applyCeilingAnswer(const RowSettlement& settled, bool cut);

// "Si è superato il massimale Enasarco annuo ( € 10.000,00 )..." with the available amount and what
// either answer stores.
QString ceilingQuestion(core::Money massimale, const RowSettlement& settled);

// Asks the ceiling question (its text); true for Yes.
using CeilingAsk = std::function<bool(const QString& question)>;

// The row as it is stored: settled, and, past the ceiling, as the answer to `ask` makes it.
CommissionRow settleWithinCeiling(const CommissionRow& row, RowChange change, const CeilingContext& context, const CeilingAsk& ask);

// A stored row of a document settled again, where it stands, after another row of the document was
// added, edited or deleted: never asked, its amount kept. An invoice or debit-note row takes the
// contribution due where it stands, up or down (a typed one stays within the year's bounds); a
// credit-note row or a negative row refunds what the year then allows; a row of another competence year
// that is not one of these keeps its contribution.
CommissionRow settleAgain(const CommissionRow& row, const CeilingContext& context);

// Counts a row into the year it stands in: its amount into T, its contribution into C (a credit note's
// rows take off both; a document of no kind counts nowhere).
void countIn(CeilingContext& year, const CommissionRow& row);

// Settles one row of a document (its place among the rows, the row, the year before it).
using RowSettler = std::function<CommissionRow(size_t index, const CommissionRow& row, const CeilingContext& year)>;

// The rows of a document in their order of entry, each settled by `settle` against `year` (the year
// without the document) plus the rows before it as settled; `year` becomes the year after them.
std::vector<CommissionRow> settleInOrder(const std::vector<CommissionRow>& rows, CeilingContext& year, const RowSettler& settle);

// The document's totals as the footers show them, each to cents.
struct InvoiceTotals {
    core::Money imponibile;   // the taxables of the VAT summaries
    core::Money ivato;        // the totals of the VAT summaries: the document total
    core::Money enasarco;     // I_Enasarco
    core::Money ritenuta;     // I_Ritenuta
    core::Money iva;          // the VAT of the VAT summaries
    std::vector<VatRateFooter> summaries;   // the VAT summaries, by rate ascending
    core::Money netto() const { return ivato - enasarco - ritenuta; }
};
InvoiceTotals commissionTotals(const std::vector<CommissionRow>& rows);

} // namespace invoicing
