/*
 * Validates a text edit's contents against an allowed character set, turning a to z into upper
 * case in place when asked; the static makers fill that set with digits, a comma or a point.
 */
#include "widgets/KeyFilter.h"

namespace widgets {

namespace {

const QString digitChars = QStringLiteral("0123456789");

} // namespace

KeyFilter::KeyFilter(QString allowed, QObject* parent) : QValidator(parent), allowed_(std::move(allowed))
{
}

KeyFilter* KeyFilter::digits(QObject* parent)
{
    return new KeyFilter(digitChars, parent);
}

KeyFilter* KeyFilter::digitsAndComma(QObject* parent)
{
    return new KeyFilter(digitChars + QLatin1Char(','), parent);
}

KeyFilter* KeyFilter::digitsCommaAndPoint(QObject* parent)
{
    return new KeyFilter(digitChars + QStringLiteral(",."), parent);
}

KeyFilter* KeyFilter::upperCase(QObject* parent)
{
    auto* filter = new KeyFilter(QString(), parent);
    filter->setUpperCase(true);
    return filter;
}

QValidator::State KeyFilter::validate(QString& input, int& /*pos*/) const
{
    // Characters are upper-cased before the check, so with the set "FG" a typed f becomes F and
    // passes. The first character outside a non-empty set makes the whole input Invalid;
    // Intermediate is never returned.
    for (QChar& c : input) {
        if (upperCase_ && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = c.toUpper();
        if (!allowed_.isEmpty() && !allowed_.contains(c))
            return Invalid;
    }
    return Acceptable;
}

} // namespace widgets
