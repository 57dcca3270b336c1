/*
 * Turns one bulk price change and an article's stored value into the new price or a refusal.
 * storedPrice reads the stored value into an optional amount, and applyPriceChange applies the
 * chosen kind to it.
 */
#include "principals/PriceChange.h"

#include <cmath>

namespace principals {

std::optional<core::Money> storedPrice(const QVariant& value)
{
    // An invalid, NULL or whitespace-only value reads as no price, so blank text never reaches
    // Money::fromDb.
    if (!value.isValid() || value.isNull() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    return core::Money::fromDb(value);
}

PriceChangeResult applyPriceChange(const PriceChange& change, const std::optional<core::Money>& stored)
{
    PriceChangeResult result;
    // Completo sets the amount whether or not a price was stored, which is why it alone fills an
    // empty price.
    if (change.kind == PriceChangeKind::Complete) {
        result.price = change.amount;
        return result;
    }
    // A relative change on an empty price returns neither a price nor a refusal.
    if (!stored)
        return result;
    const core::Money p = *stored;
    // The percentage in hundredths, so that P + P x a / 100 is P x (10000 + a) / 10000: one exact
    // product, rounded once.
    const auto hundredths = static_cast<std::int64_t>(std::llround(change.percent * 100));
    core::Money price;
    switch (change.kind) {
    case PriceChangeKind::IncreasePercent:
        price = p * (double(10000 + hundredths) / 10000.0);
        break;
    case PriceChangeKind::DecreasePercent:
        price = p * (double(10000 - hundredths) / 10000.0);
        break;
    case PriceChangeKind::IncreaseFixed:
        price = p + change.amount;
        break;
    case PriceChangeKind::DecreaseFixed:
        price = p - change.amount;
        break;
    case PriceChangeKind::Complete:
        break;
    }
    // Zero passes. Below zero, result.price stays empty and the refusal is set.
    if (price < core::Money()) {
        result.refusal = QStringLiteral("Il prezzo diventerebbe negativo.");
        return result;
    }
    result.price = price;
    return result;
}

} // namespace principals
