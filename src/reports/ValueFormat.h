#pragma once
// How a report writes a value: plain text, money, a number, an integer or a date, always in the
// Italian formats of core::fmt. Null values print as "".

#include <QtCore/QString>
#include <QtCore/QVariant>
#include "core/TextFunction.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace reports {

// A value's writer of a report's own: it writes from the value alone, since the pages of a report write
// their fields again when they are painted. Copies share it, and a writer is equal only to its copies.
class ValueWriter {
public:
    ValueWriter() = default;
    template <typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ValueWriter> && std::is_invocable_v<F&, const QVariant&>)
    ValueWriter(F f) : write_(std::make_shared<const core::TextFunction<const QVariant&>>(std::move(f)))
    {
    }
    explicit operator bool() const { return bool(write_); }
    QString operator()(const QVariant& value) const { return (*write_)(value); }
    bool operator==(const ValueWriter& other) const { return write_ == other.write_; }

private:
    std::shared_ptr<const core::TextFunction<const QVariant&>> write_;
};

struct ValueFormat {
    enum class Kind { Plain, Currency, Number, Date };

    Kind kind = Kind::Plain;
    int decimals = 2;           // Currency: 2, 3 or 4; Number: 0 and up
    bool blankWhenZero = false; // Currency and Number: a zero prints as ""
    // When set, writes the value instead of the kind above.
    ValueWriter custom;

    static ValueFormat plain() { return {}; }
    // "€ #,0.00;-€ #,0.00" and its 3- and 4-decimal forms.
    static ValueFormat currency(int decimals = 2) { return {Kind::Currency, decimals, false, {}}; }
    // "#,0.00;-#,0.00" with the given decimals.
    static ValueFormat number(int decimals = 2) { return {Kind::Number, decimals, false, {}}; }
    static ValueFormat date() { return {Kind::Date, 0, false, {}}; }

    QString apply(const QVariant& value) const;
    bool operator==(const ValueFormat& other) const = default;
};

} // namespace reports
