#include "invoicing/VatFooters.h"

#include <cmath>
#include <map>

namespace invoicing {

namespace {

// A rate as the key of its footer entry: the rates of the rows compared to 1/10 000 of a percent.
qint64 rateKey(double rate)
{
    return std::llround(rate * 10000);
}

} // namespace

VatFooters vatFooters(const std::vector<FooterRow>& rows)
{
    std::map<qint64, std::pair<double, core::Money>> byRate;
    for (const FooterRow& r : rows) {
        auto& entry = byRate[rateKey(r.iva)];
        entry.first = r.iva;
        entry.second += r.amount;
    }
    VatFooters f;
    for (const auto& [key, entry] : byRate) {
        VatRateFooter rate;
        rate.rate = double(key) / 10000.0;
        rate.taxable = core::roundHalfAwayFromZero(entry.second, 2);
        rate.vat = core::roundHalfAwayFromZero(rate.taxable * (rate.rate / 100.0), 2);
        rate.total = rate.taxable + rate.vat;
        f.taxable += rate.taxable;
        f.vat += rate.vat;
        f.total += rate.total;
        f.rates.push_back(rate);
    }
    return f;
}

} // namespace invoicing
