#pragma once
// The checks that every import of exchange files applies to a value before it is written: the value
// must fit the field it goes into (a text its length, a number its kind, a date a real date). One rule
// for the client import and the order import.

#include "db/Field.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace masterdata {

// The definitions of the named fields of `table`, as the schema declares them; throws db::Error when
// the table lacks one of them.
std::vector<db::FieldDef> importFieldDefs(db::Database& db, const QString& table, const QStringList& names);

// A value as a message quotes it: at most 40 characters.
QString quotedValue(const QString& text);

// A decimal number as the exchange files write it: an optional minus, digits, a decimal comma and
// more digits ("-12,5", "3"), or the general form with an exponent ("1,5E+20"); nothing for any other
// text (a thousands separator, a point, "inf").
std::optional<double> parseExchangeNumber(const QString& text);

// The value a field stores for a text of a file, or nothing with `problem` set (Italian) when it does
// not fit: a text no longer than the field, a whole or decimal number, a date dd/mm/yyyy ("--" or
// empty: none). An empty number is none.
std::optional<QVariant> importValue(const db::FieldDef& def, const QString& text, QString& problem);

} // namespace masterdata
