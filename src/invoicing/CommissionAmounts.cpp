#include "invoicing/CommissionAmounts.h"

#include "core/Format.h"
#include "core/MulDiv.h"

namespace invoicing {

namespace {

core::Money ratio(core::Money value, double numerator, int decimals, core::decimal::Rounding mode)
{
    return core::mulDiv(value, numerator, 100, decimals, mode).value_or(core::Money());
}

// The amounts that follow from the row's amount and rates; the contribution is left to the caller.
CommissionRow withAmounts(CommissionRow row, bool currentYear)
{
    row.iRitenuta = withholdingOf(row.importo, row.pRitenuta);
    row.importoIvato = amountWithVat(row.importo, row.iva, currentYear);
    return row;
}

} // namespace

core::Money amountWithVat(core::Money importo, double iva, bool toCents)
{
    return toCents ? ratio(importo, 100 + iva, 2, core::decimal::Rounding::HalfAwayFromZero)
                   : ratio(importo, 100 + iva, 4, core::decimal::Rounding::HalfEven);
}

core::Money contributionOf(core::Money importo, double pEnasarco)
{
    return ratio(importo, pEnasarco, 4, core::decimal::Rounding::HalfEven);
}

core::Money withholdingOf(core::Money importo, double pRitenuta)
{
    return ratio(importo, pRitenuta, 4, core::decimal::Rounding::HalfEven);
}

RowSettlement settleRow(const CommissionRow& row, bool isNew, const CeilingContext& context)
{
    RowSettlement s;
    s.row = withAmounts(row, context.currentCompetenceYear);
    const core::Money computed = contributionOf(row.importo, row.pEnasarco);
    if (!context.currentCompetenceYear) {
        s.row.iEnasarco = computed;
        return s;
    }
    s.residual = context.massimale - context.yearlyBase - row.importo;
    const bool keepsTyped = isNew && row.iEnasarco.has_value();
    s.row.iEnasarco = keepsTyped ? *row.iEnasarco : computed;
    if (isNew && s.residual < core::Money() && row.pEnasarco != 0) {
        s.askCeiling = true;
        const core::Money rest = context.massimale - context.yearlyBase;
        s.available = rest > core::Money() ? rest : core::Money();
    }
    return s;
}

CommissionRow applyCeilingAnswer(const CommissionRow& row, bool cut, core::Money available)
{
    CommissionRow r = row;
    if (cut) {
        r.importo = available;
        r = withAmounts(r, true);
        r.iEnasarco = contributionOf(available, r.pEnasarco);
    } else {
        r = withAmounts(r, true);
        r.pEnasarco = 0;
        r.iEnasarco = core::Money();
    }
    return r;
}

QString ceilingQuestion(core::Money massimale, core::Money available)
{
    return QStringLiteral("Si è superato il massimale Enasarco annuo ( ") + core::fmt::currency(massimale)
           + QStringLiteral(" )\r\n\r\nMassimo importo disponibile : ") + core::fmt::currency(available)
           + QStringLiteral("\r\n\r\nApplico massimo importo disponibile ?\r\n  (Sì = Conferma\r\n   No = Applico importo calcolato/digitato) ");
}

InvoiceTotals roundedTotals(core::Money imponibile, core::Money ivato, core::Money enasarco, core::Money ritenuta, core::Money iva)
{
    return {imponibile.roundedHalfAwayFromZero(2), ivato.roundedHalfAwayFromZero(2), enasarco.roundedHalfAwayFromZero(2),
            ritenuta.roundedHalfAwayFromZero(2), iva.roundedHalfAwayFromZero(2)};
}

} // namespace invoicing
