#pragma once
// The export of every client to an Excel workbook: one sheet, the 28 column names of the export
// query as the first row, one row per client.

#include "reports/XlsxWriter.h"

namespace db {
class Database;
}

namespace masterdata::clients {

reports::XlsxSheet clientExportSheet(db::Database& db);
// Writes the workbook; the file always ends ".xlsx".
reports::XlsxResult exportClients(db::Database& db, const QString& path);

} // namespace masterdata::clients
