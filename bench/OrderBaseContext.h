#pragma once
// The benchmarks over ten generated years of orders (20 000 a year with 10 rows each, over 20 000
// clients and 200 principals with 50 000 articles): one base per benchmark program, generated on first use.

#include "BenchContext.h"
#include "clientbase/ClientBase.h"
#include "db/Database.h"
#include "orderbase/OrderBase.h"
#include "principalbase/PrincipalBase.h"

#include <QtCore/QElapsedTimer>
#include <cstdio>

namespace bench {

inline BenchContext& orderBaseContext()
{
    static auto* c = new BenchContext([](db::Database& db) {
        QElapsedTimer timer;
        timer.start();
        clientbase::fillClientBase(db, 20000);
        principalbase::fillPrincipalBase(db);
        orderbase::fillOrderBase(db);
        std::fprintf(stderr, "base generata in %lld ms: %d ordini, %d righe\n", timer.elapsed(),
                     db.scalar(QStringLiteral("SELECT Count(*) FROM TestaOrdine")).toInt(),
                     db.scalar(QStringLiteral("SELECT Count(*) FROM RigheOrdine")).toInt());
    });
    return *c;
}

} // namespace bench
