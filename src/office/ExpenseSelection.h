#pragma once
// The two printed lists of expense notes: the expense list of a period (with the deductible amounts)
// and the mileage list of a period (kilometres times rates). Each has its checks in order, its query
// with every value bound, and its title.
//
//   ExpenseListFilter f{QDate(2019, 1, 1), QDate(2019, 12, 31)};
//   f.reimbursable = Reimbursable::Yes;
//   f.reimbursed = Reimbursed::No;
//   if (const QString refusal = expenseListRefusal(f); !refusal.isEmpty()) ...
//   const BoundQuery q = expenseListQuery(f);    // q.sql with "?", q.params in order

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <optional>

namespace db {
class Database;
}

namespace office {

struct BoundQuery {
    QString sql;
    QVariantList params;
};

// "Tutte" / "Non rimborsabili" / "Rimborsabili".
enum class Reimbursable { All, No, Yes };
// "Spesa rimborsata": "Tutte" / "No" / "Si".
enum class Reimbursed { All, No, Yes };

// A "Tutti" / "Singolo" choice and the key chosen with "Singolo" (null: none chosen).
struct SingleChoice {
    bool single = false;
    QVariant key{};

    bool missing() const { return single && (key.isNull() || !key.isValid()); }
};

struct ExpenseListFilter {
    QDate start;
    QDate end;
    Reimbursable reimbursable = Reimbursable::All;
    Reimbursed reimbursed = Reimbursed::All;   // counts only with Reimbursable::Yes
    SingleChoice party{};                      // filters whatever `reimbursable` reads
    SingleChoice costType{};
};

struct MileageListFilter {
    QDate start;
    QDate end;
    std::optional<QString> holder{};           // none: "Tutti"
    Reimbursed reimbursed = Reimbursed::All;
    SingleChoice party{};
};

// "Periodo selezionato non valido." when the start is after the end, else "".
QString periodRefusal(const QDate& start, const QDate& end);

// The period, then the party, then the cost type: the first refusal, or "".
QString expenseListRefusal(const ExpenseListFilter& filter);
QString mileageListRefusal(const MileageListFilter& filter);

// The rows of the lists in the order of the day of the expense. The expense list reads every note of
// the period with its cost type and party (both may be missing); the mileage list the notes with a
// distance other than 0 or none at all. The derived amounts are computed by the reports' data.
BoundQuery expenseListQuery(const ExpenseListFilter& filter);
BoundQuery mileageListQuery(const MileageListFilter& filter);

// "Lista spese periodo dal 01/01/2019 al 31/12/2019" and its kinds.
QString expenseListTitle(const ExpenseListFilter& filter);
QString mileageListTitle(const MileageListFilter& filter);

// The holders of every note, each once, in order: the pick list of the mileage list.
QStringList noteHolders(db::Database& db);

} // namespace office
