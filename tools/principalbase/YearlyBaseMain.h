#pragma once
// The body of a generator program of yearly documents (orders, veline):
//   PROGRAM FILE [YEARS [A_YEAR [ROWS_EACH]]]
// creates (or completes) the database FILE with the program's schema; when it has no clients, adds
// 20 000 generated clients and 200 generated principals with their articles; then lets `fill` add the
// documents with the counts read into `counts` (years, documents a year, rows a document).

#include "clientbase/ClientBase.h"
#include "db/Database.h"
#include "principalbase/PrincipalBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <array>
#include <cstdio>
#include <functional>

namespace principalbase {

inline int runYearlyBaseProgram(int argc, char** argv, const char* usage, const char* documents, std::array<int*, 3> counts,
                                const std::function<void(db::Database&)>& fill)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "Uso: %s\n", usage);
        return 2;
    }
    bool ok = true;
    for (int i = 2; ok && i < args.size() && i < 5; ++i)
        *counts[std::size_t(i - 2)] = args.at(i).toInt(&ok);
    if (!ok || *counts[0] <= 0 || *counts[1] <= 0 || *counts[2] <= 0) {
        std::fprintf(stderr, "Numeri non validi.\n");
        return 2;
    }
    try {
        const auto db = db::Database::open(args.at(1));
        db->migrate();
        if (db->scalar(QStringLiteral("SELECT Count(*) FROM Cliente")).toInt() == 0) {
            clientbase::fillClientBase(*db, 20000);
            fillPrincipalBase(*db);
        }
        fill(*db);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d anni di %d %s con %d righe scritti in %s\n", *counts[0], *counts[1], documents, *counts[2], qPrintable(args.at(1)));
    return 0;
}

} // namespace principalbase
