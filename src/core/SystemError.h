#pragma once
// The likely cause of a failed file or folder operation, in Italian, from the system's error number
// (errno): what the user reads when a disk is full, a folder read-only, a file missing or in use.

#include <QtCore/QString>

namespace core {

// A lower-case phrase, for example "il disco è pieno", or a general one for an unknown number.
QString systemErrorCause(int errorNumber);

// Why a file cannot be written at `path`, found by looking at it and its folder: a folder that does not
// exist, a read-only disk or folder, missing permissions, a full disk. "" when none of these shows.
QString fileWriteCause(const QString& path);

// "what: cause." or, without a cause, "what.".
QString withCause(const QString& what, const QString& cause);

} // namespace core
