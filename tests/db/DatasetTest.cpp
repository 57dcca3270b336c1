#include "common/TestDatabase.h"
#include "db/Dataset.h"

#include <QtTest/QSignalSpy>
#include <gtest/gtest.h>

using db::Dataset;
using db::DatasetState;

namespace {

class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.db().execScript(QStringLiteral(R"(
            CREATE TABLE Cli (
                IdCliente INTEGER PRIMARY KEY AUTOINCREMENT,
                RagioneSociale TEXT(20) COLLATE NOCASE NOT NULL UNIQUE,
                Citta TEXT(10) COLLATE NOCASE,
                Fido CURRENCY,
                DataIns DATE,
                Attivo BOOLEAN DEFAULT 1);
            CREATE TABLE Ord (
                IdOrd INTEGER PRIMARY KEY AUTOINCREMENT,
                IdCli INTEGER NOT NULL REFERENCES Cli(IdCliente),
                Numero INTEGER);
            INSERT INTO Cli (RagioneSociale, Citta, Fido) VALUES ('Bianchi', 'Torino', 100);
            INSERT INTO Cli (RagioneSociale, Citta, Fido) VALUES ('Rossi', 'Milano', 250.5);
            INSERT INTO Cli (RagioneSociale, Citta, Fido) VALUES ('Verdi', 'Roma', NULL);
            INSERT INTO Ord (IdCli, Numero) VALUES (1, 10), (1, 11), (2, 20);
        )"));
    }

    QString nameAt(Dataset& d) { return d.field(QStringLiteral("RagioneSociale")).asString(); }
    int count(const char* sql) { return t->scalar(QString::fromLatin1(sql)).toInt(); }

    testing_support::TestDatabase t;
};

// How a dataset on a table reads its rows: all at opening, or on demand in groups of two (the clients'
// names read at opening) or one at a time (nothing but the rowid at opening). Whatever the reading, the
// cursor, locate, filter, sort, requery, master-detail, saving and deleting show the same.
struct Reading {
    const char* name;
    int rowsPerRead;   // 0: all at opening
    bool names;
};

class DatasetOnTableTest : public DatasetTest, public ::testing::WithParamInterface<Reading> {
protected:
    void table(Dataset& d, const QString& name, const QString& orderBy = {}, const QString& where = {})
    {
        d.setTable(name, orderBy, where);
        if (GetParam().rowsPerRead > 0) {
            const bool names = GetParam().names && name == QStringLiteral("Cli");
            d.setReadOnDemand(names ? QStringList{QStringLiteral("RagioneSociale")} : QStringList{}, GetParam().rowsPerRead);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Readings, DatasetOnTableTest,
                         ::testing::Values(Reading{"AllAtOpening", 0, false}, Reading{"OnDemandByTwo", 2, true},
                                           Reading{"OnDemandOneByOne", 1, false}),
                         [](const ::testing::TestParamInfo<Reading>& param) { return std::string(param.param.name); });

} // namespace

TEST_P(DatasetOnTableTest, InsertRunsTheEventsInOrderAndTakesTheNewKeyAndDefaults)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"), QStringLiteral("RagioneSociale"));
    QStringList events;
    d.onNewRecord = [&](Dataset& ds) {
        events << QStringLiteral("new");
        ds.field(QStringLiteral("Citta")).setValue(QStringLiteral("Bari"));
    };
    d.beforePost = [&](Dataset&) { events << QStringLiteral("before"); };
    d.afterPost = [&](Dataset&) { events << QStringLiteral("after"); };
    d.onStateChange = [&](Dataset& ds) { events << QStringLiteral("state%1").arg(int(ds.state())); };
    d.open();
    EXPECT_EQ(d.state(), DatasetState::Browse);
    EXPECT_EQ(d.recordCount(), 3);
    EXPECT_EQ(nameAt(d), QStringLiteral("Bianchi"));

    d.append();
    EXPECT_EQ(d.state(), DatasetState::Insert);
    EXPECT_FALSE(d.isModified());
    d.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Neri"));
    d.field(QStringLiteral("Fido")).setValue(12.34567);
    d.field(QStringLiteral("DataIns")).setValue(QDate(2024, 3, 7));
    ASSERT_TRUE(d.post());

    EXPECT_EQ(events, (QStringList{QStringLiteral("state3"), QStringLiteral("new"), QStringLiteral("before"),
                                   QStringLiteral("state1"), QStringLiteral("after")}));
    EXPECT_EQ(d.state(), DatasetState::Browse);
    EXPECT_EQ(d.recordCount(), 4);
    EXPECT_EQ(d.field(QStringLiteral("IdCliente")).asInteger(), 4);
    EXPECT_EQ(d.field(QStringLiteral("Attivo")).asBool(), true);   // the column's default
    EXPECT_EQ(d.field(QStringLiteral("Fido")).asMoney(), core::Money::fromUnits(123457));
    EXPECT_EQ(d.field(QStringLiteral("DataIns")).asDate(), QDate(2024, 3, 7));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT DataIns FROM Cli WHERE IdCliente = 4")).toString(), QStringLiteral("2024-03-07"));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Citta FROM Cli WHERE IdCliente = 4")).toString(), QStringLiteral("Bari"));
}

TEST_P(DatasetOnTableTest, EditWritesOnlyAfterPostAndCancelRestores)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"), QStringLiteral("RagioneSociale"));
    d.open();
    EXPECT_THROW(d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Pisa")), db::Error);   // browsing

    ASSERT_TRUE(d.edit());
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Pisa"));
    EXPECT_TRUE(d.isModified());
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Citta FROM Cli WHERE IdCliente = 1")).toString(), QStringLiteral("Torino"));
    d.cancel();
    EXPECT_EQ(d.field(QStringLiteral("Citta")).asString(), QStringLiteral("Torino"));

    d.edit();
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Pisa"));
    d.post();
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Citta FROM Cli WHERE IdCliente = 1")).toString(), QStringLiteral("Pisa"));

    // Moving while editing saves the record first, as the user expects from a grid.
    d.edit();
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Lucca"));
    d.next();
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT Citta FROM Cli WHERE IdCliente = 1")).toString(), QStringLiteral("Lucca"));
}

TEST_P(DatasetOnTableTest, RefusedPostsLeaveTheRecordInEditAndWriteNothing)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"));
    d.open();

    // A BeforePost handler that aborts: silent, nothing written.
    d.beforePost = [](Dataset& ds) {
        if (ds.field(QStringLiteral("Citta")).isNull())
            throw db::Abort();
    };
    d.append();
    d.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Gialli"));
    EXPECT_FALSE(d.post());
    EXPECT_EQ(d.state(), DatasetState::Insert);
    EXPECT_EQ(count("SELECT count(*) FROM Cli"), 3);

    // A text longer than its field: a clear error naming the field, before anything is written.
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Reggio Calabria"));
    try {
        d.post();
        FAIL() << "a 15-character city was accepted in a field of 10";
    } catch (const db::TextTooLongError& e) {
        EXPECT_EQ(e.field(), QStringLiteral("Citta"));
        EXPECT_EQ(e.maxLength(), 10);
        EXPECT_TRUE(e.message().contains(QStringLiteral("Citta")));
    }
    EXPECT_EQ(d.state(), DatasetState::Insert);

    // A duplicate name: the database refuses it; OnPostError sees the typed error and aborts silently.
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Bari"));
    d.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("ROSSI"));
    int seen = -1;
    d.onPostError = [&](Dataset&, const db::Error& e) {
        const auto* c = dynamic_cast<const db::ConstraintError*>(&e);
        seen = c ? int(c->kind()) : -2;
        return db::PostErrorAction::Abort;
    };
    EXPECT_FALSE(d.post());
    EXPECT_EQ(seen, int(db::ConstraintError::Kind::Unique));
    EXPECT_EQ(d.state(), DatasetState::Insert);
    EXPECT_EQ(count("SELECT count(*) FROM Cli"), 3);

    // Without a handler the error reaches the caller; after a correction the same record saves.
    d.onPostError = nullptr;
    EXPECT_THROW(d.post(), db::ConstraintError);
    d.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Gialli"));
    EXPECT_TRUE(d.post());
    EXPECT_EQ(count("SELECT count(*) FROM Cli"), 4);
}

// What a handler writes while the record is written goes with it: a db::Error thrown there undoes the
// record's write too. A new record stays in insert as it was (without its key), an edited one in edit,
// a deleted one in place; once the handler lets them through, the same record is saved or deleted.
TEST_P(DatasetOnTableTest, WhatIsWrittenWithARecordGoesWithIt)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Ord"), QStringLiteral("IdOrd"));
    d.open();
    bool refuse = true;
    QStringList seen;
    d.whileWriting = [&](Dataset& ds) {
        seen << (ds.isEditing() ? QStringLiteral("write ") : QStringLiteral("delete ")) + ds.field(QStringLiteral("IdOrd")).asString();
        t->exec(QStringLiteral("UPDATE Cli SET Fido = coalesce(Fido, 0) + 1 WHERE IdCliente = ?"), {ds.field(QStringLiteral("IdCli")).value()});
        if (refuse)
            throw db::Error(QStringLiteral("rifiutato"));
    };
    int refused = 0;
    d.onPostError = [&](Dataset&, const db::Error& e) {
        refused += e.message() == QStringLiteral("rifiutato");
        return db::PostErrorAction::Abort;
    };
    const auto written = [this]() -> QString {
        return t->scalar(QStringLiteral("SELECT count(*) || ' ' || group_concat(Numero) FROM Ord")).toString() + QStringLiteral(" / ")
               + t->scalar(QStringLiteral("SELECT coalesce(Fido, 0) FROM Cli WHERE IdCliente = 3")).toString();
    };

    d.append();
    d.field(QStringLiteral("IdCli")).setValue(3);
    d.field(QStringLiteral("Numero")).setValue(30);
    EXPECT_FALSE(d.post());
    EXPECT_EQ(d.state(), DatasetState::Insert);
    EXPECT_TRUE(d.field(QStringLiteral("IdOrd")).isNull());
    EXPECT_EQ(written(), QStringLiteral("3 10,11,20 / 0"));
    refuse = false;
    EXPECT_TRUE(d.post());
    EXPECT_EQ(d.field(QStringLiteral("IdOrd")).asInteger(), 4);
    EXPECT_EQ(written(), QStringLiteral("4 10,11,20,30 / 1"));

    refuse = true;
    ASSERT_TRUE(d.edit());
    d.field(QStringLiteral("Numero")).setValue(31);
    EXPECT_FALSE(d.post());
    EXPECT_EQ(d.state(), DatasetState::Edit);
    EXPECT_EQ(d.field(QStringLiteral("Numero")).asInteger(), 31);
    EXPECT_EQ(written(), QStringLiteral("4 10,11,20,30 / 1"));
    d.cancel();

    EXPECT_THROW(d.remove(), db::Error);
    EXPECT_EQ(d.recordCount(), 4);
    EXPECT_EQ(d.field(QStringLiteral("IdOrd")).asInteger(), 4);
    EXPECT_EQ(written(), QStringLiteral("4 10,11,20,30 / 1"));
    refuse = false;
    EXPECT_TRUE(d.remove());
    EXPECT_EQ(d.recordCount(), 3);
    EXPECT_EQ(written(), QStringLiteral("3 10,11,20 / 2"));
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("write 4"), QStringLiteral("write 4"), QStringLiteral("write 4"), QStringLiteral("delete 4"),
                                 QStringLiteral("delete 4")}));
}

TEST_P(DatasetOnTableTest, LocateFindsByOneOrMoreFieldsAndKeepsThePositionWhenNotFound)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"), QStringLiteral("RagioneSociale"));
    d.open();
    struct Case {
        QStringList fields;
        QVariantList values;
        db::LocateOptions options;
        QString expected;   // "" = not found
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("RagioneSociale")}, {QStringLiteral("Verdi")}, {}, QStringLiteral("Verdi")},
        {{QStringLiteral("RagioneSociale")}, {QStringLiteral("verdi")}, {}, QString()},
        {{QStringLiteral("RagioneSociale")}, {QStringLiteral("verdi")}, {true, false}, QStringLiteral("Verdi")},
        {{QStringLiteral("RagioneSociale")}, {QStringLiteral("ro")}, {true, true}, QStringLiteral("Rossi")},
        {{QStringLiteral("Citta"), QStringLiteral("Fido")}, {QStringLiteral("Milano"), 250.5}, {}, QStringLiteral("Rossi")},
        {{QStringLiteral("Citta"), QStringLiteral("Fido")}, {QStringLiteral("Milano"), 100}, {}, QString()},
        {{QStringLiteral("IdCliente")}, {QStringLiteral("1")}, {}, QStringLiteral("Bianchi")},
        {{QStringLiteral("Fido")}, {QVariant()}, {}, QStringLiteral("Verdi")},
    };
    for (const Case& c : cases) {
        d.moveTo(1);   // Rossi
        const bool found = d.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, !c.expected.isEmpty()) << c.fields.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(nameAt(d), c.expected.isEmpty() ? QStringLiteral("Rossi") : c.expected);
    }
}

TEST_P(DatasetOnTableTest, RequeryKeepsTheRecordAndShowsOtherWriters)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"), QStringLiteral("RagioneSociale"));
    d.open();
    d.locate(QStringLiteral("RagioneSociale"), QStringLiteral("Rossi"));
    t->exec(QStringLiteral("INSERT INTO Cli (RagioneSociale) VALUES ('Abete')"));
    t->exec(QStringLiteral("UPDATE Cli SET Citta = 'Como' WHERE RagioneSociale = 'Rossi'"));
    d.requery();
    EXPECT_EQ(d.recordCount(), 4);
    EXPECT_EQ(d.recNo(), 2);
    EXPECT_EQ(nameAt(d), QStringLiteral("Rossi"));
    EXPECT_EQ(d.field(QStringLiteral("Citta")).asString(), QStringLiteral("Como"));

    t->exec(QStringLiteral("DELETE FROM Ord WHERE IdCli = 2"));
    t->exec(QStringLiteral("DELETE FROM Cli WHERE RagioneSociale = 'Rossi'"));
    d.requery();   // gone: the cursor stays at the same place
    EXPECT_EQ(nameAt(d), QStringLiteral("Verdi"));
}

TEST_P(DatasetOnTableTest, FilterSortAndBookmarks)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"));
    d.open();
    d.setSort({QStringLiteral("Fido DESC")});
    QStringList order;
    for (d.first(); !d.eof(); d.next())
        order << nameAt(d);
    EXPECT_EQ(order, (QStringList{QStringLiteral("Rossi"), QStringLiteral("Bianchi"), QStringLiteral("Verdi")}));

    d.locate(QStringLiteral("RagioneSociale"), QStringLiteral("Bianchi"));
    const auto mark = d.bookmark();
    d.setFilter([](Dataset& ds) { return !ds.field(QStringLiteral("Fido")).isNull(); });
    EXPECT_EQ(d.recordCount(), 2);
    EXPECT_EQ(nameAt(d), QStringLiteral("Bianchi"));   // the filter keeps the current record
    d.first();
    EXPECT_TRUE(d.gotoBookmark(mark));
    EXPECT_EQ(nameAt(d), QStringLiteral("Bianchi"));
    EXPECT_EQ(d.bookmarkAt(1), mark);   // the row's bookmark by its place in the sorted, filtered view
    EXPECT_EQ(d.bookmarkAt(2), 0u);
    EXPECT_EQ(d.bookmarkAt(-1), 0u);
    d.setFilter(nullptr);
    EXPECT_EQ(d.recordCount(), 3);
}

TEST_P(DatasetOnTableTest, CursorEdges)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"), QStringLiteral("RagioneSociale"));
    int scrolls = 0;
    d.afterScroll = [&](Dataset&) { ++scrolls; };
    d.open();
    EXPECT_TRUE(d.bof());
    EXPECT_FALSE(d.eof());
    d.prior();
    EXPECT_TRUE(d.bof());
    d.last();
    EXPECT_TRUE(d.eof());
    const int before = scrolls;
    d.next();   // already at the end: no scroll
    EXPECT_EQ(scrolls, before);
    EXPECT_EQ(nameAt(d), QStringLiteral("Verdi"));

    Dataset empty(t.db());
    empty.setQuery(QStringLiteral("SELECT * FROM Cli WHERE 0"));
    empty.open();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.field(QStringLiteral("RagioneSociale")).isNull());
    EXPECT_THROW(empty.edit(), db::Error);
}

TEST_P(DatasetOnTableTest, DetailFollowsItsMaster)
{
    Dataset master(t.db());
    table(master, QStringLiteral("Cli"), QStringLiteral("IdCliente"));
    Dataset detail(t.db());
    table(detail, QStringLiteral("Ord"), QStringLiteral("Numero"));
    detail.setMaster(&master, {QStringLiteral("IdCliente")}, {QStringLiteral("IdCli")});
    master.open();
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);

    master.next();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.field(QStringLiteral("Numero")).asInteger(), 20);

    detail.append();   // takes the master's key
    detail.field(QStringLiteral("Numero")).setValue(21);
    detail.post();
    EXPECT_EQ(count("SELECT count(*) FROM Ord WHERE IdCli = 2"), 2);

    master.next();
    EXPECT_TRUE(detail.isEmpty());

    // While a new master is being inserted, its details show nothing (not the previous master's);
    // cancelling the insert brings back those of the master shown again.
    master.first();
    ASSERT_EQ(detail.recordCount(), 2);
    master.append();
    EXPECT_TRUE(detail.isEmpty());
    master.cancel();
    EXPECT_EQ(detail.recordCount(), 2);

    master.append();   // a new master has no details yet
    EXPECT_TRUE(detail.isEmpty());
    master.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Nuovo"));
    master.post();
    EXPECT_TRUE(detail.isEmpty());
    detail.append();
    EXPECT_EQ(detail.field(QStringLiteral("IdCli")).asInteger(), 4);
    detail.cancel();

    // A query detail binds the master's values to its named parameters.
    Dataset orders(t.db());
    orders.setQuery(QStringLiteral("SELECT count(*) AS N FROM Ord WHERE IdCli = :IdCli"));
    orders.setMaster(&master, {QStringLiteral("IdCliente")}, {QStringLiteral("IdCli")});
    master.first();
    orders.open();
    EXPECT_EQ(orders.field(QStringLiteral("N")).asInteger(), 2);
    master.next();
    EXPECT_EQ(orders.field(QStringLiteral("N")).asInteger(), 2);
}

// A condition holds only its rows, its values bound before a master's; new values, read again.
TEST_P(DatasetOnTableTest, AConditionHoldsOnlyItsRows)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"), QStringLiteral("RagioneSociale"), QStringLiteral("Fido > ?"));
    d.setParams({50});
    d.open();
    EXPECT_EQ(d.recordCount(), 2);
    EXPECT_EQ(d.field(QStringLiteral("Citta")).asString(), QStringLiteral("Torino"));
    d.setParams({200});
    d.requery();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(nameAt(d), QStringLiteral("Rossi"));

    Dataset orders(t.db());
    table(orders, QStringLiteral("Ord"), QStringLiteral("Numero"), QStringLiteral("Numero > ?"));
    orders.setParams({10});
    orders.setMaster(&d, {QStringLiteral("IdCliente")}, {QStringLiteral("IdCli")});
    orders.open();
    ASSERT_EQ(orders.recordCount(), 1);
    EXPECT_EQ(orders.field(QStringLiteral("Numero")).asInteger(), 20);
}

TEST_P(DatasetOnTableTest, DeleteAsksFirstAndMovesToTheNextRecord)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"), QStringLiteral("RagioneSociale"));
    d.open();
    d.locate(QStringLiteral("RagioneSociale"), QStringLiteral("Verdi"));
    bool allow = false;
    int afterDeletes = 0;
    d.beforeDelete = [&](Dataset&) {
        if (!allow)
            throw db::Abort();
    };
    d.afterDelete = [&](Dataset&) { ++afterDeletes; };
    EXPECT_FALSE(d.remove());
    EXPECT_EQ(count("SELECT count(*) FROM Cli"), 3);

    allow = true;
    EXPECT_TRUE(d.remove());
    EXPECT_EQ(afterDeletes, 1);
    EXPECT_EQ(count("SELECT count(*) FROM Cli"), 2);
    EXPECT_EQ(d.recordCount(), 2);
    EXPECT_EQ(nameAt(d), QStringLiteral("Rossi"));   // the last one went: the cursor stays at the end

    // A delete the database refuses (the client has orders) leaves the row in place.
    EXPECT_THROW(d.remove(), db::ConstraintError);
    EXPECT_EQ(d.recordCount(), 2);
}

// On demand a row is read when one of its fields is first read: a row another writer changed before it
// was read shows the change, one deleted before it was read keeps its name, the rest empty, and refuses to
// be saved as a record deleted by another user. Calculated fields are computed for the rows whose
// calculated fields are read, and again at the next reading after their handler failed.
TEST_F(DatasetTest, RowsReadOnDemandAreReadWhenFirstNeeded)
{
    Dataset d(t.db());
    d.setTable(QStringLiteral("Cli"), QStringLiteral("RagioneSociale"));
    d.setReadOnDemand({QStringLiteral("RagioneSociale")}, 2);
    d.addCalculatedField(QStringLiteral("Etichetta"), db::FieldType::Text);
    int computed = 0;
    bool fail = false;
    d.onCalcFields = [&](Dataset& ds) {
        ++computed;
        if (fail)
            throw db::Error(QStringLiteral("prova"));
        ds.field(QStringLiteral("Etichetta")).setValue(QString(nameAt(ds) + QLatin1Char(' ') + ds.field(QStringLiteral("Citta")).asString()));
    };
    d.open();
    t->exec(QStringLiteral("DELETE FROM Ord WHERE IdCli = 2"));
    t->exec(QStringLiteral("DELETE FROM Cli WHERE RagioneSociale = 'Rossi'"));
    t->exec(QStringLiteral("UPDATE Cli SET Citta = 'Como' WHERE RagioneSociale = 'Verdi'"));
    EXPECT_EQ(d.recordCount(), 3);
    EXPECT_EQ(computed, 0);

    EXPECT_EQ(d.field(QStringLiteral("Etichetta")).asString(), QStringLiteral("Bianchi Torino"));
    d.last();
    EXPECT_EQ(d.field(QStringLiteral("Etichetta")).asString(), QStringLiteral("Verdi Como"));
    EXPECT_EQ(computed, 2);
    d.prior();
    EXPECT_EQ(nameAt(d), QStringLiteral("Rossi"));
    EXPECT_TRUE(d.field(QStringLiteral("Citta")).isNull());
    ASSERT_TRUE(d.edit());
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Pisa"));
    try {
        d.post();
        FAIL() << "a client deleted by another writer was saved";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("non esiste più"))) << e.message().toStdString();
    }
    d.cancel();

    d.requery();   // Rossi is gone: Verdi takes its place
    fail = true;
    EXPECT_THROW(d.field(QStringLiteral("Etichetta")).value(), db::Error);
    fail = false;
    EXPECT_EQ(d.field(QStringLiteral("Etichetta")).asString(), QStringLiteral("Verdi Como"));
}

// A sort on a field that is not a list field reads every row first: a name another connection changed
// since the opening is the same for every comparison, so the rows come in one consistent order (the sort
// used to see the name of the list for a row until its group was read, then the new one). A sort on the
// list fields alone reads no row whole.
TEST_F(DatasetTest, ASortOnOtherFieldsOfRowsReadOnDemandSeesOneValueOfEachRow)
{
    t->execScript(QStringLiteral(R"(
        CREATE TABLE Anag (Nome TEXT, Citta TEXT);
        INSERT INTO Anag VALUES ('Rossi', 'Bari'), ('Rossi', 'Como'), ('Rossi', 'Roma'),
                                ('Verdi', 'Asti'), ('Neri', 'Pisa'), ('Gialli', 'Lodi');
    )"));
    const auto order = [](Dataset& d) {
        QStringList shown;
        for (d.first(); !d.eof(); d.next())
            shown << d.field(QStringLiteral("Nome")).asString() + QLatin1Char(' ') + d.field(QStringLiteral("Citta")).asString();
        return shown;
    };
    const std::unique_ptr<db::Database> other = db::Database::open(t.path());
    Dataset d(t.db());
    d.setTable(QStringLiteral("Anag"));
    d.setReadOnDemand({QStringLiteral("Nome")}, 1);
    d.open();

    other->exec(QStringLiteral("UPDATE Anag SET Nome = 'Bianchi' WHERE Citta = 'Roma'"));
    d.setSort({QStringLiteral("Nome"), QStringLiteral("Citta")});
    EXPECT_EQ(order(d), (QStringList{QStringLiteral("Bianchi Roma"), QStringLiteral("Gialli Lodi"), QStringLiteral("Neri Pisa"),
                                     QStringLiteral("Rossi Bari"), QStringLiteral("Rossi Como"), QStringLiteral("Verdi Asti")}));

    d.close();
    d.setSort({QStringLiteral("Nome DESC")});
    d.open();
    other->exec(QStringLiteral("UPDATE Anag SET Citta = 'Lecce' WHERE Nome = 'Neri'"));
    EXPECT_EQ(order(d), (QStringList{QStringLiteral("Verdi Asti"), QStringLiteral("Rossi Bari"), QStringLiteral("Rossi Como"),
                                     QStringLiteral("Neri Lecce"), QStringLiteral("Gialli Lodi"), QStringLiteral("Bianchi Roma")}));
}

TEST_P(DatasetOnTableTest, CalculatedAndLookupFields)
{
    Dataset clients(t.db());
    table(clients, QStringLiteral("Cli"));
    clients.open();

    Dataset orders(t.db());
    table(orders, QStringLiteral("Ord"), QStringLiteral("IdOrd"));
    orders.addLookupField(QStringLiteral("Cliente"), QStringLiteral("IdCli"), &clients, QStringLiteral("IdCliente"),
                          QStringLiteral("RagioneSociale"));
    orders.addCalculatedField(QStringLiteral("Doppio"), db::FieldType::Integer);
    orders.onCalcFields = [](Dataset& ds) {
        ds.field(QStringLiteral("Doppio")).setValue(ds.field(QStringLiteral("Numero")).asInteger() * 2);
    };
    orders.open();
    EXPECT_EQ(orders.field(QStringLiteral("Cliente")).asString(), QStringLiteral("Bianchi"));
    EXPECT_EQ(orders.field(QStringLiteral("Doppio")).asInteger(), 20);
    orders.last();
    EXPECT_EQ(orders.field(QStringLiteral("Cliente")).asString(), QStringLiteral("Rossi"));

    orders.edit();   // values follow the record being edited
    orders.field(QStringLiteral("IdCli")).setValue(3);
    orders.field(QStringLiteral("Numero")).setValue(7);
    EXPECT_EQ(orders.field(QStringLiteral("Cliente")).asString(), QStringLiteral("Verdi"));
    EXPECT_EQ(orders.field(QStringLiteral("Doppio")).asInteger(), 14);
    EXPECT_THROW(orders.field(QStringLiteral("Cliente")).setValue(QStringLiteral("x")), db::Error);
    orders.post();
    EXPECT_EQ(orders.field(QStringLiteral("Doppio")).asInteger(), 14);
}

TEST_F(DatasetTest, QueriesAreReadOnlyUnlessTheyNameTheirTable)
{
    Dataset q(t.db());
    q.setQuery(QStringLiteral("SELECT Cli.IdCliente, Cli.RagioneSociale, count(Ord.IdOrd) AS NOrdini "
                              "FROM Cli LEFT JOIN Ord ON Ord.IdCli = Cli.IdCliente WHERE Cli.IdCliente <= ? "
                              "GROUP BY Cli.IdCliente ORDER BY Cli.IdCliente"),
               {2});
    q.open();
    EXPECT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.field(QStringLiteral("NOrdini")).asInteger(), 2);
    EXPECT_THROW(q.edit(), db::Error);

    Dataset u(t.db());
    u.setQuery(QStringLiteral("SELECT IdCliente, RagioneSociale, Citta FROM Cli WHERE Citta = :Citta"));
    u.setParam(QStringLiteral("Citta"), QStringLiteral("Roma"));
    u.setUpdateTable(QStringLiteral("Cli"), {QStringLiteral("IdCliente")});
    u.open();
    ASSERT_EQ(u.recordCount(), 1);
    u.edit();
    u.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Verdi Spa"));
    u.post();
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT RagioneSociale FROM Cli WHERE IdCliente = 3")).toString(),
              QStringLiteral("Verdi Spa"));
    u.append();
    u.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Blu"));
    u.post();
    EXPECT_EQ(u.field(QStringLiteral("IdCliente")).asInteger(), 4);
}

TEST_F(DatasetTest, MemoryDatasetKeepsRowsAwayFromTheDatabase)
{
    Dataset m({db::makeField(QStringLiteral("Codice"), db::FieldType::Text, 5),
               db::makeField(QStringLiteral("Prezzo"), db::FieldType::Currency)});
    m.open();
    EXPECT_TRUE(m.isEmpty());
    for (const auto& [c, p] : {std::pair{"B2", 2.5}, std::pair{"A1", 10.0}}) {
        m.append();
        m.field(QStringLiteral("Codice")).setValue(QString::fromLatin1(c));
        m.field(QStringLiteral("Prezzo")).setValue(p);
        m.post();
    }
    m.setSort({QStringLiteral("Codice")});
    m.first();
    EXPECT_EQ(m.field(QStringLiteral("Codice")).asString(), QStringLiteral("A1"));
    m.append();
    m.field(QStringLiteral("Codice")).setValue(QStringLiteral("TROPPO"));
    EXPECT_THROW(m.post(), db::TextTooLongError);
    m.cancel();
    EXPECT_EQ(m.recordCount(), 2);
}

TEST_P(DatasetOnTableTest, SignalsTellBoundControlsWhatChanged)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Cli"));
    QSignalSpy state(&d, &Dataset::stateChanged);
    QSignalSpy scrolled(&d, &Dataset::scrolled);
    QSignalSpy changed(&d, &Dataset::recordChanged);
    d.open();
    d.next();
    d.edit();
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Asti"));
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Asti"));   // same value: no signal
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().first().toInt(), d.fieldIndex(QStringLiteral("Citta")));
    EXPECT_GE(state.count(), 2);
    EXPECT_GE(scrolled.count(), 2);
}

TEST_P(DatasetOnTableTest, AnUntouchedNewRecordIsDroppedWhenTheCursorMoves)
{
    Dataset d(t.db());
    table(d, QStringLiteral("Ord"));
    d.onNewRecord = [](Dataset& ds) { ds.field(QStringLiteral("IdCli")).setValue(1); };
    d.open();
    d.append();
    d.first();
    EXPECT_EQ(d.state(), DatasetState::Browse);
    EXPECT_EQ(count("SELECT count(*) FROM Ord"), 3);
}

// The cursor never leaves a record being edited. A view that edits the record it shows (as a grid does
// when a cell opens) hears the save of the record the cursor leaves and edits it again before the
// cursor has moved: that edit is given up, and what is typed next goes to the record arrived at.
TEST_F(DatasetTest, TheCursorNeverLeavesARecordBeingEdited)
{
    Dataset d(t.db());
    d.setTable(QStringLiteral("Cli"));
    d.open();
    QObject::connect(&d, &Dataset::scrolled, &d, [&d] {
        if (!d.isEditing())
            d.edit();
    });
    d.edit();
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Bari"));
    d.moveTo(1);
    ASSERT_TRUE(d.isEditing());
    EXPECT_EQ(nameAt(d), QStringLiteral("Rossi"));
    d.field(QStringLiteral("Citta")).setValue(QStringLiteral("Napoli"));
    ASSERT_TRUE(d.post());
    QStringList stored;
    for (const QVariantList& row : t->query(QStringLiteral("SELECT RagioneSociale, Citta FROM Cli ORDER BY IdCliente")).rows)
        stored << row[0].toString() + QLatin1Char(' ') + row[1].toString();
    EXPECT_EQ(stored, (QStringList{QStringLiteral("Bianchi Bari"), QStringLiteral("Rossi Napoli"), QStringLiteral("Verdi Roma")}));
}

TEST_F(DatasetTest, AFailedReloadLeavesAnEmptyUsableDataset)
{
    Dataset d(t.db());
    d.setQuery(QStringLiteral("SELECT * FROM Ord"));
    d.open();
    t->exec(QStringLiteral("DROP TABLE Ord"));
    EXPECT_THROW(d.requery(), db::Error);
    EXPECT_EQ(d.recordCount(), 0);
    EXPECT_TRUE(d.field(QStringLiteral("Numero")).isNull());
    EXPECT_FALSE(d.valueAt(0, 0).isValid());
}

TEST_F(DatasetTest, NamedAndPositionalParametersTogether)
{
    Dataset d(t.db());
    d.setQuery(QStringLiteral("SELECT Numero FROM Ord WHERE IdCli = :IdCli AND Numero > ? ORDER BY Numero"), {10});
    d.setParam(QStringLiteral("IdCli"), 1);
    d.open();
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.field(QStringLiteral("Numero")).asInteger(), 11);
}

TEST_F(DatasetTest, MemoryCopyOfAQuerySortsFiltersSearchesAndSelects)
{
    Dataset query(t.db());
    query.setQuery(QStringLiteral("SELECT RagioneSociale, Citta, Fido FROM Cli WHERE Fido IS NOT NULL OR Citta = ?"),
                   {QStringLiteral("Roma")});
    query.addCalculatedField(QStringLiteral("Etichetta"), db::FieldType::Text);
    query.onCalcFields = [](Dataset& ds) {
        const QString label = ds.field(QStringLiteral("RagioneSociale")).asString() + QStringLiteral(" - ") +
                              ds.field(QStringLiteral("Citta")).asString();
        ds.field(QStringLiteral("Etichetta")).setValue(label);
    };
    query.open();
    query.setSort({QStringLiteral("RagioneSociale DESC")});
    const auto copy = db::memoryCopy(query, {db::makeField(QStringLiteral("Sel"), db::FieldType::Boolean)});
    t->exec(QStringLiteral("UPDATE Cli SET Citta = 'Bari'"));   // the copy was taken once

    Dataset& m = *copy;
    EXPECT_EQ(m.fieldNames(), (QStringList{QStringLiteral("RagioneSociale"), QStringLiteral("Citta"), QStringLiteral("Fido"),
                                           QStringLiteral("Etichetta"), QStringLiteral("Sel")}));
    ASSERT_EQ(m.recordCount(), 3);
    EXPECT_EQ(m.field(QStringLiteral("Etichetta")).asString(), QStringLiteral("Verdi - Roma"));   // the source's order

    // Selection column: ticked rows stay ticked through sort and filter.
    for (const char* name : {"Rossi", "Bianchi"}) {
        ASSERT_TRUE(m.locate(QStringLiteral("RagioneSociale"), QString::fromLatin1(name)));
        m.edit();
        m.field(QStringLiteral("Sel")).setValue(true);
        m.post();
    }
    m.setSort({QStringLiteral("Citta")});
    QStringList order;
    for (m.first(); !m.eof(); m.next())
        order << nameAt(m) + (m.field(QStringLiteral("Sel")).asBool() ? QStringLiteral("*") : QString());
    EXPECT_EQ(order, (QStringList{QStringLiteral("Rossi*"), QStringLiteral("Verdi"), QStringLiteral("Bianchi*")}));

    // Incremental search, as typed into a search box, and a text filter.
    EXPECT_TRUE(m.locate(QStringLiteral("RagioneSociale"), QStringLiteral("ve"), {true, true}));
    EXPECT_EQ(nameAt(m), QStringLiteral("Verdi"));
    EXPECT_FALSE(m.locate(QStringLiteral("RagioneSociale"), QStringLiteral("vx"), {true, true}));
    m.setFilter([](Dataset& ds) { return ds.field(QStringLiteral("Citta")).asString().contains(QStringLiteral("r"), Qt::CaseInsensitive); });
    EXPECT_EQ(m.recordCount(), 2);   // Torino, Roma
    m.setFilter([](Dataset& ds) { return ds.field(QStringLiteral("Sel")).asBool(); });
    EXPECT_EQ(m.recordCount(), 2);
}

// A list filled in one go: values taken as typed into the record (a number given as text), calculated
// fields computed, the view's filter and sort applied, the current record kept; many rows read back
// whole past the storage's first block; a dataset on a table or a text too long is refused.
TEST_F(DatasetTest, AppendRowsFillsAMemoryListInOneGo)
{
    Dataset m({db::makeField(QStringLiteral("Codice"), db::FieldType::Text, 6), db::makeField(QStringLiteral("Qta"), db::FieldType::Integer)});
    m.addCalculatedField(QStringLiteral("Doppio"), db::FieldType::Integer);
    m.onCalcFields = [](Dataset& d) { d.field(QStringLiteral("Doppio")).setValue(2 * d.field(QStringLiteral("Qta")).asInteger()); };
    m.open();
    m.appendRows({{QStringLiteral("B"), QStringLiteral("7")}, {QStringLiteral("A")}});
    ASSERT_EQ(m.recordCount(), 2);
    EXPECT_EQ(m.field(QStringLiteral("Codice")).asString(), QStringLiteral("B"));
    EXPECT_EQ(m.field(QStringLiteral("Qta")).value(), QVariant(qlonglong(7)));
    EXPECT_EQ(m.field(QStringLiteral("Doppio")).asInteger(), 14);
    m.next();
    EXPECT_TRUE(m.field(QStringLiteral("Qta")).isNull());

    m.setSort({QStringLiteral("Codice")});
    m.setFilter([](Dataset& d) { return d.field(QStringLiteral("Qta")).asInteger() != 3; });
    ASSERT_TRUE(m.locate(QStringLiteral("Codice"), QStringLiteral("B")));
    std::vector<std::vector<QVariant>> many;
    for (int i = 0; i < 5000; ++i)
        many.push_back({QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0')), i});
    QSignalSpy resets(&m, &Dataset::rowsReset);
    m.appendRows(std::move(many));
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(m.field(QStringLiteral("Codice")).asString(), QStringLiteral("B"));
    ASSERT_EQ(m.recordCount(), 2 + 4999);   // Qta 3 filtered out
    const int code = m.fieldIndex(QStringLiteral("Codice"));
    const int twice = m.fieldIndex(QStringLiteral("Doppio"));
    EXPECT_EQ(m.valueAt(2, code).toString(), QStringLiteral("C0000"));
    EXPECT_EQ(m.valueAt(4096 + 2, code).toString(), QStringLiteral("C4097"));
    EXPECT_EQ(m.valueAt(m.recordCount() - 1, code).toString(), QStringLiteral("C4999"));
    EXPECT_EQ(m.valueAt(m.recordCount() - 1, twice).toLongLong(), 9998);

    EXPECT_THROW(m.appendRows({{QStringLiteral("D"), 1}, {QStringLiteral("TROPPO1"), 2}}), db::TextTooLongError);
    EXPECT_EQ(m.recordCount(), 2 + 4999);
    Dataset table(t.db());
    table.setTable(QStringLiteral("Cli"));
    table.open();
    EXPECT_THROW(table.appendRows({{QStringLiteral("Neri")}}), db::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Cli"), 3);
}

// Large lists, whose rows, cells and texts lie in memory of their own beyond the first few blocks:
// every value reads back as written, in two lists open at once, after one of them is read again and
// after the other closes (its memory taken by the next list).
TEST_F(DatasetTest, LargeListsKeepEveryValue)
{
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "SELECT i, printf('riga %06d %s', i * ?, substr(hex(zeroblob(40)), 1, i % 80)) AS testo, i * 0.5 AS meta FROM n");
    const auto holdsItsRows = [](Dataset& d, int rows, int factor) {
        ASSERT_EQ(d.recordCount(), rows);
        for (int r = 0; r < rows; r += 997) {
            EXPECT_EQ(d.valueAt(r, 0).toInt(), r + 1);
            EXPECT_EQ(d.valueAt(r, 1).toString(),
                      QStringLiteral("riga %1 ").arg((r + 1) * factor, 6, 10, QLatin1Char('0')) + QString((r + 1) % 80, u'0'));
            EXPECT_EQ(d.valueAt(r, 2).toDouble(), (r + 1) * 0.5);
        }
    };
    Dataset first(t.db());
    first.setQuery(sql, {70000, 1});
    first.open();
    Dataset second(t.db());
    second.setQuery(sql, {90000, 3});
    second.open();
    holdsItsRows(first, 70000, 1);
    holdsItsRows(second, 90000, 3);
    first.requery();
    holdsItsRows(first, 70000, 1);
    holdsItsRows(second, 90000, 3);
    second.close();
    Dataset third(t.db());
    third.setQuery(sql, {80000, 7});
    third.open();
    holdsItsRows(first, 70000, 1);
    holdsItsRows(third, 80000, 7);
}
