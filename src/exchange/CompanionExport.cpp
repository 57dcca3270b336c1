/*
 * Builds a companion SQLite file with flat Cliente, Mandante, Ditte and ListinoBase tables and
 * fills them from the program's database. tables() describes each target table: its columns, the
 * kind of each column, and the SELECT and count that feed it. createSql and insertSql build the
 * SQL from that description, and exported converts each value by kind. openCompanionFile is called
 * first: it opens the file with a rollback journal and creates the tables. writeCompanionTables
 * then empties and refills each table inside its own transaction, reporting progress through the
 * events.
 */
#include "exchange/CompanionExport.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/SystemError.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "orders/OrderDocumentTexts.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>
#include <algorithm>
#include <cerrno>
#include <vector>

namespace exchange {

namespace {

// How a source value is written: text (null -> ""), a number (null -> 0), a price read as money, or a
// number written as text in the general form (null -> "0").
enum class Kind { Text, Number, Price, NumberText };

struct Column {
    const char* name;
    Kind kind;
};

struct Table {
    const char* name;
    std::vector<Column> columns;
    // writeTable reads values by position, so source column i must feed target column i.
    const char* select;   // one source column per target column, in their order
    // Used only for the progress total.
    const char* count;
    // Memo lines after the emptying, before the rows and at the end; none for a table written silently.
    const char* emptied;
    const char* running;
    const char* done;
};

// Only the contact column differs: "Contatto" for Cliente and "ContattoPrincipale" for Mandante,
// giving 11 columns to match each SELECT.
std::vector<Column> addressColumns(const char* contact)
{
    return {{"RagioneSociale", Kind::Text}, {"Indirizzo", Kind::Text}, {"CAP", Kind::Text}, {"Localita", Kind::Text},
            {"Prov", Kind::Text},           {"Naz", Kind::Text},       {"Tel", Kind::Text}, {"Cell", Kind::Text},
            {"Fax", Kind::Text},            {contact, Kind::Text},     {"EMail", Kind::Text}};
}

const std::vector<Table>& tables()
{
    // Ditte has no memo lines, so it is written silently from Mandante's names. ListinoBase uses a
    // LEFT JOIN, so an article without a principal gets an empty RagioneSociale.
    static const std::vector<Table> list{
        {"Cliente", addressColumns("Contatto"),
         "SELECT RagioneSociale, Indirizzo, Cap, \"Località\", Prov, Naz, Tel, Cell, Fax, Contatto, EMail FROM Cliente "
         "ORDER BY RagioneSociale, IdCliente",
         "SELECT count(*) FROM Cliente", "Eliminazione Archivio Clienti completata.", "Esportazione Archivio Clienti in corso ....",
         "Anagrafica Clienti esportata con successo"},
        {"Mandante", addressColumns("ContattoPrincipale"),
         "SELECT RagioneSociale, Indirizzo, Cap, \"Località\", Prov, Naz, Tel, Cell, Fax, ContattoPrincipale, EMail FROM Mandante "
         "ORDER BY RagioneSociale, Idmand",
         "SELECT count(*) FROM Mandante", "Eliminazione Archivio Mandanti completata.", "Esportazione Archivio Mandanti in corso ....",
         "Anagrafica Mandanti esportata con successo"},
        {"Ditte", {{"RagioneSociale", Kind::Text}}, "SELECT RagioneSociale FROM Mandante ORDER BY RagioneSociale, Idmand",
         "SELECT count(*) FROM Mandante", nullptr, nullptr, nullptr},
        {"ListinoBase",
         {{"RagioneSociale", Kind::Text},
          {"CodiceArticolo", Kind::Text},
          {"DesArticolo", Kind::Text},
          {"Prezzo", Kind::Price},
          {"UM", Kind::Text},
          {"IVA", Kind::NumberText},
          {"Sconto1", Kind::Number},
          {"Sconto2", Kind::Number},
          {"Sconto3", Kind::Number},
          {"Stagione", Kind::Text}},
         "SELECT m.RagioneSociale, a.CodiceArticolo, a.DesArticolo, a.PrezzoUnitario, a.UM, a.AliquotaIVA, a.Sconto1, a.Sconto2, "
         "a.Sconto3, a.Stagione FROM Articoli a LEFT JOIN Mandante m ON m.Idmand = a.IdMand ORDER BY a.IdArticolo",
         "SELECT count(*) FROM Articoli", "Eliminazione Listino Base completata.", "Esportazione Listino Base in corso ....",
         "Listino Base esportato con successo"},
    };
    return list;
}

QVariant exported(Kind kind, const QVariant& value)
{
    switch (kind) {
    case Kind::Text:
        // A missing value is written as "" rather than NULL.
        return value.isNull() ? QString() : value.toString();
    case Kind::Number:
        return value.isNull() ? 0.0 : value.toDouble();
    case Kind::Price:
        return core::Money::fromDb(value).toDouble();
    case Kind::NumberText:
        // Stored in a TEXT column; a null value is formatted as 0.
        return orders::generalNumber(value.isNull() ? 0.0 : value.toDouble());
    }
    // Reached only for a value outside the enum.
    return {};
}

QString createSql(const Table& table)
{
    QStringList columns;
    for (const Column& c : table.columns)
        columns << db::quoteIdentifier(QString::fromLatin1(c.name)) + (c.kind == Kind::Number || c.kind == Kind::Price
                                                                           ? QStringLiteral(" REAL")
                                                                           : QStringLiteral(" TEXT"));
    // IF NOT EXISTS keeps the tables of an existing file; a table that already exists with other
    // columns is left as it is.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS ") + db::quoteIdentifier(QString::fromLatin1(table.name)) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(")");
}

QString insertSql(const Table& table)
{
    QStringList columns;
    QStringList marks;
    for (const Column& c : table.columns) {
        columns << db::quoteIdentifier(QString::fromLatin1(c.name));
        marks << QStringLiteral("?");
    }
    // For Ditte this gives INSERT INTO "Ditte" ("RagioneSociale") VALUES (?).
    return QStringLiteral("INSERT INTO ") + db::quoteIdentifier(QString::fromLatin1(table.name)) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

void tell(const CompanionExportEvents& events, const char* line)
{
    // A null line, as with Ditte, or a missing handler tells nothing.
    if (line && events.line)
        events.line(QString::fromUtf8(line));
}

void writeTable(db::Database& source, db::Database& target, const Table& table, const CompanionExportEvents& events)
{
    constexpr int kRowsBetweenNews = 500;
    // The count is taken before writing, so the rows read may outnumber it; std::max(total, done)
    // keeps the reported total at least equal to done.
    const int total = source.scalar(QString::fromLatin1(table.count)).toInt();
    // The DELETE and every INSERT of this table commit together at tx.commit().
    db::Transaction tx(target);
    target.exec(QStringLiteral("DELETE FROM ") + db::quoteIdentifier(QString::fromLatin1(table.name)));
    tell(events, table.emptied);
    tell(events, table.running);
    // One prepared INSERT is reused for every row.
    db::Statement insert(target.handle(), insertSql(table));
    int done = 0;
    QVariantList values;
    source.forEach(QString::fromUtf8(table.select), {}, [&](const db::Statement& row) {
        values.clear();
        for (size_t i = 0; i < table.columns.size(); ++i)
            values << exported(table.columns[i].kind, row.value(int(i)));
        insert.bindAll(values);
        // An INSERT yields no rows, so this loop ends after its first step.
        while (insert.step()) {
        }
        // SQLite refuses new bindings on a statement that has run and was not reset.
        insert.reset();
        // With 1200 rows, news comes at 500 and 1000, and the call after the loop reports 1200.
        if (++done % kRowsBetweenNews == 0 && events.rows)
            events.rows(done, std::max(total, done));
        return true;
    });
    if (events.rows)
        events.rows(done, std::max(total, done));
    // Committed before the done line is told, so that line follows only a written table.
    tx.commit();
    tell(events, table.done);
}

} // namespace

QString dropBoxFolder(const core::AppPaths& paths, const QString& homeDir)
{
    // The folder is read from key Cartella of section DropBox; a missing file or an empty value
    // falls back to Dropbox in the home directory.
    core::IniFile ini(paths.file(kDropBoxSettingsFile));
    const QString folder = ini.load() ? ini.readSetting(QStringLiteral("DropBox"), QStringLiteral("Cartella"), {}) : QString();
    if (folder.isEmpty())
        return QDir(homeDir).filePath(QStringLiteral("Dropbox"));
    // A relative folder is resolved against the data directory, and an absolute one is kept as it
    // is.
    return QDir(paths.dataDir()).absoluteFilePath(folder);
}

bool dropBoxPresent(const core::AppPaths& paths, const QString& homeDir)
{
    const QFileInfo marker(QDir(dropBoxFolder(paths, homeDir)).filePath(kDropBoxMarker));
    // The marker must be a file; a folder of that name does not count.
    return marker.exists() && !marker.isDir();
}

std::unique_ptr<db::Database> openCompanionFile(const QString& path)
{
    // A file or folder that cannot be written is said so, before the database driver names it otherwise.
    if (const QString cause = core::fileWriteCause(path); !cause.isEmpty())
        throw db::Error(QStringLiteral("Il file %1 non si può scrivere: %2.").arg(QDir::toNativeSeparators(path), cause));
    std::unique_ptr<db::Database> target = db::Database::open(path, db::Journal::Rollback);
    // A file left with a write-ahead log (by an earlier version) that cannot be put back: another program
    // holds it, or the log cannot be written into the file.
    if (target->journalMode() != QStringLiteral("delete")) {
        const QString cause = core::fileWriteCause(path);
        throw db::Error(QStringLiteral("Il file %1 non si può scrivere: %2.")
                            .arg(QDir::toNativeSeparators(path), cause.isEmpty() ? core::systemErrorCause(EBUSY) : cause));
    }
    // All CREATE statements commit together.
    db::Transaction tx(*target);
    for (const Table& table : tables())
        target->exec(createSql(table));
    tx.commit();
    return target;
}

void writeCompanionTables(db::Database& source, db::Database& target, const CompanionExportEvents& events)
{
    // Each table commits on its own, so a failure in ListinoBase leaves Cliente, Mandante and
    // Ditte already written.
    for (const Table& table : tables())
        writeTable(source, target, table, events);
}

} // namespace exchange
