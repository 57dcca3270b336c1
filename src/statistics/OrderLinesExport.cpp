#include "statistics/OrderLinesExport.h"

namespace statistics {

const std::vector<orders::ExportColumn>& orderLinesExportColumns()
{
    static const std::vector<orders::ExportColumn> columns = [] {
        std::vector<orders::ExportColumn> c = orders::orderExportColumns();
        for (orders::ExportColumn& column : c)
            column.ticked = true;
        c.back().caption = QStringLiteral("% Provvigione Ditta");
        return c;
    }();
    return columns;
}

StatSql orderLinesExportQuery(const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand)
{
    StatSql q;
    q.sql = orders::exportSelectSql(orderLinesExportColumns(), ticks);
    if (q.sql.isEmpty())
        return q;
    q.sql += QStringLiteral(" WHERE TestaOrdine.DataOrd BETWEEN ? AND ?");
    q.params = {period.start.toString(Qt::ISODate), period.end.toString(Qt::ISODate)};
    if (!idMand.isNull() && idMand.isValid()) {
        q.sql += QStringLiteral(" AND TestaOrdine.IdMand = ?");
        q.params << idMand.toLongLong();
    }
    q.sql += QStringLiteral(" ORDER BY TestaOrdine.DataOrd, Mandante.RagioneSociale, Cliente.RagioneSociale, TestaOrdine.NOrd_Ditta, "
                            "TestaOrdine.CodOrd, RigheOrdine.PrgRiga");
    return q;
}

reports::XlsxSheet orderLinesSheet(db::Database& db, const std::vector<bool>& ticks, const StatPeriod& period, const QVariant& idMand)
{
    const StatSql q = orderLinesExportQuery(ticks, period, idMand);
    return orders::exportSheet(db, orderLinesExportColumns(), ticks, q.sql, q.params);
}

QString orderLinesFileName(const StatPeriod& period)
{
    return QStringLiteral("Ordini dal ") + period.start.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(" al ")
           + period.end.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".xlsx");
}

} // namespace statistics
