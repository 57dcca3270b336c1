#pragma once
// The two saves of the order model: a header and a row. Each is one transaction, opened by begin()
// after the checks have passed, held while the caller writes the record (a window's dataset in its
// post, or the model itself), and closed by commit() or abandon():
//
//   rows.beforePost = [&](db::Dataset& d) {
//       DatasetRecord record(d);
//       if (const auto refusal = rowSave.begin(record, d.state() == db::DatasetState::Insert)) {
//           show(*refusal);
//           throw db::Abort();
//       }
//   };
//   rows.afterPost = [&](db::Dataset&) { rowSave.commit(); };
//   rows.onPostError = [&](db::Dataset&, const db::Error&) { rowSave.abandon(); return db::PostErrorAction::Fail; };
//
// What begin() does before the write is undone with the write when the write fails: the stock moved
// for a row, the counter and the recomputed rows of a header.

#include "db/Database.h"
#include "masterdata/OrderRowSink.h"
#include "orders/OrderLine.h"
#include "orders/OrderRecord.h"
#include "platform/Messages.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <optional>
#include <vector>

namespace core {
class RandomSource;
}

namespace orders {

// What the rows of one order are computed with: the header's client discounts and its sub-agent's
// rate at the principal, the unit-price decimals of the settings, and whether an edited row moves the
// stock (the principal's Flg_TaglieColori is "S" or "N").
struct OrderContext {
    qint64 codOrd = 0;
    qint64 idMand = 0;
    LineHeader line;
    int priceDecimals = 2;
    bool stockOnEdit = false;

    // From the saved header; db::Error when the order does not exist.
    static OrderContext load(db::Database& db, qint64 codOrd);
    // From a header being saved, with the values it is about to be saved with.
    static OrderContext fromHeader(db::Database& db, const Record& header);
};

// The UniRiga values an order's rows already use, and the one a row gets: the number of the order's
// rows plus a random whole number from 0 to 999998, drawn again while it is 0 or already used, so that
// the exchange, which takes UniRiga as the row's identity within its order, can tell every row apart.
class RowNumbers {
public:
    explicit RowNumbers(int rows);
    // The numbers of the order's rows other than `prgRiga` (null for a new row).
    static RowNumbers ofOrder(db::Database& db, qint64 codOrd, const QVariant& prgRiga);
    // The row's own number when it has one that no other row uses, else a new one; remembered.
    qint64 numberFor(const QVariant& uniRiga, core::RandomSource& random);
    bool uses(qint64 uniRiga) const { return used_.contains(uniRiga); }
    void add(qint64 uniRiga) { used_.insert(uniRiga); }

private:
    QSet<qint64> used_;
    int rows_;
};

// Fills what a row saves besides its own fields: on a new row the defaults of the order window (the
// header's principal, FlagSC "S", FlagConf "C", QtaEvasa 0 where empty), and the nine stored totals
// computed from the row and the order (always overwritten).
void prepareRow(const OrderContext& order, Record& row, bool inserting);

// Sets the writer's values of a new row into the record being inserted (its UniRiga too, when the
// writer brings one).
void applyNewRow(const masterdata::NewOrderRow& row, Record& record);

// What both saves share: the transaction held from begin() across the write of the record.
class HeldSave {
public:
    void commit() { tx_.commit(); }
    void abandon() { tx_.abandon(); }
    bool pending() const { return tx_.pending(); }

protected:
    HeldSave(db::Database& db, core::RandomSource& random) : db_(db), random_(random), tx_(db) {}

    db::Database& db_;
    core::RandomSource& random_;
    db::HeldTransaction tx_;
};

// RigheOrdineBeforePost and the stock step, around the write of one row.
class RowSave : public HeldSave {
public:
    RowSave(db::Database& db, core::RandomSource& random) : HeldSave(db, random) {}

    // Refuses a row without article code ("Inserire almeno un articolo.", warning) with nothing open;
    // otherwise opens the transaction, numbers the row (RowNumbers), prepares it (prepareRow) and moves
    // the stock: a saved row by the change of its quantity, when its order's principal says so; a new
    // row only when `lowerStockOnInsert` (the inserters that keep stock), by its quantity.
    std::optional<platform::Message> begin(Record& row, bool inserting, bool lowerStockOnInsert = false);
};

// TestaOrdineBeforePost and TestaOrdineAfterPost's recomputation, around the write of one header.
class HeaderSave : public HeldSave {
public:
    HeaderSave(db::Database& db, core::RandomSource& random) : HeldSave(db, random) {}

    // Opens the transaction (refused with the counter message when another program holds the
    // database) and runs the header checks in it; a refusal closes it again (also the change of the
    // principal of an order that has rows, which its rows would no longer match). Then a new header
    // takes its key from the counter (written into the record), and a saved header has every row
    // recomputed and saved again with the header's new values, so that the rows' stored totals follow it.
    std::optional<platform::Message> begin(Record& header, bool inserting);
};

// Every row of the order recomputed and saved again with `order` (inside the caller's transaction).
void recomputeRows(db::Database& db, const OrderContext& order, core::RandomSource& random);

// The stored rows of an order (only the confirmed ones, FlagConf "C", when asked), first to last.
std::vector<ValuesRecord> orderRows(db::Database& db, qint64 codOrd, bool confirmedOnly = false);
// Writes a computed row's nine stored totals and `alsoField` back into its stored row (by PrgRiga).
void writeComputedRow(db::Database& db, const Record& row, const QString& alsoField);

} // namespace orders
