#pragma once
// The data folder: the one place where the program keeps its database "Tarsello.db", its INI files,
// "error.log", the marker files and the folders Modelli and XML_Temp. It is the folder of the
// executable when that folder is writable (a portable install), otherwise the user's application-data
// folder. Tests point it at a temporary folder.

#include <QtCore/QString>

namespace core {

class AppPaths {
public:
    // The data folder chosen as above for the running executable.
    static AppPaths forExecutable(const QString& executableDir);
    // A given folder (tests, or a chosen data folder). The folder is created when missing.
    explicit AppPaths(QString dataDir);

    QString dataDir() const { return dataDir_; }
    QString file(const QString& name) const;         // dataDir + "/" + name
    QString databaseFile() const;                    // "Tarsello.db"
    QString errorLogFile() const;                    // "error.log"
    QString modelliDir() const;                      // "Modelli"
    QString modelliFile(const QString& name) const;  // "Modelli/<name>"
    QString xmlTempDir() const;                      // "XML_Temp"
    bool markerExists(const QString& markerName) const;   // e.g. "VGuida.txt"
    // Writes the marker as a one-line text file (its name when no line is given); false on failure.
    bool createMarker(const QString& markerName, const QString& line = {}) const;

private:
    QString dataDir_;
};

} // namespace core
