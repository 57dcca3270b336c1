/*
 * Holds the register's rules as free functions over the database and datasets: defaults for new
 * records, the checks run before a save, the messages for refused saves, the client, binder and
 * dossier filter with the lists it offers, and the SQL of the client lists and of the expiry
 * schedule. The checks return the first refusal text or an empty string, so callers test
 * isEmpty(). No state is kept between calls; each query helper reads the database every time it is
 * called.
 */
#include "office/RegisterRules.h"

#include "core/TypedDate.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "db/Statement.h"
#include "office/SaveErrors.h"

namespace office {

namespace {

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The distinct non-empty values of a column of TestaRegDoc, of one client when given.
QStringList distinctValues(db::Database& db, const QString& column, const QVariant& idCli)
{
    // Rows whose column is NULL or empty are excluded by the coalesce; the column name is spliced
    // into the text, while the client key is bound; a null or invalid idCli lists the values of
    // every client.
    QString sql = QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM TestaRegDoc WHERE coalesce(")
                  + column + QStringLiteral(", '') <> '' ");
    QVariantList params;
    if (!idCli.isNull() && idCli.isValid()) {
        sql += QStringLiteral("AND IDCli = ? ");
        params << idCli;
    }
    sql += QStringLiteral("ORDER BY ") + column;
    QStringList values;
    db.forEach(sql, params, [&values](const db::Statement& st) {
        values << st.value(0).toString();
        return true;
    });
    return values;
}

} // namespace

void applyNewEntryDefaults(db::Dataset& entry, const QDate& today)
{
    entry.field(QStringLiteral("DataReg")).setValue(today);
}

void applyNewDocumentDefaults(db::Dataset& document, const QDate& today)
{
    document.field(QStringLiteral("DtInEf")).setValue(today);
    document.field(QStringLiteral("DtFnEf")).setValue(today);
}

QString checkEntryBeforePost(const QVariant& idCli, const QString& rifDoc, const QVariant& dataReg)
{
    // Any key that reads as 0 counts as missing, including a text that is not a number, since
    // toLongLong then yields 0.
    if (idCli.isNull() || !idCli.isValid() || idCli.toLongLong() == 0)
        return QStringLiteral("Mancano i dati del cliente.");
    // A reference made only of spaces counts as missing.
    if (rifDoc.trimmed().isEmpty())
        return QStringLiteral("Manca il Riferimento documento.");
    if (dataReg.isNull() || !core::isRecordDate(dataReg.toDate()))
        return QStringLiteral("Manca la data registrazione.");
    return {};
}

QString checkEntryBeforePost(db::Dataset& entry)
{
    return checkEntryBeforePost(entry.field(QStringLiteral("IDCli")).value(), entry.field(QStringLiteral("RifDoc")).asString(),
                                entry.field(QStringLiteral("DataReg")).value());
}

QString checkDocumentBeforePost(db::Dataset& document)
{
    if (document.field(QStringLiteral("DesDoc")).asString().trimmed().isEmpty())
        return QStringLiteral("Manca descrizione Documento.");
    return {};
}

QString entryPostErrorMessage(const db::Error& error)
{
    // Only a unique-key violation gets the duplicate-number sentence; every other error goes
    // through saveErrorMessage with this entry's fallback sentence.
    if (db::isUniqueViolation(error))
        return QStringLiteral("Si sta cercando di utilizzare un numero documento già esistente.");
    return saveErrorMessage(error, QStringLiteral("Impossibile registrare il documento."));
}

QString documentPostErrorMessage(const db::Error& error)
{
    return saveErrorMessage(error, QStringLiteral("Impossibile registrare la riga del documento."));
}

bool entryHasDocuments(db::Database& db, const QVariant& idDoc)
{
    if (idDoc.isNull() || !idDoc.isValid())
        return false;
    // LIMIT 1 stops at the first matching row; scalar gives null when there is none, which answers
    // false.
    return !db.scalar(QStringLiteral("SELECT 1 FROM RigheRegDoc WHERE IDDoc = ? LIMIT 1"), {idDoc}).isNull();
}

bool clientChangeRefused(db::Database& db, const QVariant& idDoc, const QVariant& idCli)
{
    if (!entryHasDocuments(db, idDoc))
        return false;
    // Both keys compare as integers: a stored 12 and a new "12" are the same client; a missing
    // entry row reads as 0, so any nonzero client then differs.
    const QVariant stored = db.scalar(QStringLiteral("SELECT IDCli FROM TestaRegDoc WHERE IDDoc = ?"), {idDoc});
    return stored.toLongLong() != idCli.toLongLong();
}

bool RegisterFilter::matches(const QVariant& idCli, const QString& faldDoc, const QString& pratDoc) const
{
    // The client compares as the decimal text of the key: key 7 matches "7" but never "07"; a null
    // key fails whenever a client is set.
    if (hasClient() && (idCli.isNull() || QString::number(idCli.toLongLong()) != client))
        return false;
    // Binder and dossier need the whole text equal apart from case, not a prefix or substring.
    if (hasBinder() && !sameText(faldDoc, binder))
        return false;
    if (hasDossier() && !sameText(pratDoc, dossier))
        return false;
    return true;
}

bool RegisterFilter::matches(db::Dataset& entry) const
{
    return matches(entry.field(QStringLiteral("IDCli")).value(), entry.field(QStringLiteral("FaldDoc")).asString(),
                   entry.field(QStringLiteral("PratDoc")).asString());
}

QStringList registerBinders(db::Database& db, const QVariant& idCli)
{
    return distinctValues(db, QStringLiteral("FaldDoc"), idCli);
}

QStringList registerDossiers(db::Database& db, const QVariant& idCli)
{
    return distinctValues(db, QStringLiteral("PratDoc"), idCli);
}

QString expiryRefusal(const ExpirySelection& selection)
{
    if (QString refusal = periodRefusal(selection.start, selection.end); !refusal.isEmpty())
        return refusal;
    if (selection.client.missing())
        return QStringLiteral("Nessun cliente selezionata.");
    return {};
}

namespace {

// Name X with contact Y gives "X - Y"; a contact that is empty or only spaces gives just "X".
const QString kNominativo = QStringLiteral(
    "RagioneSociale || CASE WHEN trim(coalesce(Contatto, '')) <> '' THEN ' - ' || Contatto ELSE '' END AS Nominativo");

} // namespace

QString registerClientsSql()
{
    // Clients with the same name keep the order of their keys.
    return QStringLiteral("SELECT IdCliente, RagioneSociale, Contatto, ") + kNominativo
           + QStringLiteral(" FROM Cliente ORDER BY RagioneSociale, IdCliente");
}

QString registerClientSql()
{
    return QStringLiteral("SELECT IdCliente, RagioneSociale, Contatto, ") + kNominativo + QStringLiteral(" FROM Cliente WHERE IdCliente = ?");
}

BoundQuery expiryQuery(const ExpirySelection& selection)
{
    // Dates bind as ISO text (yyyy-MM-dd) and BETWEEN includes both ends; the inner joins drop
    // entries without documents or without a matching client, and a NULL DtFnEf never satisfies
    // the range.
    BoundQuery q{QStringLiteral(
                     "SELECT TestaRegDoc.DataReg, TestaRegDoc.IDCli AS IdCli, Cliente.RagioneSociale, TestaRegDoc.RifDoc, "
                     "TestaRegDoc.PratDoc, TestaRegDoc.FaldDoc, RigheRegDoc.DtInEf, RigheRegDoc.DtFnEf, RigheRegDoc.DesDoc, "
                     "RigheRegDoc.LinkDoc, RigheRegDoc.TipoDoc, RigheRegDoc.PrgDoc "
                     "FROM (TestaRegDoc INNER JOIN Cliente ON TestaRegDoc.IDCli = Cliente.IdCliente) "
                     "INNER JOIN RigheRegDoc ON TestaRegDoc.IDDoc = RigheRegDoc.IDDoc "
                     "WHERE RigheRegDoc.DtFnEf BETWEEN ? AND ? "),
                 {selection.start.toString(Qt::ISODate), selection.end.toString(Qt::ISODate)}};
    // With a single client its key binds as the third parameter, after the two dates.
    if (selection.client.single) {
        q.sql += QStringLiteral("AND TestaRegDoc.IDCli = ? ");
        q.params << selection.client.key;
    }
    // Within a day, entries and their documents keep the order in which they were registered, so
    // that the report's groups stay whole.
    q.sql += QStringLiteral("ORDER BY Cliente.RagioneSociale, TestaRegDoc.DataReg, TestaRegDoc.IDDoc, RigheRegDoc.PrgDoc");
    return q;
}

} // namespace office
