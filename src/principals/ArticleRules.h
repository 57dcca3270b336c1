#pragma once
// The rules of an article (Articoli), run by the principals window's dataset events: the defaults of
// a new article, the checks before a save in their order, the change of an article's code (refused,
// or carried into the order rows that name it), the season frozen once ordered, and the delete guard.
//
// A save goes through ArticleSave, so that a code change and the article itself are stored together
// or not at all: every check runs first (the frozen season is looked up by the code before the
// edit), then the order rows take the new code and the article is written, in one transaction.
//
//   tb_Articoli.beforePost = [&](db::Dataset& d) {
//       const ArticleCheck check = saving.begin(d, context, [&](const QString& q) { return ask(q); });
//       if (check.outcome != ArticleCheck::Outcome::Save) { show(check); throw db::Abort(); }
//   };
//   tb_Articoli.afterPost = [&](db::Dataset&) { saving.commit(); };
//   tb_Articoli.onPostError = [&](db::Dataset&, const db::Error&) { saving.abandon(); ... };

#include "db/Database.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Database;
class Dataset;
class Error;
}

namespace principals {

// The season of an article that has none.
QString nonSeasonal();

// The VAT rate a new article gets: the Valore of the TabIva row valued 22, else empty.
QVariant defaultVatRate(db::Database& db);

// A new article: minimum and pack quantity 1, every price, discount, stock and sub-agent commission
// 0, the agent commission of all five lists = the principal's ProvvDittaAgente, VAT by
// defaultVatRate, weight 0 and not variable, no pack multiplier, season "Art. non Stagionale"; the
// offer stays empty.
QVariantHash newArticleDefaults(db::Database& db, double provvDittaAgente);
void applyNewArticleDefaults(db::Database& db, db::Dataset& article, double provvDittaAgente);

// Adds an article to a principal outside the window: the defaults of a new article (commission from
// the principal), then the given fields. No save checks; throws db::Error when the database refuses.
qint64 insertArticle(db::Database& db, qint64 idMand, const QVariantHash& fields);

// What the checks read of the principal and of the settings.
struct ArticleContext {
    bool sizesAndColours = false;     // the principal's Flg_TaglieColori is "S"
    bool codeChangeAllowed = false;   // Parametri_Vex.P_Bool10 is "S"
};

// The order rows of the principal that name the article by its old code and season take the new code.
struct CodeCarry {
    qint64 idMand = 0;
    QString oldCode;
    QString newCode;
    QString season;
};
void carryCodeChange(db::Database& db, const CodeCarry& carry);

struct ArticleCheck {
    enum class Outcome {
        Save,        // store the article (and carry the code change, when there is one)
        Refused,     // `refusal` is the warning to show
        Cancelled,   // the user answered No to the code-change question: "Operazione annullata"
    };
    Outcome outcome = Outcome::Save;
    QString refusal;
    std::optional<CodeCarry> carry;
};

QString codeChangeQuestion(const QString& oldCode, const QString& description, const QString& newCode);

// The checks before an article is saved, in order: description, unit of measure, code, weight when
// the weight is variable, the base-list discounts within 0 to 99.99, the empty season made "Art. non Stagionale" (written into the record),
// the code change (refused, or asked through `confirm`), the season frozen once an order row names
// the article by its code and season before the edit.
ArticleCheck checkArticleBeforePost(db::Database& db, db::Dataset& article, const ArticleContext& context,
                                    const std::function<bool(const QString&)>& confirm);

// The message for a save the database refused; "" when it is not a duplicate article identity.
QString articlePostErrorMessage(const db::Error& error);

// Before an article is deleted: the refusal when an order row names it by principal, code and season.
QString articleDeleteRefusal(db::Database& db, qint64 idMand, const QString& code, const QString& season);

// One save of an article: the checks, then (when they pass) a transaction in which the order rows
// take a changed code, kept open until the article is written (commit) or refused (abandon).
class ArticleSave {
public:
    explicit ArticleSave(db::Database& db);
    ~ArticleSave();
    ArticleSave(const ArticleSave&) = delete;
    ArticleSave& operator=(const ArticleSave&) = delete;

    ArticleCheck begin(db::Dataset& article, const ArticleContext& context, const std::function<bool(const QString&)>& confirm);
    void commit() { tx_.commit(); }
    void abandon() { tx_.abandon(); }
    bool pending() const { return tx_.pending(); }

private:
    db::Database& db_;
    db::HeldTransaction tx_;
};

} // namespace principals
