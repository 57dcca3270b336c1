#pragma once
// How a field's value reads in an edit or a grid cell, and how typed text becomes a value again:
// numbers with the decimal comma, dates as dd/mm/yyyy, the rest as stored.

#include "core/TextFunction.h"
#include "db/Field.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace widgets {

QString fieldText(db::FieldType type, const QVariant& value);
QVariant fieldValueFromText(db::FieldType type, const QString& text);

// How a money, percent or plain number field reads while it is not being edited, in edits and grids
// alike: money "€ 45.000,00" with `decimals` places; percents and numbers "8,5" or "1.250" with at most
// `decimals` places and no trailing zeros. While edited the value is typed as a plain number with the
// decimal comma ("45000", "8,5"). An empty field reads empty.
enum class NumberStyle { Money, Percent, Number };
QString numberText(NumberStyle style, const QVariant& value, int decimals = 2);
core::TextFunction<const QVariant&> numberFormat(NumberStyle style, int decimals = 2);

} // namespace widgets
