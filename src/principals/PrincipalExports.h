#pragma once
// The Excel workbooks of the principals window: every principal (24 columns named as the export query
// names them) and one price list of a principal in the import layout (the banner
// "Corvalto Rivova Modello Importazione" in A1, the 20 titles DITTA .. MOLT_PRZ_QTA in row 2, one
// article per row from row 3 in code order, the list's price as stored: no offer, no pack multiplier).

#include "principals/PriceRule.h"
#include "reports/XlsxWriter.h"

namespace db {
class Database;
}

namespace principals {

reports::XlsxSheet principalsSheet(db::Database& db);
reports::XlsxSheet priceListSheet(db::Database& db, qint64 idMand, PriceList list);

// The name the save dialog proposes: "Elenco Ditte"; "Listino Base", "Listino 1" ...
QString principalsWorkbookName();
QString priceListWorkbookName(PriceList list);

// Writes the workbook; the file always ends ".xlsx".
reports::XlsxResult exportPrincipals(db::Database& db, const QString& path);
reports::XlsxResult exportPriceList(db::Database& db, qint64 idMand, PriceList list, const QString& path);

} // namespace principals
