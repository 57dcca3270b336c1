/*
 * Builds the database exception types and turns SQLite failures into them. throwLastError reads
 * the message, extended code and system errno from the connection. throwSqliteError then chooses
 * the exception class by the extended code first, then by the primary code.
 */
#include "db/Errors.h"

#include <sqlite3.h>

namespace db {

Error::Error(const QString& message, int sqliteCode, int systemErrno)
    : std::runtime_error(message.toStdString()), message_(message), sqliteCode_(sqliteCode), systemErrno_(systemErrno)
{
}

ConstraintError::ConstraintError(Kind kind, const QString& message, int sqliteCode)
    : Error(message, sqliteCode, 0), kind_(kind)
{
}

// Only the limit is stored; the actual length appears just in the message.
TextTooLongError::TextTooLongError(const QString& field, int maxLength, int actualLength)
    : Error(QStringLiteral("Il campo \"%1\" accetta al massimo %2 caratteri (ne contiene %3).")
                .arg(field).arg(maxLength).arg(actualLength)),
      field_(field), maxLength_(maxLength)
{
}

void throwLastError(sqlite3* handle, const QString& detail)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
    // The detail is joined after a space only when it is non-empty.
    throwSqliteError(sqlite3_extended_errcode(handle), detail.isEmpty() ? message : message + QLatin1Char(' ') + detail,
                     sqlite3_system_errno(handle));
}

void throwSqliteError(int extendedCode, const QString& message, int systemErrno)
{
    // Primary-key violations count as Unique, so isUniqueViolation catches both.
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        throw ConstraintError(ConstraintError::Kind::Unique, message, extendedCode);
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        throw ConstraintError(ConstraintError::Kind::ForeignKey, message, extendedCode);
    case SQLITE_CONSTRAINT_NOTNULL:
        throw ConstraintError(ConstraintError::Kind::NotNull, message, extendedCode);
    case SQLITE_CONSTRAINT_CHECK:
        throw ConstraintError(ConstraintError::Kind::Check, message, extendedCode);
    default:
        break;
    }
    // Constraint codes not matched above become Kind::Other. Busy and locked become BusyError.
    // Everything else is a plain Error.
    switch (extendedCode & 0xff) {
    case SQLITE_CONSTRAINT:
        // Constraint errors are built without the system errno.
        throw ConstraintError(ConstraintError::Kind::Other, message, extendedCode);
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw BusyError(message, extendedCode, systemErrno);
    default:
        throw Error(message, extendedCode, systemErrno);
    }
}

bool isUniqueViolation(const Error& error)
{
    const auto* constraint = dynamic_cast<const ConstraintError*>(&error);
    return constraint && constraint->kind() == ConstraintError::Kind::Unique;
}

} // namespace db
