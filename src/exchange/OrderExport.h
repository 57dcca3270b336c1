#pragma once
// The export of orders to the exchange pair "Qry_Testa.xml" and "Qry_Righe.xml" (TExportOrdini):
// the list of the orders of a period, and the writing of the chosen ones.
//
// Every order of the choice is written, also when its client has no type (its type written "--") and
// with its lines whose article is no longer in the price list (description "--"). The two files are
// written to temporary names in the folder and take their names only when both are whole on the disk:
// a write that fails (a full disk, a folder that cannot be written) leaves the old pair as it was.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace exchange {

// An order of the list.
struct ExportListRow {
    qint64 codOrd = 0;          // NOrd
    QVariant nOrdDitta;
    QDate dataOrd;
    QString ditta;
    QString cliente;
    QDate dataCons;
    QString flagPreventivo;     // "P" quotation, "O" order
    core::Money totOrdine;      // the order's net value over its listed lines
};

// The orders and quotations of the period (both days included) that have at least one line with a
// non-zero UniRiga, by key; TotOrdine sums those lines.
std::vector<ExportListRow> exportList(db::Database& db, const QDate& start, const QDate& end);

// What is written: the whole period (the orders with a non-zero UniRiga line, and only those lines), or
// the chosen orders of the period with every line.
struct ExportChoice {
    QDate start;
    QDate end;
    bool wholePeriod = true;
    std::vector<qint64> keys;   // CodOrd of the chosen orders when not the whole period
};

struct ExportResult {
    bool ok = false;
    int headers = 0;
    int lines = 0;
    QString technical;          // what failed, for error.log
    QString error;              // the file that could not be written and why, in Italian; "" for another failure
};

// Writes the pair into `folder`. `progress` is told the records written so far (headers, then lines)
// and how many there are in all.
ExportResult exportOrders(db::Database& db, const QString& folder, const ExportChoice& choice,
                          const std::function<void(int done, int total)>& progress = {});

// The SQL of the two files for the choice (exposed for the tests of the query text's results).
struct ExportQuery {
    QString sql;
    QVariantList params;
};
ExportQuery headerQuery(const ExportChoice& choice);
ExportQuery lineQuery(const ExportChoice& choice);

} // namespace exchange
