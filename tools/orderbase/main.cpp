// corvalto-orderbase FILE [YEARS [ORDERS_A_YEAR [ROWS_AN_ORDER]]]: creates (or completes) the database FILE
// with the program's schema; when it has no clients, adds 20 000 generated clients and 200 generated
// principals with 50 000 articles; then adds generated orders (10 years of 20 000 orders with 10 rows by
// default) for trying windows, statistics and benchmarks over many orders.

#include "clientbase/ClientBase.h"
#include "db/Database.h"
#include "orderbase/OrderBase.h"
#include "principalbase/PrincipalBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "Uso: corvalto-orderbase FILE [ANNI [ORDINI_ANNO [RIGHE_ORDINE]]]\n");
        return 2;
    }
    orderbase::Options options;
    bool ok = true;
    int* targets[] = {&options.years, &options.ordersPerYear, &options.rowsPerOrder};
    for (int i = 2; ok && i < args.size() && i < 5; ++i)
        *targets[i - 2] = args.at(i).toInt(&ok);
    if (!ok || options.years <= 0 || options.ordersPerYear <= 0 || options.rowsPerOrder <= 0) {
        std::fprintf(stderr, "Numeri non validi.\n");
        return 2;
    }
    try {
        const auto db = db::Database::open(args.at(1));
        db->migrate();
        if (db->scalar(QStringLiteral("SELECT Count(*) FROM Cliente")).toInt() == 0) {
            clientbase::fillClientBase(*db, 20000);
            principalbase::fillPrincipalBase(*db);
        }
        orderbase::fillOrderBase(*db, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d anni di %d ordini con %d righe scritti in %s\n", options.years, options.ordersPerYear, options.rowsPerOrder,
                qPrintable(args.at(1)));
    return 0;
}
