/*
 * Keeps three things in step: the send counter in the first Rivova row (ordered by IdAgente), the
 * file path each document records in FA_NomeXML, and the files on disk. nextProgressive searches
 * upward from the stored counter for a file name that no document of either table has recorded.
 * acceptInvoiceFile writes the file first. It then re-checks the counter and the name inside one
 * transaction, records the path and advances the counter, and removes the file again if that
 * transaction fails. deleteInvoiceFile removes the file before it clears the document's path.
 * table() and key() pick the header table and id column by kind.
 */
#include "invoicing/einvoice/EInvoiceStore.h"

#include "core/WholeFile.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "invoicing/einvoice/FileName.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <algorithm>

namespace invoicing {

namespace {

QString table(InvoiceKind kind)
{
    return kind == InvoiceKind::Commission ? QStringLiteral("TestaFattura") : QStringLiteral("TestaFattAcc");
}

QString key(InvoiceKind kind)
{
    return kind == InvoiceKind::Commission ? QStringLiteral("IdFatt") : QStringLiteral("IdDoc");
}

qint64 counter(db::Database& db)
{
    // Reads the counter from the same first Rivova row that acceptInvoiceFile updates; a NULL
    // value converts to 0.
    return db.scalar(QStringLiteral("SELECT FA_Age_ProgInvio FROM Rivova ORDER BY IdAgente LIMIT 1")).toLongLong();
}

// Whether a document of either kind records a file of this name, in whatever folder.
bool nameRecorded(db::Database& db, const QString& fileName)
{
    // A stored path matches when it equals the name, ignoring case and surrounding blanks, or when
    // its last length+1 characters are a slash or backslash followed by the name. For "A.xml" (5
    // characters) the tail taken is 6 characters, so "C:\Fatture\a.xml" matches and "XA.xml" does
    // not.
    const QString sql = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT FA_NomeXML AS p FROM TestaFattura UNION ALL SELECT FA_NomeXML FROM TestaFattAcc) "
        "WHERE upper(trim(p)) = upper(?1) OR upper(substr(trim(p), -length(?1) - 1)) IN (upper('/' || ?1), upper('\\' || ?1))");
    return db.scalar(sql, {fileName}).toLongLong() > 0;
}

} // namespace

qint64 nextProgressive(db::Database& db, const QString& fiscalCode)
{
    // A negative counter is treated as 0, so the search then starts at 1; it never goes past
    // lastProgressive().
    for (qint64 p = std::max<qint64>(counter(db), 0) + 1; p <= lastProgressive(); ++p) {
        const QString name = invoiceFileName(fiscalCode, p);
        // A progressive whose generated name is empty is returned without a database lookup.
        if (name.isEmpty() || !nameRecorded(db, name))
            return p;
    }
    // Reached when every candidate up to lastProgressive() is already recorded, or when the
    // counter is already at or past it.
    return 0;
}

QString storedInvoiceFile(db::Database& db, InvoiceKind kind, const QVariant& id)
{
    return db.scalar(QStringLiteral("SELECT FA_NomeXML FROM %1 WHERE %2 = ?").arg(table(kind), key(kind)), {id}).toString().trimmed();
}

QString writeInvoiceFile(const QString& folder, const QString& fileName, const QByteArray& xml, QString* error, QString* technical)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("Impossibile creare la cartella %1.").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    const QString path = QDir(folder).filePath(fileName);
    if (const core::WriteResult written = core::writeWholeFile(path, xml); !written) {
        if (technical)
            *technical = QStringLiteral("Scrittura del file %1: %2").arg(path, written.technical);
        *error = written.message();
        return {};
    }
    return path;
}

QString acceptInvoiceFile(db::Database& db, InvoiceKind kind, const QVariant& id, const QByteArray& xml, const QString& folder,
                          const QString& fileName, qint64 progressive, QString* technical)
{
    // Checked here because writeInvoiceFile would silently replace an existing file of this name.
    const QString target = QDir(folder.trimmed()).filePath(fileName);
    if (QFileInfo::exists(target))
        return QStringLiteral("Nella cartella scelta esiste già un file di nome %1: la fattura non è stata salvata.\n"
                              "Scegliere un'altra cartella.").arg(fileName);
    QString error;
    const QString path = writeInvoiceFile(folder.trimmed(), fileName, xml, &error, technical);
    if (path.isEmpty())
        return error;
    try {
        db::Transaction t(db);
        // Re-checked inside the transaction: another acceptance may have advanced the counter or
        // recorded this name since nextProgressive proposed it. The throw leaves the transaction
        // uncommitted.
        if (counter(db) >= progressive || nameRecorded(db, fileName))
            throw db::Error(QStringLiteral("Il progressivo di invio %1 è già stato usato: creare di nuovo il file.").arg(progressiveText(progressive)));
        db.exec(QStringLiteral("UPDATE %1 SET FA_NomeXML = ? WHERE %2 = ?").arg(table(kind), key(kind)), {QDir::toNativeSeparators(path), id});
        db.exec(QStringLiteral("UPDATE Rivova SET FA_Age_ProgInvio = ? WHERE IdAgente = (SELECT IdAgente FROM Rivova ORDER BY IdAgente LIMIT 1)"),
                {progressive});
        t.commit();
    } catch (const db::Error& e) {
        // The written copy is removed so that no file on disk lacks a record on a document.
        QFile::remove(path);
        if (technical)
            *technical = QStringLiteral("Registrazione della fattura elettronica %1: %2").arg(path, e.message());
        // Only the progressive conflict is shown to the user verbatim; every other database error
        // gets the generic text, with the detail kept in `technical`.
        return e.message().startsWith(QStringLiteral("Il progressivo")) ? e.message()
                                                                          : QStringLiteral("Impossibile registrare la fattura elettronica: il file non è stato salvato.");
    }
    return {};
}

QString deleteInvoiceFile(db::Database& db, InvoiceKind kind, const QVariant& id, QString* technical)
{
    const QString stored = storedInvoiceFile(db, kind, id);
    const QFileInfo info(QDir::fromNativeSeparators(stored));
    // Nothing is removed unless the stored path names an existing regular file, not a symbolic
    // link, whose name has the form of an invoice file.
    if (stored.isEmpty() || !info.isFile() || info.isSymLink() || !isInvoiceFileName(info.fileName()))
        return QStringLiteral("il file non è stato eliminato");
    if (!QFile::remove(info.absoluteFilePath())) {
        if (technical)
            *technical = QStringLiteral("Eliminazione del file %1 non riuscita").arg(info.absoluteFilePath());
        return QStringLiteral("il file non è stato eliminato");
    }
    // The record is cleared only after a successful removal, so a failure leaves the document
    // still pointing at its file.
    db.exec(QStringLiteral("UPDATE %1 SET FA_NomeXML = '' WHERE %2 = ?").arg(table(kind), key(kind)), {id});
    return {};
}

} // namespace invoicing
