#pragma once
// The events of the order window's two datasets, TestaOrdine (the headers) and RigheOrdine (the rows
// of the current header, a detail by CodOrd), running the order model's saves: the window installs them
// and keeps only its display work in its own handlers (afterHeaderSaved, afterRowDeleted).
//
//   OrderEvents events(dm, this);
//   events.install(TestaOrdine, RigheOrdine);
//   events.afterHeaderSaved = [this] { refreshFooters(); };
//   picker.insertInto(events.rowSink());
//
// Headers: a new one gets the defaults of a new order; a save runs the checks (their message shown,
// the save cancelled and the header left in edit), takes the key from the counter for a new header,
// and recomputes every row with the header's values, all in the transaction of the write; the rows are
// then read again, afterHeaderSaved runs and the reminder TPromemoriaOrdine follows (unless its marker
// says no more). A deletion asks first; rows and attachments go with the header.
// Rows: a save is refused without an article code, numbers the row, stores its totals and moves the
// stock of an edited row, in the transaction of the write. A deletion asks first (naming the stock
// when the article has some) and gives no stock back.

#include "orders/OrderModel.h"
#include "orders/OrderSave.h"

#include <functional>

class QWidget;

namespace app {
class TDM_Tarsello;
}
namespace db {
class Dataset;
}

namespace orders {

class OrderEvents {
public:
    OrderEvents(app::TDM_Tarsello& dm, QWidget* owner);
    ~OrderEvents();
    OrderEvents(const OrderEvents&) = delete;
    OrderEvents& operator=(const OrderEvents&) = delete;

    void install(db::Dataset& headers, db::Dataset& rows);

    // The sink of the window's row inserters: appends through the rows dataset, so that the window
    // shows the row at once; a write the database refuses goes to error.log. Valid after install().
    OrderRowSink& rowSink();

    std::function<void()> afterHeaderSaved;   // the rows have been read again
    std::function<void()> afterRowDeleted;
    // The sink's beginRows() (true) and endRows() (false): the window may hold its display of the rows.
    std::function<void(bool)> rowBatch;

    // The question before a row is deleted: it names the stock when the article has some.
    static QString rowDeleteQuestion(const QString& codArt, bool articleHasStock);

private:
    class Sink;
    void installHeaderEvents(db::Dataset& headers);
    void installRowEvents(db::Dataset& rows);
    void refuse(const platform::Message& message);
    void cancelled();

    app::TDM_Tarsello& dm_;
    QWidget* owner_;
    HeaderSave headerSave_;
    RowSave rowSave_;
    db::Dataset* headers_ = nullptr;
    db::Dataset* rows_ = nullptr;
    bool lowerStockOnInsert_ = false;
    std::unique_ptr<Sink> sink_;
};

} // namespace orders
