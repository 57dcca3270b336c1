#pragma once
// Import of the clients and their delivery places that another installation exported as the exchange
// files "Qry_Exp_Cli.xml" and "Qry_Exp_Dest.xml" (see RecordsReader.h for their shape).
//
// Clients are matched by their code (CodCli), places by client code and place name, client types by
// their description (a missing type is added). None of the client rules runs: values are stored as the
// file carries them, once each has been checked against its field (type, integer, date, length).
//
// Each file is read whole before anything is written; an unreadable file writes nothing. A readable
// file is written in batches, each in one transaction that holds the database's write lock for a short
// while only (so another program waiting for the database never meets its busy timeout): every record
// that fits is written, a record that does not fit is refused with its number and the others go on.
// When another program holds the database longer than the busy timeout, the import stops before the
// batch it could not write; a retry goes on from there.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

namespace db {
class Database;
}

namespace masterdata::clientimport {

QString clientsFileName();   // "Qry_Exp_Cli.xml"
QString placesFileName();    // "Qry_Exp_Dest.xml"

// The warning that stops a run before anything is read ("Indicare una cartella :", a missing file),
// or "" when both files are in the folder.
QString checkFolder(const QString& folder);

// What the import of a file wrote and refused. A retry counts on from what the run it goes on from had.
struct ImportCounts {
    int imported = 0;          // records written
    std::vector<int> refused;  // numbers (from 1) of the records not written
};

struct ImportOptions {
    int firstRecord = 0;             // the record (from 0) to start with: a retry goes on from where it stopped
    bool continuing = false;         // a retry: the log goes on without the file's heading
    ImportCounts before{};           // a retry: what the runs before it wrote and refused (the report's)
    int maxLockMilliseconds = 500;   // a batch ends once it has held the write lock this long
    std::function<void(int done, int total)> progress;   // after each batch: the records done and all
};

// The counts are those of the whole import of the file, the runs before a retry with it.
struct FileReport : ImportCounts {
    QStringList log;           // the lines of the import log
    QString failure;           // why the file was not (wholly) imported (Italian); "" when it was imported
    bool busy = false;         // stopped because another program held the database: ask to retry
    int nextRecord = 0;        // the record (from 0) a retry starts with
    QStringList technical;     // the database's own texts of what failed, for error.log
};

FileReport importClients(db::Database& db, const QString& path, const ImportOptions& options = {});
FileReport importPlaces(db::Database& db, const QString& path, const ImportOptions& options = {});

// The local IdTipoCliente of the client type with this description (trimmed, case ignored); a missing
// type is added with the description and no code.
qint64 IdTipoClienteDaDescrizione(db::Database& db, const QString& description);

} // namespace masterdata::clientimport
