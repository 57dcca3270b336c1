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

// The amount whose contribution at `pEnasarco` is `contribution`, to the cent.
core::Money amountFor(core::Money contribution, double pEnasarco)
{
    return core::mulDiv(contribution, 100, pEnasarco, 2, core::decimal::Rounding::HalfAwayFromZero).value_or(core::Money());
}

// What the year leaves to a row of an invoice or a debit note at the contribution rate `pEnasarco`.
struct ChargeRoom {
    core::Money belowZero;   // the part of a row that only brings T back up to 0: charged nothing
    core::Money open;        // what may still be charged above it (negative past the ceiling)

    // The amount a row may have before the question of the ceiling; negative past it.
    core::Money available() const { return belowZero + open; }

    // The part of `amount` subject to the contribution: what lies between 0 and the ceiling, within what
    // the year's contributions leave.
    core::Money chargedPart(core::Money amount) const
    {
        const core::Money zero;
        return std::min(std::max(amount - belowZero, zero), std::max(open, zero));
    }
};

// The contributions the year may still take within rate x M.
core::Money contributionRoom(const CeilingContext& context)
{
    return contributionOf(context.massimale, context.rate) - context.yearlyContributions;
}

ChargeRoom chargeRoom(const CeilingContext& context, double pEnasarco)
{
    const core::Money zero;
    ChargeRoom r;
    r.belowZero = std::max(-context.yearlyBase, zero);
    r.open = context.massimale - std::max(context.yearlyBase, zero);
    if (pEnasarco > 0)
        r.open = std::min(r.open, amountFor(contributionRoom(context), pEnasarco));
    return r;
}

// Whether the row takes commissions off the year: a credit-note row of a positive amount, or a row of an
// invoice or a debit note of a negative amount. A credit-note row of a negative amount adds to the year,
// as an invoice's row of the opposite amount does.
bool refunds(const CommissionRow& row, const CeilingContext& context)
{
    const bool negative = row.importo < core::Money();
    return (context.role == CeilingRole::Refunds && !negative) || (context.role == CeilingRole::Charges && negative);
}

// The contribution of a row that takes commissions off the year, stored as it counts in its document
// (an invoice's as a negative contribution): in the current competence year what it takes off the
// year's capped contribution, rate x (min(max(T, 0), M) - min(max(T - amount, 0), M)), in another year
// its full contribution; never below 0 nor more than the year holds. A contribution typed on a row
// wholly below the ceiling (in the current year) stays within those bounds, and keeps its mark.
void settleRefund(CommissionRow& settled, const CommissionRow& row, const CeilingContext& context)
{
    const core::Money zero;
    const bool note = context.role == CeilingRole::Refunds;
    const core::Money taken = note ? row.importo : -row.importo;
    const auto asRefund = [note](core::Money contribution) { return note ? contribution : -contribution; };
    const core::Money computed = asRefund(contributionOf(row.importo, row.pEnasarco));
    core::Money refund = computed;
    bool keepsTyped = false;
    if (context.currentCompetenceYear) {
        const auto capped = [&context, zero](core::Money base) { return std::min(std::max(base, zero), context.massimale); };
        const core::Money refunded = capped(context.yearlyBase) - capped(context.yearlyBase - taken);
        const bool wholeBelow = refunded == taken;
        keepsTyped = row.typed && row.iEnasarco.has_value() && wholeBelow;
        refund = keepsTyped ? asRefund(*row.iEnasarco) : (wholeBelow ? computed : contributionOf(refunded, row.pEnasarco));
    }
    // Never more than the year holds, never a charge.
    settled.iEnasarco = asRefund(std::min(std::max(refund, zero), std::max(context.yearlyContributions, zero)));
    settled.typed = keepsTyped;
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

bool typedByUser(RowChange change, const CommissionRow& stored, const CommissionRow& now)
{
    if (change == RowChange::New || !now.iEnasarco)
        return now.iEnasarco.has_value();
    if (stored.iEnasarco != now.iEnasarco)
        return true;
    return change == RowChange::Unchanged && stored.typed;
}

bool ceilingWatched(int annoCompet, int currentYear)
{
    return annoCompet == currentYear;
}

core::Money ceilingResidual(const CeilingContext& context, double pEnasarco)
{
    return chargeRoom(context, pEnasarco).available();
}

RowSettlement settleRow(const CommissionRow& row, RowChange change, const CeilingContext& context)
{
    RowSettlement s;
    s.row = withAmounts(row, context.currentCompetenceYear);
    // Saved again as it was: the contribution and its mark stay whatever the kind and the date (December's
    // commissions invoiced in January keep their answer at the ceiling).
    if (change == RowChange::Unchanged && row.iEnasarco)
        return s;
    s.row.typed = false;
    if (refunds(row, context)) {
        settleRefund(s.row, row, context);
        return s;
    }
    // Its full contribution where no ceiling is watched (a credit note's negative row: negative, as the
    // note stores what it charges).
    if (!context.currentCompetenceYear || context.role == CeilingRole::None) {
        s.row.iEnasarco = contributionOf(row.importo, row.pEnasarco);
        return s;
    }
    // A credit note's row of a negative amount is charged as an invoice's row of the opposite amount, its
    // charge stored negative on the note; it is never asked about.
    const bool noteCharge = context.role == CeilingRole::Refunds;
    const core::Money charged = noteCharge ? -row.importo : row.importo;
    const auto asStored = [noteCharge](core::Money contribution) { return noteCharge ? -contribution : contribution; };
    const core::Money zero;
    const ChargeRoom room = chargeRoom(context, row.pEnasarco);
    s.residual = context.massimale - context.yearlyBase - charged;
    const bool keepsTyped = row.typed && row.iEnasarco.has_value() && asStored(*row.iEnasarco) >= zero
                            && asStored(*row.iEnasarco) <= contributionRoom(context);
    s.row.iEnasarco = keepsTyped ? *row.iEnasarco : asStored(contributionOf(room.chargedPart(charged), row.pEnasarco));
    s.row.typed = keepsTyped;
    if (row.pEnasarco == 0 || noteCharge)
        return s;
    const core::Money available = std::max(room.available(), zero);
    // A row of no amount past the ceiling is asked about too: it can only be kept at nothing.
    if (row.importo > available || (s.residual < zero && available == zero)) {
        s.askCeiling = true;
        s.available = available;
        s.chargedIfCut = room.chargedPart(available);
        s.chargedIfKept = room.chargedPart(row.importo);
    }
    return s;
}

CommissionRow applyCeilingAnswer(const RowSettlement& settled, bool cut)
{
    CommissionRow r = settled.row;
    if (cut)
        r.importo = settled.available;
    r = withAmounts(r, true);
    r.iEnasarco = contributionOf(cut ? settled.chargedIfCut : settled.chargedIfKept, r.pEnasarco);
    r.typed = false;
    return r;
}

QString ceilingQuestion(core::Money massimale, const RowSettlement& settled)
{
    const CommissionRow yes = applyCeilingAnswer(settled, true);
    const CommissionRow no = applyCeilingAnswer(settled, false);
    return QStringLiteral("Si è superato il massimale Enasarco annuo ( ") + core::fmt::currency(massimale)
           + QStringLiteral(" )\r\n\r\nMassimo importo disponibile : ") + core::fmt::currency(settled.available)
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
    return applyCeilingAnswer(settled, ask(ceilingQuestion(context.massimale, settled)));
}

CommissionRow settleAgain(const CommissionRow& row, const CeilingContext& context)
{
    // Where no ceiling is watched only a refund is bounded again; a charge keeps what it has.
    if (context.role == CeilingRole::None || (!context.currentCompetenceYear && !refunds(row, context)))
        return row;
    // As a changed row is settled, without the question: the amount stays (an answer at the ceiling is in
    // it), the contribution follows where the row stands, up or down, a typed one within the year's bounds.
    const RowSettlement s = settleRow(row, RowChange::Changed, context);
    CommissionRow r = row;
    r.iEnasarco = s.row.iEnasarco;
    r.typed = s.row.typed;
    return r;
}

void countIn(CeilingContext& year, const CommissionRow& row)
{
    const core::Money contribution = row.iEnasarco.value_or(core::Money());
    if (year.role == CeilingRole::Refunds) {
        year.yearlyBase -= row.importo;
        year.yearlyContributions -= contribution;
    } else if (year.role == CeilingRole::Charges) {
        year.yearlyBase += row.importo;
        year.yearlyContributions += contribution;
    }
}

std::vector<CommissionRow> settleInOrder(const std::vector<CommissionRow>& rows, CeilingContext& year, const RowSettler& settle)
{
    std::vector<CommissionRow> settled;
    settled.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        settled.push_back(settle(i, rows[i], year));
        countIn(year, settled.back());
    }
    return settled;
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
