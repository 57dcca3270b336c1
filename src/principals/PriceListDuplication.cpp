/*
 * Copies one principal's articles onto other principals, matching articles by code and season. The
 * constructor reads the Articoli schema and keeps every column but the two keys. It loads the
 * source rows once and prepares three statements: a lookup, an update and an insert, whose
 * placeholders follow the kept column order and end with IdMand. DuplicaSuDitta then reuses the
 * cached rows and statements for each target, so one instance serves any number of targets.
 */
#include "principals/PriceListDuplication.h"

#include "db/Database.h"
#include "db/Errors.h"

namespace principals {

PriceListCopy::PriceListCopy(db::Database& db, qint64 source) : db_(db), source_(source)
{
    QStringList quoted;
    QStringList sets;
    QStringList marks;
    for (const db::ColumnInfo& c : db.columns(QStringLiteral("Articoli"))) {
        // Both keys are skipped so the target keeps its own IdArticolo and gets its own IdMand,
        // bound after the copied columns.
        if (c.name.compare(QLatin1String("IdArticolo"), Qt::CaseInsensitive) == 0
            || c.name.compare(QLatin1String("IdMand"), Qt::CaseInsensitive) == 0)
            continue;
        // The index is taken before the append, so it is the position the column gets in columns_
        // and in each row.
        if (c.name.compare(QLatin1String("CodiceArticolo"), Qt::CaseInsensitive) == 0)
            codeColumn_ = int(columns_.size());
        if (c.name.compare(QLatin1String("Stagione"), Qt::CaseInsensitive) == 0)
            seasonColumn_ = int(columns_.size());
        columns_ << c.name;
        quoted << db::quoteIdentifier(c.name);
        sets << db::quoteIdentifier(c.name) + QStringLiteral(" = ?");
        marks << QStringLiteral("?");
    }
    // The lookup needs both code and season, so a schema without them fails at construction.
    if (codeColumn_ < 0 || seasonColumn_ < 0)
        throw db::Error(QStringLiteral("La tabella Articoli non ha codice e stagione."));

    // Each row holds its values in columns_ order, which the positional binding in DuplicaSuDitta
    // depends on.
    db.forEach(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", "))
                   + QStringLiteral(" FROM Articoli WHERE IdMand = ? ORDER BY IdArticolo"),
               {source}, [&](const db::Statement& st) {
                   QVariantList row;
                   row.reserve(columns_.size());
                   for (int i = 0; i < columns_.size(); ++i)
                       row << st.value(i);
                   rows_.push_back(std::move(row));
                   return true;
               });

    find_ = std::make_unique<db::Statement>(
        db.handle(), QStringLiteral("SELECT IdArticolo FROM Articoli WHERE IdMand = ? AND CodiceArticolo = ? AND Stagione = ?"));
    update_ = std::make_unique<db::Statement>(db.handle(), QStringLiteral("UPDATE Articoli SET ") + sets.join(QStringLiteral(", "))
                                                               + QStringLiteral(", IdMand = ? WHERE IdArticolo = ?"));
    insert_ = std::make_unique<db::Statement>(db.handle(), QStringLiteral("INSERT INTO Articoli (") + quoted.join(QStringLiteral(", "))
                                                               + QStringLiteral(", IdMand) VALUES (") + marks.join(QStringLiteral(", "))
                                                               + QStringLiteral(", ?)"));
}

PriceListCopy::~PriceListCopy() = default;

CopyResult PriceListCopy::DuplicaSuDitta(qint64 target, const std::function<void(int)>& progress,
                                         const std::function<void(const CopyFailure&)>& failed)
{
    CopyResult result;
    // Copying onto the source returns all-zero counts without opening a transaction.
    if (target == source_)
        return result;
    int done = 0;
    // One transaction per target, committed after the last article.
    db::Transaction all(db_);
    for (const QVariantList& row : rows_) {
        // A savepoint per article lets a refused article be undone without losing the ones already
        // written for this target.
        db_.exec(QStringLiteral("SAVEPOINT DuplicaArticolo"));
        try {
            find_->reset();
            find_->bindAll({target, row.at(codeColumn_), row.at(seasonColumn_)});
            const QVariant existing = find_->step() ? find_->value(0) : QVariant();
            find_->reset();
            // A match on target, code and season is overwritten; otherwise a new article is
            // inserted.
            db::Statement& write = existing.isValid() ? *update_ : *insert_;
            write.reset();
            for (int i = 0; i < row.size(); ++i)
                write.bind(i + 1, row.at(i));
            // Parameters 1..N are the row, N+1 is the target's IdMand and N+2 the existing
            // IdArticolo for the update's WHERE. With 20 copied columns, that is 21 and 22.
            write.bind(int(row.size()) + 1, target);
            if (existing.isValid())
                write.bind(int(row.size()) + 2, existing);
            write.step();
            write.reset();
            db_.exec(QStringLiteral("RELEASE DuplicaArticolo"));
            ++(existing.isValid() ? result.updated : result.inserted);
        } catch (const db::Error& e) {
            // All three statements are reset, because the throw may have come from any of them.
            find_->reset();
            update_->reset();
            insert_->reset();
            // ROLLBACK TO undoes the article but keeps the savepoint. RELEASE then removes it, so
            // the next article opens a fresh one.
            db_.exec(QStringLiteral("ROLLBACK TO DuplicaArticolo"));
            db_.exec(QStringLiteral("RELEASE DuplicaArticolo"));
            ++result.failed;
            if (failed)
                failed({target, row.at(codeColumn_).toString(), row.at(seasonColumn_).toString(), e.message()});
        }
        // The count covers every article, failed or not, so it reaches articleCount().
        if (progress)
            progress(++done);
    }
    all.commit();
    return result;
}

} // namespace principals
