// corvalto-velinabase FILE [YEARS [VELINE_A_YEAR [ROWS_A_VELINA]]]: creates (or completes) the database
// FILE with the program's schema; when it has no clients, adds 20 000 generated clients and 200
// generated principals with their articles; then adds generated veline (10 years of 3 000 veline with
// 2 rows by default) for trying the velina window, its search and the benchmarks.

#include "principalbase/YearlyBaseMain.h"
#include "velinabase/VelinaBase.h"

int main(int argc, char** argv)
{
    velinabase::Options options;
    return principalbase::runYearlyBaseProgram(argc, argv, "corvalto-velinabase FILE [ANNI [VELINE_ANNO [RIGHE_VELINA]]]", "veline",
                                               {&options.years, &options.velinePerYear, &options.rowsPerVelina},
                                               [&](db::Database& db) { velinabase::fillVelinaBase(db, options); });
}
