/*
 * Each guard runs parameterised existence queries on the tables that refer to a look-up row, and
 * answers with a fixed Italian refusal at the first hit or with an empty text. lookupDeleteRefusal
 * picks the check by guard; lookupChangeRefusal serves topics only and queries only when the code
 * changes.
 */
#include "masterdata/LookupGuards.h"

#include "db/Database.h"

namespace masterdata {

namespace {

const QString kInUse = QStringLiteral("Questo elemento è associato ad altri archivi\r\n"
                                      "Non è possibile effettuare la cancellazione.");

bool anyRow(db::Database& db, const QString& sql, const QVariant& value)
{
    // A non-null scalar counts as a row found; LIMIT 1 stops at the first referring row.
    return !db.scalar(sql, {value}).isNull();
}

QString categoryRefusal(db::Database& db, const QVariantHash& record)
{
    // Articles hold the category by its text, so record must carry Categoria and not only the key.
    if (!anyRow(db, QStringLiteral("SELECT 1 FROM Articoli WHERE Categoria = ? LIMIT 1"), record.value(QStringLiteral("Categoria"))))
        return {};
    return QStringLiteral("Questo Brand/Categoria è associato ad altri archivi\r\n"
                          "Non è possibile effettuarne la cancellazione.");
}

QString topicRefusal(db::Database& db, const QVariantHash& record)
{
    if (!anyRow(db, QStringLiteral("SELECT 1 FROM CliEleArgomenti WHERE CodArg = ? LIMIT 1"), record.value(QStringLiteral("CodArg"))))
        return {};
    return kInUse;
}

QString bankRefusal(db::Database& db, const QVariantHash& record)
{
    const QVariant id = record.value(QStringLiteral("IdBanca"));
    // TestaFattAcc is searched only when TestaFattura has no row with the bank.
    if (anyRow(db, QStringLiteral("SELECT 1 FROM TestaFattura WHERE IdBanca = ? LIMIT 1"), id)
        || anyRow(db, QStringLiteral("SELECT 1 FROM TestaFattAcc WHERE IdBanca = ? LIMIT 1"), id))
        return kInUse;
    return {};
}

QString clientTypeRefusal(db::Database& db, const QVariantHash& record)
{
    if (!anyRow(db, QStringLiteral("SELECT 1 FROM Cliente WHERE IdTipoCliente = ? LIMIT 1"),
                record.value(QStringLiteral("IdTipoCliente"))))
        return {};
    return QStringLiteral("Questa tipologia è associata ad uno o più clienti\r\n"
                          "Non è possibile effettuarne la cancellazione.");
}

// Veline keep the terms by key, orders and client invoices by their text.
QString paymentTermsRefusal(db::Database& db, const QVariantHash& record)
{
    const QVariant text = record.value(QStringLiteral("Scadenza"));
    // Veline match the key IdTpScad in their IdTipScad column; orders and TestaFattAcc match the
    // Scadenza text in their Pagamento column.
    if (anyRow(db, QStringLiteral("SELECT 1 FROM TestaVeline WHERE IdTipScad = ? LIMIT 1"), record.value(QStringLiteral("IdTpScad")))
        || anyRow(db, QStringLiteral("SELECT 1 FROM TestaOrdine WHERE Pagamento = ? LIMIT 1"), text)
        || anyRow(db, QStringLiteral("SELECT 1 FROM TestaFattAcc WHERE Pagamento = ? LIMIT 1"), text))
        return QStringLiteral("Questo tipo di pagamento è usato in ordini, veline o fatture di clienti\r\n"
                              "Non è possibile effettuarne la cancellazione.");
    return {};
}

} // namespace

QString lookupDeleteRefusal(db::Database& db, LookupGuard guard, const QVariantHash& record)
{
    switch (guard) {
    case LookupGuard::None: return {};
    case LookupGuard::ArticleCategory: return categoryRefusal(db, record);
    case LookupGuard::Topic: return topicRefusal(db, record);
    case LookupGuard::Bank: return bankRefusal(db, record);
    case LookupGuard::ClientType: return clientTypeRefusal(db, record);
    case LookupGuard::PaymentTerms: return paymentTermsRefusal(db, record);
    }
    // Reached only for a guard value outside the enumerators.
    return {};
}

QString lookupChangeRefusal(db::Database& db, LookupGuard guard, const QVariantHash& record)
{
    if (guard != LookupGuard::Topic)
        return {};
    // The code is read back by IdArg; a row not yet stored gives null and is never refused.
    const QVariant stored = db.scalar(QStringLiteral("SELECT CodArg FROM TabArgomenti WHERE IdArg = ?"),
                                      {record.value(QStringLiteral("IdArg"))});
    // Compared as text, so an unchanged code passes without a further query.
    if (stored.isNull() || stored.toString() == record.value(QStringLiteral("CodArg")).toString())
        return {};
    // The stored, old code is searched: a change is refused only while CliEleArgomenti still uses
    // the code being replaced.
    if (!anyRow(db, QStringLiteral("SELECT 1 FROM CliEleArgomenti WHERE CodArg = ? LIMIT 1"), stored))
        return {};
    return QStringLiteral("Argomento già utilizzato in Agenda. Il codice non è modificabile.");
}

} // namespace masterdata
