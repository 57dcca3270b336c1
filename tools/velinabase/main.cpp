// corvalto-velinabase FILE [YEARS [VELINE_A_YEAR [ROWS_A_VELINA]]]: creates (or completes) the database
// FILE with the program's schema; when it has no clients, adds 20 000 generated clients and 200
// generated principals with their articles; then adds generated veline (10 years of 3 000 veline with
// 2 rows by default) for trying the velina window, its search and the benchmarks.

#include "clientbase/ClientBase.h"
#include "db/Database.h"
#include "principalbase/PrincipalBase.h"
#include "velinabase/VelinaBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "Uso: corvalto-velinabase FILE [ANNI [VELINE_ANNO [RIGHE_VELINA]]]\n");
        return 2;
    }
    velinabase::Options options;
    bool ok = true;
    int* targets[] = {&options.years, &options.velinePerYear, &options.rowsPerVelina};
    for (int i = 2; ok && i < args.size() && i < 5; ++i)
        *targets[i - 2] = args.at(i).toInt(&ok);
    if (!ok || options.years <= 0 || options.velinePerYear <= 0 || options.rowsPerVelina <= 0) {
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
        velinabase::fillVelinaBase(*db, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d anni di %d veline con %d righe scritti in %s\n", options.years, options.velinePerYear, options.rowsPerVelina,
                qPrintable(args.at(1)));
    return 0;
}
