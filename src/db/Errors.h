#pragma once
// Errors of the database layer. Windows catch them to show their own messages, or hand them to
// Messages::standardError, which tells the user the likely cause in Italian (db/ErrorText.h).

#include <QtCore/QString>
#include <stdexcept>

struct sqlite3;

namespace db {

// Any failure of the database: opening, a statement, a constraint. With an SQLite code the message is
// SQLite's own (technical, English); without one it is the program's own Italian message.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, int sqliteCode = 0, int systemErrno = 0);
    QString message() const { return message_; }
    int sqliteCode() const { return sqliteCode_; }
    // The system's error number behind a failed read or write of the file (errno), or 0.
    int systemErrno() const { return systemErrno_; }
private:
    QString message_;
    int sqliteCode_;
    int systemErrno_;
};

// A row broke a rule of the schema; `kind` says which, so a window can name the likely cause.
class ConstraintError : public Error {
public:
    enum class Kind { Unique, ForeignKey, NotNull, Check, Other };
    ConstraintError(Kind kind, const QString& message, int sqliteCode);
    Kind kind() const { return kind_; }
private:
    Kind kind_;
};

// A text longer than its field allows; found before anything is written.
class TextTooLongError : public Error {
public:
    TextTooLongError(const QString& field, int maxLength, int actualLength);
    QString field() const { return field_; }
    int maxLength() const { return maxLength_; }
private:
    QString field_;
    int maxLength_;
};

// The database is locked by another program for longer than the busy timeout.
class BusyError : public Error {
public:
    using Error::Error;
};

// The silent cancel: a BeforePost, BeforeDelete or similar handler throws it to stop the operation
// without a message (the handler has shown its own). Not derived from Error on purpose.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

// Maps an SQLite result code (extended) and message to the matching error and throws it.
[[noreturn]] void throwSqliteError(int extendedCode, const QString& message, int systemErrno = 0);
// Throws the last error of a connection, with its code, message (and `detail` after it) and errno.
[[noreturn]] void throwLastError(sqlite3* handle, const QString& detail = {});

// True when the error is a violated unique key (a duplicate code or name).
bool isUniqueViolation(const Error& error);

} // namespace db
