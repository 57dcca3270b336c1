#pragma once
// An amount times a ratio of two plain numbers, exactly: value x numerator / denominator, the factors
// read as their decimal values (15 significant digits), the product and quotient computed in 128 bits
// and rounded once to `decimals` (0..4) decimals. 1.0001 x 5 / 100 is the tie 0.050005 and gives 0.0500
// ties to even; 96.9903 x 22 / 100 = 21.337866 gives 21.34 to the cent. Defined in Money.cpp beside the
// exact arithmetic of Money.
//
// nullopt when the denominator is 0 or a factor is not finite; a result beyond the range saturates.

#include "core/Decimal.h"
#include "core/Money.h"

#include <optional>

namespace core {

std::optional<Money> mulDiv(Money value, double numerator, double denominator, int decimals, decimal::Rounding mode);

} // namespace core
