#pragma once
// The order counter (Progressivi.PrgOrd) as takeNextOrderKey (OrderHeader.h) takes its keys, with its
// statements prepared once: for a writer that adds many headers on one connection.

#include "db/Statement.h"

#include <QtCore/QtGlobal>

namespace db {
class Database;
}

namespace orders {

class OrderKeyCounter {
public:
    explicit OrderKeyCounter(db::Database& db);
    OrderKeyCounter(const OrderKeyCounter&) = delete;
    OrderKeyCounter& operator=(const OrderKeyCounter&) = delete;

    // NuovoCodOrd: the next key, written back at once (see takeNextOrderKey). Throws db::Error.
    qint64 take();

private:
    QVariant first(db::Statement& st, std::initializer_list<QVariant> values);

    db::Database& db_;
    db::Statement counterRow_;
    db::Statement counter_;
    db::Statement taken_;
    db::Statement update_;
};

} // namespace orders
