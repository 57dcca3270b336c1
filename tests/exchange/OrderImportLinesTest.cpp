// The order import's lines: which line of this installation each line record writes when an article
// comes in several sizes and colours, and the updates of lines that differ in many sets of columns.
#include "common/TestDatabase.h"
#include "exchange/ExchangeFixture.h"
#include "exchange/OrderExport.h"
#include "exchange/OrderImport.h"
#include "exchange/OrderLineMatcher.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace {

// A line of order n° 12 of principal ALFA (A-10 unless said), priced 25,50 less Sc1 %.
struct Line {
    QString tgColore;   // a null text: none
    qint64 uniRiga = 0;
    double qta = 0;
    double sc1 = 0;
    QString codArt = QStringLiteral("A-10");
};

const QString kOrder = QStringLiteral("(SELECT CodOrd FROM TestaOrdine WHERE NOrd_Ditta = 12)");

// The lines of articles of order n° 12 become `lines`, in this order (the line file carries
// them so).
void setLines(db::Database& db, const std::vector<Line>& lines)
{
    db.exec(QStringLiteral("DELETE FROM RigheOrdine WHERE CodArt IN ('A-10', 'A-30') AND CodOrd = ") + kOrder);
    for (const Line& l : lines) {
        const double totArt = std::round(l.qta * 25.5 * (100 - l.sc1)) / 100;
        db.exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, TGColore, UnMis, Qta, PrzUn, Sc1, AliIVA, FlagSC, "
                               "UniRiga, TotArt, TotArtIvato) SELECT CodOrd, IdMand, ?, 'AI19', ?, 'PZ', ?, 25.5, ?, 22, 'S', ?, ?, ? "
                               "FROM TestaOrdine WHERE NOrd_Ditta = 12"),
                {l.codArt, l.tgColore, l.qta, l.sc1, l.uniRiga, totArt, std::round(totArt * 122) / 100});
    }
}

// The lines of articles of order n° 12, in the order they were added.
db::QueryResult linesOf(db::Database& db)
{
    return db.query(QStringLiteral("SELECT PrgRiga, CodArt, UniRiga, coalesce(TGColore, ''), Qta, TotArt FROM RigheOrdine "
                                   "WHERE CodArt IN ('A-10', 'A-30') AND CodOrd = ")
                    + kOrder + QStringLiteral(" ORDER BY PrgRiga"));
}

// The tail of the log's last line: the line records imported, added, updated and left as they were.
QString counts(int imported, int added, int updated, int unchanged)
{
    return QStringLiteral("righe importate: %1 (aggiunte: %2, aggiornate: %3, invariate: %4).").arg(imported).arg(added).arg(updated).arg(unchanged);
}

int changes(db::Database& db)
{
    return db.scalar(QStringLiteral("SELECT total_changes()")).toInt();
}

// Everything of the orders as it stands.
QStringList ordersOf(db::Database& db)
{
    QStringList all;
    for (const char* table : {"TestaOrdine", "RigheOrdine", "TotaliOrdine"}) {
        const db::QueryResult r = db.query(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(table));
        for (const QVariantList& row : r.rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
            all << QString::fromLatin1(table) + QLatin1Char(' ') + cells.join(QLatin1Char('|'));
        }
    }
    all.sort();
    return all;
}

// The orders n° 12 and 13 of principal ALFA, sent by one installation to another through a folder.
class Installations {
public:
    Installations() { exchange_test::fillOrders(source.db()); }

    void send()
    {
        const exchange::ExportResult r =
            exchange::exportOrders(source.db(), files.path(), {QDate(2019, 1, 1), QDate(2019, 12, 31), false, {101, 102}});
        ASSERT_TRUE(r.ok) << r.technical.toStdString();
    }

    exchange::OrderImportReport receive(const exchange::OrderImportOptions& options = {})
    {
        return exchange::importOrders(target.db(), files.path(), options);
    }

    // The lines sent, received without a word.
    void sendAndReceive(const std::vector<Line>& lines, const exchange::OrderImportOptions& options = {})
    {
        setLines(source.db(), lines);
        send();
        const exchange::OrderImportReport r = receive(options);
        EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    }

    testing_support::TestDatabase source;
    testing_support::TestDatabase target;
    QTemporaryDir files;
};

} // namespace

// An article in two sizes of one UniRiga (the other installation's size and colour grid copies a row with
// its UniRiga) arrives as two lines with their amounts, the order's total with them, and the log says how
// many lines were added; a second import changes nothing.
TEST(OrderImportLines, TwoSizesOfOneUniRigaArriveAsTwoLines)
{
    Installations two;
    setLines(two.source.db(), {{QStringLiteral("M / Rosso"), 1045, 12, 10}, {QStringLiteral("L / Blu"), 1045, 8}});
    two.send();
    const exchange::OrderImportReport r = two.receive();
    EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    const db::QueryResult lines = linesOf(two.target.db());
    ASSERT_EQ(lines.rows.size(), 2);
    EXPECT_EQ(lines.rows[0][3].toString(), QStringLiteral("M / Rosso"));
    EXPECT_EQ(lines.rows[0][4].toDouble(), 12);
    EXPECT_EQ(lines.rows[0][5].toDouble(), 275.40);
    EXPECT_EQ(lines.rows[1][3].toString(), QStringLiteral("L / Blu"));
    EXPECT_EQ(lines.rows[1][4].toDouble(), 8);
    EXPECT_EQ(lines.rows[1][5].toDouble(), 204.00);
    const QString totals = QStringLiteral("SELECT group_concat(SommaTotOrdine, ' ') FROM (SELECT SommaTotOrdine FROM TotaliOrdine ORDER BY CodOrd)");
    EXPECT_EQ(two.target->scalar(totals), two.source->scalar(totals));
    EXPECT_EQ(r.log.last(), QStringLiteral("Ordini importati: 2, ") + counts(5, 5, 0, 0));
    EXPECT_EQ(r.log[r.log.size() - 2], QStringLiteral("Importazione Completata con Successo."));

    const QStringList before = ordersOf(two.target.db());
    const int changesBefore = changes(two.target.db());
    const exchange::OrderImportReport again = two.receive();
    EXPECT_EQ(again.log.last(), QStringLiteral("Ordini importati: 2, ") + counts(5, 0, 0, 5));
    EXPECT_EQ(ordersOf(two.target.db()), before);
    EXPECT_EQ(changes(two.target.db()), changesBefore);
}

// Each line record, in file order, updates the line of this installation with its article, UniRiga and
// size, else the earliest line of its article and UniRiga that no earlier record took, else adds one:
// every size arrives, a size changed on the other side is changed in place, no line holds a stale size,
// and importing the same files again changes nothing.
TEST(OrderImportLines, EachSizeUpdatesALineOfItsOwnOrAddsOne)
{
    const QString none;
    const QString mRosso = QStringLiteral("M / Rosso");
    const QString lRosso = QStringLiteral("L / Rosso");
    const QString lBlu = QStringLiteral("L / Blu");
    const QString lVerde = QStringLiteral("L / Verde");
    const struct {
        const char* what;
        std::vector<Line> before;   // what both installations held
        std::vector<Line> after;    // what the other one holds now
        QStringList expected;       // the lines here: the one they were before (by number) or "new", size, UniRiga, Qta
        QString counts;             // of the import of `after` (its lines and the three other lines sent)
    } cases[] = {
        {"a line without size turned into two sizes by the size and colour grid",
         {{none, 1045, 12}},
         {{mRosso, 1045, 2}, {lRosso, 1045, 3}},
         {QStringLiteral("line 0 M / Rosso 1045 2"), QStringLiteral("new L / Rosso 1045 3")},
         counts(5, 1, 1, 3)},
        {"a size changed on the other side, its UniRiga shared",
         {{mRosso, 1045, 12}, {lBlu, 1045, 8}},
         {{mRosso, 1045, 12}, {lVerde, 1045, 8}},
         {QStringLiteral("line 0 M / Rosso 1045 12"), QStringLiteral("line 1 L / Verde 1045 8")},
         counts(5, 0, 1, 4)},
        {"a size changed on the other side, its UniRiga its own",
         {{mRosso, 1045, 12}, {lBlu, 1046, 8}},
         {{mRosso, 1045, 12}, {lVerde, 1046, 8}},
         {QStringLiteral("line 0 M / Rosso 1045 12"), QStringLiteral("line 1 L / Verde 1046 8")},
         counts(5, 0, 1, 4)},
        {"the changed size first in the file",
         {{mRosso, 1045, 12}, {lBlu, 1045, 8}},
         {{lVerde, 1045, 8}, {mRosso, 1045, 12}},
         {QStringLiteral("line 0 L / Verde 1045 8"), QStringLiteral("line 1 M / Rosso 1045 12")},
         counts(5, 0, 2, 3)},
        {"a quantity changed in one size",
         {{mRosso, 1045, 12}, {lBlu, 1045, 8}},
         {{mRosso, 1045, 14}, {lBlu, 1045, 8}},
         {QStringLiteral("line 0 M / Rosso 1045 14"), QStringLiteral("line 1 L / Blu 1045 8")},
         counts(5, 0, 1, 4)},
        {"a size added on the other side",
         {{mRosso, 1045, 12}},
         {{mRosso, 1045, 12}, {lBlu, 1045, 8}},
         {QStringLiteral("line 0 M / Rosso 1045 12"), QStringLiteral("new L / Blu 1045 8")},
         counts(5, 1, 0, 4)},
        {"a size removed on the other side stays here",
         {{mRosso, 1045, 12}, {lBlu, 1045, 8}},
         {{lBlu, 1045, 8}},
         {QStringLiteral("line 0 M / Rosso 1045 12"), QStringLiteral("line 1 L / Blu 1045 8")},
         counts(4, 0, 0, 4)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Installations two;
        two.sendAndReceive(k.before);
        const db::QueryResult before = linesOf(two.target.db());
        ASSERT_EQ(before.rows.size(), qsizetype(k.before.size()));
        std::vector<qint64> keys;
        for (const QVariantList& row : before.rows)
            keys.push_back(row[0].toLongLong());

        setLines(two.source.db(), k.after);
        two.send();
        const exchange::OrderImportReport r = two.receive();
        EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
        EXPECT_TRUE(r.log.last().endsWith(k.counts)) << r.log.last().toStdString();
        QStringList got;
        for (const QVariantList& row : linesOf(two.target.db()).rows) {
            const auto was = std::find(keys.begin(), keys.end(), row[0].toLongLong());
            got << (was == keys.end() ? QStringLiteral("new") : QStringLiteral("line %1").arg(was - keys.begin())) + QLatin1Char(' ')
                    + row[3].toString() + QLatin1Char(' ') + row[2].toString() + QLatin1Char(' ') + row[4].toString();
        }
        EXPECT_EQ(got, k.expected);

        const QStringList imported = ordersOf(two.target.db());
        const int changesBefore = changes(two.target.db());
        const exchange::OrderImportReport again = two.receive();
        EXPECT_TRUE(again.log.last().endsWith(counts(int(k.after.size()) + 3, 0, 0, int(k.after.size()) + 3))) << again.log.last().toStdString();
        EXPECT_EQ(ordersOf(two.target.db()), imported);
        EXPECT_EQ(changes(two.target.db()), changesBefore);
    }
}

// Over random lines here and random line records of two articles, UniRigas and sizes (sizes without
// regard to case, no size and an empty one alike, sizes repeated), batch by batch or all in one: each
// article and UniRiga ends with as many lines as it had or as the file has sizes, whichever is more;
// every size of the file is on a line of its own with the values of its last record; the other lines
// are lines that were here, as they were; the order totals follow; a second import changes nothing.
TEST(OrderImportLines, EveryRecordArrivesOnALineOfItsOwn)
{
    Installations two;
    two.sendAndReceive({});
    const QString tgs[] = {QString(), QStringLiteral(""), QStringLiteral("M / Rosso"), QStringLiteral("m / rosso"), QStringLiteral("L / Rosso"),
                           QStringLiteral("L / Blu")};
    const QString articles[] = {QStringLiteral("A-10"), QStringLiteral("A-30")};
    const auto group = [](const QString& codArt, qint64 uniRiga) -> QString { return codArt + QLatin1Char('/') + QString::number(uniRiga); };
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto pick = [&random](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(random)); };
        std::vector<Line> here;
        std::vector<Line> sent;
        for (int i = pick(6); i > 0; --i)
            here.push_back({tgs[pick(6)], 1045 + pick(2), double(1 + pick(9)), 0, articles[pick(2)]});
        for (int i = pick(9); i > 0; --i)
            sent.push_back({tgs[pick(6)], 1045 + pick(2), double(100 + sent.size()), 0, articles[pick(2)]});
        setLines(two.target.db(), here);
        setLines(two.source.db(), sent);
        two.send();
        exchange::OrderImportOptions options;
        if (pick(2) == 0)
            options.maxLockMilliseconds = 0;   // a batch an order
        const exchange::OrderImportReport r = two.receive(options);
        ASSERT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();

        // The lines each group had, and the last quantity of each of the file's sizes.
        std::map<QString, std::multiset<std::pair<QString, double>>> had;
        std::map<QString, std::map<QString, double>> last;
        for (const Line& l : here)
            had[group(l.codArt, l.uniRiga)].insert({l.tgColore.toLower(), l.qta});
        std::map<QString, int> records;   // of each size of each group
        for (const Line& l : sent) {
            last[group(l.codArt, l.uniRiga)][l.tgColore.toLower()] = l.qta;
            ++records[group(l.codArt, l.uniRiga) + QLatin1Char('/') + l.tgColore.toLower()];
        }
        // Sent again, a size of several records is written by each of them (the first finds the last one's values).
        int rewritten = 0;
        for (const auto& size : records)
            rewritten += size.second > 1 ? size.second : 0;
        std::map<QString, std::vector<std::pair<QString, double>>> now;
        for (const QVariantList& row : linesOf(two.target.db()).rows)
            now[group(row[1].toString(), row[2].toLongLong())].push_back({row[3].toString().toLower(), row[4].toDouble()});
        std::set<QString> groups;
        for (const auto& g : had)
            groups.insert(g.first);
        for (const auto& g : last)
            groups.insert(g.first);
        int added = 0;
        for (const QString& key : groups) {
            SCOPED_TRACE(key.toStdString());
            const auto& lines = now[key];
            const auto& sizes = last[key];
            std::multiset<std::pair<QString, double>> kept = had[key];
            added += int(std::max<size_t>(sizes.size(), kept.size()) - kept.size());
            EXPECT_EQ(lines.size(), std::max(sizes.size(), kept.size()));
            for (const auto& [tg, qta] : sizes)
                EXPECT_EQ(std::count(lines.begin(), lines.end(), std::make_pair(tg, qta)), 1) << tg.toStdString() << ' ' << qta;
            for (const auto& l : lines) {
                if (l.second >= 100)
                    continue;
                const auto found = kept.find(l);
                EXPECT_NE(found, kept.end()) << l.first.toStdString() << ' ' << l.second;
                if (found != kept.end())
                    kept.erase(found);
            }
        }
        // The lines of articles are sent as they are here.
        const int all = int(sent.size()) + 3;
        EXPECT_TRUE(r.log.last().endsWith(counts(all, added, all - 3 - added, 3))) << r.log.last().toStdString();
        EXPECT_EQ(two.target->query(QStringLiteral("SELECT CodOrd, SommaTotOrdine FROM TotaliOrdine ORDER BY CodOrd")).rows,
                  two.target->query(QStringLiteral("SELECT CodOrd, SommaTotOrdine FROM SommeOrdini ORDER BY CodOrd")).rows);

        const QStringList imported = ordersOf(two.target.db());
        const int changesBefore = changes(two.target.db());
        const exchange::OrderImportReport again = two.receive(options);
        EXPECT_TRUE(again.log.last().endsWith(counts(all, 0, rewritten, all - rewritten))) << again.log.last().toStdString();
        EXPECT_EQ(ordersOf(two.target.db()), imported);
        if (rewritten == 0) {
            EXPECT_EQ(changes(two.target.db()), changesBefore);
        }
    }
}

// A run stopped by a database that another program holds goes on from where it stopped with the lines it
// had matched: a record after the stop does not take a line that a record before it wrote.
TEST(OrderImportLines, ARetryGoesOnWithTheLinesAlreadyTaken)
{
    Installations two;
    two.sendAndReceive({{QStringLiteral("M / Rosso"), 1045, 12}, {QStringLiteral("L / Blu"), 1045, 8}});
    const db::QueryResult before = linesOf(two.target.db());
    ASSERT_EQ(before.rows.size(), 2);
    const std::vector<qint64> keys{before.rows[0][0].toLongLong(), before.rows[1][0].toLongLong()};
    // The header of n° 12 taken out of the file: lines without their header in the file are written a
    // batch each.
    setLines(two.source.db(), {{QStringLiteral("X / Giallo"), 1045, 5}, {QStringLiteral("M / Rosso"), 1045, 6}});
    two.send();
    QFile headerFile(QDir(two.files.path()).filePath(QStringLiteral("Qry_Testa.xml")));
    ASSERT_TRUE(headerFile.open(QIODevice::ReadWrite));
    QByteArray heads = headerFile.readAll();
    const qsizetype first = heads.indexOf("<Records>");
    heads.remove(first, heads.indexOf("<Records>", first + 1) - first);
    ASSERT_TRUE(headerFile.resize(0));
    ASSERT_EQ(headerFile.write(heads), heads.size());
    headerFile.close();

    auto other = db::Database::open(two.target.path());
    other->exec(QStringLiteral("PRAGMA busy_timeout = 0"));
    two.target->exec(QStringLiteral("PRAGMA busy_timeout = 50"));
    exchange::OrderImportOptions options;
    options.maxLockMilliseconds = 0;
    // The file's lines, X / Giallo, M / Rosso of n° 12, then the header of n° 13 and its line.
    options.progress = [&](int done, int total) {
        if (total > 0 && done == 3)
            other->exec(QStringLiteral("BEGIN IMMEDIATE"));
    };
    const exchange::OrderImportReport stopped = two.receive(options);
    ASSERT_TRUE(stopped.busy);
    EXPECT_EQ(stopped.nextLine, 3);
    other->exec(QStringLiteral("COMMIT"));

    options.firstHeader = stopped.nextHeader;
    options.firstLine = stopped.nextLine;
    options.continuing = true;
    options.lineMatches = stopped.lineMatches;
    options.progress = {};
    const exchange::OrderImportReport rest = two.receive(options);
    EXPECT_TRUE(rest.failure.isEmpty()) << rest.failure.toStdString();
    QStringList got;
    for (const QVariantList& row : linesOf(two.target.db()).rows)
        got << QStringLiteral("%1 %2 %3")
                   .arg(std::find(keys.begin(), keys.end(), row[0].toLongLong()) - keys.begin())
                   .arg(row[3].toString())
                   .arg(row[4].toDouble());
    EXPECT_EQ(got, (QStringList{QStringLiteral("0 X / Giallo 5"), QStringLiteral("1 M / Rosso 6")}));
}

// A batch rolled back leaves the matches as they were before it: the lines it took are free again, the
// orders it told are told again by the retry; a committed batch keeps its matches.
TEST(OrderImportLines, ARolledBackBatchUndoesItsMatches)
{
    exchange::OrderLineMatcher matcher;
    const auto take = [&matcher](qint64 codOrd, const char* tg) {
        const exchange::OrderLineMatcher::Match m = matcher.find(codOrd, QStringLiteral("a-10"), 1045, QString::fromUtf8(tg));
        matcher.wrote(m, m.prgRiga != 0 ? m.prgRiga : 99);
        return m.prgRiga;
    };
    matcher.addOrder(1, {{10, QStringLiteral("A-10"), 1045, QStringLiteral("M / Rosso")}, {11, QStringLiteral("A-10"), 1045, QStringLiteral("L / Blu")}});
    matcher.commit();
    EXPECT_EQ(take(1, "X / Giallo"), 10);   // the earliest line
    EXPECT_EQ(take(1, "l / blu"), 11);      // its own
    EXPECT_EQ(take(1, "M / Rosso"), 0);     // none left: added
    matcher.addOrder(2, {{20, QStringLiteral("A-10"), 1045, {}}});
    EXPECT_EQ(take(2, ""), 20);
    matcher.rollback();
    EXPECT_FALSE(matcher.knows(2));
    EXPECT_EQ(take(1, "M / Rosso"), 10);
    EXPECT_EQ(take(1, "X / Giallo"), 11);
    matcher.commit();
    EXPECT_EQ(take(1, "X / Giallo"), 11);   // the line it wrote
    EXPECT_EQ(take(1, "S / Nero"), 0);
}

// An article in very many sizes of one UniRiga (a hostile file may send an order of them): each record
// finds its line at once, so that the time of an order's records follows their number, not its square.
TEST(OrderImportLines, ManySizesOfOneUniRigaAreMatchedOneByOne)
{
    constexpr int kLines = 60000;
    const auto size = [](int i) -> QString { return QStringLiteral("T%1 / Colore").arg(i); };
    exchange::OrderLineMatcher matcher;
    std::vector<exchange::OrderLineMatcher::Line> here;
    for (int i = 0; i < kLines; ++i)
        here.push_back({i + 1, QStringLiteral("A-10"), 1045, size(i)});
    matcher.addOrder(1, here);
    QElapsedTimer clock;
    clock.start();
    const auto send = [&](int i, qint64 expected, qint64 added) {
        const exchange::OrderLineMatcher::Match m = matcher.find(1, QStringLiteral("A-10"), 1045, size(i));
        ASSERT_EQ(m.prgRiga, expected) << i;
        matcher.wrote(m, m.prgRiga != 0 ? m.prgRiga : added);
        if (i % 1000 == 0) {
            ASSERT_LT(clock.elapsed(), 20000) << "at size " << i;
        }
    };
    // The sizes here, in the reverse order: each updates its own line.
    for (int i = kLines - 1; i >= 0; --i)
        ASSERT_NO_FATAL_FAILURE(send(i, i + 1, 0));
    // As many new sizes: each is added.
    for (int i = kLines; i < 2 * kLines; ++i)
        ASSERT_NO_FATAL_FAILURE(send(i, 0, i + 1));
    // A size repeated writes the line its first record wrote.
    EXPECT_EQ(matcher.find(1, QStringLiteral("a-10"), 1045, size(kLines + 5)).prgRiga, kLines + 6);
    EXPECT_EQ(matcher.find(1, QStringLiteral("a-10"), 1045, size(5)).prgRiga, 6);
}

// Lines that differ from the stored ones in hundreds of sets of columns are written with a bounded number
// of prepared statements kept, and every value is written back.
TEST(OrderImportLines, ManySetsOfChangedColumnsKeepFewStatements)
{
    Installations two;
    std::vector<Line> many;
    for (int i = 0; i < 300; ++i)
        many.push_back({QStringLiteral("T%1").arg(i), 2000 + i, double(1 + i % 7)});
    two.sendAndReceive(many);
    const QStringList imported = ordersOf(two.target.db());

    // Line i differs in the columns of the bits of i + 1: 300 sets of columns.
    const char* const columns[] = {"Qta", "Sc1", "Sc2", "Sc3", "PrzUn", "TotArtIvato", "PesoProdotto", "Nota_Art", "QtaEvasa"};
    const db::QueryResult lines = linesOf(two.target.db());
    for (int i = 0; i < int(lines.rows.size()); ++i) {
        QStringList set;
        for (int bit = 0; bit < 9; ++bit)
            if ((i + 1) & (1 << bit))
                set << QString::fromLatin1(columns[bit]) + QStringLiteral(" = 99");
        two.target->exec(QStringLiteral("UPDATE RigheOrdine SET ") + set.join(QStringLiteral(", ")) + QStringLiteral(" WHERE PrgRiga = ?"),
                         {lines.rows[i][0]});
    }
    ASSERT_NE(ordersOf(two.target.db()), imported);

    int most = 0;
    exchange::OrderImportOptions options;
    options.progress = [&](int, int total) {
        if (total == 0)
            return;   // the files are being read
        int kept = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(two.target->handle(), nullptr); s; s = sqlite3_next_stmt(two.target->handle(), s))
            ++kept;
        most = std::max(most, kept);
    };
    const exchange::OrderImportReport r = two.receive(options);
    EXPECT_TRUE(r.failure.isEmpty()) << r.failure.toStdString();
    EXPECT_TRUE(r.log.last().endsWith(counts(303, 0, 300, 3))) << r.log.last().toStdString();
    EXPECT_GT(most, 0);
    EXPECT_LT(most, 100);
    EXPECT_EQ(ordersOf(two.target.db()), imported);
}
