// corvalto-orderbase FILE [YEARS [ORDERS_A_YEAR [ROWS_AN_ORDER]]]: creates (or completes) the database FILE
// with the program's schema; when it has no clients, adds 20 000 generated clients and 200 generated
// principals with 50 000 articles; then adds generated orders (10 years of 20 000 orders with 10 rows by
// default) for trying windows, statistics and benchmarks over many orders.

#include "orderbase/OrderBase.h"
#include "principalbase/YearlyBaseMain.h"

int main(int argc, char** argv)
{
    orderbase::Options options;
    return principalbase::runYearlyBaseProgram(argc, argv, "corvalto-orderbase FILE [ANNI [ORDINI_ANNO [RIGHE_ORDINE]]]", "ordini",
                                               {&options.years, &options.ordersPerYear, &options.rowsPerOrder},
                                               [&](db::Database& db) { orderbase::fillOrderBase(db, options); });
}
