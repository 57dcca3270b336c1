/*
 * Converts between stored field values and the text shown or typed. fieldText and
 * fieldValueFromText handle doubles, currency and dates. numberText formats money, percents and
 * plain numbers through core::fmt, and numberFormat wraps numberText for edits and grids.
 */
#include "widgets/FieldText.h"

#include "core/Format.h"

namespace widgets {

QString fieldText(db::FieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case db::FieldType::Double:
    case db::FieldType::Currency: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        // 'g' with 15 digits drops trailing zeros, so 8.5 becomes "8,5". A value that is not
        // numeric passes through as text.
        return ok ? QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')) : value.toString();
    }
    case db::FieldType::Date: {
        // Only the first ten characters are parsed, so an ISO date-time string still reads as its
        // date.
        const QDate d = QDate::fromString(value.toString().left(10), Qt::ISODate);
        return d.isValid() ? core::fmt::date(d) : value.toString();
    }
    default:
        return value.toString();
    }
}

QVariant fieldValueFromText(db::FieldType type, const QString& text)
{
    if (type == db::FieldType::Date) {
        const QDate d = core::fmt::parseDate(text);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    return text;
}

QString numberText(NumberStyle style, const QVariant& value, int decimals)
{
    if (!value.isValid() || value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    double number = value.toDouble(&ok);
    if (!ok) {
        const std::optional<double> parsed = core::fmt::parseNumber(value.toString());
        if (!parsed)
            return value.toString();
        number = *parsed;
    }
    if (style == NumberStyle::Money)
        return core::fmt::currency(number, decimals);
    QString text = core::fmt::number(number, decimals);
    // Trailing zeros are cut only after a decimal comma: a result like "8,50" becomes "8,5", and
    // "2,00" becomes "2".
    if (text.contains(QLatin1Char(','))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char(',')))
            text.chop(1);
    }
    return text;
}

core::TextFunction<const QVariant&> numberFormat(NumberStyle style, int decimals)
{
    return [style, decimals](const QVariant& value) -> QString { return numberText(style, value, decimals); };
}

} // namespace widgets
