/*
 * Writes a shell script into a folder as an executable file: the interpreter line first, then the
 * given lines verbatim.
 */
#include "common/StandInProgram.h"

#include <QtCore/QFile>

namespace testing_support {

QString writeStandInProgram(const QString& dir, const QByteArray& lines)
{
    const QString path = dir + QStringLiteral("/programma-prova");
    QFile f(path);
    // A file that cannot be opened for writing yields an empty path and leaves nothing behind.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write("#!/bin/sh\n" + lines);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace testing_support
