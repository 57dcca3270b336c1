#pragma once
// The rules of a velina (TestaVeline) and of its rows (RigheVelina) as the velina window applies them:
// the values of a new header and of a new row, the checks before either is saved (in their order), the
// message for a header the database refuses, the calculated fields of a row and what is stored when it
// is saved, the footers and the question whether the whole velina is paid, and the guard that keeps
// the sub-agent of a velina with rows.

#include "commissions/VelinaAmounts.h"
#include "commissions/VelinaCommission.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace core {
class RandomSource;
}
namespace db {
class Database;
class Dataset;
class Error;
}

namespace commissions {

// --- header ---

// Today, not paid, automatic VAT, commissions not settled.
void applyNewHeaderDefaults(db::Dataset& header, const QDate& today);

struct HeaderFields {
    QVariant idMand;
    QVariant idCli;
    QVariant numVelina;
    QVariant dataVelina;
};
HeaderFields headerFields(db::Dataset& header);

// Whether a velina of the principal already has the number in the calendar year.
bool numberUsed(db::Database& db, const QVariant& idMand, const QString& numVelina, int year);

// The checks before a header is saved, in order: principal, client, number, date, and for a new header
// a number already used by the principal in the year of the date. The first refusal, or "".
QString headerRefusal(db::Database& db, const HeaderFields& header, bool isNew);

// The message for a header the database refused: the duplicate number only for a duplicate, otherwise
// the cause in the user's words.
QString headerPostErrorMessage(const db::Error& error);

// Whether the velina has rows.
bool velinaHasRows(db::Database& db, const QVariant& idVelina);

// The sub-agent of a velina with rows cannot change: true when the velina has rows and `newCode`
// names another sub-agent than the one stored (all spellings of "none" are alike).
bool subAgentChangeRefused(db::Database& db, const QVariant& idVelina, const QVariant& newCode);

// --- rows ---

// ImpVel 0, due on the velina's date, no financial discount, not sent for collection, no costs, and
// the row tag: the velina's row count plus a random number from 0 to 999998.
void applyNewRowDefaults(db::Dataset& row, const QVariant& dataVelina, int rowCount, core::RandomSource& random);

// The row's amounts as its fields hold them (empty fields count as 0).
VelinaRowInput rowInput(db::Dataset& row, bool automaticVat);

// The calculated fields TotSCFin and TIvato of a row.
void calculateRowFields(db::Dataset& row, bool automaticVat);

// A VAT rate chosen while the row is edited: its VAT and its total with VAT.
void applyVatChoice(db::Dataset& row);

// The checks before a row is saved: its description, then (automatic VAT) its rate. The first refusal, or "".
QString rowRefusal(db::Dataset& row, bool automaticVat);

// The inputs of the row's commission.
CommissionInput commissionInput(db::Dataset& row);
// Stores the three shares in the row being edited.
void applyCommission(db::Dataset& row, const CommissionShares& shares);

// What a row stores when it is saved: its VAT, (automatic VAT) its total, the commission's split, and
// the taxable amount after the financial discount.
void settleRowOnSave(db::Dataset& row, bool automaticVat, const CommissionRates& rates);

// --- the whole velina ---

struct VelinaTotals {
    core::Money impVelTot;
    core::Money provvVel;
    core::Money impVelSaldato;
};
// The sums of its rows as stored (0 without rows).
VelinaTotals velinaTotals(db::Database& db, const QVariant& idVelina);

// After a row is saved: ask whether the velina is paid when every amount is paid (to the cent) and the
// velina is not marked paid yet.
bool asksAllPaid(const VelinaTotals& totals, bool flagSaldata);

} // namespace commissions
