#pragma once
// The bulk change of a list price: five kinds, one value for every chosen article. The new price is
// computed exactly and stored with the four decimals of a currency value (ties to the even digit),
// with no other rounding. A relative change leaves an empty price empty; only "Completo" fills it.
// A change that would make a price negative is refused: the article keeps its price.
//
//   const PriceChangeResult r = applyPriceChange({PriceChangeKind::IncreasePercent, 10, {}}, Money(12.3456));
//   r.price;   // 13.5802

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace principals {

enum class PriceChangeKind {
    IncreasePercent,   // "Aumento %": P + P x a / 100
    DecreasePercent,   // "Diminuzione %": P - P x d / 100
    IncreaseFixed,     // "Aumento Fisso": P + f
    DecreaseFixed,     // "Diminuzione Fissa": P - f
    Complete,          // "Completo": v
};

struct PriceChange {
    PriceChangeKind kind = PriceChangeKind::IncreasePercent;
    double percent = 0;    // the two percentage kinds: 0 to 100, two decimals
    core::Money amount;    // the fixed kinds and "Completo"
};

struct PriceChangeResult {
    std::optional<core::Money> price;   // empty: the price stays empty
    QString refusal;                    // not empty: the change is refused and this says why
};

PriceChangeResult applyPriceChange(const PriceChange& change, const std::optional<core::Money>& stored);

// A stored price as the change reads it: NULL or blank text is an empty price.
std::optional<core::Money> storedPrice(const QVariant& value);

} // namespace principals
