#pragma once
// ImportoRecordOrdine: applies one checked record of the order exchange files to this installation's
// tables. Values are stored as the files carry them; no total, price or commission is recomputed.
//
// A header finds or adds, by their natural keys, its principal (by code, through createPrincipal), its
// client (by code; a client type by its description, none when the file has none), its delivery place
// (by client code and name), its sub-agent with a rate of 0 at the principal, its payment term and its
// financial discount; then its order by principal, date and number: found, it is updated (it keeps its
// key, date, client and place); missing, it is added with the next key of the order counter, unless
// another order of the principal holds that number in the same year (the header is then refused).
//
// A line goes to the order of this installation with the same principal, number and date; when there
// is no such principal or order the line is not written, and the reason says so. Which line of that
// order it updates, or whether it adds one, the run's OrderLineMatcher says (by article, UniRiga and
// size), told the order's lines when its first record arrives. Orders and lines are found through the
// indexes, so that the cost of a run follows the file, not the database.

#include "exchange/OrderLineMatcher.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <memory>

namespace db {
class Database;
class DeferredOrderTotals;
}

namespace orders {
class OrderKeyCounter;
}

namespace exchange {

class OrderRecordWriter {
public:
    // The lines matched through `lines`, which the caller commits and rolls back with the transactions.
    OrderRecordWriter(db::Database& db, OrderLineMatcher& lines);
    ~OrderRecordWriter();

    // Writes a checked header; returns "" when it was written, else why not (the caller then undoes
    // what it wrote). Throws db::Error when the database refuses it.
    QString header(const QVariantList& values);
    // What became of a line record.
    enum class LineWritten { No, Added, Updated, Unchanged };
    struct LineResult {
        QString problem;   // why it was not written; "" when it was
        LineWritten written = LineWritten::No;
    };
    // Writes a checked line, the last of its order in the file when `lastOfOrder`. Throws db::Error when
    // the database refuses it. A line writes one statement, so that a refused line leaves nothing behind.
    LineResult line(const QVariantList& values, bool lastOfOrder);

    // Told when a transaction begins: what the lines found in the database is looked up again, since
    // another program may have changed it between two transactions. The orders that lines are added to
    // are told to `totals`, when given, until the next transaction.
    void newTransaction(db::DeferredOrderTotals* totals = nullptr);

    // The key that ties a line to its header: principal code, order date and number.
    static QString orderKey(const QVariant& codDitta, const QVariant& dataOrd, const QVariant& nOrdDitta);

private:
    class Statements;
    std::unique_ptr<Statements> sql_;
    std::unique_ptr<orders::OrderKeyCounter> keys_;   // the order counter, as takeNextOrderKey takes its keys
    db::Database& db_;
    OrderLineMatcher& lines_;
    // The principals and orders that lines found in this transaction: a line adds neither, and a row
    // found stays until the transaction ends (undoing a later record undoes only what that record wrote).
    QHash<QString, QVariant> principals_;   // CodDitta as written -> Idmand
    QHash<QString, QVariant> orders_;       // Idmand, DataOrd, NOrd_Ditta -> CodOrd
    db::DeferredOrderTotals* totals_ = nullptr;

    QVariant principalOfLine(const QVariant& codDitta);
    QVariant orderOfLine(const QVariant& idMand, const QVariant& dataOrd, const QVariant& nOrdDitta);
    // The lines the order holds, earliest first.
    std::vector<OrderLineMatcher::Line> linesOf(qint64 codOrd);
};

} // namespace exchange
