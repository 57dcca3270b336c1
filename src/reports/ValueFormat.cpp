/*
 * Turns one report value into its printed text. A custom writer, when set, takes every value,
 * nulls included; otherwise a null or invalid value prints as "" and the kind chooses the
 * core::fmt writer.
 */
#include "reports/ValueFormat.h"

#include "core/Format.h"
#include "core/Money.h"

#include <QtCore/QDate>

namespace reports {

QString ValueFormat::apply(const QVariant& value) const
{
    // Custom runs before the null check, so it alone decides how a null prints.
    if (custom)
        return custom(value);
    if (value.isNull() || !value.isValid())
        return {};
    switch (kind) {
    case Kind::Plain:
        if (value.typeId() == QMetaType::QDate)
            return core::fmt::date(value.toDate());
        return value.toString();
    case Kind::Currency: {
        const core::Money money = core::Money::fromDb(value);
        if (blankWhenZero && money.isZero())
            return {};
        return core::fmt::currency(money, decimals);
    }
    case Kind::Number: {
        const double number = value.toDouble();
        if (blankWhenZero && number == 0.0)
            return {};
        return core::fmt::number(number, decimals);
    }
    case Kind::Date: {
        // A QDate is taken as it is; any other value is read as text through core::fmt::parseDate.
        const QDate date = value.typeId() == QMetaType::QDate ? value.toDate()
                                                              : core::fmt::parseDate(value.toString());
        return core::fmt::date(date);
    }
    }
    // Reached only for a Kind value outside the enum.
    return {};
}

} // namespace reports
