#pragma once
// The copy of a principal's whole price list onto other principals. For each article of the source,
// the target's article with the same code and season takes every field of the source article but its
// key (empty values included) and a missing one is created; the target's other articles stay as they
// are. The copy onto one principal is one transaction, each article a savepoint of its own within it:
// one the database refuses is undone alone, reported and skipped, and the copy goes on (one commit per
// principal instead of one per article).
//
//   PriceListCopy copy(db, source);
//   for (qint64 target : targets)
//       copy.DuplicaSuDitta(target, progress, [&](const CopyFailure& f) { report(f); });

#include "db/Statement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
}

namespace principals {

struct CopyFailure {
    qint64 target = 0;
    QString code;
    QString season;
    QString error;   // the database's technical message
};

struct CopyResult {
    int updated = 0;
    int inserted = 0;
    int failed = 0;
};

class PriceListCopy {
public:
    // Reads the source's articles once, in the order they were entered.
    PriceListCopy(db::Database& db, qint64 source);
    ~PriceListCopy();
    PriceListCopy(const PriceListCopy&) = delete;
    PriceListCopy& operator=(const PriceListCopy&) = delete;

    int articleCount() const { return int(rows_.size()); }

    // Copies the source's list onto `target` (never the source itself). `progress` receives the number of
    // articles done; `failed` each article the database refused.
    CopyResult DuplicaSuDitta(qint64 target, const std::function<void(int done)>& progress = {},
                              const std::function<void(const CopyFailure&)>& failed = {});

private:
    db::Database& db_;
    qint64 source_;
    QStringList columns_;   // every column but IdArticolo and IdMand
    int codeColumn_ = -1;
    int seasonColumn_ = -1;
    std::vector<QVariantList> rows_;
    std::unique_ptr<db::Statement> find_;
    std::unique_ptr<db::Statement> update_;
    std::unique_ptr<db::Statement> insert_;
};

} // namespace principals
