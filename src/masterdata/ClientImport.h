#pragma once
// Import of the clients and their delivery places that another installation exported as the exchange
// files "Qry_Exp_Cli.xml" and "Qry_Exp_Dest.xml" (see RecordsReader.h for their shape).
//
// Clients are matched by their code (CodCli), places by client code and place name, client types by
// their description (a missing type is added). None of the client rules runs: values are stored as the
// file carries them, once each has been checked against its field (type, integer, date, length).
//
// Each file is read whole before anything is written; an unreadable file writes nothing. A readable
// file is imported in one transaction: every record that fits is written, a record that does not fit
// is refused with its number and the others go on.

#include <QtCore/QString>
#include <QtCore/QStringList>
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

struct FileReport {
    QStringList log;           // the lines of the import log
    QString failure;           // why nothing of the file was written (Italian); "" when it was imported
    int imported = 0;          // records written
    std::vector<int> refused;  // numbers (from 1) of the records not written
};

FileReport importClients(db::Database& db, const QString& path);
FileReport importPlaces(db::Database& db, const QString& path);

// The local IdTipoCliente of the client type with this description (trimmed, case ignored); a missing
// type is added with the description and no code.
qint64 IdTipoClienteDaDescrizione(db::Database& db, const QString& description);

} // namespace masterdata::clientimport
