// corvalto-principalbase FILE [PRINCIPALS [ARTICLES]]: creates (or completes) the database FILE with the
// program's schema and adds generated principals (200 by default) with their articles (50 000 by default,
// 5 000 of them on the first principal), for trying windows over large price lists.

#include "db/Database.h"
#include "principalbase/PrincipalBase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "Uso: corvalto-principalbase FILE [DITTE [ARTICOLI]]\n");
        return 2;
    }
    principalbase::Options options;
    bool ok = true;
    if (args.size() > 2)
        options.principals = args.at(2).toInt(&ok);
    if (ok && args.size() > 3)
        options.articles = args.at(3).toInt(&ok);
    if (!ok || options.principals <= 0 || options.articles < 0) {
        std::fprintf(stderr, "Numeri non validi.\n");
        return 2;
    }
    try {
        const auto db = db::Database::open(args.at(1));
        db->migrate();
        principalbase::fillPrincipalBase(*db, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%d ditte e %d articoli scritti in %s\n", options.principals, options.articles, qPrintable(args.at(1)));
    return 0;
}
