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

reports::XlsxSheet orderLinesSheet(db::Database& db, const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand);

// "Ordini dal 01-01-2019 al 31-12-2019.xlsx"
QString orderLinesFileName(const StatPeriod& period);

} // namespace statistics
