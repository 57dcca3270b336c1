#pragma once
// The budget of a principal for the current calendar year: seven periods (the year, two halves, four
// quarters), a target for each and the amount actually ordered in each.
//
// Targets live in "Budget.ini" in the data folder, one section per principal (its Idmand in decimal),
// keys Anno, 1Semestre, 2Semestre, 1Trimestre .. 4Trimestre, written with a decimal comma and no
// thousands separator ("1250,5"); a comma or a point is read as the decimal separator. Without a section
// the targets are the principal's Budget_Anno split into halves and quarters, each kept to four
// decimals (ties to even). The ordered amount of a period is the sum of the rows' ordered amounts
// (masterdata::totaliArticoliRowSql) of the principal's orders dated within it, quotations and orders
// of clients no longer on file left out, rounded to cents.

#include "core/Money.h"

#include <QtCore/QString>
#include <array>
#include <optional>

namespace core {
class AppPaths;
class IniFile;
}
namespace db {
class Database;
}

namespace principals::budget {

constexpr int kPeriods = 7;
using Amounts = std::array<core::Money, kPeriods>;

struct Period {
    QString header;       // grid header, twelve characters: "Annuale     " ...
    QString chartLabel;   // "Anno", "1° Sem" ...
    QString key;          // "Anno", "1Semestre" ...
    int fromMonth;
    int toMonth;          // the period ends on the last day of this month
};
const std::array<Period, kPeriods>& periods();

// Budget_Anno B split: B > 0 gives B, B/2 twice and B/4 four times; otherwise the year B (0 when empty)
// and the other periods 0.
Amounts splitYearlyBudget(const std::optional<core::Money>& yearly);

// The ordered amount of each period of `year` for the principal, rounded to cents half away from zero.
Amounts orderedAmounts(db::Database& db, qint64 idMand, int year);

// "Budget.ini" in the data folder.
QString budgetFile(const core::AppPaths& paths);
QString sectionOf(qint64 idMand);
// The targets stored for the principal; nullopt when the file or its section is missing. A missing or
// unreadable key reads as 0.
std::optional<Amounts> readTargets(const core::IniFile& ini, qint64 idMand);
// Writes the seven keys into the principal's section (created when missing); the caller saves the file.
void writeTargets(core::IniFile& ini, qint64 idMand, const Amounts& targets);

// An amount as the grid and the file write it: decimal comma, up to four decimals, trailing zeros
// dropped, no thousands separator ("1250,5", "12000", "-0,0001").
QString amountText(core::Money amount);
// An amount typed in the grid or read from the file: decimal comma or point, no thousands separator,
// kept to four decimals (ties to even); nullopt for anything else. Blanks around it are ignored.
std::optional<core::Money> parseAmount(const QString& text);

} // namespace principals::budget
