/*
 * Reads the rates of a principal and sub-agent pair and turns a row's paid amount into the
 * commission and its two shares. The rates from commissionRates feed calcoloProvvigioneVelina,
 * commissionReadOnly and sharesOnSave. commissionRefusal gives the message for the two cases where
 * the computation returns nullopt.
 */
#include "commissions/VelinaCommission.h"

#include "core/MulDiv.h"
#include "db/Database.h"
#include "db/NoSubAgent.h"

namespace commissions {

namespace {

constexpr auto kEven = core::decimal::Rounding::HalfEven;

} // namespace

CommissionRates commissionRates(db::Database& db, const QVariant& idMand, const QVariant& codSubAge)
{
    CommissionRates rates;
    rates.principal = db.scalar(QStringLiteral("SELECT ProvvDittaAgente FROM Mandante WHERE Idmand = ?"), {idMand}).toDouble();
    rates.hasSubAgent = !db::isNoSubAgent(codSubAge);
    if (rates.hasSubAgent) {
        // Only the first SubRivova_Ditte row by PrgRiga counts. With none, subAgent stays empty,
        // the pair is unlinked and the principal's rate applies.
        const db::QueryResult r = db.query(QStringLiteral("SELECT ProvDitta FROM SubRivova_Ditte WHERE IdMand = ? AND CodSubAgente = ? "
                                                          "ORDER BY PrgRiga LIMIT 1"),
                                           {idMand, codSubAge});
        if (!r.isEmpty())
            rates.subAgent = r.rows.front().at(0).toDouble();
    }
    return rates;
}

std::optional<CommissionShares> calcoloProvvigioneVelina(const CommissionInput& input, const CommissionRates& rates)
{
    // Example: with R 10 and a linked S 4, total is 4, the agent's share uses 10 - 4 = 6 and the
    // sub-agent's share uses 4.
    const double total = rates.linked() ? *rates.subAgent : rates.principal;
    const double agent = rates.principal;
    const double sub = rates.linked() ? *rates.subAgent : 0.0;
    // Trace: paid 122 with costs 0 at VAT 22 gives a base of 100.0000. With a discount of 2 and a
    // rate of 10, the commission is 100 x 10 / 98 = 10.2041.
    const std::optional<core::Money> base = core::mulDiv(input.paid - input.costs, 100, input.vatRate + 100, 4, kEven);
    const double grossUp = 100 - input.financialDiscount;
    if (!base || grossUp == 0.0)
        return std::nullopt;
    // V x rate / 100 = B x rate / (100 - F), computed in one step so that V is never rounded.
    CommissionShares s;
    s.provvVel = core::mulDiv(*base, total, grossUp, 4, kEven).value_or(core::Money());
    s.provvVelAge = core::mulDiv(*base, agent - sub, grossUp, 4, kEven).value_or(core::Money());
    s.provvVelSubAge = core::mulDiv(*base, sub, grossUp, 4, kEven).value_or(core::Money());
    return s;
}

QString commissionRefusal(const CommissionInput& input)
{
    // Only the two nullopt causes are told apart: any discount other than 100 is taken to be the
    // -100 VAT case.
    if (input.financialDiscount == 100.0)
        return QStringLiteral("Con uno sconto finanziario del 100% la provvigione non si può calcolare.");
    return QStringLiteral("Con un'aliquota IVA del -100% la provvigione non si può calcolare.");
}

bool commissionReadOnly(const CommissionRates& rates)
{
    return rates.hasSubAgent && (!rates.linked() || *rates.subAgent != rates.principal);
}

CommissionShares sharesOnSave(const CommissionRates& rates, core::Money provvVel, const CommissionShares& current)
{
    CommissionShares s = current;
    s.provvVel = provvVel;
    if (!rates.hasSubAgent) {
        s.provvVelAge = provvVel;
        s.provvVelSubAge = core::Money();
    } else if (rates.linked() && *rates.subAgent == rates.principal) {
        s.provvVelAge = core::Money();
        s.provvVelSubAge = provvVel;
    }
    return s;
}

} // namespace commissions
