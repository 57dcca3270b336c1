#pragma once
// A stand-in for an outside program (the mail program, ...): an executable shell script.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace testing_support {

// Writes the script of the given lines into `dir` and returns its path ("" when it cannot).
QString writeStandInProgram(const QString& dir, const QByteArray& lines);

} // namespace testing_support
