// corvalto-clientbase FILE [CLIENTS]: creates (or completes) the database FILE with the program's schema
// and adds CLIENTS generated clients (20 000 by default), for trying windows over a large client base.

#include "clientbase/ClientBase.h"
#include "db/Database.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "Uso: corvalto-clientbase FILE [CLIENTI]\n");
        return 2;
    }
    bool ok = true;
    const int clients = args.size() > 2 ? args.at(2).toInt(&ok) : 20000;
    if (!ok || clients <= 0) {
        std::fprintf(stderr, "Numero di clienti non valido: %s\n", qPrintable(args.at(2)));
        return 2;
    }
    try {
        const auto db = db::Database::open(args.at(1));
        db->migrate();
        clientbase::fillClientBase(*db, clients);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d clienti scritti in %s\n", clients, qPrintable(args.at(1)));
    return 0;
}
