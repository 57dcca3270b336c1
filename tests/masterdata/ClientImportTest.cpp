/*
 * Tests the client and delivery-place import by running it on files written into the context's
 * data folder, then checking the returned FileReport and the tables. clientValues builds a
 * 34-value client record that fits every field, and a test can replace single values by index to
 * probe one field. document lays the records out as Records elements with children F0, F1, and so
 * on. Each fixture test writes the file, calls importClients or importPlaces, and reads back the
 * report (failure, imported, refused, log, busy, nextRecord) and the database. The retry tests
 * open a second connection that holds the write lock, then rerun the import with ImportOptions
 * firstRecord, continuing and before.
 */
#include "common/TestContext.h"
#include "masterdata/ClientImport.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::TestContext;
namespace ci = masterdata::clientimport;

namespace {

// The 34 values of a client record that fits every field.
QStringList clientValues(const QString& code, const QMap<int, QString>& changes = {})
{
    // The tests use these indexes: 1 Indirizzo, 2 Cap, 13 a free note, 14 CodProvvigione, 19
    // IdTipoCliente, 20 Contatto, 27 UltimaVisita, 28 ProxVisita, 31 CodCli, 32 CodAge and 33 the
    // client type description. "--" gives NULL for the type and for ProxVisita, but Banca keeps it
    // as text.
    QStringList v{QStringLiteral("Rossi Srl"),   QStringLiteral("Via Roma 1"),  QStringLiteral("20100"),       QStringLiteral("Milano"),
                  QStringLiteral("MI"),          QStringLiteral("Italia"),      QStringLiteral("02123456"),    QStringLiteral("3331234567"),
                  QStringLiteral("--"),          QStringLiteral("--"),          QStringLiteral("01234567890"), QStringLiteral("01234567890"),
                  QStringLiteral("a@rossi.it"),  QStringLiteral("Nota"),        QStringLiteral("3"),           QStringLiteral("--"),
                  QStringLiteral("--"),          QStringLiteral("--"),          QStringLiteral("--"),          QStringLiteral("7"),
                  QStringLiteral("Mario"),       QStringLiteral("--"),          QStringLiteral("--"),          QStringLiteral("--"),
                  QStringLiteral("5"),           QStringLiteral("Nord"),        QStringLiteral("30"),          QStringLiteral("05/09/2019"),
                  QStringLiteral("05/10/2019"),  QStringLiteral("Lunedì"),      QStringLiteral("Intestazione"), code,
                  QStringLiteral("A1"),          QStringLiteral("Bar")};
    // Each key must be below 34. The loop replaces values in place and never appends.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        v[it.key()] = it.value();
    return v;
}

QStringList placeValues(const QString& code, const QString& name, const QString& street)
{
    // Seven values: the name at 1, the street at 2, and the client code last at 6.
    return {QStringLiteral("99"), name, street, QStringLiteral("26900"), QStringLiteral("Lodi"), QStringLiteral("LO"), code};
}

// A "Records" document as the exchange writer lays it out; an empty value is written as an empty element.
QByteArray document(const std::vector<QStringList>& records)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\"?><Qry_Exp>");
    for (const QStringList& values : records) {
        xml += QStringLiteral("<Records>");
        // Elements are numbered from F0, matching the value indexes. Values are HTML-escaped so
        // that text such as "Rossi & Srl" still parses.
        for (int i = 0; i < values.size(); ++i)
            xml += values[i].isEmpty() ? QStringLiteral("<F%1/>").arg(i) : QStringLiteral("<F%1>%2</F%1>").arg(i).arg(values[i].toHtmlEscaped());
        xml += QStringLiteral("</Records>");
    }
    return (xml + QStringLiteral("</Qry_Exp>")).toUtf8();
}

class ClientImport : public ::testing::Test {
protected:
    void SetUp() override { c.connected(); }

    QString write(const QString& name, const QByteArray& content)
    {
        // Truncate lets a test overwrite an earlier file of the same name, which the last retry
        // test relies on.
        const QString path = QDir(c.dataDir()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        return path;
    }
    ci::FileReport importClients(const std::vector<QStringList>& records)
    {
        // Uses the file name the importer expects, and the file must exist under that name for the
        // import to find it.
        return ci::importClients(c.db(), write(ci::clientsFileName(), document(records)));
    }
    ci::FileReport importPlaces(const std::vector<QStringList>& records)
    {
        return ci::importPlaces(c.db(), write(ci::placesFileName(), document(records)));
    }
    QVariant clientValue(const QString& code, const QString& field)
    {
        // The field name is spliced into the SQL in double quotes, and only the code is bound as a
        // parameter.
        return c.db().scalar(QStringLiteral("SELECT \"%1\" FROM Cliente WHERE CodCli = ?").arg(field), {code});
    }
    int count(const QString& table) { return c.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }

    TestContext c;
};

} // namespace

TEST_F(ClientImport, UpdatesAClientByCodeAndKeepsWhatTheFileDoesNotCarry)
{
    // Sets fields the file does not carry (PEC, CodSubAge, Lun, OLun, IdQualCli), so the update
    // can be checked to leave them alone.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, PEC, CodSubAge, Lun, OLun, IdQualCli) "
                               "VALUES ('C1', 'Vecchio nome', 'c1@pec.it', 'S01', 1, '1899-12-30 08:30:00', 4)"));
    // C1 already exists and is updated, while C2 is added; both count as imported.
    const ci::FileReport report = importClients({clientValues(QStringLiteral("C1")), clientValues(QStringLiteral("C2"))});
    EXPECT_TRUE(report.failure.isEmpty());
    EXPECT_EQ(report.imported, 2);
    EXPECT_TRUE(report.refused.empty());
    EXPECT_EQ(report.log.mid(report.log.size() - 2),
              (QStringList{QStringLiteral("Importazione Completata con Successo."), QStringLiteral("Record importati: 2.")}));

    const QString code = QStringLiteral("C1");
    EXPECT_EQ(clientValue(code, QStringLiteral("RagioneSociale")).toString(), QStringLiteral("Rossi Srl"));
    EXPECT_EQ(clientValue(code, QStringLiteral("Località")).toString(), QStringLiteral("Milano"));
    // The file's "05/09/2019" (gg/mm/aaaa) is stored as 2019-09-05.
    EXPECT_EQ(clientValue(code, QStringLiteral("UltimaVisita")).toString(), QStringLiteral("2019-09-05"));
    EXPECT_EQ(clientValue(code, QStringLiteral("ProxVisita")).toString(), QStringLiteral("2019-10-05"));
    EXPECT_EQ(clientValue(code, QStringLiteral("CodAge")).toString(), QStringLiteral("A1"));
    for (const char* kept : {"PEC", "CodSubAge", "Lun", "OLun", "IdQualCli"})
        EXPECT_FALSE(clientValue(code, QString::fromLatin1(kept)).isNull()) << kept;
    EXPECT_EQ(clientValue(code, QStringLiteral("PEC")).toString(), QStringLiteral("c1@pec.it"));
    EXPECT_EQ(clientValue(code, QStringLiteral("CodSubAge")).toString(), QStringLiteral("S01"));

    // The same file again updates the same clients and adds nothing.
    EXPECT_EQ(importClients({clientValues(QStringLiteral("C1")), clientValues(QStringLiteral("C2"))}).imported, 2);
    EXPECT_EQ(count(QStringLiteral("Cliente")), 2);
}

TEST_F(ClientImport, ClientTypeFoundByDescriptionAddedOnceAndReused)
{
    c.db().exec(QStringLiteral("INSERT INTO TipoCliente (CodTipoCliente, DesTipoCliente) VALUES ('R', 'Ristorante')"));
    const qint64 restaurant = c.db().lastInsertId();
    // Drops value 33, so this 33-value record carries no type description. Unlike the 30-value
    // record in the next test, it is still imported.
    const QStringList withoutType = clientValues(QStringLiteral("C5")).mid(0, 33);
    // Worked case: "Enoteca" and "ENOTECA" match one another regardless of case and add one type,
    // stored as first spelled. "ristorante" matches the existing Ristorante and "--" gives no
    // type. TipoCliente ends with 1 + 1 = 2 rows.
    const ci::FileReport report = importClients({clientValues(QStringLiteral("C1"), {{33, QStringLiteral("Enoteca")}}),
                                                 clientValues(QStringLiteral("C2"), {{33, QStringLiteral("ENOTECA")}}),
                                                 clientValues(QStringLiteral("C3"), {{33, QStringLiteral("ristorante")}}),
                                                 clientValues(QStringLiteral("C4"), {{33, QStringLiteral("--")}}), withoutType});
    EXPECT_EQ(report.imported, 5);
    EXPECT_EQ(count(QStringLiteral("TipoCliente")), 2);
    const QVariant wine = c.db().scalar(QStringLiteral("SELECT IdTipoCliente FROM TipoCliente WHERE DesTipoCliente = 'Enoteca'"));
    ASSERT_FALSE(wine.isNull());
    EXPECT_EQ(clientValue(QStringLiteral("C1"), QStringLiteral("IdTipoCliente")), wine);
    EXPECT_EQ(clientValue(QStringLiteral("C2"), QStringLiteral("IdTipoCliente")), wine);
    EXPECT_EQ(clientValue(QStringLiteral("C3"), QStringLiteral("IdTipoCliente")).toLongLong(), restaurant);
    EXPECT_TRUE(clientValue(QStringLiteral("C4"), QStringLiteral("IdTipoCliente")).isNull());   // the writer's mark of no type
    EXPECT_EQ(clientValue(QStringLiteral("C5"), QStringLiteral("IdTipoCliente")).toInt(), 7);  // no description: the sender's number
}

TEST_F(ClientImport, AnEmptyElementGivesAnEmptyValueAndShiftsNothing)
{
    // Empties values 1, 20 and 27 while their elements stay in place. Each neighbouring field must
    // therefore keep its own value.
    const ci::FileReport report = importClients({clientValues(QStringLiteral("C1"), {{1, QString()}, {20, QString()}, {27, QString()}})});
    EXPECT_EQ(report.imported, 1);
    const QString code = QStringLiteral("C1");
    EXPECT_EQ(clientValue(code, QStringLiteral("Indirizzo")).toString(), QString());
    EXPECT_EQ(clientValue(code, QStringLiteral("Cap")).toString(), QStringLiteral("20100"));
    EXPECT_EQ(clientValue(code, QStringLiteral("Contatto")).toString(), QString());
    EXPECT_EQ(clientValue(code, QStringLiteral("Banca")).toString(), QStringLiteral("--"));
    // An empty date becomes NULL, while an empty text field becomes an empty string.
    EXPECT_TRUE(clientValue(code, QStringLiteral("UltimaVisita")).isNull());
    EXPECT_EQ(clientValue(code, QStringLiteral("ProxVisita")).toString(), QStringLiteral("2019-10-05"));
    EXPECT_EQ(clientValue(code, QStringLiteral("CodAge")).toString(), QStringLiteral("A1"));
}

TEST_F(ClientImport, ARecordThatDoesNotFitIsRefusedByNumberAndTheOthersGoOn)
{
    struct Case {
        QStringList values;
        QString problem;   // "" for a record that is imported
    };
    // Records are numbered from 1 in file order. Only C1 and C5 fit, so 2 are imported and numbers
    // 2, 3, 4, 6, 7, 8, 9 and 10 are refused. C5 shows that an ISO date is accepted and that "--"
    // leaves ProxVisita NULL.
    const std::vector<Case> cases{
        {clientValues(QStringLiteral("C1")), {}},
        {clientValues(QStringLiteral("C2"), {{2, QStringLiteral("201000")}}), QStringLiteral("il campo Cap ammette al massimo 5 caratteri, il valore ne ha 6.")},
        {clientValues(QStringLiteral("C3"), {{14, QStringLiteral("abc")}}), QStringLiteral("il campo CodProvvigione richiede un numero intero, non \"abc\".")},
        {clientValues(QStringLiteral("C4"), {{27, QStringLiteral("31/02/2019")}}),
         QStringLiteral("il campo UltimaVisita richiede una data (gg/mm/aaaa), non \"31/02/2019\".")},
        {clientValues(QStringLiteral("C5"), {{27, QStringLiteral("2019-09-05")}, {28, QStringLiteral("--")}}), {}},
        {clientValues(QStringLiteral("C6")).mid(0, 30), QStringLiteral("il record ha 30 valori invece di 34.")},
        {clientValues(QStringLiteral("C7")) << QStringLiteral("in più"), QStringLiteral("il record ha 35 valori invece di 34.")},
        {clientValues(QStringLiteral("C8"), {{33, QStringLiteral("Tipo troppo lungo")}}),
         QStringLiteral("il tipo cliente ammette al massimo 15 caratteri, il valore ne ha 17.")},
        {clientValues(QString()), QStringLiteral("manca il codice del cliente (CodCli).")},
        {clientValues(QStringLiteral("C10"), {{19, QStringLiteral("1,5")}}), QStringLiteral("il campo IdTipoCliente richiede un numero intero, non \"1,5\".")},
    };
    std::vector<QStringList> records;
    for (const Case& k : cases)
        records.push_back(k.values);
    const ci::FileReport report = importClients(records);

    EXPECT_TRUE(report.failure.isEmpty());
    EXPECT_EQ(report.imported, 2);
    EXPECT_EQ(report.refused, (std::vector<int>{2, 3, 4, 6, 7, 8, 9, 10}));
    for (size_t i = 0; i < cases.size(); ++i) {
        // Each record's outcome line comes just before its "=======(Record no. :n)" marker, so the
        // marker cannot be the first log line.
        const int at = int(report.log.indexOf(QStringLiteral("=======(Record no. :%1)").arg(i + 1)));
        ASSERT_GT(at, 0);
        EXPECT_EQ(report.log[at - 1], cases[i].problem.isEmpty() ? QStringLiteral("Dati inseriti con successo.............!")
                                                                 : QStringLiteral("Record non importato: ") + cases[i].problem);
    }
    EXPECT_FALSE(report.log.contains(QStringLiteral("Importazione Completata con Successo.")));
    // The summary lists every refused number and replaces the success line whenever any record was
    // refused.
    EXPECT_EQ(report.log.last(), QStringLiteral("Importazione completata con errori: record importati 2, non importati 8 "
                                                "(record no. 2, 3, 4, 6, 7, 8, 9, 10)."));
    EXPECT_EQ(c.db().query(QStringLiteral("SELECT CodCli FROM Cliente ORDER BY CodCli")).rows,
              (std::vector<QVariantList>{{QStringLiteral("C1")}, {QStringLiteral("C5")}}));
    EXPECT_EQ(clientValue(QStringLiteral("C5"), QStringLiteral("UltimaVisita")).toString(), QStringLiteral("2019-09-05"));
    EXPECT_TRUE(clientValue(QStringLiteral("C5"), QStringLiteral("ProxVisita")).isNull());
    // C8's 17-character type is refused along with its record. Only the "Bar" carried by the
    // imported records is added.
    EXPECT_EQ(count(QStringLiteral("TipoCliente")), 1);   // "Bar", from the records imported
}

TEST_F(ClientImport, AFileThatCannotBeReadWritesNothingAndSaysWhy)
{
    // An existing client lets each case check that the file changed nothing already in the table.
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C1', 'Esistente')"));
    const QByteArray good = document({clientValues(QStringLiteral("C1")), clientValues(QStringLiteral("C2"))});
    // Nested entity declarations that would grow very large if expanded. The 2000 ms limit checks
    // that the importer refuses the DTD instead of expanding it.
    const QByteArray bomb = "<?xml version=\"1.0\"?><!DOCTYPE Qry_Exp [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
                            "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                            "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
                            "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">]>"
                            "<Qry_Exp><Records><F0>&f;&f;&f;&f;&f;&f;&f;&f;</F0></Records></Qry_Exp>";
    // An external SYSTEM entity, refused for its DTD before anything is resolved.
    const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE Qry_Exp [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                "<Qry_Exp><Records><F0>&x;</F0></Records></Qry_Exp>";
    QStringList huge = clientValues(QStringLiteral("C3"));
    // Value 13 is 70000 characters, over the 65536 limit. Record 1 of that file fits, yet nothing
    // is written, so the whole file is checked before any record is stored.
    huge[13] = QString(70000, QLatin1Char('x'));
    const struct {
        const char* name;
        QByteArray content;
        QString reason;
    } cases[] = {
        {"malformed", good.left(good.size() - 20), QStringLiteral("il file non è un documento XML valido")},
        {"empty", QByteArray(), QStringLiteral("il file non è un documento XML valido")},
        {"entity bomb", bomb, QStringLiteral("il file contiene una DTD")},
        {"external entity", external, QStringLiteral("il file contiene una DTD")},
        {"undeclared entity", QByteArray(good).replace("Rossi Srl", "Rossi &amp; &z; Srl"), QStringLiteral("il file non è un documento XML valido")},
        {"huge value", document({clientValues(QStringLiteral("C2")), huge}),
         QStringLiteral("il record no. 2 contiene un valore più lungo di 65536 caratteri.")},
        {"nested value", "<Qry_Exp><Records><F0>a<b>c</b></F0></Records></Qry_Exp>",
         QStringLiteral("il record no. 1 contiene un valore composto da altri elementi.")},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QElapsedTimer timer;
        timer.start();
        const ci::FileReport report = ci::importClients(c.db(), write(ci::clientsFileName(), k.content));
        EXPECT_LT(timer.elapsed(), 2000);
        // The failure text names the file, gives the reason after "Impossibile leggere il file: ",
        // and ends with the nothing-imported sentence; the parts are joined by \r\n.
        EXPECT_TRUE(report.failure.startsWith(QStringLiteral("Il file Qry_Exp_Cli.xml non è stato importato:\r\nImpossibile leggere il file: ") + k.reason))
            << report.failure.toStdString();
        EXPECT_TRUE(report.failure.endsWith(QStringLiteral("\r\nNessun dato del file è stato importato.")));
        EXPECT_EQ(report.log.last(), QStringLiteral("Nessun dato del file è stato importato."));
        EXPECT_FALSE(report.log.contains(QStringLiteral("Importazione Completata con Successo.")));
        EXPECT_EQ(report.imported, 0);
        EXPECT_EQ(count(QStringLiteral("Cliente")), 1);
        EXPECT_EQ(clientValue(QStringLiteral("C1"), QStringLiteral("RagioneSociale")).toString(), QStringLiteral("Esistente"));
        EXPECT_EQ(count(QStringLiteral("TipoCliente")), 0);
    }
}

TEST_F(ClientImport, PlacesTakeTheLocalClientKeyAndAreUpdatedByCodeAndName)
{
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C1', 'Rossi')"));
    // The key of C1, which the place for C1 must take as IdCliente.
    const qint64 rossi = c.db().lastInsertId();
    // The place for X9 has no local client, yet it is imported with IdCliente 0. The third record
    // has 6 of its 7 values, so it is refused as number 3.
    const ci::FileReport first = importPlaces({placeValues(QStringLiteral("C1"), QStringLiteral("Magazzino"), QStringLiteral("Via Po 1")),
                                               placeValues(QStringLiteral("X9"), QStringLiteral("Magazzino"), QStringLiteral("Via Adda 2")),
                                               placeValues(QStringLiteral("C1"), QStringLiteral("Negozio"), QStringLiteral("Via Roma 3")).mid(0, 6)});
    EXPECT_EQ(first.imported, 2);
    EXPECT_EQ(first.refused, std::vector<int>{3});
    // "MAGAZZINO" for C1 matches "Magazzino" regardless of case and updates that row's name and
    // street. The X9 place with the same name stays a separate row, because the code differs.
    const ci::FileReport second = importPlaces({placeValues(QStringLiteral("C1"), QStringLiteral("MAGAZZINO"), QStringLiteral("Via Po 10"))});
    EXPECT_EQ(second.imported, 1);
    EXPECT_EQ(c.db().query(QStringLiteral("SELECT IdCliente, Destinaz, DestInd, DestCAP, DestLoc, DestProv, CodCli FROM DestCliente ORDER BY IdDest")).rows,
              (std::vector<QVariantList>{
                  {rossi, QStringLiteral("MAGAZZINO"), QStringLiteral("Via Po 10"), QStringLiteral("26900"), QStringLiteral("Lodi"), QStringLiteral("LO"),
                   QStringLiteral("C1")},
                  {0, QStringLiteral("Magazzino"), QStringLiteral("Via Adda 2"), QStringLiteral("26900"), QStringLiteral("Lodi"), QStringLiteral("LO"),
                   QStringLiteral("X9")}}));
}

TEST(ClientImportFolder, BothFilesAreCheckedBeforeAnyIsRead)
{
    QTemporaryDir dir;
    // Creates an empty file. The tests show that checkFolder accepts an empty file and looks only
    // at whether each file exists.
    const auto touch = [&dir](const QString& name) {
        QFile file(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(ci::checkFolder(QString()), QStringLiteral("Indicare una cartella :"));
    EXPECT_EQ(ci::checkFolder(dir.path()), QStringLiteral("Il file Qry_Exp_Cli.xml Non Esiste!"));
    touch(ci::placesFileName());
    // The clients file is checked first: with only the places file present, the clients file is
    // still reported missing.
    EXPECT_EQ(ci::checkFolder(dir.path()), QStringLiteral("Il file Qry_Exp_Cli.xml Non Esiste!"));
    touch(ci::clientsFileName());
    EXPECT_EQ(ci::checkFolder(dir.path()), QString());
    QFile::remove(QDir(dir.path()).filePath(ci::placesFileName()));
    EXPECT_EQ(ci::checkFolder(dir.path()), QStringLiteral("Il file Qry_Exp_Dest.xml Non Esiste!"));
}

// A large file is written in batches that each hold the write lock briefly: another program can write
// between any two of them. One that holds the database longer than the busy timeout stops the import
// before the batch it could not write, with nothing of that batch written, and a retry goes on from there.
TEST_F(ClientImport, OtherProgramsWriteBetweenBatchesAndABusyDatabaseStopsForARetry)
{
    std::vector<QStringList> records;
    for (int i = 1; i <= 6; ++i)
        records.push_back(clientValues(QStringLiteral("C%1").arg(i)));
    const QString path = write(ci::clientsFileName(), document(records));
    // A second connection to the same database file acts as the other program.
    auto other = db::Database::open(c.db().path());
    // The other connection never waits, so its inserts succeed only while the import holds no
    // lock. The import waits 50 ms before giving up on a batch.
    other->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    c.db().exec(QStringLiteral("PRAGMA busy_timeout = 50"));

    ci::ImportOptions options;
    options.maxLockMilliseconds = 0;   // one record per batch
    QList<int> done;
    // Runs after each batch with the count of records done so far. Each run adds one Colori row,
    // and at n == 2 the other connection takes and keeps the write lock, so the third batch cannot
    // be written.
    options.progress = [&](int n, int total) {
        EXPECT_EQ(total, 6);
        done << n;
        other->exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES (?)"), {QStringLiteral("Colore %1").arg(n)});
        if (n == 2)
            other->exec(QStringLiteral("BEGIN IMMEDIATE"));   // and holds the database from now on
    };
    const ci::FileReport stoppedAt = ci::importClients(c.db(), path, options);
    EXPECT_EQ(done, (QList<int>{1, 2}));
    EXPECT_TRUE(stoppedAt.busy);
    // nextRecord counts the records already handled: 2 means the retry starts at the third record,
    // C3.
    EXPECT_EQ(stoppedAt.nextRecord, 2);
    EXPECT_EQ(stoppedAt.imported, 2);
    EXPECT_TRUE(stoppedAt.failure.isEmpty());
    // The user log leaves out the SQLite message, which is kept in technical instead.
    EXPECT_FALSE(stoppedAt.log.join(QLatin1Char('\n')).contains(QStringLiteral("locked")));
    EXPECT_TRUE(stoppedAt.technical.join(QLatin1Char('\n')).contains(QStringLiteral("database is locked")));
    other->exec(QStringLiteral("COMMIT"));
    EXPECT_EQ(count(QStringLiteral("Cliente")), 2);

    // The retry continues from the stop. Its progress count still runs from the start of the file,
    // so done goes on from 2 to 6.
    options.firstRecord = stoppedAt.nextRecord;
    options.continuing = true;
    options.progress = [&](int n, int) { done << n; };
    const ci::FileReport rest = ci::importClients(c.db(), path, options);
    EXPECT_FALSE(rest.busy);
    EXPECT_EQ(rest.imported, 4);
    EXPECT_EQ(done, (QList<int>{1, 2, 3, 4, 5, 6}));
    // The retry's log opens with the values of its first record, joined by commas.
    EXPECT_EQ(rest.log.front(), clientValues(QStringLiteral("C3")).join(QLatin1Char(',')));
    EXPECT_EQ(rest.log.last(), QStringLiteral("Record importati: 4."));
    EXPECT_EQ(count(QStringLiteral("Cliente")), 6);
    // Only the two progress calls of the first run inserted colours.
    EXPECT_EQ(count(QStringLiteral("Colori")), 2);
}

// The retry of a run stopped by a busy database ends its log with what the whole import of the file
// wrote and refused: a record refused before the stop is not followed by a success.
TEST_F(ClientImport, ARetrySaysWhatTheWholeImportWroteAndRefused)
{
    // Record 2 has a 6-character Cap, so it is refused before the stop at record 3.
    const QString path = write(ci::clientsFileName(), document({clientValues(QStringLiteral("C1")),
                                                                clientValues(QStringLiteral("C2"), {{2, QStringLiteral("201000")}}),
                                                                clientValues(QStringLiteral("C3"))}));
    auto other = db::Database::open(c.db().path());
    other->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    c.db().exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    ci::ImportOptions options;
    options.maxLockMilliseconds = 0;   // one record per batch
    options.progress = [&](int n, int) {
        if (n == 2)
            other->exec(QStringLiteral("BEGIN IMMEDIATE"));   // and holds the database from now on
    };
    const ci::FileReport stoppedAt = ci::importClients(c.db(), path, options);
    ASSERT_TRUE(stoppedAt.busy);
    ASSERT_EQ(stoppedAt.nextRecord, 2);
    other->exec(QStringLiteral("COMMIT"));

    options.firstRecord = stoppedAt.nextRecord;
    options.continuing = true;
    // before carries the stopped run's report, so the summary covers both runs: C1 and C3 written,
    // record no. 2 refused.
    options.before = stoppedAt;
    options.progress = {};
    const ci::FileReport rest = ci::importClients(c.db(), path, options);
    EXPECT_FALSE(rest.busy);
    EXPECT_EQ(count(QStringLiteral("Cliente")), 2);
    EXPECT_FALSE(rest.log.contains(QStringLiteral("Importazione Completata con Successo.")));
    EXPECT_EQ(rest.log.last(), QStringLiteral("Importazione completata con errori: record importati 2, non importati 1 (record no. 2)."));

    // A retry whose file no longer reads says what the run before it wrote, not that nothing was.
    write(ci::clientsFileName(), "<Qry_Exp_Cli><Records>");
    const ci::FileReport unreadable = ci::importClients(c.db(), path, options);
    EXPECT_EQ(unreadable.log.last(), QStringLiteral("Record importati: 1.")) << unreadable.log.join(QLatin1Char('\n')).toStdString();
    // nextRecord 2 is reported as "record no. 3", counting from 1.
    EXPECT_TRUE(unreadable.failure.startsWith(QStringLiteral("Il file Qry_Exp_Cli.xml non è stato importato interamente:\r\n"
                                                             "Importazione interrotta al record no. 3: Impossibile leggere il file: ")))
        << unreadable.failure.toStdString();
}
