#include "core/Format.h"

#include "core/Decimal.h"

#include <QtCore/QRegularExpression>
#include <algorithm>
#include <cmath>

namespace core::fmt {

namespace {

using decimal::Rounding;

QChar euro()
{
    return QChar(0x20AC);
}

// "1234567" -> "1.234.567"
QString groupThousands(const std::string& digits, bool grouping)
{
    QString text;
    text.reserve(static_cast<qsizetype>(digits.size() + digits.size() / 3));
    const std::size_t length = digits.size();
    for (std::size_t i = 0; i < length; ++i) {
        // A dot goes before each position whose remaining digit count is a multiple of three: for
        // "1234567", before indexes 1 and 4.
        if (grouping && i > 0 && (length - i) % 3 == 0)
            text += u'.';
        text += QLatin1Char(digits[i]);
    }
    return text;
}

// The unsigned text of the parts: "1.234,50".
QString body(const decimal::Parts& parts, bool grouping)
{
    QString text = groupThousands(parts.integer, grouping);
    // With zero decimals the fraction is empty and no comma is written.
    if (!parts.fraction.empty()) {
        text += u',';
        text += QLatin1String(parts.fraction.data(), static_cast<qsizetype>(parts.fraction.size()));
    }
    return text;
}

QString currencyText(const decimal::Parts& parts)
{
    QString text;
    if (parts.negative)
        text += u'-';
    text += euro();
    text += u' ';
    text += body(parts, true);
    return text;
}

decimal::Decimal decimalOf(Money value)
{
    decimal::Decimal d;
    const std::int64_t units = value.units();
    d.negative = units < 0;
    // Negating through unsigned arithmetic keeps the magnitude of INT64_MIN representable; the
    // Decimal is units times 10^-4, so 12345 units is 1,2345.
    const std::uint64_t magnitude = d.negative ? 0 - static_cast<std::uint64_t>(units)
                                               : static_cast<std::uint64_t>(units);
    d.digits = std::to_string(magnitude);
    d.exponent = -4;
    return d;
}

} // namespace

QString currency(Money value, int decimals)
{
    // A negative count becomes 0, and more than 4 decimals is cut to 4.
    decimals = std::clamp(decimals, 0, 4);
    return currencyText(decimal::split(decimalOf(value), decimals, Rounding::HalfAwayFromZero));
}

QString currency(double value, int decimals)
{
    // NaN and infinity give an empty string.
    if (!std::isfinite(value))
        return {};
    decimals = std::clamp(decimals, 0, 15);
    return currencyText(decimal::split(decimal::fromDouble(value), decimals, Rounding::HalfAwayFromZero));
}

QString number(double value, int decimals, bool grouping)
{
    if (!std::isfinite(value))
        return {};
    decimals = std::clamp(decimals, 0, 15);
    const auto parts = decimal::split(decimal::fromDouble(value), decimals, Rounding::HalfAwayFromZero);
    QString text;
    if (parts.negative)
        text += u'-';
    text += body(parts, grouping);
    return text;
}

// Accepts an optional sign and euro sign ("-€ 1.234,50"), "." as thousands separator and "," as
// decimal separator. A single "." not followed by exactly three digits, in text without a ",", is taken
// as a decimal point: "12.5" is twelve and a half, "1.234" is one thousand two hundred thirty-four.
std::optional<double> parseNumber(const QString& text)
{
    QString t = text.trimmed();
    QString sign;
    const auto takeSign = [&] {
        if (sign.isEmpty() && (t.startsWith(u'-') || t.startsWith(u'+'))) {
            sign = t.left(1);
            t = t.mid(1).trimmed();
        }
    };
    // The sign may stand before or after the euro sign: takeSign runs again once the euro is
    // removed but takes a sign only if none was found, so "-€ 5" and "€ -5" both parse, while
    // "--5" leaves a '-' that is refused below.
    takeSign();
    if (t.startsWith(euro()))
        t = t.mid(1).trimmed();
    else if (t.endsWith(euro()))
        t.chop(1);
    t = t.trimmed();
    takeSign();

    const qsizetype comma = t.indexOf(u',');
    if (comma >= 0 && t.indexOf(u',', comma + 1) >= 0)
        return std::nullopt;
    QString integerPart = comma >= 0 ? t.left(comma) : t;
    QString fraction = comma >= 0 ? t.mid(comma + 1) : QString();

    if (integerPart.contains(u'.')) {
        const QStringList groups = integerPart.split(u'.');
        // Example: "12.5" splits into two groups and the second is not three long, so it becomes
        // 12 with fraction 5; "1.234" without a comma is read as thousands.
        if (comma < 0 && groups.size() == 2 && groups[1].size() != 3) {
            integerPart = groups[0];
            fraction = groups[1];
        } else {
            // Thousands groups: one to three digits first, then exactly three each.
            if (groups.first().isEmpty() || groups.first().size() > 3)
                return std::nullopt;
            for (qsizetype i = 1; i < groups.size(); ++i) {
                if (groups[i].size() != 3)
                    return std::nullopt;
            }
            // Example: "1.234.567,8" passes with groups 1, 234 and 567, joined to "1234567" with
            // fraction "8"; "12.34,5" fails because a later group is not three digits.
            integerPart = groups.join(QString());
        }
    }
    // Both parts must now be plain digits (decimal::parse rejects anything else).
    if (fraction.contains(u'.') || fraction.contains(u'+') || fraction.contains(u'-')
        || integerPart.contains(u'+') || integerPart.contains(u'-'))
        return std::nullopt;
    // The rebuilt text always holds a point, as in "-1234.5"; "12," and ",5" still parse as 12 and
    // 0.5, but empty text becomes "." which has no digit and is refused.
    const QString plain = sign + integerPart + u'.' + fraction;
    const auto d = decimal::parse(plain, false, true);
    if (!d)
        return std::nullopt;
    return decimal::toDouble(*d);
}

QString date(const QDate& d)
{
    if (!d.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString& text)
{
    // The d/m/yyyy pattern allows one or two digits for day and month; QDate gives an invalid date
    // for impossible values such as 31/02/2024.
    static const QRegularExpression dayFirst(QStringLiteral(R"(^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$)"));
    static const QRegularExpression isoDate(QStringLiteral(R"(^([0-9]{4})-([0-9]{2})-([0-9]{2})$)"));
    const QString t = text.trimmed();
    if (const auto m = dayFirst.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
    if (const auto m = isoDate.match(t); m.hasMatch())
        return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return {};
}

QString monthName(int month)
{
    static constexpr const char16_t* names[] = {
        u"Gennaio", u"Febbraio", u"Marzo",     u"Aprile",  u"Maggio",   u"Giugno",
        u"Luglio",  u"Agosto",   u"Settembre", u"Ottobre", u"Novembre", u"Dicembre",
    };
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[month - 1]);
}

QString monthShortName(int month)
{
    static constexpr const char16_t* names[] = {
        u"Gen", u"Feb", u"Mar", u"Apr", u"Mag", u"Giu", u"Lug", u"Ago", u"Set", u"Ott", u"Nov", u"Dic",
    };
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(names[month - 1]);
}

} // namespace core::fmt
