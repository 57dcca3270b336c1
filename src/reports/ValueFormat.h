#pragma once
// How a report writes a value: plain text, money, a number, an integer or a date, always in the
// Italian formats of core::fmt. Null values print as "".

#include <QtCore/QString>
#include <QtCore/QVariant>
#include "core/TextFunction.h"

#include <functional>

namespace reports {

struct ValueFormat {
    enum class Kind { Plain, Currency, Number, Date };

    Kind kind = Kind::Plain;
    int decimals = 2;           // Currency: 2, 3 or 4; Number: 0 and up
    bool blankWhenZero = false; // Currency and Number: a zero prints as ""
    // When set, writes the value instead of the kind above.
    core::TextFunction<const QVariant&> custom;

    static ValueFormat plain() { return {}; }
    // "€ #,0.00;-€ #,0.00" and its 3- and 4-decimal forms.
    static ValueFormat currency(int decimals = 2) { return {Kind::Currency, decimals, false, {}}; }
    // "#,0.00;-#,0.00" with the given decimals.
    static ValueFormat number(int decimals = 2) { return {Kind::Number, decimals, false, {}}; }
    static ValueFormat date() { return {Kind::Date, 0, false, {}}; }

    QString apply(const QVariant& value) const;
};

} // namespace reports
