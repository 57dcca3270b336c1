/*
 * Chooses the folder that holds the program's data files and builds paths inside it. forExecutable
 * prefers the executable's folder when a probe file can be created there, and otherwise uses the
 * platform's application data location. The constructor cleans the path and creates the folder.
 * Every other path joins that folder with a fixed or given name, and markers are small text files
 * checked by their existence.
 */
#include "core/AppPaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>

namespace core {

namespace {

// Whether a file can be created in the folder: a probe file is created and removed at once.
bool isWritableFolder(const QString& dir)
{
    if (!QFileInfo(dir).isDir())
        return false;
    QTemporaryFile probe(dir + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();
}

} // namespace

AppPaths AppPaths::forExecutable(const QString& executableDir)
{
    if (isWritableFolder(executableDir))
        return AppPaths(executableDir);
    return AppPaths(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

AppPaths::AppPaths(QString dataDir) : dataDir_(QDir::cleanPath(std::move(dataDir)))
{
    // mkpath also creates any missing parent folders.
    QDir().mkpath(dataDir_);
}

QString AppPaths::file(const QString& name) const
{
    return dataDir_ + u'/' + name;
}

QString AppPaths::databaseFile() const
{
    return file(QStringLiteral("Tarsello.db"));
}

QString AppPaths::errorLogFile() const
{
    return file(QStringLiteral("error.log"));
}

QString AppPaths::modelliDir() const
{
    return file(QStringLiteral("Modelli"));
}

QString AppPaths::modelliFile(const QString& name) const
{
    return modelliDir() + u'/' + name;
}

QString AppPaths::xmlTempDir() const
{
    return file(QStringLiteral("XML_Temp"));
}

bool AppPaths::markerExists(const QString& markerName) const
{
    // A folder with the marker's name does not count as a marker.
    return QFileInfo(file(markerName)).isFile();
}

// The marker holds its own name on one line.
bool AppPaths::createMarker(const QString& markerName, const QString& line) const
{
    QFile marker(file(markerName));
    if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // An empty line writes the marker's name instead, and the text always ends with CRLF.
    const QByteArray text = (line.isEmpty() ? markerName : line).toUtf8() + "\r\n";
    // The call returns true only when every byte was written, so a short write returns false.
    return marker.write(text) == text.size();
}

} // namespace core
