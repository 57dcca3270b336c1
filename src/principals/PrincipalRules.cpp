/*
 * Implements the rules of a principal (Mandante) that the window and other writers share.
 * createPrincipal starts from the same defaults table that applyNewPrincipalDefaults writes into a
 * dataset, so both paths create principals alike. The check and refusal functions return a
 * message, or an empty QString when the action may go ahead; the caller decides what to do with
 * it. Creation goes through insertRecord and AssicuraScontoZero in one transaction, so a new
 * principal never lacks its 0/0 reduction row.
 */
#include "principals/PrincipalRules.h"

#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "principals/RecordInsert.h"

#include <QtCore/QStringList>
#include <cmath>

namespace principals {

namespace {

const QString kOmaggio = QStringLiteral("< Omaggio >");

// Null, empty and whitespace-only values all count as missing; for example "  " is blank.
bool blank(const QVariant& value)
{
    return value.toString().trimmed().isEmpty();
}

// The defaults of a new principal, by field.
QVariantHash newPrincipalDefaults()
{
    return {{QStringLiteral("ProvvDittaAgente"), 0},
            {QStringLiteral("Flg_TaglieColori"), QStringLiteral("N")},
            {QStringLiteral("Flg_Accisa"), QStringLiteral("N")},
            {QStringLiteral("Ind_Omaggio"), kOmaggio},
            {QStringLiteral("Budget_Anno"), 0}};
}

} // namespace

void applyNewPrincipalDefaults(db::Dataset& principal)
{
    const QVariantHash defaults = newPrincipalDefaults();
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
        principal.field(it.key()).setValue(it.value());
}

QString checkPrincipalBeforePost(db::Database& db, db::Dataset& principal)
{
    if (blank(principal.field(QStringLiteral("CodDitta")).value()))
        return QStringLiteral("Manca Codice Ditta.");
    if (blank(principal.field(QStringLiteral("RagioneSociale")).value()))
        return QStringLiteral("Manca Ragione Sociale.");
    if (blank(principal.field(QStringLiteral("Prov")).value()))
        return QStringLiteral("Indicare Provincia Ditta.");
    const QVariant provv = principal.field(QStringLiteral("ProvvDittaAgente")).value();
    bool numeric = true;
    // A null commission counts as 0 and passes; text that is not a number clears `numeric` and is
    // refused. The bounds are inclusive: 100 passes and 100.5 is refused.
    const double rate = provv.isNull() ? 0 : provv.toDouble(&numeric);
    if (!numeric || rate < 0 || rate > 100)
        return QStringLiteral("La provvigione della ditta deve essere un numero tra 0 e 100.");
    // Only an existing record is checked, since a new one cannot be named by an order yet. The
    // stored code is compared exactly with the edited one, so changing "AB" to "ab" is refused
    // once any RigheOrdine row has this IdMand.
    if (principal.state() == db::DatasetState::Edit) {
        const QVariant id = principal.field(QStringLiteral("Idmand")).value();
        const QVariant before = db.scalar(QStringLiteral("SELECT CodDitta FROM Mandante WHERE Idmand = ?"), {id});
        const bool ordered = !db.query(QStringLiteral("SELECT 1 FROM RigheOrdine WHERE IdMand = ? LIMIT 1"), {id}).isEmpty();
        if (ordered && before.toString() != principal.field(QStringLiteral("CodDitta")).asString())
            return QStringLiteral("Codice Ditta già utilizzato in Ordini. Il Codice non è modificabile.");
    }
    return {};
}

QString principalPostErrorMessage(const db::Error& error)
{
    // Every error that is not a unique violation gives an empty message.
    return db::isUniqueViolation(error) ? QStringLiteral("Si sta cercando di utilizzare un codice Ditta già esistente.") : QString();
}

void AssicuraScontoZero(db::Database& db, qint64 idMand)
{
    // The INSERT of a SELECT guarded by NOT EXISTS adds the row only when it is absent, so
    // repeated calls leave exactly one 0/0 row. The id is bound twice, once for each placeholder.
    db.exec(QStringLiteral("INSERT INTO ProvvigioniSconti (IdMand, Sconto, DiffProvv) SELECT ?, 0, 0 "
                           "WHERE NOT EXISTS (SELECT 1 FROM ProvvigioniSconti WHERE IdMand = ? AND Sconto = 0 AND DiffProvv = 0)"),
            {idMand, idMand});
}

qint64 createPrincipal(db::Database& db, const QVariantHash& fields)
{
    // Defaults go in first, then each given field overwrites the default of the same key.
    QVariantHash values = newPrincipalDefaults();
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it)
        values.insert(it.key(), it.value());
    // The key is dropped so the database assigns it, even when the caller passes one.
    values.remove(QStringLiteral("Idmand"));
    // The columns the schema requires are stored empty rather than refused.
    for (const char* required : {"CodDitta", "RagioneSociale", "Prov"}) {
        const QString name = QString::fromUtf8(required);
        // A missing key yields a null QVariant and is stored as an empty string, while an explicit
        // empty string given by the caller is kept as it is.
        if (values.value(name).isNull())
            values.insert(name, QString(QLatin1String("")));
    }
    // The commit is reached only when both the insert and the 0/0 row succeed, so the principal
    // and its reduction row are committed together.
    db::Transaction tx(db);
    const qint64 id = insertRecord(db, QStringLiteral("Mandante"), values);
    AssicuraScontoZero(db, id);
    tx.commit();
    return id;
}

QString principalDeleteRefusal(db::Database& db, qint64 idMand)
{
    static const char* const kUsers[] = {"TestaOrdine", "CA_TestaOrdine", "TestaVeline", "TestaFattura"};
    for (const char* table : kUsers) {
        // The table names come from the fixed list above and only the id is bound. The first table
        // that names the principal stops the search.
        const QString sql = QStringLiteral("SELECT 1 FROM ") + QString::fromUtf8(table) + QStringLiteral(" WHERE IdMand = ? LIMIT 1");
        if (!db.query(sql, {idMand}).isEmpty())
            return QStringLiteral("Questa Ditta è associato ad altri archivi\r\nNon è possibile effettuarne la cancellazione.");
    }
    return {};
}

bool asksCommissionChange(db::Database& db, qint64 idMand, double oldProvv, double newProvv)
{
    // The 1e-9 tolerance keeps floating-point noise from counting as a change; 5 against
    // 5.0000000001 returns false.
    if (std::abs(oldProvv - newProvv) < 1e-9)
        return false;
    return !db.query(QStringLiteral("SELECT 1 FROM Articoli WHERE IdMand = ? LIMIT 1"), {idMand}).isEmpty();
}

QString commissionQuestion()
{
    return QStringLiteral("Il Valore della provvigione è cambito.\r\nSelezionare il listino su cui aggiornare \r\nla provvigione ?");
}

QString lastArticleText(db::Database& db, qint64 idMand)
{
    // The article with the highest IdArticolo of the principal counts as the last inserted. With
    // no articles the subquery is null, no row matches and the result is "".
    const db::QueryResult r = db.query(QStringLiteral("SELECT CodiceArticolo, DesArticolo FROM Articoli WHERE IdArticolo = "
                                                      "(SELECT Max(IdArticolo) FROM Articoli WHERE IdMand = ?)"),
                                       {idMand});
    if (r.isEmpty())
        return {};
    return QStringLiteral("Codice Articolo.: ") + r.rows.front().at(0).toString() + QStringLiteral("\r\n") + r.rows.front().at(1).toString();
}

} // namespace principals
