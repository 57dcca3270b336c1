#include "invoicing/CommissionAmounts.h"

#include "core/Format.h"
#include "core/MulDiv.h"

#include <algorithm>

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

CeilingRole ceilingRole(const QString& tipoDoc)
{
    const QString kind = tipoDoc.trimmed().toUpper();
    if (kind == QLatin1String("F") || kind == QLatin1String("D"))
        return CeilingRole::Charges;
    if (kind == QLatin1String("N"))
        return CeilingRole::Refunds;
    return CeilingRole::None;
}

RowChange rowChange(const CommissionRow& stored, const CommissionRow& now)
{
    if (!stored.iEnasarco || !now.iEnasarco)
        return RowChange::Changed;
    const bool same = stored.importo == now.importo && stored.pEnasarco == now.pEnasarco && *stored.iEnasarco == *now.iEnasarco;
    return same ? RowChange::Unchanged : RowChange::Changed;
}

bool ceilingWatched(int annoCompet, int currentYear)
{
    return annoCompet == currentYear;
}

core::Money ceilingResidual(const CeilingContext& context, double pEnasarco)
{
    const core::Money residual = context.massimale - context.yearlyBase;
    if (pEnasarco <= 0)
        return residual;
    const auto amountFor = [pEnasarco](core::Money contribution) {
        return core::mulDiv(contribution, 100, pEnasarco, 2, core::decimal::Rounding::HalfAwayFromZero).value_or(core::Money());
    };
    const core::Money room = contributionOf(context.massimale, context.rate) - context.yearlyContributions;
    const core::Money within = std::min(residual, amountFor(room));
    if (context.carried <= core::Money())
        return within;
    return std::max(within, amountFor(std::min(context.carried, room)));
}

RowSettlement settleRow(const CommissionRow& row, RowChange change, const CeilingContext& context)
{
    RowSettlement s;
    s.row = withAmounts(row, context.currentCompetenceYear);
    // Saved again as it was: the contribution stays whatever the date (December's commissions invoiced
    // in January keep their answer at the ceiling).
    if (change == RowChange::Unchanged && row.iEnasarco)
        return s;
    const core::Money computed = contributionOf(row.importo, row.pEnasarco);
    if (!context.currentCompetenceYear || context.role == CeilingRole::None) {
        s.row.iEnasarco = computed;
        return s;
    }
    const core::Money zero;
    // A credit-note row, or an invoice or debit-note row of a negative amount, takes commissions off the
    // year: it refunds. Its refund is stored as it counts in its document (an invoice's as a negative
    // contribution).
    const bool note = context.role == CeilingRole::Refunds;
    if (note || row.importo < zero) {
        const core::Money taken = note ? row.importo : -row.importo;
        const auto asRefund = [note](core::Money contribution) { return note ? contribution : -contribution; };
        const core::Money charged = std::min(context.yearlyBase, context.massimale);
        const core::Money after = std::min(context.yearlyBase - taken, context.massimale);
        const core::Money refunded = charged - after;
        const bool wholeBelow = refunded == taken;
        const bool keepsTyped = change == RowChange::New && row.iEnasarco.has_value() && wholeBelow;
        const core::Money refund =
            keepsTyped ? asRefund(*row.iEnasarco) : (wholeBelow ? asRefund(computed) : contributionOf(refunded, row.pEnasarco));
        // Never more than the year holds, never a charge.
        s.row.iEnasarco = asRefund(std::min(std::max(refund, zero), std::max(context.yearlyContributions, zero)));
        return s;
    }
    s.residual = context.massimale - context.yearlyBase - row.importo;
    const core::Money room = contributionOf(context.massimale, context.rate) - context.yearlyContributions;
    const bool keepsTyped = change == RowChange::New && row.iEnasarco.has_value() && *row.iEnasarco >= zero && *row.iEnasarco <= room;
    s.row.iEnasarco = keepsTyped ? *row.iEnasarco : computed;
    if (row.pEnasarco == 0)
        return s;
    const core::Money available = std::max(ceilingResidual(context, row.pEnasarco), zero);
    // A row of no amount past the ceiling is asked about too: it can only be kept at nothing.
    if (row.importo > available || (s.residual < zero && available == zero)) {
        s.askCeiling = true;
        s.available = available;
    }
    return s;
}

CommissionRow applyCeilingAnswer(const CommissionRow& row, bool cut, core::Money available)
{
    CommissionRow r = row;
    if (cut)
        r.importo = available;
    r = withAmounts(r, true);
    r.iEnasarco = contributionOf(available, r.pEnasarco);
    return r;
}

QString ceilingQuestion(core::Money massimale, const CommissionRow& row, core::Money available)
{
    const CommissionRow yes = applyCeilingAnswer(row, true, available);
    const CommissionRow no = applyCeilingAnswer(row, false, available);
    return QStringLiteral("Si è superato il massimale Enasarco annuo ( ") + core::fmt::currency(massimale)
           + QStringLiteral(" )\r\n\r\nMassimo importo disponibile : ") + core::fmt::currency(available)
           + QStringLiteral("\r\n\r\nApplico massimo importo disponibile ?\r\n  (Sì = Conferma: importo ") + core::fmt::currency(yes.importo)
           + QStringLiteral(", Enasarco ") + core::fmt::currency(yes.iEnasarco.value_or(core::Money()))
           + QStringLiteral("\r\n   No = Applico importo calcolato/digitato: importo ") + core::fmt::currency(no.importo)
           + QStringLiteral(", Enasarco ") + core::fmt::currency(no.iEnasarco.value_or(core::Money()))
           + QStringLiteral(" sul solo importo disponibile) ");
}

CommissionRow settleWithinCeiling(const CommissionRow& row, RowChange change, const CeilingContext& context, const CeilingAsk& ask)
{
    const RowSettlement settled = settleRow(row, change, context);
    if (!settled.askCeiling)
        return settled.row;
    const bool cut = ask(ceilingQuestion(context.massimale, settled.row, settled.available));
    return applyCeilingAnswer(settled.row, cut, settled.available);
}

InvoiceTotals commissionTotals(const std::vector<CommissionRow>& rows)
{
    std::vector<FooterRow> taxables;
    core::Money enasarco;
    core::Money ritenuta;
    for (const CommissionRow& r : rows) {
        taxables.push_back({r.iva, r.importo});
        enasarco += r.iEnasarco.value_or(core::Money());
        ritenuta += r.iRitenuta;
    }
    const VatFooters footers = vatFooters(taxables);
    InvoiceTotals t;
    t.imponibile = footers.taxable;
    t.iva = footers.vat;
    t.ivato = footers.total;
    t.summaries = footers.rates;
    t.enasarco = enasarco.roundedHalfAwayFromZero(2);
    t.ritenuta = ritenuta.roundedHalfAwayFromZero(2);
    return t;
}

} // namespace invoicing
