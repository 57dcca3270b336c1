#pragma once
// The SQLite file "VexSqlLite.DB" of the data folder, which the companion application reads through the
// user's DropBox folder: its tables Cliente, Mandante, Ditte and ListinoBase take the clients, the
// principals, the principals' names and the base price list of every article.
//
// The file and any of the four tables that is missing are created (text columns TEXT, prices and
// discounts REAL, no keys). Each table is replaced in a transaction of its own: emptied, then one row per
// source row, every value bound; a failure leaves that table as it was and stops the export, the tables
// written before it stay written. A null text is written as "", a null number as 0. Prezzo is the
// article's PrezzoUnitario as stored; its discounts travel in Sconto1..Sconto3; IVA is the VAT rate as
// text in the general form ("22", "4,5").
//
// DropBox is present when its marker file "VexDropBox.ini" lies in the DropBox folder named by the key
// Cartella of section [DropBox] of "DropBox.ini" in the data folder (a relative folder is taken from the
// data folder); without the key, the folder "Dropbox" of the user's home.

#include <QtCore/QString>
#include <functional>
#include <memory>

namespace core {
class AppPaths;
}
namespace db {
class Database;
}

namespace exchange {

inline const QString kCompanionFile = QStringLiteral("VexSqlLite.DB");
inline const QString kDropBoxMarker = QStringLiteral("VexDropBox.ini");
inline const QString kDropBoxSettingsFile = QStringLiteral("DropBox.ini");

// The DropBox folder where the marker is looked for.
QString dropBoxFolder(const core::AppPaths& paths, const QString& homeDir);
// True when the marker file lies in that folder.
bool dropBoxPresent(const core::AppPaths& paths, const QString& homeDir);

// Opens the export file (creating it) and creates the tables that are missing; the file keeps no
// journal beside itself once a transaction ends (never a write-ahead log), so that the file alone, as
// the companion reads it, is whole. Throws db::Error (a file or folder that cannot be written says why:
// read-only, no permission, a full disk, in use by another program).
std::unique_ptr<db::Database> openCompanionFile(const QString& path);

struct CompanionExportEvents {
    // The lines of the progress memo, as each step ends ("Anagrafica Clienti esportata con successo").
    std::function<void(const QString& line)> line;
    // The rows of the table being written: done of total (told every few hundred rows and at its end).
    std::function<void(int done, int total)> rows;
};

// Replaces the rows of the four tables of `target` with those of `source`, in the order Cliente,
// Mandante, Ditte, ListinoBase. Throws db::Error at the first table that fails (that table rolled back).
void writeCompanionTables(db::Database& source, db::Database& target, const CompanionExportEvents& events = {});

} // namespace exchange
