#pragma once
// The commission of a velina row and its split between the agent and a sub-agent.
//
// It is earned on what the client paid, net of VAT and of the costs that carry VAT, grossed up to the
// value before the financial discount:
//   base B = (paid - costs) x 100 / (VAT rate + 100), held at 4 decimals (ties to even)
//   V      = B x 100 / (100 - financial discount), not rounded
//   ProvvVel = V x T / 100, ProvvVelAge = V x (G - U) / 100, ProvvVelSubAge = V x U / 100, each rounded
//   once to 4 decimals, ties to even.
// Rates: a sub-agent linked to the principal (a SubRivova_Ditte row for the exact principal and code)
// earns his own rate S (T = S, G = R, U = S); otherwise the agent earns the principal's rate R
// (T = G = R, U = 0). Costs above the paid amount give a negative commission, a sub-agent rate above
// the principal's a negative agent share: both are kept as computed.

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace db {
class Database;
}

namespace commissions {

// The rates that apply to the veline of a principal sold by a sub-agent (or by the agent).
struct CommissionRates {
    double principal = 0;                // R: Mandante.ProvvDittaAgente
    bool hasSubAgent = false;            // the header names a sub-agent
    std::optional<double> subAgent;      // S, when that sub-agent is linked to the principal

    bool linked() const { return subAgent.has_value(); }
};

// Reads R of the principal and S of the pair (principal, sub-agent code); a missing principal gives 0.
CommissionRates commissionRates(db::Database& db, const QVariant& idMand, const QVariant& codSubAge);

struct CommissionInput {
    core::Money paid;            // ImpVelSaldato (VAT included)
    core::Money costs;           // Trasp_Costi_Ivati
    double vatRate = 0;          // AliIva
    double financialDiscount = 0;   // ScFin
};

struct CommissionShares {
    core::Money provvVel;
    core::Money provvVelAge;
    core::Money provvVelSubAge;
};

// CalcoloProvvigioneVelina. nullopt when the financial discount is 100 % (no value before it exists)
// or the VAT rate is -100 %.
std::optional<CommissionShares> calcoloProvvigioneVelina(const CommissionInput& input, const CommissionRates& rates);
// The message for a computation that cannot be made.
QString commissionRefusal(const CommissionInput& input);

// The commission cell cannot be typed when the header has a sub-agent who is not linked to the
// principal, or is linked with a rate other than the principal's.
bool commissionReadOnly(const CommissionRates& rates);

// The shares stored when a row is saved with commission `provvVel`: without a sub-agent all of it is
// the agent's; with a linked sub-agent at the principal's rate all of it is the sub-agent's; otherwise
// the shares stay as `current` (the last computation) has them.
CommissionShares sharesOnSave(const CommissionRates& rates, core::Money provvVel, const CommissionShares& current);

} // namespace commissions
