#pragma once
// The payment schedules of velina rows: one line per row chosen by the veline print panel, grouped by
// principal and client (or client and principal), with totals per inner group, per outer group and
// overall. Without commissions they show amount, paid amount and what is still due, the amount with
// VAT in red while a due row is not paid; with commissions they show the paid amount and the commission
// of the chosen seller.
//
//   VelinaSchedule s(db, ScheduleKind::SenzaProvvigioni, VelinaGrouping::Ditte, today);
//   if (!s.select(velinaRowQuery(options))) ...  // "Nessun elenco da stampare."
//   s.setHeadings(scheduleTitle(start, end), scheduleSubtitle(kind, options.subAgent), options.printNotes);
//   reports::writePdf(s.report, path);

#include "commissions/VelinaRowQuery.h"
#include "core/Money.h"
#include "db/Dataset.h"
#include "reports/Report.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace commissions {

// "Scadenzario senza provvigioni" / "Scadenzario con provvigioni".
enum class ScheduleKind { SenzaProvvigioni, ConProvvigioni };

// Rep_QrySelVelineDet, Rep_QrySelVelineDet2, Rep_QrySelVelineDetProvv, Rep_QrySelVelineDetProvv2.
QString scheduleReportName(ScheduleKind kind, VelinaGrouping grouping);
// "Documenti con scadenza dal <start> al <end>", whatever date the period applies to.
QString scheduleTitle(const QDate& start, const QDate& end);
// "Distinta " (or "Distinta provvigioni ") + the subject of the sub-agent choice.
QString scheduleSubtitle(ScheduleKind kind, const FiltroSubAgente& subAgent);

// A row is overdue when it is due (its due date is not after today; no due date counts as due) and
// its paid amount, to the cent, is short of its total to the cent.
bool isOverdue(const QVariant& dataScad, core::Money impVelTot, core::Money impVelSaldato, const QDate& today);

class VelinaSchedule {
public:
    VelinaSchedule(db::Database& db, ScheduleKind kind, VelinaGrouping grouping, const QDate& today);

    // Reads the rows; false when there is none.
    bool select(const VelinaRowQuery& query);
    void setHeadings(const QString& title, const QString& subtitle, bool printNotes);

    db::Dataset rows;
    reports::Report report;

private:
    void declare();

    ScheduleKind kind_;
    VelinaGrouping grouping_;
    QDate today_;
    bool printNotes_ = false;
};

} // namespace commissions
