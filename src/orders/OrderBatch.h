#pragma once
// What the batches of orders share (printing many orders, mailing many orders): the check of the
// period, the orders chosen from a list, the file names of their PDFs, and the loop that goes through
// them with progress and can be stopped between two orders.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace orders {

// "Periodo selezionato non valido." when the period starts after it ends.
std::optional<QString> periodRefusal(const QDate& start, const QDate& end);

// An order of a batch, as its list shows it.
struct BatchOrder {
    qint64 codOrd = 0;
    QVariant nOrdDitta;
    QDate dataOrd;
    QString ditta;     // the principal's name
    QString cliente;   // the client's name

    // "n° 12 del 12/09/2019 - Ditta Uno Spa": the order as a message names it.
    QString described() const;
};

// An SQL text with its bound values, for a list's query.
struct BatchQuery {
    QString sql;
    QVariantList params;
};

// The orders and quotations of the period (both days included) for the multiple prints, by date,
// principal, client and number, with the fields DataOrd, Ditta, Cliente, NOrd_Ditta, CodOrd. `idMand`
// null: every principal (with `sizeColourOnly`, only those selling by size and colour); else that one.
BatchQuery multiPrintQuery(const QDate& start, const QDate& end, const QVariant& idMand, bool sizeColourOnly);

// The PDF file name of each order, in the same order: "Ordine n° 12.pdf"; orders of one number in one
// batch are told apart by their year ("Ordine n° 12 del 2019.pdf") and, when that is not enough, by
// their key ("Ordine n° 12 del 2019 - cod. 345.pdf").
QStringList batchPdfNames(const std::vector<BatchOrder>& orders);

// Told before each order (0-based) and once more at the end (done == total); false stops the batch
// before the next order.
using BatchProgress = std::function<bool(int done, int total)>;

// How a batch ended.
struct BatchOutcome {
    int done = 0;          // orders printed, written or sent
    bool stopped = false;  // stopped by the user (a cancelled print dialog, the stop button)
    QString error;         // Italian: the batch stopped at the order that failed
    qint64 lastOrder = 0;  // the last order handled
};

// Runs `step` on each order in turn, with progress, until one fails (its Italian error), the progress
// stops it, or `step` asks to stop (returns a "stopped" outcome, see below).
enum class StepResult { Done, Stop };
BatchOutcome runBatch(const std::vector<BatchOrder>& orders, const BatchProgress& progress,
                      const std::function<StepResult(size_t index, QString& error)>& step);

} // namespace orders
