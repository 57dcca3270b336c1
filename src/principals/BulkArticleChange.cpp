/*
 * Supplies the lists and filters of the bulk article dialogs and writes one column of Articoli
 * article by article. Filter choices become either an in-memory line test (categorySeasonFilter)
 * or extra SQL with bound values (vatListCondition). loadArticleList appends that SQL after the
 * principal's condition and copies the rows into memory, and articleKeys maps grid bookmarks back
 * to article identities. ArticleFieldWriter takes those keys: for each one it looks up the row,
 * asks the caller's rule for a new value and updates it in a transaction of its own. BatchWrites
 * is held around such a run to relax the synchronous setting and then restore it.
 */
#include "principals/BulkArticleChange.h"

#include "db/Database.h"
#include "db/DistinctValues.h"
#include "db/Errors.h"

#include <QtCore/QHash>

namespace principals {

namespace {

// Compares as the database compares text (COLLATE NOCASE).
bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The texts of a query's first column, in its order.
QStringList firstColumn(db::Database& db, const QString& sql)
{
    QStringList result;
    // row.at(0) needs the query to select at least one column; a NULL value becomes an empty
    // string.
    for (const QVariantList& row : db.query(sql).rows)
        result << row.at(0).toString();
    return result;
}

} // namespace

QString allChoice()
{
    return QStringLiteral("Tutte");
}

QStringList articleCategories(db::Database& db)
{
    // NULL categories are left out so the combo gets no blank entry besides the one the caller
    // adds with allChoice.
    return firstColumn(db, QStringLiteral("SELECT Categoria FROM CategorieArt WHERE Categoria IS NOT NULL ORDER BY Categoria"));
}

QStringList articleSeasons(db::Database& db)
{
    QStringList seasons;
    // Each distinct value is turned into text for the combo; a NULL value becomes an empty string.
    for (const QVariant& season : db::distinctValues(db, QStringLiteral("Articoli"), QStringLiteral("Stagione")))
        seasons << season.toString();
    return seasons;
}

std::vector<std::pair<QString, double>> vatRates(db::Database& db)
{
    std::vector<std::pair<QString, double>> result;
    for (const QVariantList& row : db.query(QStringLiteral("SELECT Nome, Valore FROM TabIva ORDER BY Valore")).rows)
        result.emplace_back(row.at(0).toString(), row.at(1).toDouble());
    return result;
}

std::function<bool(db::Dataset&)> categorySeasonFilter(const CategorySeason& choice)
{
    // With no choice on either combo the result is an empty std::function rather than a test, and
    // FiltroCategoriaStagione passes it on as it is.
    if (choice.category.isEmpty() && choice.season.isEmpty())
        return nullptr;
    // The choice is captured by value, so the test stays valid after the caller's CategorySeason
    // is gone. Example: category "Scarpe" and no season; a line with Categoria "scarpe" passes,
    // whatever its Stagione.
    return [choice](db::Dataset& line) {
        if (!choice.category.isEmpty() && !sameText(line.field(QStringLiteral("Categoria")).asString(), choice.category))
            return false;
        return choice.season.isEmpty() || sameText(line.field(QStringLiteral("Stagione")).asString(), choice.season);
    };
}

ListCondition vatListCondition(const CategorySeason& choice, std::optional<double> vatRate)
{
    ListCondition condition;
    // Each term is appended together with its value, in the same order, so the ? placeholders line
    // up with params.
    if (!choice.category.isEmpty()) {
        condition.sql += QStringLiteral(" AND Articoli.Categoria = ?");
        condition.params << choice.category;
    }
    if (!choice.season.isEmpty()) {
        condition.sql += QStringLiteral(" AND Articoli.Stagione = ?");
        condition.params << choice.season;
    }
    // An empty optional adds no VAT term, so the list shows every rate.
    if (vatRate) {
        // The rate as the list shows it, two decimals: 22 matches 22.00.
        condition.sql += QStringLiteral(" AND round(Articoli.AliquotaIVA, 2) = round(?, 2)");
        condition.params << *vatRate;
    }
    return condition;
}

std::unique_ptr<db::Dataset> loadArticleList(db::Database& db, qint64 idMand, const QStringList& columns,
                                             const ListCondition& condition)
{
    QStringList quoted;
    // Every column is qualified and quoted, so a name that clashes with an SQL keyword still works
    // in the select list.
    for (const QString& c : columns)
        quoted << QStringLiteral("Articoli.") + db::quoteIdentifier(c);
    db::Dataset source(db);
    // The bound values are idMand first and then condition.params, matching the placeholder order.
    // For example, category "X" and rate 22 bind (idMand, "X", 22.0).
    source.setQuery(QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM Articoli WHERE Articoli.IdMand = ?") + condition.sql
                        + QStringLiteral(" ORDER BY Articoli.CodiceArticolo, Articoli.Stagione"),
                    QVariantList{idMand} + condition.params);
    source.open();
    // The rows are copied into memory, so the list does not follow later writes until it is loaded
    // again.
    auto list = db::memoryCopy(source);
    // The copy is positioned on its first line before it is handed over.
    list->first();
    return list;
}

std::vector<ArticleKey> articleKeys(db::Dataset& list, const QList<db::Dataset::Bookmark>& bookmarks)
{
    // Each bookmark is mapped to its row position once, so n bookmarks cost about n hash lookups
    // instead of one scan each.
    QHash<db::Dataset::Bookmark, int> positions;
    positions.reserve(list.recordCount());
    for (int p = 0; p < list.recordCount(); ++p)
        positions.insert(list.bookmarkAt(p), p);
    // The list must include IdMand, CodiceArticolo and Stagione among its columns, as reloadList
    // provides; the indexes are looked up once.
    const int idMand = list.fieldIndex(QStringLiteral("IdMand"));
    const int code = list.fieldIndex(QStringLiteral("CodiceArticolo"));
    const int season = list.fieldIndex(QStringLiteral("Stagione"));
    std::vector<ArticleKey> keys;
    keys.reserve(size_t(bookmarks.size()));
    for (const db::Dataset::Bookmark mark : bookmarks) {
        const auto it = positions.constFind(mark);
        // A bookmark whose line is no longer in the list is skipped, so the result can be shorter
        // than bookmarks.
        if (it == positions.constEnd())
            continue;
        keys.push_back({list.valueAt(*it, idMand).toLongLong(), list.valueAt(*it, code).toString(),
                        list.valueAt(*it, season).toString()});
    }
    return keys;
}

// ---------------------------------------------------------------- writing

ArticleFieldWriter::ArticleFieldWriter(db::Database& db, const QString& field) : db_(db)
{
    // The name is checked case-insensitively against the table's columns before it is put into the
    // SQL text, since a column name cannot be bound as a parameter.
    bool known = false;
    for (const db::ColumnInfo& c : db.columns(QStringLiteral("Articoli")))
        known = known || c.name.compare(field, Qt::CaseInsensitive) == 0;
    // apply finds articles through these columns and updates them by IdArticolo, so they are not
    // writable here.
    static const QStringList identity{QStringLiteral("IdArticolo"), QStringLiteral("IdMand"), QStringLiteral("CodiceArticolo"),
                                      QStringLiteral("Stagione")};
    // Throws for an unknown or identity column, so a constructed writer names a column it may
    // write.
    if (!known || identity.contains(field, Qt::CaseInsensitive))
        throw db::Error(QStringLiteral("Campo non modificabile in blocco: ") + field);
    // Both statements are prepared once here and reused by every apply call, which resets each one
    // before binding.
    find_ = std::make_unique<db::Statement>(
        db.handle(), QStringLiteral("SELECT IdArticolo, ") + db::quoteIdentifier(field)
                         + QStringLiteral(" FROM Articoli WHERE IdMand = ? AND CodiceArticolo = ? AND Stagione = ?"));
    update_ = std::make_unique<db::Statement>(
        db.handle(), QStringLiteral("UPDATE Articoli SET ") + db::quoteIdentifier(field) + QStringLiteral(" = ? WHERE IdArticolo = ?"));
}

ArticleFieldWriter::~ArticleFieldWriter() = default;

ArticleResult ArticleFieldWriter::apply(const ArticleKey& key, const ValueRule& rule)
{
    ArticleResult result;
    try {
        // Each article's lookup and update share one transaction, so a failure on one article
        // leaves the articles written before it committed.
        db::Transaction tx(db_);
        // The reset clears whatever state the previous call left before new values are bound.
        find_->reset();
        find_->bindAll({key.idMand, key.code, key.season});
        // No row matches the key: the article is reported Missing and nothing is written.
        if (!find_->step()) {
            find_->reset();
            result.outcome = ArticleOutcome::Missing;
            return result;
        }
        // Both values are read before the reset that follows, while the statement still holds the
        // row.
        const QVariant id = find_->value(0);
        const QVariant stored = find_->value(1);
        find_->reset();
        // The rule gets the value stored now, so a relative change is computed from the database
        // and not from the list's in-memory copy.
        const NewValue value = rule(stored);
        // A non-empty refusal wins over value: nothing is written and the reason goes back to the
        // caller.
        if (!value.refusal.isEmpty()) {
            result.outcome = ArticleOutcome::Refused;
            result.reason = value.refusal;
            return result;
        }
        update_->reset();
        update_->bindAll({value.value, id});
        update_->step();
        update_->reset();
        tx.commit();
    } catch (const db::Error& e) {
        find_->reset();
        update_->reset();
        result.outcome = ArticleOutcome::Failed;
        result.reason = e.message();
    }
    return result;
}

BatchWrites::BatchWrites(db::Database& db) : db_(db)
{
    if (db_.transactionDepth() > 0)
        return;   // inside a transaction the setting cannot change, and nothing commits before its end
    try {
        previous_ = db_.scalar(QStringLiteral("PRAGMA synchronous"));
        db_.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    } catch (const db::Error&) {
        previous_ = QVariant();
    }
}

BatchWrites::~BatchWrites()
{
    if (!previous_.isValid())
        return;
    try {
        // The saved setting is restored as an integer; then a passive checkpoint copies the log
        // into the database file without waiting for other connections.
        db_.exec(QStringLiteral("PRAGMA synchronous = %1").arg(previous_.toInt()));
        db_.scalar(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    } catch (const db::Error&) {
        // The writes are committed; at worst they reach the file at the next checkpoint.
    }
}

} // namespace principals
