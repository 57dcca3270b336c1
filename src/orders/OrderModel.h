#pragma once
// The order model: the one place that inserts, computes, checks, saves and deletes order headers and
// rows, with the stock step, each user action in one transaction. Windows run the same saves through
// their datasets' events (OrderEvents.h); writers without a window call this.
//
//   OrderModel model(db, clock, random);
//   const HeaderResult h = model.createHeader({{"IdMand", idMand}, {"IdCli", idCli}, {"NOrd_Ditta", 1}});
//   if (!h.saved()) show(*h.refusal);
//   const std::unique_ptr<OrderRowSink> sink = model.rowSink(h.codOrd);
//   sink->append(row);                       // numbered, totalled, stock lowered when asked
//   model.saveHeader(h.codOrd, {{"Sc1Cli", 10}});   // every row recomputed with the new discount

#include "masterdata/OrderRowSink.h"
#include "platform/Messages.h"

#include <QtCore/QVariantHash>
#include <functional>
#include <memory>
#include <optional>

namespace core {
class Clock;
class RandomSource;
}
namespace db {
class Database;
}

namespace orders {

using masterdata::AppendResult;
using masterdata::NewOrderRow;
using masterdata::OrderRowSink;
using masterdata::SinkOrder;

// Shows a message (a refusal, a question) and gives the answer; a window passes its Messages.
using ShowMessage = std::function<platform::MessageAnswer(const platform::Message&)>;

struct HeaderResult {
    qint64 codOrd = 0;
    std::optional<platform::Message> refusal;   // a check refused the save: nothing was written
    bool saved() const { return !refusal; }
};

struct RowResult {
    qint64 prgRiga = 0;
    std::optional<platform::Message> refusal;
    bool saved() const { return !refusal; }
};

class OrderModel {
public:
    OrderModel(db::Database& db, const core::Clock& clock, core::RandomSource& random);

    db::Database& database() { return db_; }
    const core::Clock& clock() const { return clock_; }

    // A new header: the defaults of a new order, then `fields`; its checks and its key from the counter
    // in one transaction.
    HeaderResult createHeader(const QVariantHash& fields);
    // A saved header changed by `changes`: its checks, the header and every row recomputed, in one
    // transaction.
    HeaderResult saveHeader(qint64 codOrd, const QVariantHash& changes = {});
    // The header with its rows and attachments; the stock is not given back.
    void deleteOrder(qint64 codOrd);

    // A row appended to the order (see OrderRowSink).
    RowResult appendRow(qint64 codOrd, const NewOrderRow& row);
    // A saved row changed by `changes`: totals recomputed and the stock moved by the change of the
    // quantity, in one transaction.
    RowResult saveRow(qint64 prgRiga, const QVariantHash& changes);
    // The row alone; the stock is not given back.
    void deleteRow(qint64 prgRiga);

    // A sink that appends to the order without a window; `show` receives the refusals (may be empty).
    std::unique_ptr<OrderRowSink> rowSink(qint64 codOrd, ShowMessage show = {});

    // The fulfilment of the order window: the confirmed rows ("C") take their ordered quantity as
    // fulfilled, and their stored totals are computed again, so that the fulfilled value TotArtE and
    // the fulfilled commissions TotProvvE and TotProvvEAge follow the row's own rules (weight,
    // ScontoProv, excise, the header's discounts and sub-agent), in one transaction. Returns the rows
    // changed.
    int fulfil(qint64 codOrd);

private:
    db::Database& db_;
    const core::Clock& clock_;
    core::RandomSource& random_;
};

} // namespace orders
