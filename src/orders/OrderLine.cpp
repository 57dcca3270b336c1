/*
 * Computes the stored values of an order row from its inputs, its header's client discounts and
 * its sub-agent rate. computeLine rounds the price and excise, then builds the gross value through
 * grossValue twice, once for the ordered quantity and once for the fulfilled one. The commission
 * base comes from the goods value alone. withVat multiplies exactly through
 * productHalfAwayFromZero, so each VAT-inclusive value is rounded a single time. storedTotals
 * pairs the results with storedTotalFields by position.
 */
#include "orders/OrderLine.h"

#include "core/Decimal.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cmath>

namespace orders {

namespace {

using Int128 = __int128;

double number(const QVariant& v)
{
    // An empty value reads as 0, so a missing discount or quantity drops out of the computation.
    return v.isNull() ? 0.0 : v.toDouble();
}

// amount x factor, the factor read as its decimal value (15 significant digits), rounded once to
// `decimals` decimals half away from zero.
core::Money productHalfAwayFromZero(core::Money amount, double factor, int decimals)
{
    // The factor's decimal digits become an integer mantissa, so the product is exact in 128 bits.
    // For example, 1.22 is read as 122 x 10^-2.
    const core::decimal::Decimal f = core::decimal::fromDouble(factor);
    Int128 mantissa = 0;
    for (const char c : f.digits)
        mantissa = mantissa * 10 + (c - '0');
    if (f.negative)
        mantissa = -mantissa;
    Int128 exact = Int128(amount.units()) * mantissa;   // the value in units of 10^(f.exponent - 4)
    const int step = 4 - decimals;                      // result units are multiples of 10^step
    int shift = f.exponent - step;
    Int128 result = exact;
    // Worked through: 10.00 plus 22% VAT is 100000 units x 122 = 12200000. With step 2 the shift
    // is -4, so the divisor is 10^4, giving 1220 with remainder 0, which is 12.20. For 10.05 the
    // product is 12261000, giving 1226 with remainder 1000 (below half), which is 12.26.
    if (shift >= 0) {
        for (; shift > 0; --shift)
            result *= 10;
    } else {
        // The shift is held to 36 places, so the divisor 10^36 still fits in 128 bits. Beyond
        // that, the result is a default Money.
        if (shift < -36)
            return {};
        Int128 divisor = 1;
        for (; shift < 0; ++shift)
            divisor *= 10;
        result = exact / divisor;
        Int128 remainder = exact % divisor;
        if (remainder < 0)
            remainder = -remainder;
        // Ties are judged on the remainder's magnitude and move away from zero, so half a unit
        // below zero becomes -1.
        if (remainder * 2 >= divisor)
            result += exact < 0 ? -1 : 1;
    }
    // Converts from units of 10^step back to the four-decimal units of Money.
    for (int i = 0; i < step; ++i)
        result *= 10;
    return core::Money::fromUnits(static_cast<std::int64_t>(result));
}

// (100 - percent) / 100: what is left of a value after a discount of `percent`.
double remainderAfter(double percent)
{
    return (100.0 - percent) / 100.0;
}

struct Gross {
    core::Money goods;    // G before the excise
    core::Money excise;   // A
};

Gross grossValue(const LineInput& line, core::Money price, core::Money excisePerUnit, double quantity)
{
    const double factor = line.perWeight ? quantity * line.pesoProdotto : quantity;
    core::Money g = price * factor;
    // Each discount above 0 is applied to what the previous one left. For example, 10 then 20
    // takes 100 to 100 x 0.9 x 0.8 = 72.
    for (const double discount : {line.sc1, line.sc2, line.sc3, line.scontoProv}) {
        if (discount > 0)
            g = g * remainderAfter(discount);
    }
    return {g, excisePerUnit * quantity};
}

} // namespace

LineInput LineInput::fromValues(const std::function<QVariant(const QString&)>& value)
{
    LineInput in;
    in.przUn = core::Money::fromDb(value(QStringLiteral("PrzUn")));
    in.qta = number(value(QStringLiteral("Qta")));
    in.qtaEvasa = number(value(QStringLiteral("QtaEvasa")));
    in.perWeight = value(QStringLiteral("FlagPeso")).toString() == QLatin1String("V");
    in.pesoProdotto = number(value(QStringLiteral("PesoProdotto")));
    in.sc1 = number(value(QStringLiteral("Sc1")));
    in.sc2 = number(value(QStringLiteral("Sc2")));
    in.sc3 = number(value(QStringLiteral("Sc3")));
    in.scontoProv = number(value(QStringLiteral("ScontoProv")));
    in.accisaArt = core::Money::fromDb(value(QStringLiteral("AccisaArt")));
    in.aliIva = number(value(QStringLiteral("AliIVA")));
    in.provvDitta = number(value(QStringLiteral("ProvvDitta")));
    in.provvAge = number(value(QStringLiteral("ProvvAge")));
    in.diffProvv = number(value(QStringLiteral("DiffProvv")));
    return in;
}

const QStringList& storedTotalFields()
{
    static const QStringList fields{
        QStringLiteral("TotArt"),       QStringLiteral("TotArtIvato"), QStringLiteral("TotAccisaArt"),
        QStringLiteral("TotAccisaArtIvato"), QStringLiteral("TotProvv"), QStringLiteral("TotProvvAge"),
        QStringLiteral("TotArtE"),      QStringLiteral("TotProvvE"),   QStringLiteral("TotProvvEAge")};
    return fields;
}

QVariantHash LineValues::storedTotals() const
{
    // This array must stay in the order of storedTotalFields, because the loop pairs names and
    // values by index.
    const core::Money values[] = {costoArt,   costoArtIvato,  tAccisaArt, tAccisaArtIvato, provvigione,
                                  provvigioneAge, costoArtE, provvigioneE, provvigioneEAge};
    QVariantHash totals;
    const QStringList& fields = storedTotalFields();
    for (int i = 0; i < fields.size(); ++i)
        totals.insert(fields.at(i), values[i].toDb());
    return totals;
}

LineValues computeLine(const LineInput& line, const LineHeader& header, int priceDecimals)
{
    // The setting is clamped, so 5 rounds the price to 4 decimals and 1 rounds it to 2.
    const core::Money price = line.przUn.roundedHalfAwayFromZero(std::clamp(priceDecimals, 2, 4));
    const core::Money excise = line.accisaArt.roundedHalfAwayFromZero(2);
    const Gross ordered = grossValue(line, price, excise, line.qta);
    const Gross fulfilled = grossValue(line, price, excise, line.qtaEvasa);

    LineValues v;
    v.tAccisaArt = ordered.excise;
    v.tAccisaArtE = fulfilled.excise;
    v.costoArt = ordered.goods + ordered.excise;
    v.costoArtE = fulfilled.goods + fulfilled.excise;
    v.costoArtIvato = withVat(v.costoArt, line.aliIva);
    v.tAccisaArtIvato = withVat(v.tAccisaArt, line.aliIva);

    // For example, client discounts of 10, 5 and 0 give 0.9 x 0.95 x 1 = 0.855 of the goods value
    // as the commission base.
    const double clientShare =
        remainderAfter(header.sc1Cli) * remainderAfter(header.sc2Cli) * remainderAfter(header.sc3Cli);
    const core::Money base = ordered.goods * clientShare;
    const core::Money baseE = fulfilled.goods * clientShare;

    // Whether any sub-agent rate is present, not its value, decides which rate DiffProvv lowers.
    // With ProvvDitta 10, ProvvAge 5 and DiffProvv 2, the rates are 8 and 5 without a sub-agent,
    // and 10 and 3 with one.
    const bool subAgent = header.provvSubAge.has_value();
    const double rate = core::roundHalfAwayFromZero(subAgent ? line.provvDitta : line.provvDitta - line.diffProvv, 2);
    const double agentRate = core::roundHalfAwayFromZero(subAgent ? line.provvAge - line.diffProvv : line.provvAge, 2);
    v.provvigione = base * (rate / 100.0);
    v.provvigioneAge = base * (agentRate / 100.0);
    v.provvigioneE = baseE * (rate / 100.0);
    v.provvigioneEAge = baseE * (agentRate / 100.0);
    return v;
}

core::Money withVat(core::Money amount, double vatRate)
{
    return productHalfAwayFromZero(amount, 1.0 + vatRate / 100.0, 2);
}

double packs(double qta, double qtaConfezione)
{
    // A pack size of 0 or NaN returns the quantity unchanged. For example, 12 gives 12 with pack 0
    // and 2 with pack 6.
    return qtaConfezione == 0 || std::isnan(qtaConfezione) ? qta : qta / qtaConfezione;
}

} // namespace orders
