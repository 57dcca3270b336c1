#pragma once
// The prints of the visit check screen: the due clients as cards, each with the appointments of the
// period ("Agenda Appuntamenti Extra"), or as a table of one line per client.

#include "db/Dataset.h"
#include "reports/Report.h"
#include "visits/VisitPlanning.h"

#include <QtCore/QDate>
#include <memory>

namespace db {
class Database;
}

namespace visits {

// The rows of both prints: the due clients of `due` in its order, each followed by its appointments of
// [from, to] (latest first); a client without appointments keeps one row with empty appointment fields.
std::unique_ptr<db::Dataset> visitCheckRows(db::Database& db, const BoundQuery& due, const QDate& from, const QDate& to);

// Rep_Visite (" Stampa a schede") and Rep_Visite_Tabulare ("Stampa tabulare"), under `title`.
void declareVisitCards(reports::Report& report, db::Dataset& rows, const QString& title);
void declareVisitTable(reports::Report& report, db::Dataset& rows, const QString& title);

} // namespace visits
