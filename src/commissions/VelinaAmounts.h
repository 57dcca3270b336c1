#pragma once
// The arithmetic of a velina row, exact to the ten-thousandth:
//
//   TotSCFin   ImpVel less its financial discount ImpVel x ScFin / 100 (the discount held at 4 decimals)
//   TIvato     automatic VAT: AliIva x TotSCFin / 100 rounded to cents, halves away from zero;
//              manual VAT: the stored ImpVelIva
//   ImpVelTot  automatic VAT: TotSCFin + TIvato + Trasp_Costi_Ivati; manual VAT: as stored
//
// and the paid test of a row or a velina: the paid amount reaches the total once both are rounded to
// cents (118.33 paid on 118.3303 is paid).
//
// Percentages are read as the decimal numbers they were typed as (2.2 is 2.2, not 2.2000000000000002),
// and every product and quotient is computed exactly and rounded once (core::mulDiv).

#include "core/Money.h"

namespace commissions {

struct VelinaRowInput {
    core::Money impVel;
    double scFin = 0;
    double aliIva = 0;                 // a missing rate counts as 0
    core::Money traspCostiIvati;
    core::Money impVelIva;             // stored: the VAT of a manual-VAT row
    core::Money impVelTot;             // stored: the total of a manual-VAT row
    bool automaticVat = true;          // the header's FlagIvaMan
};

struct VelinaRowTotals {
    core::Money totScFin;
    core::Money tIvato;
    core::Money impVelTot;
};

core::Money totScFin(core::Money impVel, double scFin);
// The VAT of an amount at a rate, to the cent, halves away from zero.
core::Money vatOf(core::Money taxable, double aliIva);
VelinaRowTotals rowTotals(const VelinaRowInput& row);

// Paid when the paid amount rounded to cents reaches the total rounded to cents (halves away from zero).
bool isPaid(core::Money paid, core::Money total);

} // namespace commissions
