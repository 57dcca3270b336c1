/*
 * Checks that a path names an existing executable regular file, then starts it detached; every
 * refusal carries an Italian reason.
 */
#include "platform/ProgramLauncher.h"

#include <QtCore/QFileInfo>
#include <QtCore/QProcess>

namespace platform {

ShellResult ProgramLauncher::checkProgram(const QString& program)
{
    const QFileInfo info(program);
    // Empty, missing and non-regular paths such as folders all get the "not installed" text. Only
    // the last part of the path is shown, so "/opt/x/aiuto" shows "aiuto".
    if (program.trimmed().isEmpty() || !info.exists() || !info.isFile())
        return {false, QStringLiteral("Il programma \"%1\" non è installato.").arg(info.fileName())};
    if (!info.isExecutable())
        return {false, QStringLiteral("Il programma \"%1\" non può essere avviato.").arg(info.fileName())};
    return {true, {}};
}

ShellResult QtProgramLauncher::start(const QString& program)
{
    ShellResult checked = checkProgram(program);
    if (!checked.ok)
        return checked;
    // The absolute path keeps a relative name from being looked up on the search path, and the
    // empty list passes no arguments.
    if (!QProcess::startDetached(QFileInfo(program).absoluteFilePath(), {}))
        return {false, QStringLiteral("Impossibile avviare il programma \"%1\".").arg(QFileInfo(program).fileName())};
    return {true, {}};
}

} // namespace platform
