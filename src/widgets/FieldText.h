#pragma once
// How a field's value reads in an edit or a grid cell, and how typed text becomes a value again:
// numbers with the decimal comma, dates as dd/mm/yyyy, the rest as stored.

#include "db/Field.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace widgets {

QString fieldText(db::FieldType type, const QVariant& value);
QVariant fieldValueFromText(db::FieldType type, const QString& text);

} // namespace widgets
