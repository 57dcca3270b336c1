#pragma once
// The monthly buckets of every monthly chart: a bucket is one (year, month) of a date column, labelled
// `Mese` ("Gen".."Dic", "-", the last two digits of the year: "Nov-19") with the month number `NumMese`
// (1-12) as sort and merge key. Only months holding rows form a bucket (nothing pads the gaps); buckets
// come in calendar order across a change of year. A row without date forms a bucket of its own labelled
// "-" with an empty NumMese, ahead of every month.
//
//   const QString col = QStringLiteral("Q7.DataScad");
//   "SELECT " + db::monthLabelSql(col) + " AS Mese, Sum(x), " + db::monthNumberSql(col) + " AS NumMese"
//   " FROM (...) Q7 GROUP BY " + db::monthGroupSql(col) + " ORDER BY " + db::monthGroupSql(col)
//
// `column` is an identifier the program supplies, never outside text; dates are ISO text.

#include <QtCore/QDate>
#include <QtCore/QString>

namespace db {

// The label of the bucket of `date` (the month's core::fmt::monthShortName): "Gen-19"; "-" for an invalid (missing) date.
QString monthBucketLabel(const QDate& date);

// The SQL expressions of the label (text), the month number (integer or NULL), and the grouping and
// ordering list (year, then month).
QString monthLabelSql(const QString& column);
// The label without the year digits ("Gen".."Dic", "" for a missing date), for a chart whose period
// is one calendar year: its buckets group by this label and the month number and order by the number.
QString monthShortLabelSql(const QString& column);
QString monthNumberSql(const QString& column);
// The calendar year (integer or NULL).
QString monthYearSql(const QString& column);
QString monthGroupSql(const QString& column);

} // namespace db
