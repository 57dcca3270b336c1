/*
 * Computes a velina row's amounts. totScFin and vatOf each round one exact product once through
 * core::mulDiv. rowTotals chains them only when the row's VAT is automatic; otherwise it passes
 * the stored VAT and total through.
 */
#include "commissions/VelinaAmounts.h"

#include "core/MulDiv.h"

namespace commissions {

core::Money totScFin(core::Money impVel, double scFin)
{
    return impVel - core::mulDiv(impVel, scFin, 100, 4, core::decimal::Rounding::HalfEven).value_or(core::Money());
}

core::Money vatOf(core::Money taxable, double aliIva)
{
    return core::mulDiv(taxable, aliIva, 100, 2, core::decimal::Rounding::HalfAwayFromZero).value_or(core::Money());
}

VelinaRowTotals rowTotals(const VelinaRowInput& row)
{
    VelinaRowTotals t;
    t.totScFin = totScFin(row.impVel, row.scFin);
    if (row.automaticVat) {
        // Example: a totScFin of 100.0000 at rate 22 gives a tIvato of 22.00 and, with no costs,
        // an impVelTot of 122.00.
        t.tIvato = vatOf(t.totScFin, row.aliIva);
        t.impVelTot = t.totScFin + t.tIvato + row.traspCostiIvati;
    } else {
        t.tIvato = row.impVelIva;
        t.impVelTot = row.impVelTot;
    }
    return t;
}

bool isPaid(core::Money paid, core::Money total)
{
    return paid.roundedHalfAwayFromZero(2) >= total.roundedHalfAwayFromZero(2);
}

} // namespace commissions
