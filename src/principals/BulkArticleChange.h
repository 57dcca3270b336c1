#pragma once
// The rules of the bulk changes of articles (list prices, VAT rate, agent and sub-agent commissions):
// the lists they show, how those lists are narrowed, and the writing of one field on many articles.
//
// A bulk change writes article by article: each article is looked up by its identity (principal, code,
// season) and written in a transaction of its own, so what was written before a failure or a refused
// confirmation stays written. An article no longer there is skipped; an article whose new value is
// refused, or that the database refuses, keeps its stored values and the batch goes on.
//
//   BatchWrites batch(db);
//   ArticleFieldWriter writer(db, QStringLiteral("Prz_L1"));
//   for (const ArticleKey& key : chosen) {
//       const ArticleResult r = writer.apply(key, [](const QVariant& stored) { return NewValue{...}; });
//       if (r.outcome == ArticleOutcome::Refused || r.outcome == ArticleOutcome::Failed) report(key, r);
//   }

#include "db/Dataset.h"
#include "db/Statement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace db {
class Database;
}

namespace principals {

// ChiaveArticolo: an article by its principal, code and season.
struct ArticleKey {
    qint64 idMand = 0;
    QString code;
    QString season;
};

// The choice "Tutte" of a filter combo.
QString allChoice();

// The categories of CategorieArt in order, and the seasons of every article of every principal.
QStringList articleCategories(db::Database& db);
QStringList articleSeasons(db::Database& db);
// The VAT rates of TabIva by Valore: name and value.
std::vector<std::pair<QString, double>> vatRates(db::Database& db);

// What the filter combos chose; empty stands for "Tutte" (and for a season combo that is disabled).
struct CategorySeason {
    QString category;
    QString season;
};

// FiltroCategoriaStagione: the test an in-memory list line must pass, case-insensitive as the
// database compares text; nullptr when neither is chosen (every line shows).
std::function<bool(db::Dataset&)> categorySeasonFilter(const CategorySeason& choice);

// A condition added to a list's query after "WHERE IdMand = ?", with its values bound.
struct ListCondition {
    QString sql;          // "" or " AND ..." terms
    QVariantList params;
};

// ComponiFiltro of the VAT dialog: category, season, then the current VAT rate, each when chosen.
ListCondition vatListCondition(const CategorySeason& choice, std::optional<double> vatRate);

// The principal's articles for one list of a bulk dialog, every season, ordered by code: the given
// Articoli columns, read once into an in-memory copy.
std::unique_ptr<db::Dataset> loadArticleList(db::Database& db, qint64 idMand, const QStringList& columns,
                                             const ListCondition& condition = {});

// The keys of the lines that bookmarks name in a list (lines the list no longer shows are left out),
// in the order of the bookmarks.
std::vector<ArticleKey> articleKeys(db::Dataset& list, const QList<db::Dataset::Bookmark>& bookmarks);

// The value a bulk change gives an article, computed from the value it has stored; or the reason the
// article keeps its value.
struct NewValue {
    QVariant value;
    QString refusal;
};
using ValueRule = std::function<NewValue(const QVariant& stored)>;

enum class ArticleOutcome { Changed, Missing, Refused, Failed };

struct ArticleResult {
    ArticleOutcome outcome = ArticleOutcome::Changed;
    QString reason;   // Refused: the rule's Italian text; Failed: the database's technical message
};

// Writes one field of Articoli on one article at a time, with statements prepared once.
class ArticleFieldWriter {
public:
    // `field` must be a column of Articoli other than the article's identity and key.
    ArticleFieldWriter(db::Database& db, const QString& field);
    ~ArticleFieldWriter();
    ArticleFieldWriter(const ArticleFieldWriter&) = delete;
    ArticleFieldWriter& operator=(const ArticleFieldWriter&) = delete;

    ArticleResult apply(const ArticleKey& key, const ValueRule& rule);

private:
    db::Database& db_;
    std::unique_ptr<db::Statement> find_;
    std::unique_ptr<db::Statement> update_;
};

// Around a batch of many small transactions: meanwhile a commit does not wait for the disk (the
// write-ahead log still keeps every commit whole and the file sound), and at the end the log is
// written through to the database file, so the batch is on disk when it is reported done.
class BatchWrites {
public:
    explicit BatchWrites(db::Database& db);
    ~BatchWrites();
    BatchWrites(const BatchWrites&) = delete;
    BatchWrites& operator=(const BatchWrites&) = delete;

private:
    db::Database& db_;
    QVariant previous_;
};

} // namespace principals
