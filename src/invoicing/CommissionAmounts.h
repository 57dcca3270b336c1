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
// contribution (ParametriGenerali.Massimale_Enas); T the principal's commissions of the year as stored,
// without the row being saved: its invoices and debit notes less its credit notes (for an edited row
// the stored rows less the row itself, so that it is never counted twice).
//
// An invoice or a debit note charges the contribution up to the ceiling. The residual after the row is
// S = M - T - Importo. New rows, edited rows and rows re-rated by a header save all go through the same
// check:
//   unchanged     an edited row whose amount, rate and contribution are those stored keeps its
//                 contribution in any year (an earlier answer at the ceiling stays); no question
//   S >= 0        the row fits: a new row keeps a contribution typed by the user, else it is computed;
//   S < 0         the user is asked; R = M - T is what is still under the ceiling (0 when T is past M):
//                 Yes cuts the amount to R and computes every amount on it; No keeps the amount and its
//                 rate, with the contribution due on R only (R x P_Enasarco / 100). The question tells
//                 the contribution of either answer.
// A row without a contribution rate has nothing to cap: it is never stopped at the ceiling.
//
// A credit note refunds only what the year was charged: its contribution is what it takes off the
// year's capped contribution, rate x (min(T, M) - min(T - Importo, M)), without a question. A note that
// leaves the year at or above the ceiling refunds nothing; one that brings it below refunds the part
// below. A contribution typed on a new note is kept when the whole note lies below the ceiling.
//
// Another competence year watches no ceiling: a row whose amount or rate changed takes its full
// contribution.
//
//   M 10 000, T 0, new row 4 000 at 4 %   -> S 6 000, contribution 160.00, no question
//   M - T = 1 000, row 1 500 at 8.5 %     -> question offering 1 000.00: Yes 1 000 with 85.00,
//                                            No 1 500 with 85.00
//   T > M, new row                        -> question offering 0.00
//   M 45 000, T 48 000, credit note 3 000 -> refunds 0.00; T 46 000 -> 170.00 (on 2 000)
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

// Where the row stands against the ceiling.
struct CeilingContext {
    bool currentCompetenceYear = true;   // AnnoCompet is the current calendar year
    CeilingRole role = CeilingRole::Charges;
    core::Money massimale;               // M
    core::Money yearlyBase;              // T, without the row being saved
};

// How the row being saved stands against what is stored.
enum class RowChange {
    New,         // a row being added
    Changed,     // a stored row whose amount, contribution rate or contribution changed, or without one
    Unchanged,   // a stored row saved again with the amount, rate and contribution it has
};
RowChange rowChange(const CommissionRow& stored, const CommissionRow& now);

struct RowSettlement {
    CommissionRow row;            // what is saved when no question is asked
    bool askCeiling = false;      // the question of the ceiling must be asked first
    core::Money available;        // R: the amount still subject to the contribution
    core::Money residual;         // S
};

// What a row stores when it is saved, before any question.
RowSettlement settleRow(const CommissionRow& row, RowChange change, const CeilingContext& context);

// The row after the answer to the ceiling question: Yes (`cut`) takes the available amount and computes
// on it; No keeps the amount and its rate, with the contribution due on the available amount.
CommissionRow applyCeilingAnswer(const CommissionRow& row, bool cut, core::Money available);

// "Si è superato il massimale Enasarco annuo ( € 10.000,00 )..." with the available amount and what
// either answer stores for `row`.
QString ceilingQuestion(core::Money massimale, const CommissionRow& row, core::Money available);

// Asks the ceiling question (its text); true for Yes.
using CeilingAsk = std::function<bool(const QString& question)>;

// The row as it is stored: settled, and, past the ceiling, as the answer to `ask` makes it.
CommissionRow settleWithinCeiling(const CommissionRow& row, RowChange change, const CeilingContext& context, const CeilingAsk& ask);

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
