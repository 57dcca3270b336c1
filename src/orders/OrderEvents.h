#pragma once
// The events of the order window's two datasets, TestaOrdine (the headers) and RigheOrdine (the rows
// of the current header, a detail by CodOrd), running the order model's saves: a window installs them
// and keeps only its display work in its own handlers (afterHeaderSaved, afterRowDeleted).
//
//   OrderEvents events(dm.cnTarsello(), dm.clock(), dm.random(), dm.messages(), this);
//   events.install(TestaOrdine, RigheOrdine);
//   events.afterHeaderSaved = [this] { refreshFooters(); shell::showReminder(shell::reminders::ordine(), dm_, this); };
//   picker.insertInto(events.rowSink());
//
// Headers: a new one gets the defaults of a new order; a save runs the checks (their message shown,
// the save cancelled and the header left in edit), takes the key from the counter for a new header,
// and recomputes every row with the header's values, all in the transaction of the write; the rows are
// then read again. A deletion asks first; rows and attachments go with the header.
// Rows: a save is refused without an article code, numbers the row, stores its totals and moves the
// stock of an edited row, in the transaction of the write. A deletion asks first (naming the stock
// when the article has some) and gives no stock back.

#include "orders/OrderRowSink.h"
#include "orders/OrderSave.h"

#include <functional>

class QWidget;

namespace core {
class Clock;
class RandomSource;
}
namespace db {
class Database;
class Dataset;
}
namespace platform {
class Messages;
}

namespace orders {

class OrderEvents {
public:
    OrderEvents(db::Database& db, const core::Clock& clock, core::RandomSource& random, platform::Messages& messages, QWidget* owner);
    ~OrderEvents();
    OrderEvents(const OrderEvents&) = delete;
    OrderEvents& operator=(const OrderEvents&) = delete;

    void install(db::Dataset& headers, db::Dataset& rows);

    // The sink of the window's row inserters: appends through the rows dataset, so that the window
    // shows the row at once. Valid after install().
    OrderRowSink& rowSink();

    std::function<void()> afterHeaderSaved;   // the rows have been read again
    std::function<void()> afterRowDeleted;

    // The question before a row is deleted: it names the stock when the article has some.
    static QString rowDeleteQuestion(const QString& codArt, bool articleHasStock);

private:
    class Sink;
    void installHeaderEvents(db::Dataset& headers);
    void installRowEvents(db::Dataset& rows);
    void refuse(const platform::Message& message);
    void cancelled();

    db::Database& db_;
    const core::Clock& clock_;
    platform::Messages& messages_;
    QWidget* owner_;
    HeaderSave headerSave_;
    RowSave rowSave_;
    db::Dataset* headers_ = nullptr;
    db::Dataset* rows_ = nullptr;
    bool lowerStockOnInsert_ = false;
    std::unique_ptr<Sink> sink_;
};

} // namespace orders
