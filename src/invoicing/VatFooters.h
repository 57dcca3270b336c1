#pragma once
// The VAT of a document, per rate, as both kinds of invoice total it: one entry per VAT rate of the
// rows, ascending; the rate's taxable is the sum of its rows' amounts to cents, its VAT is recomputed on
// that taxable (taxable x rate / 100, to cents), its total is the two added. The document's taxable,
// VAT and total are the plain sums of the entries, whatever their sign (a credit note with negative rows
// totals its negative amount, never 0). These are the figures the window's footers, the printout and
// the electronic invoice's summaries show, so the document total is always the sum of the summaries:
//   100.00 at 4 % + 50.00 at 22 %           -> 4 %: 100.00, 4.00, 104.00; 22 %: 50.00, 11.00, 61.00;
//                                              document 150.00, 15.00, 165.00
//   10.125 + 0.05 + 33.33 at 22 %           -> 22 %: 43.51, 9.57, 53.08 (the rows' own totals with VAT,
//                                              12.35 + 0.06 + 40.66, would give 53.07)

#include "core/Money.h"

#include <vector>

namespace invoicing {

// A stored row as the footers read it: its VAT rate and its taxable amount.
struct FooterRow {
    double iva = 0;
    core::Money amount;
};

struct VatRateFooter {
    double rate = 0;        // Iva, percent
    core::Money taxable;    // the sum of the rows' amounts at this rate, to cents
    core::Money vat;        // taxable x rate / 100, to cents
    core::Money total;      // taxable + vat
};

struct VatFooters {
    std::vector<VatRateFooter> rates;   // ascending by rate
    core::Money taxable;                // sum of the rates' taxables
    core::Money vat;                    // sum of the rates' VAT
    core::Money total;                  // taxable + vat, never clamped
};

VatFooters vatFooters(const std::vector<FooterRow>& rows);

} // namespace invoicing
