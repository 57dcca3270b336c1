#pragma once
// The printed remittance list ("Distinta Incasso"): the rows of Appo_Distinte in the order they were
// written, grouped by principal and client, with totals per client, per principal and overall, the
// agent's letterhead at the foot of each page; e-mailed to the principal.
//
//   RemittanceReport list(db, today);
//   if (!list.select()) ...                         // "Nessun distinta da stampare."
//   list.prepareFor(start, end, idMand);           // headings, letterhead, e-mail
//   reports::writePdf(list.report, path);

#include "db/Dataset.h"
#include "reports/Report.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

namespace commissions {

class RemittanceReport {
public:
    RemittanceReport(db::Database& db, const QDate& today);

    // Reads Appo_Distinte; false when it is empty.
    bool select();
    // The page heading of the period, the letterhead of the agent, the document name and the e-mail
    // to the principal (its address when it has one).
    void prepareFor(const QDate& start, const QDate& end, const QVariant& idMand);

    db::Dataset rows;
    reports::Report report;

private:
    void declare();

    db::Database& db_;
    QDate today_;
};

} // namespace commissions
