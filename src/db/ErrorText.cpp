/*
 * Turns an exception into a user message plus a technical text, choosing the path by dynamic type.
 * A db::Error with an SQLite code is described by databaseMessage, with constraint kinds checked
 * first and then the primary result code; technicalText adds its code, message and errno. A
 * db::Error with code 0 passes its own message through. A std::system_error is described through
 * its error number, and anything else gets a generic message with what(). When `file` is given,
 * the busy, full-disk, read-only, open and I/O messages name that file instead of the database.
 */
#include "db/ErrorText.h"

#include "core/SystemError.h"
#include "db/Errors.h"

#include <QtCore/QDir>
#include <cerrno>
#include <sqlite3.h>
#include <system_error>

namespace db {

namespace {

const QString kAssistance = QStringLiteral("Se il problema si ripete contattare il servizio di assistenza.");

QString technicalText(const Error& e)
{
    // The errno part is added only when it is nonzero. An error with code 5 and errno 0 gives just
    // "SQLite 5: " followed by the message.
    QString text = QStringLiteral("SQLite %1: %2").arg(e.sqliteCode()).arg(e.message());
    if (e.systemErrno() != 0)
        text += QStringLiteral(" (errno %1: %2)").arg(e.systemErrno()).arg(QString::fromLocal8Bit(std::generic_category().message(e.systemErrno())));
    return text;
}

QString constraintMessage(const ConstraintError& e)
{
    // Check and Other share the general message after the switch. That return also covers any kind
    // value outside the enum.
    switch (e.kind()) {
    case ConstraintError::Kind::Unique:
        return QStringLiteral("Esiste già un elemento con lo stesso codice o la stessa descrizione: il dato non è stato salvato.");
    case ConstraintError::Kind::ForeignKey:
        return QStringLiteral("Il dato è collegato ad altri archivi, oppure ne richiama uno che non esiste: l'operazione non è stata eseguita.");
    case ConstraintError::Kind::NotNull:
        return QStringLiteral("Manca un dato obbligatorio: il dato non è stato salvato.");
    case ConstraintError::Kind::Check:
    case ConstraintError::Kind::Other:
        break;
    }
    return QStringLiteral("Un valore non è ammesso: il dato non è stato salvato.");
}

QString databaseMessage(const Error& e, const QString& file)
{
    // Constraint errors are described by their kind, not by the code switch, so they are handled
    // first.
    if (const auto* constraint = dynamic_cast<const ConstraintError*>(&e))
        return constraintMessage(*constraint);
    const int system = e.systemErrno();
    // Masking keeps the low byte, the primary result code. An extended I/O code therefore falls
    // into the SQLITE_IOERR case.
    switch (e.sqliteCode() & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        // With a file named, a busy or locked database is reported as that file being unwritable,
        // with the EBUSY cause.
        if (!file.isEmpty())
            return QStringLiteral("Il file %1 non si può scrivere: %2.").arg(QDir::toNativeSeparators(file), core::systemErrorCause(EBUSY));
        return QStringLiteral("Il database è occupato da un altro programma (per esempio l'altra edizione di Corvalto "
                              "o un programma di copia). Riprovare tra qualche istante.");
    case SQLITE_FULL:
        return QStringLiteral("Il disco che contiene %1 è pieno: liberare spazio e riprovare.")
            .arg(file.isEmpty() ? QStringLiteral("il database") : QStringLiteral("il file ") + QDir::toNativeSeparators(file));
    case SQLITE_READONLY:
        if (!file.isEmpty())
            return QStringLiteral("Il file %1 non si può scrivere: il file, la sua cartella o il disco sono di sola lettura.")
                .arg(QDir::toNativeSeparators(file));
        return QStringLiteral("Il database non si può modificare: il file, la sua cartella o il disco sono di sola lettura.");
    case SQLITE_CANTOPEN:
        if (!file.isEmpty())
            return core::withCause(QStringLiteral("Il file %1 non si può aprire").arg(QDir::toNativeSeparators(file)),
                                   core::writeFailureCause(file, system));
        return QStringLiteral("Il file del database non si può aprire: ")
               + (system != 0 ? core::systemErrorCause(system) : QStringLiteral("la cartella non esiste o mancano i permessi"))
               + QLatin1Char('.');
    case SQLITE_IOERR:
        if (!file.isEmpty())
            return QStringLiteral("Errore di scrittura del file %1: %2.")
                .arg(QDir::toNativeSeparators(file), system != 0 ? core::systemErrorCause(system) : QStringLiteral("il disco non risponde o è pieno"));
        return QStringLiteral("Errore di lettura o scrittura del database: ")
               + (system != 0 ? core::systemErrorCause(system) : QStringLiteral("il disco non risponde o è pieno"))
               + QStringLiteral(". ") + kAssistance;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Il file del database è danneggiato oppure non è un database di Corvalto. ") + kAssistance;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Mancano i permessi per accedere al database.");
    case SQLITE_NOMEM:
        return QStringLiteral("La memoria è insufficiente per completare l'operazione.");
    case SQLITE_TOOBIG:
        return QStringLiteral("Un dato è troppo grande per essere salvato.");
    default:
        return QStringLiteral("Si è verificato un errore del database. ") + kAssistance;
    }
}

} // namespace

ErrorText describeError(const std::exception& error, const QString& file)
{
    if (const auto* e = dynamic_cast<const Error*>(&error)) {
        // Code 0 marks the program's own message: it is shown as is, with no technical text.
        if (e->sqliteCode() == 0)
            return {e->message(), {}};
        return {databaseMessage(*e, file), technicalText(*e)};
    }
    if (const auto* e = dynamic_cast<const std::system_error*>(&error)) {
        // The number is used only from the generic or system category. Any other category gives 0,
        // so systemErrorCause is passed 0.
        const int number = e->code().category() == std::generic_category() || e->code().category() == std::system_category()
                               ? e->code().value()
                               : 0;
        if (!file.isEmpty())
            return {QStringLiteral("Errore di scrittura del file %1: %2.").arg(QDir::toNativeSeparators(file), core::systemErrorCause(number)),
                    QString::fromLocal8Bit(e->what())};
        return {QStringLiteral("Operazione sul file non riuscita: ") + core::systemErrorCause(number) + QLatin1Char('.'),
                QString::fromLocal8Bit(e->what())};
    }
    // Any other exception gets the generic message, and its what() text goes only to the technical
    // part.
    return {QStringLiteral("Si è verificato un errore imprevisto. ") + kAssistance, QString::fromLocal8Bit(error.what())};
}

} // namespace db
