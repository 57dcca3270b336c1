#pragma once
// The printed documents of the visits: the card of a visit and the history of a project (the agenda),
// the card of a visit of the reduced agenda, the reminder memo, the visit analysis and the history of
// topics. Each report is declared on rows prepared here; the window keeps both alive while it shows.

#include "db/Dataset.h"
#include "reports/Report.h"

#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace visits {

struct AnalysisFilter;

// Rows of visit cards: per visit its data and two blocks, "Interlocutori presenti" (name, telephone,
// mobiles, e-mail from the client's contacts) and "Argomenti trattati" (code and description); an empty
// block keeps one empty row so that its heading prints.
std::unique_ptr<db::Dataset> visitCardRows(db::Database& db, qint64 idCli, const std::vector<qint64>& visits);

// Rep_SchedaVisita ("Report visita", one visit) and Rep_Sto_Progetto ("Storico visita" of a project).
void declareVisitCard(reports::Report& report, db::Dataset& rows, const QDate& printDate);
void declareProjectHistory(reports::Report& report, db::Dataset& rows, const QDate& printDate, const QString& project);

// The card of a visit of the reduced agenda: type line, date, time, main contact with its telephones
// and e-mail, report.
struct ReducedVisitCard {
    QString tipo;   // "passaggio di persona" / "contatto telefonico"
    QString data;
    QString ora;
    QString interlocutore, tel, cell1, cell2, email;
    QString rapporto;
};
void declareReducedVisitCard(reports::Report& report, const ReducedVisitCard& card);

// Rep_Promemoria: the memo's lines, one row each, under the title "Pagamenti e Appuntamenti ".
std::unique_ptr<db::Dataset> memoRows(const QStringList& lines);
void declareReminderReport(reports::Report& report, db::Dataset& rows);

// Rep_AnalisiVisite: the visit rows grouped by client and visit, then the visits per client and their
// total. Rep_StoArgomenti: the topics per client.
std::unique_ptr<db::Dataset> analysisReportRows(db::Database& db, const AnalysisFilter& filter);
void declareAnalysisReport(reports::Report& report, db::Dataset& rows, const QDate& from, const QDate& to);
void declareTopicsReport(reports::Report& report, db::Dataset& rows, const QDate& from, const QDate& to);

} // namespace visits
