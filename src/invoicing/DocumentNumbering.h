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

namespace db {
class Database;
}

namespace invoicing {

// Where a kind of invoice keeps its number, date and series.
struct NumberedTable {
    QString table;
    QString numberField;
    QString dateField;
    QString seriesField;
};

// The commission invoices to principals: TestaFattura (NFatt, DataFatt, Numerazione).
const NumberedTable& commissionInvoices();
// The invoices and notes to clients or third parties: TestaFattAcc (NDoc, DataDoc, Numerazione).
const NumberedTable& clientInvoices();

// The number a new document dated `date` receives: the highest number of the date's calendar year + 1,
// or 1 when the year has none.
int nextDocumentNumber(db::Database& db, const NumberedTable& table, const QDate& date);

// Whether no document of the table has `number` in `series` in the calendar year of `date`.
bool documentNumberFree(db::Database& db, const NumberedTable& table, qint64 number, const QString& series, const QDate& date);

// Whether a document whose number was given for the date `numbered` (invalid: not known) asks, when its
// date becomes `chosen`, to take the next number of `chosen`'s year: for any other day, today included
// when it lies in another year than `numbered`; today in the same year (or in a year not known) keeps the
// number.
//
//   numbered 14/12/2027, chosen 14/12/2026 = today   -> asks (back to today's year)
//   numbered 01/03/2026, chosen 14/12/2026 = today   -> keeps the number
bool dateAsksForNewNumber(const QDate& numbered, const QDate& chosen, const QDate& today);

// "12B/2024": the number immediately followed by the series, "/" and the year of the date.
QString documentNumberText(qint64 number, const QString& series, const QDate& date);

} // namespace invoicing
