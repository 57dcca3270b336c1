#pragma once
// The open order to an Excel workbook, one line per order row, with the columns the user ticks among
// 42. The ticks are kept in "ConfExpColonne.ini" (section Colonne, one key per caption, "1" ticked and
// "0" clear; a missing key takes the column's default), a file that the export of order lines of the
// statistics shares.
//
// Sub-agent, delivery place and the client's code at the principal are optional; every row must have
// its article in the price list under its full key (principal, code, season).

#include "core/WholeFile.h"
#include "reports/XlsxWriter.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

namespace db {
class Database;
}

namespace orders {

inline const QString kExportColumnsFile = QStringLiteral("ConfExpColonne.ini");
inline const QString kExportColumnsSection = QStringLiteral("Colonne");

struct ExportColumn {
    QString caption;       // the check list's text and the key in the file
    QString select;        // "TestaOrdine.NOrd_Ditta"
    QString alias;         // "NrOrdine": the name in the workbook's first line
    bool ticked = false;   // the default
    reports::CellKind kind = reports::CellKind::Text;
};

// The 42 columns in the list's order.
const std::vector<ExportColumn>& orderExportColumns();

// The ticks of the 42 columns read from the file (defaults for missing keys or a missing file).
std::vector<bool> readExportColumns(const QString& path);
// Writes the 42 keys; the result says why when the file cannot be written.
core::WriteResult writeExportColumns(const QString& path, const std::vector<bool>& ticks);
// The same for another list of columns over the same lines (keys: its captions).
std::vector<bool> readExportColumns(const QString& path, const std::vector<ExportColumn>& columns);
core::WriteResult writeExportColumns(const QString& path, const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks);

// "SELECT <ticked columns> FROM <the order lines with header, principal, client, sub-agent, delivery
// place, article and the client's code at the principal>" ready for a WHERE; "" when no column is ticked.
QString exportSelectSql(const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks);
// The sheet of the ticked columns (header: the aliases), without rows.
reports::XlsxSheet exportSheetHead(const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks);
// The sheet of the ticked columns over the rows of `sql` with `params`.
reports::XlsxSheet exportSheet(db::Database& db, const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks,
                               const QString& sql, const QVariantList& params);

// The statement of the ticked columns in the list's order, with the order's CodOrd as its parameter;
// "" when no column is ticked.
QString orderExportSql(const std::vector<bool>& ticks);

// The sheet of the order's rows with the ticked columns; no rows when the order yields no line.
reports::XlsxSheet orderExportSheet(db::Database& db, qint64 codOrd, const std::vector<bool>& ticks);

// "Ordine n° 12 del 05-03-2024.xlsx".
QString orderExportFileName(const QVariant& nOrdDitta, const QDate& dataOrd);

} // namespace orders
