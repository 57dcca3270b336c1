#pragma once
// The arithmetic of a commission invoice: the amounts of a row, the pension contribution (Enasarco)
// with its yearly ceiling per principal, and the net to pay of the whole document.
//
// Amounts of a row (Importo the taxable amount, rates in percent):
//   ImportoIvato  Importo + Importo x Iva / 100: to the cent, halves away from zero, when the
//                 document's competence year is the current year; at 4 decimals otherwise
//   I_Ritenuta    Importo x P_Ritenuta / 100 at 4 decimals
//   I_Enasarco    Importo x P_Enasarco / 100 at 4 decimals, within the ceiling
//
// The ceiling (competence year = current year only). M is the yearly ceiling of commissions subject to
// the contribution (ParametriGenerali.Massimale_Enas); T the amounts already stored on the principal's
// invoices ("F") of the year, without the row being saved. The residual after the row is
// S = M - T - Importo:
//   S >= 0        the row fits: a new row keeps a contribution typed by the user, else it is computed;
//   S < 0, new    the user is asked whether to cut the amount to what is still available,
//                 R = M - T (0 when T is already past M): Yes cuts it and computes on R, No keeps the
//                 amount with no contribution (P_Enasarco and I_Enasarco 0);
//   edited row    the contribution is always computed again from its amount and rate, so that an
//                 edited amount never keeps an old contribution; no question.
// A row without a contribution rate has nothing to cap: it is never stopped at the ceiling.
//
//   M 10 000, T 0, new row 4 000 at 4 %  -> S 6 000, contribution 160.00, no question
//   M - T = 1 000, new row 1 500         -> question offering 1 000.00
//   T > M, new row                       -> question offering 0.00
//
// Net to pay = total with VAT - total contribution - total withholding, each total rounded to cents:
//   1 000 at VAT 22 %, Enasarco 8.5 %, withholding 11.5 % -> 1 220.00 - 85.00 - 115.00 = 1 020.00

#include "core/Money.h"

#include <optional>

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

// Where the row stands against the ceiling.
struct CeilingContext {
    bool currentCompetenceYear = true;   // AnnoCompet is the current calendar year
    core::Money massimale;               // M
    core::Money yearlyBase;              // T, without the row being saved
};

struct RowSettlement {
    CommissionRow row;            // what is saved when no question is asked
    bool askCeiling = false;      // the question of the ceiling must be asked first
    core::Money available;        // R: the amount still subject to the contribution
    core::Money residual;         // S
};

// What a row stores when it is saved: `isNew` for a row being added.
RowSettlement settleRow(const CommissionRow& row, bool isNew, const CeilingContext& context);

// The row after the answer to the ceiling question: Yes (`cut`) takes the available amount and computes
// on it; No keeps the amount without contribution.
CommissionRow applyCeilingAnswer(const CommissionRow& row, bool cut, core::Money available);

// "Si è superato il massimale Enasarco annuo ( € 10.000,00 )..." with the available amount.
QString ceilingQuestion(core::Money massimale, core::Money available);

// The document's totals as the footers show them, each rounded to cents.
struct InvoiceTotals {
    core::Money imponibile;   // Importo
    core::Money ivato;        // ImportoIvato
    core::Money enasarco;     // I_Enasarco
    core::Money ritenuta;     // I_Ritenuta
    core::Money iva;          // ImportoIvato - Importo
    core::Money netto() const { return ivato - enasarco - ritenuta; }
};
InvoiceTotals roundedTotals(core::Money imponibile, core::Money ivato, core::Money enasarco, core::Money ritenuta, core::Money iva);

} // namespace invoicing
