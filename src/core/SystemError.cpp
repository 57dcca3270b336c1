/*
 * Turns errno values into Italian phrases for user messages. When no number is at hand, it probes
 * the path and its folder instead and names the first trouble it finds. The probe order is fixed:
 * a missing folder, a folder that is not a directory, a path that is a folder, a file that cannot
 * be written, a folder that cannot be written, then a disk with no free blocks. withCause joins a
 * description and a cause into one sentence.
 */
#include "core/SystemError.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <sys/statvfs.h>
#include <unistd.h>

namespace core {

QString systemErrorCause(int errorNumber)
{
    // Several numbers share one phrase, for example ENOSPC and EDQUOT both read as a full disk.
    // Any number not listed gives the general phrase carrying the number itself.
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("il disco è pieno (liberare spazio e riprovare)");
    case EFBIG:
        return QStringLiteral("il file ha raggiunto la dimensione massima che il disco ammette");
    case EROFS:
        return QStringLiteral("il disco o la cartella è di sola lettura");
    case EACCES:
    case EPERM:
        return QStringLiteral("mancano i permessi sul file o sulla cartella");
    case ENOENT:
        return QStringLiteral("il file o la cartella non esiste");
    case ENOTDIR:
        return QStringLiteral("una parte del percorso non è una cartella");
    case EISDIR:
        return QStringLiteral("il percorso indica una cartella, non un file");
    case EEXIST:
        return QStringLiteral("il file esiste già");
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return QStringLiteral("il file è in uso da un altro programma");
    case ENAMETOOLONG:
        return QStringLiteral("il nome del file è troppo lungo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("il sistema ha troppi file aperti");
    case ENOMEM:
        return QStringLiteral("la memoria è insufficiente");
    case EIO:
        return QStringLiteral("il disco non si legge o non si scrive (errore del supporto)");
    case ENXIO:
    case ENODEV:
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
        return QStringLiteral("il disco o la cartella di rete non è raggiungibile");
    default:
        return QStringLiteral("il sistema ha rifiutato l'operazione (errore n. %1)").arg(errorNumber);
    }
}

QString fileWriteCause(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    // The folder is checked first: when it exists but is not a directory the cause is ENOTDIR,
    // otherwise ENOENT.
    if (!QFileInfo(folder).isDir())
        return systemErrorCause(QFileInfo::exists(folder) ? ENOTDIR : ENOENT);
    if (file.isDir())
        return systemErrorCause(EISDIR);
    // access sets errno when it refuses, so a read-only mount gives EROFS and missing rights
    // EACCES. A file that does not exist yet skips this test.
    if (file.exists() && ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) != 0)
        return systemErrorCause(errno);
    // The folder is tested even after the file passed, because a folder that takes no new file
    // still makes the write fail.
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return systemErrorCause(errno);
    struct statvfs disk {};
    // f_bavail counts the blocks left to unprivileged users. When statvfs itself fails, this test
    // is skipped.
    if (::statvfs(QFile::encodeName(folder).constData(), &disk) == 0 && disk.f_bavail == 0)
        return systemErrorCause(ENOSPC);
    return {};
}

QString writeFailureCause(const QString& path, int errorNumber)
{
    // A nonzero error number always wins over the probe, which runs only when the failed step left
    // none.
    return errorNumber != 0 ? systemErrorCause(errorNumber) : fileWriteCause(path);
}

QString withCause(const QString& what, const QString& cause)
{
    if (cause.isEmpty())
        return what + QLatin1Char('.');
    return what + QStringLiteral(": ") + cause + QLatin1Char('.');
}

} // namespace core
