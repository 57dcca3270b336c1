#pragma once
// The printed lists of expense notes: the expense list (Rep_QrySelSpese) with the deductible amount
// of each note, and the mileage list (Rep_QrySelRimbKM) with the reimbursement of each note's
// kilometres; both on A4 landscape, their title set by the print dialog in the element "Titolo".
//
//   NoteList data(db, NoteList::Kind::Expenses);
//   data.select(expenseListQuery(filter));
//   reports::Report report;
//   declareExpenseListReport(report, data);
//   report.element("Titolo").text = expenseListTitle(filter);

#include "db/Dataset.h"
#include "office/ExpenseSelection.h"
namespace reports {
class Report;
}

namespace office {

// The rows of a list, with the derived amount of each note in the calculated field "Totale": the
// deductible amount (expenses) or the mileage reimbursement (mileage).
class NoteList : public db::Dataset {
public:
    enum class Kind { Expenses, Mileage };
    NoteList(db::Database& db, Kind kind);

    // Reads the rows of the query again.
    void select(const BoundQuery& query);
};

void declareExpenseListReport(reports::Report& report, db::Dataset& data);
void declareMileageListReport(reports::Report& report, db::Dataset& data);

// The check-box glyph of a flag: ticked for "S", empty otherwise.
QString flagGlyph(const QString& flag);

} // namespace office
