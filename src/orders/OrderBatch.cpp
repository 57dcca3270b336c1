/*
 * Shared helpers for the order-batch windows: a period check, a one-line description of an order,
 * the SQL for the multiple-print list, unique PDF names for a batch, and the loop that drives a
 * batch. The list query's rows become BatchOrder values. batchPdfNames and runBatch take that same
 * vector, so a name and a step index refer to the same order.
 */
#include "orders/OrderBatch.h"

#include "core/Format.h"
#include "reports/ReportOutput.h"

#include <QtCore/QHash>

namespace orders {

std::optional<QString> periodRefusal(const QDate& start, const QDate& end)
{
    // Equal dates pass, so a single-day period is accepted.
    if (start > end)
        return QStringLiteral("Periodo selezionato non valido.");
    return std::nullopt;
}

QString BatchOrder::described() const
{
    return QStringLiteral("n° ") + nOrdDitta.toString().trimmed() + QStringLiteral(" del ") + core::fmt::date(dataOrd)
        + QStringLiteral(" - ") + ditta.trimmed();
}

BatchQuery multiPrintQuery(const QDate& start, const QDate& end, const QVariant& idMand, bool sizeColourOnly)
{
    BatchQuery q;
    q.sql = QStringLiteral("SELECT TestaOrdine.DataOrd, Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente, "
                           "TestaOrdine.NOrd_Ditta, TestaOrdine.CodOrd "
                           "FROM (TestaOrdine INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente) "
                           "INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand "
                           "WHERE TestaOrdine.DataOrd BETWEEN ? AND ? ");
    // Bound as ISO text, and BETWEEN includes both ends, so orders dated on the start or end day
    // are listed.
    q.params = {start.toString(Qt::ISODate), end.toString(Qt::ISODate)};
    if (!idMand.isNull()) {
        q.sql += QStringLiteral("AND TestaOrdine.IdMand = ? ");
        q.params << idMand;
    } else if (sizeColourOnly) {
        q.sql += QStringLiteral("AND Mandante.Flg_TaglieColori = 'S' ");
    }
    q.sql += QStringLiteral("ORDER BY TestaOrdine.DataOrd, Mandante.RagioneSociale, Cliente.RagioneSociale, TestaOrdine.NOrd_Ditta, "
                            "TestaOrdine.CodOrd");
    return q;
}

QStringList batchPdfNames(const std::vector<BatchOrder>& orders)
{
    const auto number = [](const BatchOrder& o) -> QString { return o.nOrdDitta.toString().trimmed(); };
    const auto numberYear = [&number](const BatchOrder& o) -> QString { return number(o) + u'/' + QString::number(o.dataOrd.year()); };
    // Counts how often each number, and each number/year pair, occurs in the whole batch, so a
    // name grows only as far as needed to be unique.
    QHash<QString, int> byNumber;
    QHash<QString, int> byNumberYear;
    for (const BatchOrder& o : orders) {
        ++byNumber[number(o)];
        ++byNumberYear[numberYear(o)];
    }
    QStringList names;
    for (const BatchOrder& o : orders) {
        QString name = QStringLiteral("Ordine n° ") + number(o);
        // Example: numbers 12/2019 (key 345), 12/2019 (key 346) and 12/2020 give "Ordine n° 12 del
        // 2019 - cod. 345", "... - cod. 346" and "Ordine n° 12 del 2020"; a lone 7 stays "Ordine
        // n° 7".
        if (byNumber.value(number(o)) > 1) {
            name += QStringLiteral(" del ") + QString::number(o.dataOrd.year());
            if (byNumberYear.value(numberYear(o)) > 1)
                name += QStringLiteral(" - cod. ") + QString::number(o.codOrd);
        }
        names << reports::fileNameFor(name) + QStringLiteral(".pdf");
    }
    return names;
}

BatchOutcome runBatch(const std::vector<BatchOrder>& orders, const BatchProgress& progress,
                      const std::function<StepResult(size_t index, QString& error)>& step)
{
    BatchOutcome outcome;
    const int total = int(orders.size());
    for (size_t i = 0; i < orders.size(); ++i) {
        // Progress is asked before each order, so a stop takes effect before step runs on the next
        // order, never in the middle of one.
        if (progress && !progress(int(i), total)) {
            outcome.stopped = true;
            return outcome;
        }
        QString error;
        const StepResult result = step(i, error);
        // A non-empty error wins over the returned StepResult, and the failing order counts
        // neither in done nor in lastOrder.
        if (!error.isEmpty()) {
            outcome.error = error;
            return outcome;
        }
        if (result == StepResult::Stop) {
            outcome.stopped = true;
            return outcome;
        }
        ++outcome.done;
        outcome.lastOrder = orders[i].codOrd;
    }
    // The closing (total, total) call is made only when every order ran; stopped and failed
    // batches return earlier without it.
    if (progress)
        progress(total, total);
    return outcome;
}

} // namespace orders
