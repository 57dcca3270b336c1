/*
 * Checks and saves sub-agents and their commission rows per principal. The window's dataset hooks
 * call the BeforePost and DeleteRefusal functions and show any text they return. postSubAgent
 * performs the save itself. savedCode reads the stored code by IdAgente, so a rename can be
 * detected. The new code is then carried into Cliente, TestaVeline and SubRivova_Ditte in the same
 * transaction as the row.
 */
#include "masterdata/SubAgentRules.h"

#include "core/Money.h"
#include "db/Database.h"
#include "db/Dataset.h"

#include <QtCore/QVariant>

namespace masterdata {

namespace {

const QString kCode = QStringLiteral("CodSubAgente");

// True when the query's single value is not null, so a SELECT 1 that matches a row counts as
// found.
bool exists(db::Database& db, const QString& sql, const QVariantList& params)
{
    return !db.scalar(sql, params).isNull();
}

// The code as saved in the database, for a sub-agent being edited; "" for a new one.
QString savedCode(db::Database& db, db::Dataset& subRivova)
{
    // Only a row in Edit state has a stored copy to compare with. For an inserted row, the empty
    // result means there is no previous code.
    if (subRivova.state() != db::DatasetState::Edit)
        return {};
    return db.scalar(QStringLiteral("SELECT CodSubAgente FROM SubRivova WHERE IdAgente = ?"),
                     {subRivova.field(QStringLiteral("IdAgente")).value()})
        .toString();
}

} // namespace

void setSubAgentDefaults(db::Dataset& subRivova)
{
    subRivova.field(QStringLiteral("RitAcc")).setValue(0);
    subRivova.field(QStringLiteral("Enasarco")).setValue(0);
}

bool codeUsedInOrders(db::Database& db, const QString& code)
{
    return exists(db, QStringLiteral("SELECT 1 FROM TestaOrdine WHERE CodSubAge = ? LIMIT 1"), {code});
}

QString subAgentBeforePost(db::Database& db, db::Dataset& subRivova)
{
    const QString code = subRivova.field(kCode).asString();
    if (code.trimmed().isEmpty())
        return QStringLiteral("Manca Codice SubAgente.");
    if (subRivova.field(QStringLiteral("SubAgente")).asString().trimmed().isEmpty())
        return QStringLiteral("Manca Descrizione SubAgente.");
    const QString before = savedCode(db, subRivova);
    // The freeze applies only when the code really changes. For example, renaming S1 to S2 is
    // refused if any TestaOrdine row carries S1, while saving S1 unchanged passes.
    if (subRivova.state() == db::DatasetState::Edit && before != code && codeUsedInOrders(db, before))
        return QStringLiteral("Codice SubAgente già utilizzato in Ordini. Il Codice non è modificabile.");
    return {};
}

bool postSubAgent(db::Database& db, db::Dataset& subRivova)
{
    // With nothing pending there is nothing to save, and that counts as success, so the move
    // navigator goes ahead.
    if (!subRivova.isEditing())
        return true;
    const QString before = savedCode(db, subRivova);
    const QString after = subRivova.field(kCode).asString();
    // The transaction spans the three cascading updates and the row's post. It stays uncommitted
    // when post returns false or an exception escapes before commit.
    db::Transaction tx(db);
    if (subRivova.state() == db::DatasetState::Edit && before != after) {
        // Runs before the row is written, so that a refused or failed save takes these back too.
        db.exec(QStringLiteral("UPDATE Cliente SET CodSubAge = ? WHERE CodSubAge = ?"), {after, before});
        // Veline entered by hand carry the code too; they follow it rather than name a code that is gone.
        db.exec(QStringLiteral("UPDATE TestaVeline SET CodSubAge = ? WHERE CodSubAge = ?"), {after, before});
        // Rate rows follow by owner id rather than by old code, so every row of this sub-agent
        // gets the new code.
        db.exec(QStringLiteral("UPDATE SubRivova_Ditte SET CodSubAgente = ? WHERE IdAgente = ?"),
                {after, subRivova.field(QStringLiteral("IdAgente")).value()});
    }
    if (!subRivova.post())
        return false;
    // At this point the post has already succeeded, so a failed commit is the one case where the
    // dataset and the database can disagree; the error is rethrown for the caller to report.
    try {
        tx.commit();
    } catch (const db::Error&) {
        subRivova.requery();   // the dataset shows what the database kept
        throw;
    }
    return true;
}

QString subAgentDeleteRefusal(db::Database& db, const QString& code)
{
    // Orders are checked before veline. Either one is enough to refuse, and the text does not say
    // which one it was.
    if (codeUsedInOrders(db, code)
        || exists(db, QStringLiteral("SELECT 1 FROM TestaVeline WHERE CodSubAge = ? LIMIT 1"), {code}))
        return QStringLiteral("Il SubAgente è associato ad altri archivi\r\nNon è possibile effettuare la cancellazione.");
    return {};
}

void setRateDefaults(db::Dataset& ditte, const QString& subAgentCode)
{
    // The row carries the code as well as the owner id; postSubAgent keeps this code in step when
    // the sub-agent is renamed.
    ditte.field(kCode).setValue(subAgentCode);
    ditte.field(QStringLiteral("ProvDitta")).setValue(0);
    ditte.field(QStringLiteral("ProvDittaVelina")).setValue(0);
}

core::Money rateLimit(db::Database& db, qint64 idMand)
{
    const QVariant agentRate =
        db.scalar(QStringLiteral("SELECT ProvvDittaAgente FROM Mandante WHERE Idmand = ?"), {idMand});
    // Example: a stored 0.125 gives 0.13, and -0.125 gives -0.13.
    return core::roundHalfAwayFromZero(core::Money::fromDb(agentRate), 2);
}

QString rateBeforePost(db::Database& db, db::Dataset& ditte)
{
    const QVariant idMand = ditte.field(QStringLiteral("IdMand")).value();
    // A null IdMand and an id with no Mandante row get the same refusal, which points to the Ditta
    // lookup column in both cases.
    if (idMand.isNull() || db.scalar(QStringLiteral("SELECT count(*) FROM Mandante WHERE Idmand = ?"), {idMand}).toInt() == 0)
        return QStringLiteral("Manca la Ditta.\r\nSelezionarla nella colonna \"Ditta\".");
    const core::Money rate = core::Money::fromDb(ditte.field(QStringLiteral("ProvDitta")).value());
    // The comparison is strict, so a rate equal to the rounded limit is accepted. For example,
    // 5.00 passes against a ProvvDittaAgente of 4.995.
    if (rate > rateLimit(db, ditte.field(QStringLiteral("IdMand")).asInteger()))
        return QStringLiteral("Impossibile inserire una provvigione \r\nsuperiore a quella delle Ditta selezionata.");
    return {};
}

QString rateDeleteRefusal(db::Database& db, const QString& subAgentCode, qint64 idMand)
{
    // Only orders carrying both this sub-agent code and this principal block the deletion; veline
    // are not checked here.
    if (exists(db, QStringLiteral("SELECT 1 FROM TestaOrdine WHERE CodSubAge = ? AND IdMand = ? LIMIT 1"),
               {subAgentCode, idMand}))
        return QStringLiteral("Ditta e SubAgente sono associati ad altri archivi\r\nNon è possibile effettuare la cancellazione.");
    return {};
}

} // namespace masterdata
