/*
 * Builds and runs the export of order lines for a period, optionally for one principal, as an xlsx
 * file. The columns are the order export columns, all ticked and with the last caption renamed.
 * unorderedQuery builds the shared SELECT and WHERE; the count wraps it unsorted, and only the
 * export adds the ORDER BY. writeOrderLines streams rows into the file, reporting progress every
 * 2000 rows read and once more at the end.
 */
#include "statistics/OrderLinesExport.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "reports/XlsxStream.h"

#include <algorithm>

namespace statistics {

const std::vector<orders::ExportColumn>& orderLinesExportColumns()
{
    // Built once on first use, as a function-local static; every later call returns the same
    // vector.
    static const std::vector<orders::ExportColumn> columns = [] {
        std::vector<orders::ExportColumn> c = orders::orderExportColumns();
        for (orders::ExportColumn& column : c)
            column.ticked = true;
        c.back().caption = QStringLiteral("% Provvigione Ditta");
        return c;
    }();
    return columns;
}

namespace {

// The statement of the export without its order.
StatSql unorderedQuery(const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand)
{
    StatSql q;
    q.sql = orders::exportSelectSql(orderLinesExportColumns(), ticks);
    // An empty statement from exportSelectSql is passed through as it is, and callers return early
    // on it.
    if (q.sql.isEmpty())
        return q;
    q.sql += QStringLiteral(" WHERE TestaOrdine.DataOrd BETWEEN ? AND ?");
    // The dates are bound as ISO text.
    q.params = {period.start.toString(Qt::ISODate), period.end.toString(Qt::ISODate)};
    // A null or invalid idMand leaves out the principal filter, so every principal is exported.
    if (!idMand.isNull() && idMand.isValid()) {
        q.sql += QStringLiteral(" AND TestaOrdine.IdMand = ?");
        q.params << idMand.toLongLong();
    }
    return q;
}

} // namespace

StatSql orderLinesExportQuery(const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand)
{
    StatSql q = unorderedQuery(ticks, period, idMand);
    if (q.sql.isEmpty())
        return q;
    q.sql += QStringLiteral(" ORDER BY TestaOrdine.DataOrd, Mandante.RagioneSociale, Cliente.RagioneSociale, TestaOrdine.NOrd_Ditta, "
                            "TestaOrdine.CodOrd, RigheOrdine.PrgRiga");
    return q;
}

qint64 orderLinesCount(db::Database& db, const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand)
{
    // Without the order, the count needs neither the sort nor the columns.
    const StatSql q = unorderedQuery(ticks, period, idMand);
    if (q.sql.isEmpty())
        return 0;
    // The statement is wrapped as a subquery so COUNT(*) counts its rows whatever columns it
    // selects.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + q.sql + QStringLiteral(")"), q.params).toLongLong();
}

reports::XlsxResult writeOrderLines(db::Database& db, const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand,
                                    qint64 lines, const QString& path, const reports::XlsxProgress& progress)
{
    const StatSql q = orderLinesExportQuery(ticks, period, idMand);
    reports::XlsxStream stream(path, orders::exportSheetHead(orderLinesExportColumns(), ticks));
    const auto report = [&] {
        // Progress is clamped to lines, the count taken beforehand. For example, with lines at
        // 5000 and 6000 rows written, it reports 5000 of 5000.
        if (progress)
            progress(std::min(stream.rowsWritten(), lines), lines);
    };
    qint64 read = 0;
    db.forEach(q.sql, q.params, [&](const db::Statement& st) {
        stream.add(st.values());
        if (++read % 2000 == 0)
            report();
        return true;
    });
    const reports::XlsxResult written = stream.finish(report);
    // A successful write ends with a full-progress report, even when the last multiple of 2000 did
    // not reach it.
    if (written.ok && progress)
        progress(lines, lines);
    return written;
}

QString orderLinesFileName(const StatPeriod& period)
{
    // Dates are written day-month-year with dashes.
    return QStringLiteral("Ordini dal ") + period.start.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" al ")
           + period.end.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".xlsx");
}

} // namespace statistics
