/*
 * Checks the export of clients, principals and the price list from the program's database to the
 * companion application's file, as the tables Cliente, Mandante, Ditte and ListinoBase.
 * openCompanionFile() opens or creates that file, writeCompanionTables() replaces the tables in
 * turn and reports progress lines through CompanionExportEvents, and rowsOf() reads the result
 * back through a read-only SQLite connection of its own. Further tests cover how the DropBox
 * folder is found and the TExportDropBox window, opened through the window registry, whose modal
 * run is faked to press its buttons; each failure there, from a blocked table to a full disk, must
 * be reported with the file's name.
 */
#include "common/FileSizeLimit.h"
#include "common/TestContext.h"
#include "common/UnwritableFolder.h"
#include "core/IniFile.h"
#include "db/ErrorText.h"
#include "db/Errors.h"
#include "exchange/CompanionExport.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/ExportDropBoxU.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

using testing_support::TestContext;

namespace {

// Two principals in the reverse order of their names and one without articles; two clients, one with
// nothing but its code; an article with every value, one with nulls and one whose principal is gone.
void fillMasterData(db::Database& db)
{
    // Principal 3 has no article, and Alfa's province is an empty string rather than NULL. Z-9 is
    // inserted with foreign keys switched off, so it points at a principal 99 that does not exist;
    // they are switched on again afterwards. The doubled quote stores the name Moda 'Bella'.
    db.execScript(QStringLiteral(R"sql(
INSERT INTO Mandante (Idmand, RagioneSociale, CodDitta, Indirizzo, Cap, "Località", Prov, Naz, Tel, Cell, Fax, ContattoPrincipale, EMail)
    VALUES (1, 'Tessitura Beta', 'BETA', 'Via Lunga 3', '22100', 'Como', 'CO', 'Italia', '031 111', '333 1', '031 112', 'Anna Neri',
    'ordini@beta.it');
INSERT INTO Mandante (Idmand, RagioneSociale, CodDitta, Prov) VALUES (2, 'Alfa & Figli', 'ALFA', '');
INSERT INTO Mandante (Idmand, RagioneSociale, CodDitta, Prov) VALUES (3, 'Gamma', 'GAMMA', 'MI');
INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Indirizzo, Cap, "Località", Prov, Naz, Tel, Cell, Fax, Contatto, EMail)
    VALUES (11, 'C001', 'Moda ''Bella''', 'Corso Po 9', '10100', 'Torino', 'TO', 'Italia', '011 22', '347 9', '011 23', 'Ugo',
    'moda@bella.it');
INSERT INTO Cliente (IdCliente, CodCli) VALUES (12, 'C002');
INSERT INTO Articoli (CodiceArticolo, DesArticolo, IdMand, Stagione, UM, PrezzoUnitario, AliquotaIVA, Sconto1, Sconto2, Sconto3)
    VALUES ('A-10', 'Maglia lana', 1, 'AI19', 'PZ', 12.3456, 4.5, 10, 5, 2.5);
INSERT INTO Articoli (CodiceArticolo, DesArticolo, IdMand, Stagione, UM, PrezzoUnitario, AliquotaIVA, Sconto1, Sconto2, Sconto3)
    VALUES ('B-1', 'Sciarpa', 2, 'Art. non Stagionale', 'CF', NULL, NULL, NULL, NULL, NULL);
PRAGMA foreign_keys = OFF;
INSERT INTO Articoli (CodiceArticolo, DesArticolo, IdMand, Stagione, UM, PrezzoUnitario, AliquotaIVA)
    VALUES ('Z-9', 'Orfano', 99, 'PE20', 'PZ', 3, 22);
PRAGMA foreign_keys = ON;
)sql"));
}

// The rows of a table of the file, read through a connection of its own: each value as SQL's quote()
// writes it ('text', 1.5, NULL), the values of a row joined by "|", in the order of insertion.
QStringList rowsOf(const QString& path, const char* table)
{
    // The handle is opened read-only and apart from any Database object, so the check sees only
    // what reached the file.
    sqlite3* handle = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can return a handle even when it fails, so the handle is closed here
        // too; closing a null handle does nothing.
        sqlite3_close(handle);
        ADD_FAILURE() << "the file does not open";
        return rows;
    }
    // Rows come in rowid order, which the expected lists below take as the order the export wrote
    // them in.
    const QByteArray sql = QByteArray("SELECT * FROM \"") + table + "\" ORDER BY rowid";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList values;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL: values << QStringLiteral("NULL"); break;
                case SQLITE_INTEGER: values << QString::number(sqlite3_column_int64(st, i)); break;
                // Reals print with four decimals, so 10 reads 10.0000 and 12.3456 keeps every
                // digit; integers print as they are.
                case SQLITE_FLOAT: values << QString::number(sqlite3_column_double(st, i), 'f', 4); break;
                // Text, and any blob, is wrapped in single quotes without doubling the quotes
                // inside, so the client's name reads 'Moda 'Bella''.
                default: values << u'\'' + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))) + u'\'';
                }
            }
            rows << values.join(u'|');
        }
    } else {
        ADD_FAILURE() << "no table " << table << ": " << sqlite3_errmsg(handle);
    }
    // sqlite3_finalize accepts the null statement left by a failed prepare, so one cleanup path
    // serves both branches.
    sqlite3_finalize(st);
    sqlite3_close(handle);
    return rows;
}

// Eleven columns with no code. Client 12, which has only its code, comes out first, with each NULL
// written as empty text.
const QStringList kClienti{
    QStringLiteral("''|''|''|''|''|''|''|''|''|''|''"),
    QStringLiteral("'Moda 'Bella''|'Corso Po 9'|'10100'|'Torino'|'TO'|'Italia'|'011 22'|'347 9'|'011 23'|'Ugo'|'moda@bella.it'")};
// Ordered by name (Alfa, Gamma, Tessitura Beta) although their ids are 2, 3 and 1; missing values
// are written as empty text.
const QStringList kMandanti{
    QStringLiteral("'Alfa & Figli'|''|''|''|''|''|''|''|''|''|''"),
    QStringLiteral("'Gamma'|''|''|''|'MI'|''|''|''|''|''|''"),
    QStringLiteral("'Tessitura Beta'|'Via Lunga 3'|'22100'|'Como'|'CO'|'Italia'|'031 111'|'333 1'|'031 112'|'Anna Neri'|'ordini@beta.it'")};
// Only the names are kept, and Gamma is listed although it has no article.
const QStringList kDitte{QStringLiteral("'Alfa & Figli'"), QStringLiteral("'Gamma'"), QStringLiteral("'Tessitura Beta'")};
// Each article carries its principal's name. The price keeps four decimals, the VAT rate becomes
// text with a comma (4.5 gives '4,5'), NULL numbers become 0 and a NULL rate '0', and Z-9, whose
// principal is gone, gets an empty name.
const QStringList kListino{
    QStringLiteral("'Tessitura Beta'|'A-10'|'Maglia lana'|12.3456|'PZ'|'4,5'|10.0000|5.0000|2.5000|'AI19'"),
    QStringLiteral("'Alfa & Figli'|'B-1'|'Sciarpa'|0.0000|'CF'|'0'|0.0000|0.0000|0.0000|'Art. non Stagionale'"),
    QStringLiteral("''|'Z-9'|'Orfano'|3.0000|'PZ'|'22'|0.0000|0.0000|0.0000|'PE20'")};

void expectWholeExport(const QString& path)
{
    EXPECT_EQ(rowsOf(path, "Cliente"), kClienti);
    EXPECT_EQ(rowsOf(path, "Mandante"), kMandanti);
    EXPECT_EQ(rowsOf(path, "Ditte"), kDitte);
    EXPECT_EQ(rowsOf(path, "ListinoBase"), kListino);
}

// Opens the file anew on each call. The target is destroyed on return, so its connection is closed
// before rowsOf() reads the file; progress lines are gathered only when a list is passed.
void exportTo(db::Database& source, const QString& path, QStringList* lines = nullptr)
{
    exchange::CompanionExportEvents events;
    if (lines)
        events.line = [lines](const QString& line) { lines->append(line); };
    const std::unique_ptr<db::Database> target = exchange::openCompanionFile(path);
    exchange::writeCompanionTables(source, *target, events);
}

// DropBox is found in the folder "DropBox" of the data folder.
void installDropBox(TestContext& c)
{
    // The setting holds the relative name "DropBox", which the lookup resolves against the data
    // folder; the marker file created inside is what makes the folder count.
    const QString folder = QDir(c.dataDir()).filePath(QStringLiteral("DropBox"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile marker(QDir(folder).filePath(exchange::kDropBoxMarker));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    core::IniFile ini(c.dm().paths().file(exchange::kDropBoxSettingsFile));
    ini.writeString(QStringLiteral("DropBox"), QStringLiteral("Cartella"), QStringLiteral("DropBox"));
    ASSERT_TRUE(ini.save());
}

} // namespace

TEST(CompanionExport, WritesTheFourTablesWithNullsAsEmptyOrZeroAndTheSameRowsTwice)
{
    TestContext c;
    c.connected();
    fillMasterData(c.db());
    const QString path = QDir(c.dataDir()).filePath(exchange::kCompanionFile);

    QStringList lines;
    // Nine lines, three per group; no group names Ditte on its own.
    exportTo(c.db(), path, &lines);
    expectWholeExport(path);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("Eliminazione Archivio Clienti completata."),
                                  QStringLiteral("Esportazione Archivio Clienti in corso ...."),
                                  QStringLiteral("Anagrafica Clienti esportata con successo"),
                                  QStringLiteral("Eliminazione Archivio Mandanti completata."),
                                  QStringLiteral("Esportazione Archivio Mandanti in corso ...."),
                                  QStringLiteral("Anagrafica Mandanti esportata con successo"),
                                  QStringLiteral("Eliminazione Listino Base completata."),
                                  QStringLiteral("Esportazione Listino Base in corso ...."),
                                  QStringLiteral("Listino Base esportato con successo")}));

    // A second export into the same file gives the same rows, not twice as many, so each table is
    // emptied before it is written.
    exportTo(c.db(), path);
    expectWholeExport(path);
    // A rollback journal, not a write-ahead log beside the file: the file alone, as synchronised, is whole
    // (the header's write version, byte 18: 1 rollback journal, 2 write-ahead log).
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(19).at(18), 1);
}

TEST(CompanionExport, CreatesTheMissingTablesAndReplacesEachTableWholeOrNotAtAll)
{
    TestContext c;
    c.connected();
    fillMasterData(c.db());
    const QString path = QDir(c.dataDir()).filePath(exchange::kCompanionFile);
    {
        // The companion's own file: two of the tables, with a key of their own and old rows.
        const std::unique_ptr<db::Database> old = db::Database::open(path);
        // Here Cliente has an Id key and a Localita column of its own, and Ditte has a VARCHAR
        // column. The export must keep these tables, drop their old rows and create the two that
        // are missing.
        old->execScript(QStringLiteral(R"sql(
CREATE TABLE Cliente (Id INTEGER PRIMARY KEY, RagioneSociale TEXT, Indirizzo TEXT, CAP TEXT, Localita TEXT, Prov TEXT, Naz TEXT,
    Tel TEXT, Cell TEXT, Fax TEXT, Contatto TEXT, EMail TEXT);
INSERT INTO Cliente (RagioneSociale) VALUES ('Vecchio');
CREATE TABLE Ditte (RagioneSociale VARCHAR(80));
INSERT INTO Ditte VALUES ('Vecchia'), ('Altra');
)sql"));
    }
    exportTo(c.db(), path);
    // The old row is gone and the two clients take ids 1 and 2: the emptied table numbers again
    // from 1, and Id comes before the export's eleven values.
    EXPECT_EQ(rowsOf(path, "Cliente"), (QStringList{QStringLiteral("1|") + kClienti[0], QStringLiteral("2|") + kClienti[1]}));
    EXPECT_EQ(rowsOf(path, "Mandante"), kMandanti);
    EXPECT_EQ(rowsOf(path, "Ditte"), kDitte);
    EXPECT_EQ(rowsOf(path, "ListinoBase"), kListino);

    // A row that the price list refuses: the export stops there and that table keeps its rows; the
    // tables before it are written.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C003', 'Nuovo')"));
    {
        const std::unique_ptr<db::Database> target = db::Database::open(path);
        // The CHECK refuses Maglia lana's price of 12.3456, so writing ListinoBase fails after
        // Cliente, Mandante and Ditte have been written.
        target->execScript(QStringLiteral(R"sql(
DROP TABLE ListinoBase;
CREATE TABLE ListinoBase (RagioneSociale TEXT, CodiceArticolo TEXT, DesArticolo TEXT, Prezzo REAL CHECK (Prezzo < 10), UM TEXT,
    IVA TEXT, Sconto1 REAL, Sconto2 REAL, Sconto3 REAL, Stagione TEXT);
INSERT INTO ListinoBase (CodiceArticolo) VALUES ('OLD');
)sql"));
    }
    // The error propagates out of writeCompanionTables, and the target's unique_ptr closes the
    // file as the stack unwinds.
    EXPECT_THROW(exportTo(c.db(), path), db::Error);
    // Three rows, the two clients and C003, so the clients were written again before the failure.
    EXPECT_EQ(rowsOf(path, "Cliente").size(), 3);
    // The failed table was not emptied: its old row is still the only one.
    EXPECT_EQ(rowsOf(path, "ListinoBase"), QStringList{QStringLiteral("NULL|'OLD'|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL")});
}

// A file left with a write-ahead log (by an earlier version) is put back to one file; while another
// program holds it so, it is refused, said of that file, and stays as it was.
TEST(CompanionExport, AFileLeftWithAWriteAheadLogIsPutBackOrRefused)
{
    TestContext c;
    c.connected();
    fillMasterData(c.db());
    const QString path = QDir(c.dataDir()).filePath(exchange::kCompanionFile);
    // Database::open leaves the file in write-ahead log mode. SQLite keeps that mode in the file
    // header, so it outlasts the connection.
    const auto leaveInWal = [&path] {
        const std::unique_ptr<db::Database> old = db::Database::open(path);
        ASSERT_EQ(old->journalMode(), QStringLiteral("wal"));
    };
    leaveInWal();
    // The export opens a file in that mode and switches it back: header byte 18 is 1 and no -wal
    // file is left.
    exportTo(c.db(), path);
    expectWholeExport(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(19).at(18), 1);
    file.close();
    EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));

    leaveInWal();
    const std::unique_ptr<db::Database> reader = db::Database::open(path);
    // BEGIN alone is deferred; the SELECT below starts the read transaction that keeps the log in
    // use.
    reader->exec(QStringLiteral("BEGIN"));
    EXPECT_EQ(reader->scalar(QStringLiteral("SELECT count(*) FROM Ditte")).toInt(), 3);
    try {
        // Leaving write-ahead log mode needs the file to itself, so the open fails while the
        // reader's transaction is open.
        exchange::openCompanionFile(path);
        ADD_FAILURE() << "opened while another program holds its log";
    } catch (const db::Error& e) {
        // describeError turns the error into a message naming the file with native separators.
        EXPECT_EQ(db::describeError(e, path).message,
                  QStringLiteral("Il file %1 non si può scrivere: il file è in uso da un altro programma.").arg(QDir::toNativeSeparators(path)));
    }
    reader->exec(QStringLiteral("COMMIT"));
    // Once the reader commits, the file still holds the rows of the last export.
    EXPECT_EQ(rowsOf(path, "Ditte"), kDitte);
}

TEST(CompanionExport, FindsDropBoxOnlyByItsMarkerInTheFolderOfTheSettings)
{
    TestContext c;
    const core::AppPaths& paths = c.dm().paths();
    const QString home = QDir(c.dataDir()).filePath(QStringLiteral("casa"));
    // Without a setting the folder is "Dropbox" under the given home folder, even when it does not
    // exist; presence is a separate check.
    EXPECT_EQ(exchange::dropBoxFolder(paths, home), QDir(home).filePath(QStringLiteral("Dropbox")));
    EXPECT_FALSE(exchange::dropBoxPresent(paths, home));

    // This makes a folder bearing the marker's name, which does not count as the marker.
    ASSERT_TRUE(QDir().mkpath(QDir(home).filePath(QStringLiteral("Dropbox/") + exchange::kDropBoxMarker)));   // a folder of that name
    EXPECT_FALSE(exchange::dropBoxPresent(paths, home));

    installDropBox(c);
    // Once the setting exists, its folder takes the place of the home one.
    EXPECT_EQ(exchange::dropBoxFolder(paths, home), QDir(c.dataDir()).filePath(QStringLiteral("DropBox")));
    EXPECT_TRUE(exchange::dropBoxPresent(paths, home));
}

TEST(ExportDropBoxWindow, ExportsThroughTheRegistryAndReportsEveryFailure)
{
    TestContext c;
    c.connected();
    fillMasterData(c.db());
    exchange::registerExchangeWindows(c.dm().windows());
    const QString path = c.dm().paths().file(exchange::kCompanionFile);
    const QString log = c.dm().errorLog().path();

    // Each opening presses "Esporto" once, keeps the memo and closes with "Esci".
    QString memo;
    // Stands in for the modal run of each dialog. It checks the window's first state, clicks
    // Esporto (the memo is read right after the click returns), then closes with Esci and returns
    // the dialog's result.
    c.fakes.windows.onModal = [&memo](QDialog& d) {
        auto& w = dynamic_cast<exchange::TExportDropBox&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Selezione Archivi da Esportare su DropBox"));
        for (QCheckBox* box : {w.ck_Clienti, w.ck_Ditte, w.ck_Listini})
            EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(w.btn_Esporto->toolTip(), QStringLiteral("Avvio Esportazione Archivi su DropBox"));
        QTest::mouseClick(w.btn_Esporto, Qt::LeftButton);
        memo = w.Memo1->toPlainText();
        EXPECT_TRUE(w.btn_Esci->isEnabled());
        QTest::mouseClick(w.btn_Esci, Qt::LeftButton);
        return d.result();
    };
    const auto open = [&c] { c.dm().windows().open(QStringLiteral("TExportDropBox"), nullptr, c.dm()); };

    // No DropBox: the warning, nothing written.
    open();
    // Without the marker the run stops after the search: a single warning, and the memo holds only
    // the search line.
    EXPECT_EQ(c.fakes.messages.texts(),
              QStringList{QStringLiteral("Impossibile effettuare l'esportazione. \r\nIl servizio DropBox non è presente.")});
    EXPECT_EQ(memo, QStringLiteral("Ricerca Servizio DropBox attendere ...."));
    EXPECT_FALSE(QFile::exists(path));

    installDropBox(c);
    // Messages are cleared so that each scenario counts only its own.
    c.fakes.messages.shown.clear();
    open();
    EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("Ricerca Servizio DropBox attendere ....\nServizio DropBox presente....\n"
                                               "Connesso al Database !!!!\nEliminazione Archivio Clienti completata.\n")));
    EXPECT_TRUE(memo.endsWith(QStringLiteral("Listino Base esportato con successo\nOperazione terminata con successo"))) << memo.toStdString();
    expectWholeExport(path);
    // A run with no failure leaves no error log.
    EXPECT_FALSE(QFile::exists(log));

    // The principals cannot be emptied: the clients are written again, the principals keep their rows
    // (not doubled), the rest is not touched, and the failure is said and logged, never a success.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C003', 'Nuovo')"));
    {
        const std::unique_ptr<db::Database> target = db::Database::open(path);
        // The trigger aborts any delete from Mandante, so the export cannot empty it. Because the
        // principals still match kMandanti and are not doubled, none of them is inserted either.
        target->exec(QStringLiteral("CREATE TRIGGER Blocco BEFORE DELETE ON Mandante BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    }
    open();
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Esportazione non riuscita")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Anagrafica Clienti esportata con successo\nErrore : Esportazione non riuscita")));
    EXPECT_FALSE(memo.contains(QStringLiteral("Operazione terminata con successo")));
    // Two clients plus C003: the clients were written before the principals failed.
    EXPECT_EQ(rowsOf(path, "Cliente").size(), 3);
    EXPECT_EQ(rowsOf(path, "Mandante"), kMandanti);
    // The price list is untouched, so the export stopped at the principals.
    EXPECT_EQ(rowsOf(path, "ListinoBase"), kListino);
    // The failure, unlike the successful run above, leaves the error log file.
    EXPECT_TRUE(QFile::exists(log));

    // A file that is not a database: no connection.
    ASSERT_TRUE(QFile::remove(path));
    QFile garbage(path);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // 4096 bytes of the letter x carry no SQLite header, so the connection fails and the memo
    // never says it connected.
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    c.fakes.messages.shown.clear();
    open();
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Connessione non riuscita\r\n")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Servizio DropBox presente....\nErrore : Connessione non riuscita\n"))) << memo.toStdString();
    EXPECT_FALSE(memo.contains(QStringLiteral("Connesso al Database")));

    // A place that cannot be written: said so, with why.
    ASSERT_TRUE(QFile::remove(path));
    // A folder now stands where the file should be.
    ASSERT_TRUE(QDir().mkpath(path));
    c.fakes.messages.shown.clear();
    open();
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].text,
              QStringLiteral("Connessione non riuscita\r\nIl file %1 non si può scrivere: il percorso indica una cartella, non un file.")
                  .arg(QDir::toNativeSeparators(path)));

    // The disk fills up while the clients are written: said of the export file, not of the database.
    ASSERT_TRUE(QDir(path).removeRecursively());
    // 2000 long-named clients make the Cliente table outgrow the 48 KiB limit set below, so the
    // failure comes while the clients are being written.
    for (int i = 0; i < 2000; ++i)
        c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES (?, ?)"),
                    {QStringLiteral("P%1").arg(i), QStringLiteral("Cliente di prova numero %1 con un nome lungo").arg(i)});
    c.fakes.messages.shown.clear();
    {
        // The limit holds only inside this scope, so the checks after it run without it.
        const testing_support::FileSizeLimit fullDisk(48 * 1024);
        open();
    }
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    const QString said = c.fakes.messages.shown[0].text;
    EXPECT_TRUE(said.startsWith(QStringLiteral("Esportazione non riuscita: l'archivio in corso è rimasto com'era, quelli già esportati restano.\r\n"
                                               "Errore di scrittura del file %1: ").arg(QDir::toNativeSeparators(path))))
        << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("database")));
    EXPECT_FALSE(memo.contains(QStringLiteral("Operazione terminata con successo")));
}

// The export file is never left with a write-ahead log beside it (the companion application reads the one
// file), and every failure is said of that file, never of "the database": a disk with 8 to 16 KiB left
// while a new file or an exported one is written, and a folder that cannot be written.
TEST(ExportDropBoxWindow, NeverLeavesTheFileInWalModeAndNamesItWhenItFails)
{
    TestContext c;
    c.connected();
    fillMasterData(c.db());
    // The 300 extra clients make each export larger than every room tried below, so each limited
    // run fails.
    for (int i = 0; i < 300; ++i)
        c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES (?, ?)"),
                    {QStringLiteral("P%1").arg(i), QStringLiteral("Cliente di prova numero %1 con un nome lungo").arg(i)});
    exchange::registerExchangeWindows(c.dm().windows());
    installDropBox(c);
    const QString path = c.dm().paths().file(exchange::kCompanionFile);
    QString memo;
    c.fakes.windows.onModal = [&memo](QDialog& d) {
        auto& w = dynamic_cast<exchange::TExportDropBox&>(d);
        QTest::mouseClick(w.btn_Esporto, Qt::LeftButton);
        memo = w.Memo1->toPlainText();
        QTest::mouseClick(w.btn_Esci, Qt::LeftButton);
        return d.result();
    };
    const auto exportNow = [&c] {
        c.fakes.messages.shown.clear();
        c.dm().windows().open(QStringLiteral("TExportDropBox"), nullptr, c.dm());
    };
    const auto expectNoLog = [&path] {
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-wal")));
        EXPECT_FALSE(QFile::exists(path + QStringLiteral("-shm")));
        QFile file(path);
        // A failed new export can leave no file, or one shorter than a header; the byte is checked
        // only when the header is there.
        if (file.open(QIODevice::ReadOnly) && file.size() >= 19) {
            EXPECT_EQ(file.read(19).at(18), 1);   // a rollback journal (2: write-ahead log)
        }
    };
    const auto expectSaidOfTheFile = [&] {
        ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
        const QString said = c.fakes.messages.shown[0].text;
        EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
        EXPECT_TRUE(said.contains(QStringLiteral("file ") + QDir::toNativeSeparators(path))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("database"))) << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("non esiste"))) << said.toStdString();
        EXPECT_FALSE(memo.contains(QStringLiteral("Operazione terminata con successo")));
    };

    // Each room is tried both on a new file and on one a successful export left; the file is
    // removed first so that each case starts from the same state.
    for (const bool exported : {false, true}) {
        for (const rlim_t room : {rlim_t(8 * 1024), rlim_t(12 * 1024), rlim_t(16 * 1024)}) {
            SCOPED_TRACE(std::string(exported ? "an exported file, " : "a new file, ") + std::to_string(room) + " bytes");
            QFile::remove(path);
            if (exported) {
                // An unlimited export first, which must report nothing, so that the limited one
                // meets an existing file.
                exportNow();
                ASSERT_TRUE(c.fakes.messages.shown.empty());
            }
            {
                const testing_support::FileSizeLimit disk(room);
                exportNow();
            }
            expectSaidOfTheFile();
            // Even after the failure, no -wal or -shm file is left beside the export file.
            expectNoLog();
        }
    }

    // A folder that cannot be written, where the file already is: said so, not that it does not exist.
    exportNow();
    ASSERT_TRUE(c.fakes.messages.shown.empty());
    {
        const testing_support::UnwritableFolder folder(c.dataDir());
        // When UnwritableFolder reports that it is not active, the test ends here and the last
        // checks are skipped.
        if (!folder.active())
            return;
        exportNow();
    }
    expectSaidOfTheFile();
    // The file is there, so the message must say it cannot be written rather than that it does not
    // exist.
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(
        QStringLiteral("Connessione non riuscita\r\nIl file %1 non si può scrivere: ").arg(QDir::toNativeSeparators(path))))
        << c.fakes.messages.shown[0].text.toStdString();
    expectNoLog();
}
