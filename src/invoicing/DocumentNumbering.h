#pragma once
// Numbering of the agent's invoices. Each kind of invoice keeps its numbers in its header table; within
// one calendar year of the document date one counter serves every document type (invoice, credit and
// debit note) and every series, and a number may be used once per year and series:
//
//   2024 holds 1..7        -> the next number of a 2024 date is 8
//   nothing in 2025        -> the next number of a 2025 date is 1
//   5 used in series "B"   -> 5/"B" is taken in that year, 5/"C" and 5/"" are free
//
// A document without a series keeps the empty text, so it is compared as "" like any other series.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace invoicing {

// Where a kind of invoice keeps its number, date and series, and its key.
struct NumberedTable {
    QString table;
    QString numberField;
    QString dateField;
    QString seriesField;
    QString keyField;
};

// The commission invoices to principals: TestaFattura (NFatt, DataFatt, Numerazione; IdFatt).
const NumberedTable& commissionInvoices();
// The invoices and notes to clients or third parties: TestaFattAcc (NDoc, DataDoc, Numerazione; IdDoc).
const NumberedTable& clientInvoices();

// The number a document dated `date` receives: the highest number of the date's calendar year + 1, or 1
// when the year has none; the document `except` (its key; none for a new one) is not counted, so that
// the year's last document dated anew within its year keeps its number.
//
//   2019 holds 1..4, n. 4 dated anew in 2019  -> 4
//   2019 holds 1..4, n. 2 dated anew in 2019  -> 5 (its own 2 is left unused)
int nextDocumentNumber(db::Database& db, const NumberedTable& table, const QDate& date, const QVariant& except = {});

// Whether no document of the table has `number` in `series` in the calendar year of `date`.
bool documentNumberFree(db::Database& db, const NumberedTable& table, qint64 number, const QString& series, const QDate& date);

// What a document's date chosen anew in an edit does to its number. `stored` is the date the edit began
// with (a new document's first date), `numbered` the date the number it holds now was given for, and
// `today` the clock's day:
//   Kept       the date its number was given for, or today on a document whose stored date is missing
//              (in the year its number was given for, or in a year not known): nothing changes
//   Stored     the date stored, or today within the stored date's year: no question, the number stored
//              comes back
//   Asked      any other day, today in another year than the stored date's included: "Sì" takes the
//              next number of the chosen date's year (nextDocumentNumber, the document not counted)
//
//   stored 12/09/2019, today 12/09/2019, moved to 10/03/2020 and back to today -> Asked, then Stored
//   stored 15/02/2019, today 12/09/2019, chosen 12/09/2019                     -> Stored
//   stored 12/09/2019, today 12/09/2019, chosen 13/09/2019                     -> Asked
enum class DateNumbering { Kept, Stored, Asked };
DateNumbering dateNumbering(const QDate& stored, const QDate& numbered, const QDate& chosen, const QDate& today);

// "12B/2024": the number immediately followed by the series, "/" and the year of the date.
QString documentNumberText(qint64 number, const QString& series, const QDate& date);

} // namespace invoicing
