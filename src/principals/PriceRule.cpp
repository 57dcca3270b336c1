/*
 * Prices an article in one of its five lists under the policy of one PriceUse, and maps each list
 * to the Articoli columns it reads. Row values enter through ArticlePriceData, either by name or
 * by place in columns(), which fromColumns must read in the same order. priceOf then picks the
 * offer or list price, applies the pack, carries the discounts and runs the cascade and VAT
 * unrounded. Rounding happens only when a caller asks for a value at some decimals.
 */
#include "principals/PriceRule.h"

#include "db/Dataset.h"

#include <QtCore/QDateTime>

namespace principals {

namespace {

struct UsePolicy {
    bool offer;                // the offer may replace the list price
    bool zeroOfferIsNone;      // an offer price of 0 counts as no offer
    bool multiplyList;         // the list price times the pack
    bool multiplyOffer;        // the offer price times the pack
    bool multiplyExcise;       // the excise times the pack
    bool discounts;            // the discounts are carried at all
    bool noDiscountsOnOffer;   // an offer carries every discount as 0
    bool emptyDiscountIsZero;  // an empty discount is carried as 0
};

// Each row gives the eight flags in UsePolicy's field order and matches the table of uses in the
// header; a value outside the enum falls through to all flags false.
UsePolicy policyOf(PriceUse use)
{
    switch (use) {
    case PriceUse::PrintedList:
        return {true, false, true, true, false, true, false, false};
    case PriceUse::PrintedSeasonList:
        return {true, false, false, false, false, true, false, false};
    case PriceUse::AllLists:
        return {false, false, true, false, false, false, false, false};
    case PriceUse::OrderInsertion:
        return {true, false, false, false, false, true, false, false};
    case PriceUse::OrderPicker:
        return {true, true, true, false, true, true, true, false};
    case PriceUse::QuickEntry:
        return {true, true, false, false, false, true, false, true};
    case PriceUse::InvoicePicker:
        return {true, true, true, false, false, true, true, false};
    case PriceUse::StoredList:
        return {false, false, false, false, false, true, false, false};
    }
    return {};
}

// List L2 gives "_L2", so priceField(L2) is "Prz_L2" and its discounts "Sc1_L2".."Sc3_L2"; every
// caller here takes a separate branch for Base before adding a suffix.
QString suffix(PriceList list)
{
    return QStringLiteral("_L%1").arg(int(list));
}

// Null and blank text are empty, and so is text that doesn't convert, while a stored 0 is a
// number: in the cascade an empty discount stops it, a 0 lets it go on unchanged.
std::optional<double> optionalNumber(const QVariant& value)
{
    if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()))
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The stored units divided by kScale in long double, so the cascade starts from the amount at long
// double precision.
long double exact(core::Money m)
{
    return static_cast<long double>(m.units()) / core::Money::kScale;
}

} // namespace

QString priceListName(PriceList list)
{
    return list == PriceList::Base ? QStringLiteral("Listino Base") : QStringLiteral("Listino %1").arg(int(list));
}

QString priceField(PriceList list)
{
    return list == PriceList::Base ? QStringLiteral("PrezzoUnitario") : QStringLiteral("Prz") + suffix(list);
}

QStringList discountFields(PriceList list)
{
    if (list == PriceList::Base)
        return {QStringLiteral("Sconto1"), QStringLiteral("Sconto2"), QStringLiteral("Sconto3")};
    return {QStringLiteral("Sc1") + suffix(list), QStringLiteral("Sc2") + suffix(list), QStringLiteral("Sc3") + suffix(list)};
}

QString agentCommissionField(PriceList list)
{
    return list == PriceList::Base ? QStringLiteral("ProvvProdotto") : QStringLiteral("ProvvProd") + suffix(list);
}

QString subAgentCommissionField(PriceList list)
{
    return list == PriceList::Base ? QStringLiteral("ProvvProdottoSub") : QStringLiteral("ProvvProdSub") + suffix(list);
}

bool OffertaAttiva(const QDate& iniOfferta, const QDate& finOfferta, const QDate& today)
{
    return iniOfferta.isValid() && finOfferta.isValid() && iniOfferta <= today && today <= finOfferta;
}

// Only the first ten characters of text are parsed, so "2019-09-12 00:00:00" gives the day; text
// that doesn't parse gives an invalid date, which OffertaAttiva takes as no offer.
QDate offerDate(const QVariant& stored)
{
    if (stored.isNull())
        return {};
    if (stored.typeId() == QMetaType::QDate)
        return stored.toDate();
    if (stored.typeId() == QMetaType::QDateTime)
        return stored.toDateTime().date();
    return QDate::fromString(stored.toString().trimmed().left(10), Qt::ISODate);
}

ArticlePriceData ArticlePriceData::fromValues(const std::function<QVariant(const QString&)>& value)
{
    return fromColumns([&value](int column) { return value(columns().at(column)); });
}

ArticlePriceData ArticlePriceData::fromDataset(db::Dataset& article)
{
    return fromValues([&article](const QString& name) -> QVariant {
        return article.hasField(name) ? article.field(name).value() : QVariant();
    });
}

ArticlePriceData ArticlePriceData::fromColumns(const std::function<QVariant(int column)>& value)
{
    // The places of columns(): per list its price and three discounts, then the article's own values.
    ArticlePriceData a;
    // The running place in columns(): four per list, so Sconto4 is read at 20 and Accisa at 27, 28
    // values in all.
    int column = 0;
    for (int i = 0; i < kPriceLists; ++i) {
        a.listPrices[size_t(i)] = core::Money::fromDb(value(column++));
        for (int d = 0; d < 3; ++d)
            a.discounts[size_t(i)][size_t(d)] = optionalNumber(value(column++));
    }
    a.sconto4 = optionalNumber(value(column++));
    a.offerPrice = core::Money::fromDb(value(column++));
    a.iniOfferta = offerDate(value(column++));
    a.finOfferta = offerDate(value(column++));
    // Trimmed and compared without case, so "s" and " S" also make the price per piece.
    a.multiplier = value(column++).toString().trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0;
    const QVariant pack = value(column++);
    a.qtaConfezione = pack.isNull() ? 1 : pack.toInt();
    a.vatRate = optionalNumber(value(column++));
    a.excise = core::Money::fromDb(value(column++));
    return a;
}

const QStringList& ArticlePriceData::columns()
{
    // Built once on first call; this order is the order fromColumns reads, so a column added here
    // must be read at the same place there.
    static const QStringList c = [] {
        QStringList names;
        for (int i = 0; i < kPriceLists; ++i) {
            names << priceField(PriceList(i));
            names << discountFields(PriceList(i));
        }
        names << QStringLiteral("Sconto4") << QStringLiteral("PrezzoOfferta") << QStringLiteral("IniOfferta") << QStringLiteral("FinOfferta")
              << QStringLiteral("FlagMoltiplicatore") << QStringLiteral("QtaConfezione") << QStringLiteral("AliquotaIVA")
              << QStringLiteral("Accisa");
        return names;
    }();
    return c;
}

std::optional<core::Money> ArticlePrice::net(int decimals) const
{
    if (!steps[3])
        return std::nullopt;
    return atDecimals(*steps[3], decimals);
}

std::optional<core::Money> ArticlePrice::withVatAt(int decimals) const
{
    if (!withVat)
        return std::nullopt;
    return atDecimals(*withVat, decimals);
}

// Rounded in double before it becomes Money, e.g. 85.4951 at 2 decimals gives 85.50.
core::Money atDecimals(double value, int decimals)
{
    return core::Money::fromDouble(core::roundHalfAwayFromZero(value, decimals));
}

ArticlePrice priceOf(const ArticlePriceData& article, PriceList list, PriceUse use, const QDate& today)
{
    const UsePolicy policy = policyOf(use);
    const auto index = size_t(list);
    const std::int64_t pack = article.multiplier ? article.qtaConfezione : 1;

    ArticlePrice p;
    // A use without offers, dates not both valid, today outside them, or a zero offer where the
    // use counts it as none: each leaves the list price as the price.
    p.offerActive = policy.offer && OffertaAttiva(article.iniOfferta, article.finOfferta, today)
        && !(policy.zeroOfferIsNone && article.offerPrice.isZero());
    p.listPrice = policy.multiplyList ? article.listPrices[index] * pack : article.listPrices[index];
    p.offerPrice = p.offerActive ? (policy.multiplyOffer ? article.offerPrice * pack : article.offerPrice) : core::Money();
    p.price = p.offerActive ? p.offerPrice : p.listPrice;
    p.excise = policy.multiplyExcise ? article.excise * pack : article.excise;

    // Zeros, unlike empty values, let the cascade run all four steps, so TF1..TF4 equal the price
    // and VAT can still be added, as under AllLists or an active offer under OrderPicker.
    if (!policy.discounts || (policy.noDiscountsOnOffer && p.offerActive)) {
        p.discounts = {0.0, 0.0, 0.0, 0.0};
    } else {
        for (size_t d = 0; d < 3; ++d)
            p.discounts[d] = article.discounts[index][d];
        p.discounts[3] = article.sconto4;
        // Only QuickEntry sets this; under every other use an empty discount stays empty and cuts
        // the cascade short.
        if (policy.emptyDiscountIsZero) {
            for (auto& d : p.discounts)
                d = d.value_or(0.0);
        }
    }

    // The cascade: each discount a percentage of the running value, nothing rounded.
    long double running = exact(p.price);
    // Example: price 100 with discounts 10, 5, empty gives TF1 90 and TF2 85.5, then stops,
    // leaving TF3, TF4 and withVat empty; with 10, 5, 0, 0 TF4 is 85.5.
    for (size_t d = 0; d < 4; ++d) {
        if (!p.discounts[d])
            break;
        running -= running * static_cast<long double>(*p.discounts[d]) / 100.0L;
        p.steps[d] = static_cast<double>(running);
    }
    // VAT goes on the unrounded TF4: 85.5 at a rate of 22 gives 104.31.
    if (p.steps[3] && article.vatRate)
        p.withVat = static_cast<double>(running + running * static_cast<long double>(*article.vatRate) / 100.0L);
    return p;
}

} // namespace principals
