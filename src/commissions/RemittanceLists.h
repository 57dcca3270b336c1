#pragma once
// Remittance lists of collections: the velina rows of one principal chosen by the veline panel, with
// their sending flag and date, the marking of the chosen rows as sent and the work table the printed
// list is read from.
//
//   VelinaRowOptions o;  o.singlePrincipal = true;  o.idMand = 101;  ...
//   const VelinaRowQuery q = remittanceRowQuery(o);            // the grid's rows
//   const MarkOutcome done = markAsSent(db, selected, today);  // step 2
//   const int listed = fillRemittanceList(db, selected);       // step 3, then the report

#include "commissions/VelinaRowQuery.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>
#include <vector>

namespace db {
class Database;
}

namespace commissions {

// The rows of the list, in this column order: IdMand, Ditta, IdCli, Cliente (the client's code at the
// principal, " - " and the name; the code empty when the client has none), NumVelina, FlagSaldata,
// DataVelina, ImpVelTot, ImpVelSaldato, Note, ProvvVel, DataScad, DataPag, CodSubAge, SubAgente, Zona,
// Flag_Sped_Incasso, Data_Sped_Incasso, CodCliDitta, DescrVelina, IdVelina, PrgVelina; by principal,
// client, document date, number and due date.
VelinaRowQuery remittanceRowQuery(const VelinaRowOptions& options);

// The sending mark a row ends with after step 2, from what is stored and what the grid shows:
// a row never sent ("N", or nothing stored) becomes "S" dated today; on a row already sent, what the
// user changed in the grid is applied and an unchanged value becomes "S" and today. A row that ends
// "N" keeps no date.
struct SendMark {
    QString flag;
    QVariant date;   // a QDate, or null
};
SendMark nextSendMark(const QVariant& storedFlag, const QVariant& storedDate, const QVariant& gridFlag, const QVariant& gridDate,
                      const QDate& today);

// A ticked grid row: its position in the query's rows and its values (the columns above).
struct SelectedRow {
    int position = 0;
    QVariantHash values;
};

struct MarkOutcome {
    int updated = 0;
    int failed = 0;
    int notFound = 0;
    QStringList errors;   // the technical reason of each failure, for the error log
    // "Operazione eseguita con successo." when every row was updated, otherwise how many were updated,
    // failed and not found; then the hint to query again.
    QString message() const;
};

// Step 2: writes the sending flag and date of each row (found by IdVelina and PrgVelina).
MarkOutcome markAsSent(db::Database& db, const std::vector<SelectedRow>& rows, const QDate& today);

// Step 3: empties Appo_Distinte and writes the rows into it in the order of the query (whatever the
// order of ticking), so that each client's rows stay together. Returns the rows written; `errors`
// receives the technical reason of each row that could not be.
int fillRemittanceList(db::Database& db, std::vector<SelectedRow> rows, QStringList* errors = nullptr);

// "Distinta Incasso del <today>" and, for the e-mail, " - <principal>".
QString remittanceDocumentName(const QDate& today);
QString remittanceMailSubject(const QDate& today, const QString& principal);

} // namespace commissions
