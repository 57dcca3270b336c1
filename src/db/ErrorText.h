#pragma once
// What the user reads of a failure: one Italian message naming the likely cause (a full disk, a
// database busy in another program, a read-only file or folder, a missing file, a duplicate, a damaged
// file...), and apart from it the technical text with its codes, which goes only to error.log.
// Messages::standardError uses it, so every window shows database and file errors the same way.
//
//   const db::ErrorText text = db::describeError(e);
//   messages.error(this, text.message);     // "Il database è occupato da un altro programma ..."
//   errorLog.append(className, text.technical);

#include <QtCore/QString>
#include <exception>

namespace db {

struct ErrorText {
    QString message;     // Italian, for the user
    QString technical;   // the original text with its codes, for error.log; empty for the program's own messages
};

// db::Error (by its SQLite code and the system's error number), std::system_error (a file or folder,
// by its errno), and any other exception as an unexpected error. A db::Error without an SQLite code
// carries the program's own Italian message, which passes unchanged. `file`: the file written when it
// is not the program's database (an export file, a backup copy): a full disk, a read-only place, a file
// that cannot be opened and a failed write are said of that file.
ErrorText describeError(const std::exception& error, const QString& file = {});

} // namespace db
