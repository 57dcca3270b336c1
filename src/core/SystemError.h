#pragma once
// The likely cause of a failed file or folder operation, in Italian, from the system's error number
// (errno): what the user reads when a disk is full, a folder read-only, a file missing or in use.

#include <QtCore/QString>

namespace core {

// A lower-case phrase, for example "il disco è pieno", or a general one for an unknown number.
QString systemErrorCause(int errorNumber);

// Why a file cannot be written at `path`, found by looking at it and its folder: a folder that does not
// exist, a read-only disk or folder, missing permissions, a full disk. "" when none of these shows. A file
// is written beside itself and then takes its name (a database keeps its journal beside it), so a folder
// that takes no new file is a cause even where the file itself could be written.
QString fileWriteCause(const QString& path);

// Why writing `path` failed: the cause of `errorNumber`, the system's error number of the step that
// failed, or, when it left none, what the file and its folder show now.
QString writeFailureCause(const QString& path, int errorNumber);

// "what: cause." or, without a cause, "what.".
QString withCause(const QString& what, const QString& cause);

} // namespace core
