#pragma once
// The error log "error.log" of the data folder: one entry of three lines per unexpected exception,
// oldest first, appended (never rewritten, so two programs writing at once lose nothing):
//   Error Time Stamp: 03:07 pm on 09/12/19
//   Error Class: <the exception's class name>
//   Error Message: <the message, line breaks kept>
// Line ends CRLF. A failure to write is reported to the caller. A new log is readable by its owner only.

#include "core/Clock.h"
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <exception>

namespace core {

class ErrorLog {
public:
    ErrorLog(QString path, const Clock& clock);

    // Appends one entry; false when the file cannot be written.
    bool append(const QString& errorClass, const QString& message) const;
    // The class name of a C++ exception (demangled type name) and its what() text.
    bool append(const std::exception& error) const;
    // The class name of a C++ exception and the given text (its technical description).
    bool append(const std::exception& error, const QString& message) const;

    // The three lines of an entry, without line ends (used by append; exposed for tests).
    static QStringList entryLines(const QDateTime& at, const QString& errorClass, const QString& message);

    QString path() const { return path_; }

private:
    QString path_;
    const Clock& clock_;
};

} // namespace core
