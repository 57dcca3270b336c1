/*
 * Tests the import of a sub-agent's pair of order files (headers in Qry_Testa.xml, lines in
 * Qry_Righe.xml) into CA_TestaOrdine and CA_RigheOrdine, the footers and price marks worked out
 * from those tables, and the two windows that import and browse them. The helpers build each
 * record as a list of texts, write it as XML with one element per field, read both files back and
 * import headers before lines, as the window does. rows() flattens a query into strings that
 * compare at a glance. Each test builds its own TestContext. The window tests register the
 * exchange windows and drive the dialog from the callback set on fakes.windows.onModal, whose
 * return value is the dialog's result.
 */
#include "common/TestContext.h"
#include "exchange/ExchangeWindows.h"
#include "exchange/OrderImport.h"
#include "exchange/subagents/Gest_SubRivovaU.h"
#include "exchange/subagents/ImportSubRivovaU.h"
#include "exchange/subagents/SubAgentImport.h"
#include "exchange/subagents/SubAgentOrders.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtGui/QImage>
#include <gtest/gtest.h>

using testing_support::TestContext;
using namespace exchange::subagents;

namespace {

// A header as a sub-agent's installation writes it: 38 values, texts "--" when empty.
QStringList header(const QString& agent, int codOrd, int nOrd, int scontoCli = 10)
{
    // Every field starts as "--", so any field not set below comes back as an empty text, or as no
    // value for a date.
    QStringList v(38, QStringLiteral("--"));
    v[0] = agent;
    v[1] = QString::number(codOrd);
    v[2] = QStringLiteral("05/03/2019");
    v[3] = QStringLiteral("7");
    v[4] = QStringLiteral("11");
    v[6] = QString::number(scontoCli);
    v[8] = QStringLiteral("O");
    v[9] = QString::number(nOrd);
    // The angle brackets and the ampersand check that writeFile escapes them and that the import
    // turns them back.
    v[10] = QStringLiteral("Moda <Bella> & C.");
    v[22] = QStringLiteral("0");
    v[25] = QStringLiteral("Luca Verdi");
    v[26] = QStringLiteral("Tessitura Alfa");
    return v;
}

// A line: 28 values.
QStringList line(const QString& agent, int codOrd, int prg, const QString& totArt, const QString& flagSC)
{
    // The values are totArt at index 11 and flagSC at index 25. The "8,5" at index 19 uses a
    // decimal comma and comes back as 8.5 in TotProvv.
    return {agent, QString::number(codOrd), QString::number(prg), QStringLiteral("A-10"), QStringLiteral("2"), QStringLiteral("0"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("PZ"), QStringLiteral("50"), totArt,
            QStringLiteral("22"), QStringLiteral("122"), QStringLiteral("50"), QStringLiteral("0"), QStringLiteral("--"),
            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("8,5"), QStringLiteral("8"), QStringLiteral("7"),
            QStringLiteral("Maglia"), QStringLiteral("--"), QStringLiteral("Maglia"), flagSC, QStringLiteral("0"), QStringLiteral("--")};
}

void writeFile(const QString& path, const QString& root, const std::vector<QStringList>& records)
{
    // The whole document is built in memory: a root element named after the table, one Records
    // element per record, and fields named F0, F1, ... by their position.
    QString xml = QLatin1Char('<') + root + QLatin1Char('>');
    for (const QStringList& values : records) {
        xml += QStringLiteral("<Records>");
        for (int i = 0; i < values.size(); ++i)
            xml += QStringLiteral("<F%1>%2</F%1>").arg(i).arg(values[i].toHtmlEscaped());
        xml += QStringLiteral("</Records>");
    }
    xml += QStringLiteral("</") + root + QLatin1Char('>');
    QFile file(path);
    // In a void helper an ASSERT only returns from the helper, so the calling test goes on and
    // then fails on the file it expected.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
}

// Both files go into a "subagenti" folder under dir. mkpath also succeeds when the folder exists,
// so a second call with the same dir overwrites the pair that the next import reads.
QString writePair(const QString& dir, const std::vector<QStringList>& headers, const std::vector<QStringList>& lines)
{
    const QString folder = QDir(dir).filePath(QStringLiteral("subagenti"));
    QDir().mkpath(folder);
    writeFile(QDir(folder).filePath(QStringLiteral("Qry_Testa.xml")), QStringLiteral("Qry_Testa"), headers);
    writeFile(QDir(folder).filePath(QStringLiteral("Qry_Righe.xml")), QStringLiteral("Qry_Righe"), lines);
    return folder;
}

struct PairRun {
    SubAgentFileReport headers;
    SubAgentFileReport lines;
};

// Both files as the window imports them.
PairRun importFolder(db::Database& db, const QString& folder)
{
    // Both files are read before anything is written. These tests are about the import, so an
    // unreadable file here is only reported as a failed expectation.
    const SubAgentFiles files = readSubAgentFiles(folder, exchange::orderFileLimits());
    EXPECT_TRUE(files.unreadable.isEmpty()) << files.unreadable.toStdString();
    // Inside a braced initializer the two calls run in the order written, so headers are imported
    // first. This matters because a line whose order was not imported is refused.
    return {importSubAgentFile(db, files.headers, kHeaderKind), importSubAgentFile(db, files.lines, kLineKind)};
}

QStringList rows(db::Database& db, const QString& sql)
{
    QStringList out;
    for (const QVariantList& row : db.query(sql).rows) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

TEST(SubAgentImport, InsertsWhenAbsentByKeyAndNeverChangesARow)
{
    TestContext c;
    c.connected();
    QStringList shortHeader = header(QStringLiteral("SA2"), 1, 7);
    // Only the first 12 values are kept, so "Luca Verdi" at index 25 is gone and Agente comes back
    // NULL for SA2.
    shortHeader = shortHeader.mid(0, 12);   // fewer values: the later fields stay empty
    // A flag given as "--" must come back as an empty FlagSC, unlike the "S" and "N" of the other
    // lines.
    QStringList withFlags = line(QStringLiteral("SA1"), 1, 2, QStringLiteral("100"), QStringLiteral("--"));
    const std::vector<QStringList> headers{header(QStringLiteral("SA1"), 1, 12), shortHeader};
    const std::vector<QStringList> lines{line(QStringLiteral("SA1"), 1, 1, QStringLiteral("100"), QStringLiteral("S")), withFlags,
                                         line(QStringLiteral("SA2"), 1, 1, QStringLiteral("30,25"), QStringLiteral("N"))};
    const QString folder = writePair(c.dataDir(), headers, lines);

    const PairRun first = importFolder(c.db(), folder);
    EXPECT_EQ(first.headers.imported, 2);
    EXPECT_EQ(first.lines.imported, 3);
    EXPECT_TRUE(first.headers.failure.isEmpty() && first.lines.failure.isEmpty());
    EXPECT_TRUE(first.lines.log.endsWith(QStringLiteral("Record importati: 3, già presenti: 0.")));
    EXPECT_TRUE(first.headers.log.contains(QStringLiteral("Importazione Completata con Successo.")));

    // Two sub-agents with the same order key stay apart; "--" is an empty text, also in a one-letter
    // flag; a date "--" is no date; fewer values leave the rest empty.
    const QString headerSql = QStringLiteral("SELECT CodAgente, CodOrd, DataOrd, DataCons, ScontoCli, Annotazioni, FlagPreventivo, "
                                             "NOrd_Ditta, Cliente, CliInd, Agente FROM CA_TestaOrdine ORDER BY CodAgente");
    const QStringList before = rows(c.db(), headerSql);
    // DataOrd "05/03/2019" is stored as 2019-03-05. DataCons is NULL because its "--" is no date.
    // Annotazioni and CliInd are empty texts.
    EXPECT_EQ(before, (QStringList{QStringLiteral("SA1|1|2019-03-05|NULL|10||O|12|Moda <Bella> & C.||Luca Verdi"),
                                   QStringLiteral("SA2|1|2019-03-05|NULL|10||O|7|Moda <Bella> & C.||NULL")}));
    const QString lineSql = QStringLiteral("SELECT CodAgente, CodOrd, PrgRiga, TotArt, TotProvv, FlagOfferta, TGColore, FlagSC, FlagPeso "
                                           "FROM CA_RigheOrdine ORDER BY CodAgente, PrgRiga");
    // The "30,25" of the SA2 line is stored as the number 30.25.
    EXPECT_EQ(rows(c.db(), lineSql), (QStringList{QStringLiteral("SA1|1|1|100|8.5|||S|"), QStringLiteral("SA1|1|2|100|8.5||||"),
                                                   QStringLiteral("SA2|1|1|30.25|8.5|||N|")}));

    // Twice = once, even when the file's values differ.
    std::vector<QStringList> changed = headers;
    // Only the client name of SA1's order changes. The second import must still skip the order and
    // keep the old name, since a row that exists by key is never updated.
    changed[0][10] = QStringLiteral("Altro Cliente");
    const PairRun second = importFolder(c.db(), writePair(c.dataDir(), changed, lines));
    EXPECT_EQ(second.headers.imported + second.lines.imported, 0);
    EXPECT_EQ(second.headers.skipped, 2);
    EXPECT_EQ(second.lines.skipped, 3);
    EXPECT_TRUE(second.headers.failure.isEmpty());
    EXPECT_EQ(rows(c.db(), headerSql), before);
    // No line was added either: still the three of the first run.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CA_RigheOrdine")).toInt(), 3);
}

TEST(SubAgentImport, RecordsThatDoNotFitAreNamedAndNeverReportedAsSuccess)
{
    TestContext c;
    c.connected();
    QStringList tooLong = header(QStringLiteral("SA1"), 2, 2);
    tooLong[14] = QStringLiteral("TOR");   // CliProv holds 2 characters
    // The "--" agent leaves CodAgente empty, and the key needs it, so the record is refused.
    QStringList noKey = header(QStringLiteral("--"), 3, 3);
    QStringList tooMany = header(QStringLiteral("SA1"), 4, 4);
    // A 39th value does not just refuse this record. It stops the reading of the file, so record 5
    // is never read.
    tooMany << QStringLiteral("in più");
    const std::vector<QStringList> headers{header(QStringLiteral("SA1"), 1, 1), tooLong, noKey, tooMany, header(QStringLiteral("SA1"), 5, 5)};
    QStringList badNumber = line(QStringLiteral("SA1"), 1, 3, QStringLiteral("--"), QStringLiteral("S"));
    const std::vector<QStringList> lines{line(QStringLiteral("SA1"), 1, 1, QStringLiteral("100"), QStringLiteral("S")),
                                         line(QStringLiteral("SA1"), 9, 1, QStringLiteral("100"), QStringLiteral("S")),   // no such order
                                         badNumber, line(QStringLiteral("SA1"), 1, 4, QStringLiteral("100"), QStringLiteral("S"))};
    const PairRun run = importFolder(c.db(), writePair(c.dataDir(), headers, lines));

    // Headers: 2 and 3 refused, the file stops at 4 (39 values); 5 is not read.
    EXPECT_EQ(run.headers.imported, 1);
    // Refused records and the stop point are counted from 1, in file order.
    EXPECT_EQ(run.headers.refused, (std::vector<int>{2, 3}));
    EXPECT_EQ(run.headers.stoppedAt, 4);
    // Only order 1 is written. Order 5 lies after the stop and never reaches the database.
    EXPECT_EQ(rows(c.db(), QStringLiteral("SELECT CodOrd FROM CA_TestaOrdine")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(run.headers.failure.contains(QStringLiteral("Lettura del file Qry_Testa.xml interrotta al record no. 4: il record ha 39 valori")));
    EXPECT_TRUE(run.headers.failure.contains(QStringLiteral("Qry_Testa.xml non importati: record no. 2, 3.")));
    EXPECT_TRUE(run.headers.log.contains(
        QStringLiteral("Errore durante aggiornamento..... Riprovare .....! il campo CliProv ammette al massimo 2 caratteri, il valore ne ha 3.")));
    EXPECT_TRUE(run.headers.log.contains(QStringLiteral("Errore durante aggiornamento..... Riprovare .....! manca il valore del campo CodAgente.")));
    // Headers refused by their values go to error.log too.
    EXPECT_EQ(run.headers.technical.size(), 2);
    EXPECT_TRUE(run.headers.technical.join(QLatin1Char('\n')).contains(QStringLiteral("il campo CliProv ammette al massimo 2 caratteri")));
    EXPECT_FALSE(run.headers.log.contains(QStringLiteral("Importazione Completata con Successo.")));

    // Lines: a line of an order not imported is refused; "--" in a number stops the file.
    EXPECT_EQ(run.lines.imported, 1);
    EXPECT_EQ(run.lines.refused, std::vector<int>{2});
    EXPECT_EQ(run.lines.stoppedAt, 3);
    EXPECT_TRUE(run.lines.failure.contains(QStringLiteral("record no. 3: il campo TotArt richiede un numero")));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CA_RigheOrdine")).toInt(), 1);
}

// A run stopped by a database that another program holds, and its retry: the retry's log ends with what
// the whole import of the file wrote and refused, so that a record refused before the stop is not
// followed by a success.
TEST(SubAgentImport, ARetrySaysWhatTheWholeImportWroteAndRefused)
{
    TestContext c;
    c.connected();
    QStringList tooLong = header(QStringLiteral("SA1"), 2, 2);
    tooLong[14] = QStringLiteral("TOR");   // CliProv holds 2 characters
    const QString folder = writePair(c.dataDir(), {header(QStringLiteral("SA1"), 1, 1), tooLong, header(QStringLiteral("SA1"), 3, 3)}, {});
    const SubAgentFiles files = readSubAgentFiles(folder, exchange::orderFileLimits());
    ASSERT_TRUE(files.unreadable.isEmpty()) << files.unreadable.toStdString();

    // A second connection to the same database file stands for the other program. With
    // busy_timeout 0 it never waits for the lock.
    auto other = db::Database::open(c.db().path());
    other->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    // The import's connection waits at most 50 ms for a lock and then gives up, so the run stops
    // as busy instead of hanging.
    c.db().exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    SubAgentImportOptions options;
    options.maxLockMilliseconds = 0;   // a record a batch
    // The callback gets the count of records done. After two records, BEGIN IMMEDIATE takes the
    // write lock from the other connection, so the next record cannot be written.
    options.progress = [&](int done, int) {
        if (done == 2)
            other->exec(QStringLiteral("BEGIN IMMEDIATE"));   // the other program holds the database from now on
    };
    const SubAgentFileReport stopped = importSubAgentFile(c.db(), files.headers, kHeaderKind, options);
    ASSERT_TRUE(stopped.busy);
    ASSERT_EQ(stopped.nextRecord, 2);
    // The lock is released before the retry, so the retry can write.
    other->exec(QStringLiteral("COMMIT"));

    // The retry starts where the stopped run left off and carries the stopped report in
    // options.before, so its totals cover both runs.
    options.firstRecord = stopped.nextRecord;
    options.continuing = true;
    options.before = stopped;
    // The callback is cleared so that the retry does not take the lock again.
    options.progress = {};
    const SubAgentFileReport rest = importSubAgentFile(c.db(), files.headers, kHeaderKind, options);
    EXPECT_FALSE(rest.busy);
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CA_TestaOrdine")).toInt(), 2);
    EXPECT_FALSE(rest.log.contains(QStringLiteral("Importazione Completata con Successo.")));
    // Two imported counts record 1 from the first run and record 3 from the retry. Record 2,
    // refused before the stop, is still named in the failure.
    EXPECT_TRUE(rest.log.contains(QStringLiteral("Record importati: 2, già presenti: 0."))) << rest.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rest.failure.contains(QStringLiteral("Qry_Testa.xml non importati: record no. 2."))) << rest.failure.toStdString();
}

TEST(SubAgentImport, AnUnreadableFileWritesNothingOfThePair)
{
    TestContext c;
    c.connected();
    const QString folder = writePair(c.dataDir(), {header(QStringLiteral("SA1"), 1, 1)}, {});
    QFile broken(QDir(folder).filePath(QStringLiteral("Qry_Righe.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The elements are left unclosed, so the lines file cannot be parsed, even though the headers
    // file is fine.
    broken.write("<Qry_Righe><Records><F0>SA1");
    broken.close();
    const SubAgentFiles files = readSubAgentFiles(folder, exchange::orderFileLimits());
    EXPECT_TRUE(files.unreadable.startsWith(QStringLiteral("Il file Qry_Righe.xml non si può leggere"))) << files.unreadable.toStdString();
    // The report for the unreadable pair is built from the folder and the reader's message alone,
    // without the database.
    const SubAgentFileReport report = unreadableSubAgentFiles(folder, files.unreadable);
    EXPECT_TRUE(report.failure.endsWith(QStringLiteral("Nessun dato è stato importato.")));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CA_TestaOrdine")).toInt(), 0);
}

TEST(SubAgentOrders, FootersCountTheClientDiscountOnTheLinesThatTakeIt)
{
    TestContext c;
    c.connected();
    c.db().execScript(QStringLiteral(R"sql(
INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, ScontoCli) VALUES ('SA1', 1, 10), ('SA2', 1, 0);
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, TotArt, TotArtIvato, TotProvv, FlagSC) VALUES
    ('SA1', 1, 1, 100, 122, 8, 'S'), ('SA1', 1, 2, 100, 122, 8.005, 'N'), ('SA2', 1, 1, 1000, 1220, 80, 'S');
)sql"));
    const SubAgentOrderFooters f = subAgentOrderFooters(c.db(), QStringLiteral("SA1"), 1);
    EXPECT_EQ(f.costoArticolo, core::Money::fromInt(190));
    // fromUnits counts ten-thousandths here: 2318000 is 231.80, that is 122 less 10% plus 122.
    EXPECT_EQ(f.costoIvato, core::Money::fromUnits(2318000));   // 109,80 + 122
    // The commission takes no discount: 8 + 8.005 = 16.005, rounded to 16.01, which is 160100
    // units.
    EXPECT_EQ(f.totaleProvvigione, core::Money::fromUnits(160100));   // 16,005 to the cent, half away from zero
    // An agent with no rows gives a default Money.
    EXPECT_EQ(subAgentOrderFooters(c.db(), QStringLiteral("SA3"), 1).costoArticolo, core::Money());
}

TEST(SubAgentOrders, ThePriceMarkOfTheLastRuleThatHolds)
{
    struct Case {
        const char* flagOfferta;
        double przOfferta, przUn, przListino;
        const char* flagSC;
        PriceMark mark;
    };
    // The rules are checked in order and the last one that holds wins. An offer needs flag "O", a
    // price and a unit price equal to it. A unit price unlike both the offer and the list price is
    // OffList. FlagSC "N" is NoClientDiscount.
    const Case cases[] = {
        {"", 0, 50, 50, "S", PriceMark::None},
        {"O", 45, 45, 50, "S", PriceMark::Offer},
        {"O", 0, 50, 50, "S", PriceMark::None},          // an offer without a price is none
        {"", 0, 48, 50, "S", PriceMark::OffList},        // neither the offer nor the list price
        {"O", 45, 44, 50, "S", PriceMark::OffList},      // the later rule wins
        {"O", 45, 44, 50, "N", PriceMark::NoClientDiscount},
        {"", 0, 50, 50, "N", PriceMark::NoClientDiscount},
    };
    for (const Case& k : cases)
        EXPECT_EQ(priceMark(QString::fromLatin1(k.flagOfferta), k.przOfferta, k.przUn, k.przListino, QString::fromLatin1(k.flagSC)), k.mark)
            << k.flagOfferta << " " << k.przOfferta << " " << k.przUn << " " << k.flagSC;
}

TEST(ImportSubRivovaWindow, ImportsTheFolderThroughTheRegistry)
{
    TestContext c;
    c.connected();
    // Registering lets windows().open build TImportSubRivova from its name.
    exchange::registerExchangeWindows(c.dm().windows());
    const QString folder = writePair(c.dataDir(), {header(QStringLiteral("SA1"), 1, 1)},
                                     {line(QStringLiteral("SA1"), 1, 1, QStringLiteral("100"), QStringLiteral("S"))});
    QString log;
    c.fakes.windows.onModal = [&](QDialog& d) {
        auto& w = dynamic_cast<TImportSubRivova&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Importazione files SubRivova"));
        EXPECT_EQ(w.btn_Esci->text(), QStringLiteral("Annulla"));
        // Run is pressed before any folder is chosen, so it only asks for one and imports nothing.
        QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
        EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Indicare una cartella :")});
        c.fakes.messages.shown.clear();
        // The fake folder dialog will answer the next browse with this folder.
        c.fakes.folderDialog.results.push_back(folder);
        QTest::mouseClick(w.Btn_Sfoglia, Qt::LeftButton);
        QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
        // The second run finds both records already there. The memo's log ends with its count for
        // the lines file: 0 imported, 1 already present.
        QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);   // twice = once
        log = w.Memo1->toPlainText();
        QTest::mouseClick(w.btn_Guida, Qt::LeftButton);
        return int(QDialog::Accepted);
    };
    c.dm().windows().open(QStringLiteral("TImportSubRivova"), nullptr, c.dm());
    EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(QLatin1Char('\n')).toStdString();
    // The log names each file by its full path, in native separators, starting with the headers
    // file.
    EXPECT_TRUE(log.startsWith(QStringLiteral("Tabella : ") + QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("Qry_Testa.xml")))));
    EXPECT_TRUE(log.endsWith(QStringLiteral("Importazione Completata con Successo.\nRecord importati: 0, già presenti: 1."))) << log.toStdString();
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CA_RigheOrdine")).toInt(), 1);
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{6100});

    // A line file that does not read: nothing of the pair is written, the error names the file.
    c.db().exec(QStringLiteral("DELETE FROM CA_TestaOrdine"));
    QFile broken(QDir(folder).filePath(QStringLiteral("Qry_Righe.xml")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("<Qry_Righe><Records>");
    broken.close();
    c.fakes.windows.onModal = [&](QDialog& d) {
        auto& w = dynamic_cast<TImportSubRivova&>(d);
        // The folder is set on the field directly, without browsing.
        w.Btn_Destinazione->setText(folder);
        QTest::mouseClick(w.btn_Esegui, Qt::LeftButton);
        log = w.Memo1->toPlainText();
        return int(QDialog::Accepted);
    };
    c.dm().windows().open(QStringLiteral("TImportSubRivova"), nullptr, c.dm());
    // One error message names the lines file. The headers file reads fine, yet its order is not
    // written, because the pair is only written when both files read.
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_TRUE(c.fakes.messages.shown[0].text.startsWith(QStringLiteral("Il file Qry_Righe.xml non si può leggere")));
    EXPECT_FALSE(log.contains(QStringLiteral("Importazione Completata con Successo.")));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CA_TestaOrdine")).toInt(), 0);
}

TEST(Gest_SubRivovaWindow, BrowsesFootersColoursAndDeletesAnOrderWithItsLines)
{
    TestContext c;
    c.connected();
    exchange::registerExchangeWindows(c.dm().windows());
    c.db().execScript(QStringLiteral(R"sql(
INSERT INTO CA_TestaOrdine (CodAgente, CodOrd, NOrd_Ditta, ScontoCli, DataOrd, Cliente) VALUES
    ('SA1', 1, 12, 10, '2019-03-05', 'Moda Bella'), ('SA2', 1, 40, 0, '2019-03-06', 'Boutique Due');
INSERT INTO CA_RigheOrdine (CodAgente, CodOrd, PrgRiga, CodArt, TGDesArticolo, PrzUn, PrzListino, PrzOfferta, FlagOfferta,
    TotArt, TotArtIvato, TotProvv, FlagSC) VALUES
    ('SA1', 1, 1, 'A-10', 'Maglia lana - M / Rosso', 50, 50, 0, '', 100, 122, 8, 'S'),
    ('SA1', 1, 2, 'A-20', 'Sciarpa', 48, 50, 0, '', 100, 122, 8, 'N'),
    ('SA1', 1, 3, 'A-30', 'Guanti', 44, 50, 45, 'O', 100, 122, 8, 'S'),
    ('SA2', 1, 1, 'B-10', 'Cappello', 10, 10, 0, '', 10, 12.2, 1, 'S');
)sql"));
    c.fakes.windows.onModal = [&](QDialog& d) {
        auto& w = dynamic_cast<TGest_SubRivova&>(d);
        d.show();
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Gest_SubRivova"));
        // The lines follow the current header, SA1's order first, so its 3 lines show and SA2's
        // line does not.
        EXPECT_EQ(w.tb_CA_TestaOrdine.recordCount(), 2);
        EXPECT_EQ(w.tb_CA_RigheOrdine.recordCount(), 3);
        EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArt")), QStringLiteral("€ 280,00"));   // 90 + 100 + 90
        EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArtIvato")), QStringLiteral("€ 341,60"));
        EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotProvv")), QStringLiteral("€ 24,00"));

        // The colours of "Prezzo": none, white on silver ("N" wins over the list rule), red on aqua.
        QAbstractItemModel* m = w.Grid_RigheOrdine->model();
        // Reads the text and background colours of column 4 for a row. A role with no brush gives
        // a default QBrush, whose colour is black, so "#000000/#000000" reads as no colour.
        const auto colours = [m](int row) -> QString {
            const QModelIndex cell = m->index(row, 4);
            return m->data(cell, Qt::ForegroundRole).value<QBrush>().color().name() + QLatin1Char('/')
                   + m->data(cell, Qt::BackgroundRole).value<QBrush>().color().name();
        };
        EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Prezzo"));
        EXPECT_EQ(colours(0), QStringLiteral("#000000/#000000"));
        // Row 1's 48 differs from its list price of 50, but its FlagSC "N" is the later rule, so
        // the cell is white on silver.
        EXPECT_EQ(colours(1), QStringLiteral("#ffffff/#c0c0c0"));
        // Row 2's 44 is neither its offer of 45 nor its list price of 50, so it is OffList: red on
        // aqua.
        EXPECT_EQ(colours(2), QStringLiteral("#ff0000/#00ffff"));

        // The lines: only the moves act.
        QTest::mouseClick(w.Grid_RigheOrdine->viewport(), Qt::LeftButton, {}, w.Grid_RigheOrdine->visualRect(m->index(1, 1)).center());
        EXPECT_EQ(w.DBNScroll->dataset(), &w.tb_CA_RigheOrdine);
        EXPECT_FALSE(w.DBNEdit->isEnabled());
        // Last moves to the third line, the red-priced one, which must then be selected.
        QTest::mouseClick(w.DBNScroll->button(widgets::DbNavigator::Last), Qt::LeftButton);
        EXPECT_EQ(w.tb_CA_RigheOrdine.recNo(), 2);
        // The highlighted line keeps the red text of its price.
        const QModelIndex price = m->index(2, 4);
        EXPECT_TRUE(w.Grid_RigheOrdine->selectionModel()->isSelected(price));
        // The drawn cell is grabbed, and clearly red pixels are counted. More than 5 means the
        // selection highlight did not paint over the red price.
        const QImage drawn = w.Grid_RigheOrdine->viewport()->grab(w.Grid_RigheOrdine->visualRect(price)).toImage();
        int redPixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QColor p = drawn.pixelColor(x, y);
                redPixels += p.red() > 180 && p.green() < 90 && p.blue() < 90;
            }
        EXPECT_GT(redPixels, 5);

        // Back on the headers: deleting asks; No cancels, Yes takes the order's lines with it.
        QAbstractItemModel* headers = w.Grid_TestaOrdine->model();
        // Clicking a header row moves DBNEdit onto the headers, where deleting is allowed.
        QTest::mouseClick(w.Grid_TestaOrdine->viewport(), Qt::LeftButton, {}, w.Grid_TestaOrdine->visualRect(headers->index(0, 1)).center());
        EXPECT_TRUE(w.DBNEdit->isEnabled());
        EXPECT_EQ(w.DBNEdit->dataset(), &w.tb_CA_TestaOrdine);
        c.fakes.messages.answers = {platform::MessageAnswer::No};
        QTest::mouseClick(w.DBNEdit->button(widgets::DbNavigator::Delete), Qt::LeftButton);
        // The question shows the order's NOrd_Ditta (12), not its CodOrd. Answering No only
        // reports the cancel.
        EXPECT_EQ(c.fakes.messages.texts(), (QStringList{QStringLiteral("Confermi la cancellazione dell' ordine n° \r\n< 12 >"),
                                                         QStringLiteral("Operazione annullata")}));
        EXPECT_EQ(w.tb_CA_TestaOrdine.recordCount(), 2);
        c.fakes.messages.answers = {platform::MessageAnswer::Yes};
        QTest::mouseClick(w.DBNEdit->button(widgets::DbNavigator::Delete), Qt::LeftButton);
        // Yes deletes SA1's order and its lines. SA2's order becomes current, so the footer shows
        // its one line of 10.
        EXPECT_EQ(w.tb_CA_TestaOrdine.recordCount(), 1);
        EXPECT_EQ(w.tb_CA_RigheOrdine.recordCount(), 1);
        EXPECT_EQ(w.Grid_RigheOrdine->footerText(QStringLiteral("TotArt")), QStringLiteral("€ 10,00"));

        QTest::mouseClick(w.Btn_Guida, Qt::LeftButton);
        QTest::mouseClick(w.Btn_Esci, Qt::LeftButton);
        // The dialog's result after Esci is returned to windows().open.
        return d.result();
    };
    c.dm().windows().open(QStringLiteral("TGest_SubRivova"), nullptr, c.dm());
    // After the window closes, SA1's lines are gone from the table itself, not just from the grid.
    EXPECT_EQ(rows(c.db(), QStringLiteral("SELECT CodAgente, PrgRiga FROM CA_RigheOrdine")), QStringList{QStringLiteral("SA2|1")});
    // Only the browse window's help was opened in this test, with context 6200.
    EXPECT_EQ(c.fakes.help.contexts, std::vector<int>{6200});
}
