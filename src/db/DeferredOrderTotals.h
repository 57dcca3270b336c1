#pragma once
// The totals of the orders (TotaliOrdine) while a bulk writer adds many rows to many orders in one
// transaction: the trigger that sums an order's rows again after each added row is set aside for the
// transaction, and the orders whose rows were added are summed once before it ends, by the same view
// (SommeOrdini) and the same statements as the trigger's. TotaliOrdine ends as the trigger leaves it.
// The trigger is set aside and put back inside the transaction: no other connection ever sees it
// missing, and a transaction that is rolled back (or never committed) keeps it.
//
//   db::Transaction tx(db);
//   db::DeferredOrderTotals totals(db);
//   ... insert rows, totals.rowsAdded(codOrd) ...
//   totals.finish();
//   tx.commit();

#include <QtCore/QString>
#include <set>

namespace db {

class Database;

class DeferredOrderTotals {
public:
    // Inside a transaction; throws db::Error.
    explicit DeferredOrderTotals(Database& db);
    DeferredOrderTotals(const DeferredOrderTotals&) = delete;
    DeferredOrderTotals& operator=(const DeferredOrderTotals&) = delete;

    // Rows were added to the order.
    void rowsAdded(qint64 codOrd) { orders_.insert(codOrd); }
    // Sums the orders with rows added and puts the trigger back: before the transaction commits.
    void finish();

private:
    Database& db_;
    QString trigger_;   // the trigger's own statement, as the schema keeps it; "" when there is none
    std::set<qint64> orders_;
};

} // namespace db
