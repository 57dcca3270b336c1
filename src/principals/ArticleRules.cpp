/*
 * Implements the article rules: the defaults of a new article, the ordered checks before a save,
 * carrying a code change into order rows, and the delete guard. checkArticleBeforePost stops at
 * the first failing check and returns Refused with that check's message. Only an article in Edit
 * state goes on to the code and season checks, which compare against the row as currently stored.
 * ArticleSave wraps those checks so that the carry's UPDATE runs inside a held transaction, which
 * the caller commits or abandons after the article's own write.
 */
#include "principals/ArticleRules.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "principals/PriceRule.h"
#include "principals/RecordInsert.h"

namespace principals {

namespace {

bool blank(const QVariant& value)
{
    // Null, empty and whitespace-only values all count as blank.
    return value.toString().trimmed().isEmpty();
}

// Codes and seasons compare as the database compares them: without regard to case.
bool differ(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) != 0;
}

bool ordered(db::Database& db, qint64 idMand, const QString& code, const QString& season)
{
    // An article counts as ordered when at least one order row of the principal carries this code
    // and season; LIMIT 1 stops at the first.
    return !db.query(QStringLiteral("SELECT 1 FROM RigheOrdine WHERE IdMand = ? AND CodArt = ? AND Stagione = ? LIMIT 1"),
                     {idMand, code, season})
                .isEmpty();
}

ArticleCheck refused(const QString& message)
{
    ArticleCheck c;
    c.outcome = ArticleCheck::Outcome::Refused;
    c.refusal = message;
    return c;
}

} // namespace

QString nonSeasonal()
{
    return QStringLiteral("Art. non Stagionale");
}

QVariant defaultVatRate(db::Database& db)
{
    // Only a TabIva row valued exactly 22 is taken, so a new article gets that rate only when the
    // table holds such a row.
    return db.scalar(QStringLiteral("SELECT Valore FROM TabIva WHERE Valore = 22 LIMIT 1"));
}

QVariantHash newArticleDefaults(db::Database& db, double provvDittaAgente)
{
    QVariantHash d{{QStringLiteral("QtaMinima"), 1},
                   {QStringLiteral("QtaConfezione"), 1},
                   {QStringLiteral("PesoProdotto"), 0},
                   {QStringLiteral("FlagPeso"), QStringLiteral("N")},
                   {QStringLiteral("AliquotaIVA"), defaultVatRate(db)},
                   {QStringLiteral("Sconto4"), 0},
                   {QStringLiteral("Stagione"), nonSeasonal()},
                   {QStringLiteral("Accisa"), 0},
                   {QStringLiteral("Giacenza"), 0},
                   {QStringLiteral("FlagMoltiplicatore"), QStringLiteral("N")}};
    // Each price list gets price and discounts 0, the principal's agent commission and a sub-agent
    // commission of 0. With ProvvDittaAgente 8, every list's agent field is 8.
    for (int i = 0; i < kPriceLists; ++i) {
        const auto list = PriceList(i);
        d.insert(priceField(list), 0);
        for (const QString& discount : discountFields(list))
            d.insert(discount, 0);
        d.insert(agentCommissionField(list), provvDittaAgente);
        d.insert(subAgentCommissionField(list), 0);
    }
    return d;
}

void applyNewArticleDefaults(db::Database& db, db::Dataset& article, double provvDittaAgente)
{
    const QVariantHash defaults = newArticleDefaults(db, provvDittaAgente);
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
        article.field(it.key()).setValue(it.value());
}

qint64 insertArticle(db::Database& db, qint64 idMand, const QVariantHash& fields)
{
    const double provv = db.scalar(QStringLiteral("SELECT ProvvDittaAgente FROM Mandante WHERE Idmand = ?"), {idMand}).toDouble();
    QVariantHash values = newArticleDefaults(db, provv);
    // The caller's fields override the defaults. IdMand is then forced and IdArticolo removed, so
    // the caller cannot choose the principal or the key.
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        values.insert(it.key(), it.value());
    values.insert(QStringLiteral("IdMand"), idMand);
    values.remove(QStringLiteral("IdArticolo"));
    return insertRecord(db, QStringLiteral("Articoli"), values);
}

void carryCodeChange(db::Database& db, const CodeCarry& carry)
{
    // Only rows of the same principal, with the old code and in the given season, are renamed;
    // rows of other seasons keep the old code.
    db.exec(QStringLiteral("UPDATE RigheOrdine SET CodArt = ? WHERE IdMand = ? AND CodArt = ? AND Stagione = ?"),
            {carry.newCode, carry.idMand, carry.oldCode, carry.season});
}

QString codeChangeQuestion(const QString& oldCode, const QString& description, const QString& newCode)
{
    return QStringLiteral("Si sta per modificare il codice < ") + oldCode + QStringLiteral(" > dell' Articolo ") + QStringLiteral("< ")
        + description + QStringLiteral(" > ") + QStringLiteral("in < ") + newCode + QStringLiteral(" > . ") + QStringLiteral("\r\n")
        + QStringLiteral("Si ricorda, che tale modifica comporterà anche il cambio di codice ") + QStringLiteral("\r\n")
        + QStringLiteral("articolo negli ordini precedentemente fatti. Procedo ?");
}

ArticleCheck checkArticleBeforePost(db::Database& db, db::Dataset& article, const ArticleContext& context,
                                    const std::function<bool(const QString&)>& confirm)
{
    const auto field = [&article](const char* name) { return article.field(QString::fromUtf8(name)); };
    if (blank(field("DesArticolo").value()))
        return refused(QStringLiteral("Manca Descrizione Articolo."));
    if (blank(field("UM").value()))
        return refused(QStringLiteral("Indicare Unità di Misura."));
    if (blank(field("CodiceArticolo").value()))
        return refused(QStringLiteral("Manca codice articolo."));
    // The flag compares to "V" in any case. The weight must be strictly positive, so 0 or a
    // negative weight is refused.
    if (field("FlagPeso").asString().compare(QLatin1String("V"), Qt::CaseInsensitive) == 0 && !(field("PesoProdotto").asDouble() > 0))
        return refused(QStringLiteral("La gestione del peso è abilitata.\r\n\r\nInserire un peso valido (maggiore di 0)."));
    for (const QString& name : discountFields(PriceList::Base)) {
        const QVariant value = article.field(name).value();
        bool numeric = true;
        // A null discount counts as 0, and a non-numeric one clears `numeric`. The bounds are
        // inclusive: 99.99 passes, while 100 or "abc" is refused.
        const double discount = value.isNull() ? 0 : value.toDouble(&numeric);
        if (!numeric || discount < 0 || discount > 99.99)
            return refused(QStringLiteral("Gli sconti del Listino Base devono essere numeri tra 0 e 99,99."));
    }
    // Filled before the Edit check, so new and edited articles alike get "Art. non Stagionale"
    // written into the record.
    if (blank(field("Stagione").value()))
        field("Stagione").setValue(nonSeasonal());

    ArticleCheck check;
    // A new article stops here, because the code change and the season freeze concern only a
    // record that is already stored.
    if (article.state() != db::DatasetState::Edit)
        return check;

    const db::QueryResult before = db.query(QStringLiteral("SELECT CodiceArticolo, Stagione FROM Articoli WHERE IdArticolo = ?"),
                                            {field("IdArticolo").value()});
    // When the stored row is not found there is nothing to compare against, and the save goes
    // ahead.
    if (before.isEmpty())
        return check;
    const QString oldCode = before.rows.front().at(0).toString();
    const QString oldSeason = before.rows.front().at(1).toString();
    const QString newCode = field("CodiceArticolo").asString();
    const qint64 idMand = field("IdMand").asInteger();

    // An empty stored code never counts as a change, and case is ignored, so "ab1" to "AB1" is not
    // a change either.
    if (!oldCode.isEmpty() && differ(oldCode, newCode)) {
        // Refused before asking when the principal uses sizes and colours or the setting forbids
        // code changes.
        if (context.sizesAndColours || !context.codeChangeAllowed)
            return refused(QStringLiteral("Il codice Articolo non è modificabile."));
        if (!confirm(codeChangeQuestion(oldCode, field("DesArticolo").asString(), newCode))) {
            check.outcome = ArticleCheck::Outcome::Cancelled;
            return check;
        }
        // The carry keeps the season from before the edit, because that is the season the order
        // rows to rename carry.
        check.carry = CodeCarry{idMand, oldCode, newCode, oldSeason};
    }
    // Looked up by the old code and old season, which the order rows still name at this point. The
    // confirm question may already have been answered Yes, yet the season change is still refused.
    if (differ(oldSeason, field("Stagione").asString()) && ordered(db, idMand, oldCode, oldSeason))
        return refused(QStringLiteral("Articolo già utilizzato in Ordini. La Stagione non è modificabile."));
    return check;
}

QString articlePostErrorMessage(const db::Error& error)
{
    // Only a unique violation gets a message; any other error gives an empty string for the caller
    // to handle.
    return db::isUniqueViolation(error) ? QStringLiteral("Si sta cercando di utilizzare un articolo già esistente.") : QString();
}

QString articleDeleteRefusal(db::Database& db, qint64 idMand, const QString& code, const QString& season)
{
    if (ordered(db, idMand, code, season))
        return QStringLiteral("Questo Articolo è associato ad altri archivi\r\nNon è possibile effettuare la cancellazione.");
    return {};
}

ArticleSave::ArticleSave(db::Database& db) : db_(db), tx_(db) {}

ArticleSave::~ArticleSave() = default;

ArticleCheck ArticleSave::begin(db::Dataset& article, const ArticleContext& context, const std::function<bool(const QString&)>& confirm)
{
    // Drops anything left pending by an earlier begin that never reached commit or abandon.
    tx_.abandon();
    ArticleCheck check = checkArticleBeforePost(db_, article, context, confirm);
    if (check.outcome != ArticleCheck::Outcome::Save)
        return check;
    // Opened only after the checks pass, so Refused or Cancelled leaves no transaction pending.
    tx_.open();
    try {
        if (check.carry)
            carryCodeChange(db_, *check.carry);
    } catch (...) {
        // A failed carry drops the transaction and rethrows the error, so the save fails with
        // nothing pending.
        tx_.abandon();
        throw;
    }
    return check;
}

} // namespace principals
