#pragma once
// The order lines of a period to Excel, for every principal or one: the 42 columns of the current-order
// export with "% Provvigione Ditta" as the 42nd caption, each ticked unless "ConfExpColonne.ini" says
// otherwise. One row per order line (quotations included) whose article is in the price list under its
// full key; by date, principal, client and number.

#include "orders/OrderExport.h"
#include "statistics/FiltroStatOrdini.h"

namespace statistics {

const std::vector<orders::ExportColumn>& orderLinesExportColumns();

// The statement over the period (and the principal when `idMand` is not null); "" with no column ticked.
StatSql orderLinesExportQuery(const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand);

// The number of lines the export writes.
qint64 orderLinesCount(db::Database& db, const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand);

// Writes the lines (`lines` of them, as counted) to the workbook at `path`, reading the next lines while
// the previous ones are written; `progress` (lines written, lines in all) is called now and then. No file
// is left when the reading fails (db::Error passes on) or the workbook cannot be written.
reports::XlsxResult writeOrderLines(db::Database& db, const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand,
                                    qint64 lines, const QString& path, const reports::XlsxProgress& progress = {});

// "Ordini dal 01-01-2019 al 31-12-2019.xlsx"
QString orderLinesFileName(const StatPeriod& period);

} // namespace statistics
