/*
 * Tests the client rules in masterdata::clients against a test database. The visit-rhythm helpers
 * are checked on their own. The save checks, code freeze, delete guard, duplicate-code message,
 * contact copying, cascading delete, zone list and detail-row checks run through a db::Dataset on
 * Cliente. The fixture wires clients::checkBeforePost into the dataset's beforePost hook with the
 * fixed date kToday, keeps the refusal text it returns and aborts the post with db::Abort, so a
 * test reads why a save failed from refusal. add() fills each new row in a fixed order: defaults,
 * then required fields, then the case's own fields.
 */
#include "common/TestContext.h"
#include "db/Dataset.h"
#include "db/Errors.h"
#include "masterdata/ClientRules.h"

#include <gtest/gtest.h>

using namespace masterdata;
using testing_support::TestContext;

namespace {

// Fixed "today" given to the rules, so visit dates are exact: a 30-day rhythm from 2019-09-12
// gives 2019-10-12, since September has 30 days.
const QDate kToday(2019, 9, 12);

class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The connection comes first, because every later step goes through c.db().
        c.connected();
        // Type 1 is the one add() sets, so new clients pass the client-type check; a type id with
        // no row here, such as 99, is refused.
        c.db().exec(QStringLiteral("INSERT INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (1, 'N', 'Negozio')"));
        clients = std::make_unique<db::Dataset>(c.db());
        clients->setTable(QStringLiteral("Cliente"));
        // Each post of the dataset runs this first. An empty refusal lets the post go on; any text
        // stops it. The refusal field is overwritten on every attempt, so it holds only the last
        // reason.
        clients->beforePost = [this](db::Dataset& d) {
            refusal = clients::checkBeforePost(c.db(), d, kToday);
            if (!refusal.isEmpty())
                throw db::Abort();
        };
        clients->open();
    }

    // A new client with what a save needs, plus the given fields.
    qint64 add(const QString& code, std::vector<std::pair<const char*, QVariant>> fields = {})
    {
        clients->append();
        // Defaults go first so the required values below, and then the case's own fields, override
        // them.
        clients::applyNewClientDefaults(*clients, kToday);
        clients->field(QStringLiteral("CodCli")).setValue(code);
        clients->field(QStringLiteral("RagioneSociale")).setValue(QString(QStringLiteral("Cliente ") + code));
        clients->field(QStringLiteral("IdTipoCliente")).setValue(1);
        clients->field(QStringLiteral("Prov")).setValue(QStringLiteral("MI"));
        // Applied last, so a case's value, even an empty one, wins over the required values above;
        // this is how a case blanks a required field.
        for (const auto& [field, value] : fields)
            clients->field(QLatin1String(field)).setValue(value);
        // A refused post returns false and leaves the dataset in edit; the tests cancel before the
        // next add.
        if (!clients->post())
            return 0;
        // The key is read from the posted row; 0 marks a refusal, so tests compare against 0 or
        // check for a value above it.
        return clients->field(QStringLiteral("IdCliente")).asInteger();
    }

    void addOrder(qint64 idCliente)
    {
        // One order naming the client is what freezes its code and makes findDependents answer in
        // the tests below.
        c.db().exec(QStringLiteral("INSERT INTO TestaOrdine (DataOrd, IdMand, IdCli, NOrd_Ditta) VALUES ('2019-09-01', 1, ?, 1)"),
                    {idCliente});
    }

    TestContext c;
    std::unique_ptr<db::Dataset> clients;
    // Reason given by the last checkBeforePost call; empty when that save passed.
    QString refusal;
};

} // namespace

TEST(VisitRhythm, NextVisitAndPlanning)
{
    // 30 days from 7 March: 7 + 30 = 37, less March's 31 days, lands on 6 April.
    EXPECT_EQ(CalcolaProxVisita(QDate(2024, 3, 7), 30), QDate(2024, 4, 6));
    // With no interval the starting date comes back unchanged.
    EXPECT_EQ(CalcolaProxVisita(QDate(2024, 3, 7), QVariant()), QDate(2024, 3, 7));
    // 2024 is a leap year, so one day after 28 February is 29 February.
    EXPECT_EQ(CalcolaProxVisita(QDate(2024, 2, 28), 1), QDate(2024, 2, 29));
    // An empty or zero interval means the client is not planned; a positive one means it is.
    EXPECT_FALSE(isPlannedForVisits(QVariant()));
    EXPECT_FALSE(isPlannedForVisits(0));
    EXPECT_TRUE(isPlannedForVisits(15));
}

TEST_F(ClientFixture, ANewClientGetsItsVisitRhythm)
{
    const qint64 id = add(QStringLiteral("C1"));
    ASSERT_GT(id, 0);
    // Dates come back as ISO text; 2019-10-12 is kToday plus the default 30-day rhythm, and
    // Posiz_Giro starts at 0.
    const db::QueryResult r = c.db().query(
        QStringLiteral("SELECT Freq_visite, UltimaVisita, ProxVisita, Destinaz, Posiz_Giro FROM Cliente WHERE IdCliente = ?"), {id});
    EXPECT_EQ(r.rows.front(), (QVariantList{30, QStringLiteral("2019-09-12"), QStringLiteral("2019-10-12"),
                                            QStringLiteral("Intestazione"), 0}));

    // Cleared interval: the next visit is the last one, and the client is not planned.
    ASSERT_TRUE(clients->edit());
    clients->field(QStringLiteral("Freq_visite")).clear();
    clients->field(QStringLiteral("UltimaVisita")).clear();
    clients->field(QStringLiteral("Destinaz")).clear();
    ASSERT_TRUE(clients->post());
    // Only one client exists, so the unfiltered SELECT reads it. With UltimaVisita also cleared,
    // the save still yields kToday for ProxVisita rather than leaving it empty.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT ProxVisita FROM Cliente")).toString(), QStringLiteral("2019-09-12"));
    // A cleared Destinaz is put back to Intestazione on save.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT Destinaz FROM Cliente")).toString(), QStringLiteral("Intestazione"));
}

TEST_F(ClientFixture, ChecksBeforeSavingInTheirOrder)
{
    // C1 holds the VAT number that the last case repeats.
    ASSERT_GT(add(QStringLiteral("C1"), {{"PartitaIVA", QStringLiteral("01234567890")}}), 0);
    struct Case {
        std::vector<std::pair<const char*, QVariant>> fields;
        QString refusal;
    };
    // Some cases blank two required fields, so the single refusal expected shows which check runs
    // first: code before name, name before province. A name of two spaces counts as missing, and a
    // type id with no TipoCliente row is refused like an empty one.
    const std::vector<Case> cases{
        {{{"CodCli", QString()}, {"RagioneSociale", QString()}}, QStringLiteral("Manca Codice Cliente.")},
        {{{"RagioneSociale", QStringLiteral("  ")}, {"Prov", QString()}}, QStringLiteral("Manca Ragione Sociale.")},
        {{{"IdTipoCliente", QVariant()}}, QStringLiteral("Indicare Tipo Cliente.")},
        {{{"IdTipoCliente", 99}}, QStringLiteral("Indicare Tipo Cliente.")},   // names no type
        {{{"Prov", QString()}}, QStringLiteral("Indicare Provincia Cliente.")},
        {{{"PartitaIVA", QStringLiteral("01234567890")}}, QStringLiteral("Cliente già esistente.")},
    };
    // Codes start at C2 because C1 is taken, so no case also trips the duplicate-code error on
    // save.
    int n = 2;
    for (const Case& k : cases) {
        EXPECT_EQ(add(QStringLiteral("C%1").arg(n++), k.fields), 0);
        EXPECT_EQ(refusal, k.refusal);
        EXPECT_TRUE(clients->isEditing());   // left in edit for the user to correct
        // Leaves edit so the next add() can append.
        clients->cancel();
    }
    // Empty VAT numbers never clash; a change to an existing number is not tested.
    EXPECT_GT(add(QStringLiteral("E1"), {{"PartitaIVA", QString()}}), 0);
    // A VAT number of one space is treated like an empty one.
    EXPECT_GT(add(QStringLiteral("E2"), {{"PartitaIVA", QStringLiteral(" ")}}), 0);
    // E2, the last row added, is still the current record.
    ASSERT_TRUE(clients->edit());
    clients->field(QStringLiteral("PartitaIVA")).setValue(QStringLiteral("01234567890"));
    EXPECT_TRUE(clients->post());
}

TEST_F(ClientFixture, TheCodeFreezesWithTheFirstOrderAndTheClientCannotBeDeleted)
{
    const qint64 id = add(QStringLiteral("C1"));
    ASSERT_TRUE(clients->edit());
    clients->field(QStringLiteral("CodCli")).setValue(QStringLiteral("C1-BIS"));
    ASSERT_TRUE(clients->post());   // no order yet
    // No orders yet, so findDependents returns an empty string and deletion is allowed.
    EXPECT_EQ(clients::findDependents(c.db(), id), QString());

    addOrder(id);   // an order or a quotation alike
    ASSERT_TRUE(clients->edit());
    clients->field(QStringLiteral("CodCli")).setValue(QStringLiteral("C2"));
    // After the order, the same kind of change is refused with the frozen-code message.
    EXPECT_FALSE(clients->post());
    EXPECT_EQ(refusal, QStringLiteral("Codice Cliente già utilizzato in Ordini. Il Codice non è modificabile."));
    // The refused post left the row in edit; cancel drops the code change before another field is
    // tried.
    clients->cancel();
    ASSERT_TRUE(clients->edit());
    clients->field(QStringLiteral("Tel")).setValue(QStringLiteral("02 123456"));
    EXPECT_TRUE(clients->post());   // other changes go on
    // With the order in place, the delete guard returns its message, with CRLF between its two
    // lines.
    EXPECT_EQ(clients::findDependents(c.db(), id),
              QStringLiteral("Questo Cliente è associato ad altri archivi\r\nNon è possibile effettuarne la cancellazione."));
}

TEST_F(ClientFixture, ADuplicateCodeIsNamedByItsMessage)
{
    add(QStringLiteral("C1"));
    try {
        // The code differs only in case, yet this save fails: post throws db::Error for the clash
        // instead of returning false, and postErrorMessage turns that error into the user's text.
        add(QStringLiteral("c1"));
        // Reached only if the second add returned without throwing.
        FAIL() << "a second client with the same code was saved";
    } catch (const db::Error& e) {
        EXPECT_EQ(clients::postErrorMessage(e), QStringLiteral("Si sta cercando di utilizzare un codice cliente già esistente."));
    }
}

TEST_F(ClientFixture, ContactsCopiedOnceEach)
{
    const qint64 id = add(QStringLiteral("C1"), {{"Contatto", QStringLiteral("Mario Rossi")}, {"EMail", QStringLiteral("info@rossi.it")}});
    // Reads the client's Rubrica rows as "Referente/Email" in Prg order, so the expected lists
    // also check the order of insertion.
    const auto contacts = [&] {
        QStringList list;
        for (const QVariantList& r :
             c.db().query(QStringLiteral("SELECT Referente, Email FROM Rubrica WHERE IdCli = ? ORDER BY Prg"), {id}).rows)
            list << r.at(0).toString() + QLatin1Char('/') + r.at(1).toString();
        return list;
    };
    clients::copyContactsToRubrica(c.db(), id, QStringLiteral("Mario Rossi"), QStringLiteral("info@rossi.it"));
    // The first copy adds a Direzione row with the email as well as the named contact: two rows.
    EXPECT_EQ(contacts(), (QStringList{QStringLiteral("Direzione/info@rossi.it"), QStringLiteral("Mario Rossi/info@rossi.it")}));
    // Mario Rossi is already there and Direzione was added once, so this call adds no row.
    clients::copyContactsToRubrica(c.db(), id, QStringLiteral("Mario Rossi"), QStringLiteral("nuova@rossi.it"));
    // A new name with a known email adds one row: 2 + 0 + 1 = 3.
    clients::copyContactsToRubrica(c.db(), id, QStringLiteral("Anna Bianchi"), QStringLiteral("info@rossi.it"));
    EXPECT_EQ(contacts().size(), 3);   // an existing contact is never updated
    // With nothing to copy, the count stays at three.
    clients::copyContactsToRubrica(c.db(), id, QString(), QString());
    EXPECT_EQ(contacts().size(), 3);
}

TEST_F(ClientFixture, DeletingAClientTakesItsDetailRowsAndPlaces)
{
    const qint64 id = add(QStringLiteral("C1"));
    const qint64 other = add(QStringLiteral("C2"));
    for (qint64 client : {id, other}) {
        // An empty copy still gives each client one Rubrica row, as the count of 1 for the other
        // client shows.
        clients::copyContactsToRubrica(c.db(), client, {}, {});
        c.db().exec(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta) VALUES (?, 1, 'X')"), {client});
        c.db().exec(QStringLiteral("INSERT INTO AllegatiCliente (IdCli, DocAllegato) VALUES (?, 'a.pdf')"), {client});
        c.db().exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz) VALUES (?, 'Magazzino')"), {client});
    }
    c.db().exec(QStringLiteral("DELETE FROM Cliente WHERE IdCliente = ?"), {id});   // one statement takes all
    // Each string carries its own key column, IdCli or IdCliente, so one query template serves all
    // four tables.
    for (const char* table : {"Rubrica WHERE IdCli", "ClienteDitta WHERE IdCli", "AllegatiCliente WHERE IdCli",
                              "DestCliente WHERE IdCliente"}) {
        EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM %1 = ?").arg(QLatin1String(table)), {id}).toInt(), 0) << table;
        // The other client still has one row in each table, so the delete reaches only rows of the
        // deleted key.
        EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM %1 = ?").arg(QLatin1String(table)), {other}).toInt(), 1) << table;
    }
}

TEST_F(ClientFixture, ZonesInUseOncePlainAndSorted)
{
    add(QStringLiteral("C1"), {{"Zona", QStringLiteral("Nord")}});
    add(QStringLiteral("C2"), {{"Zona", QStringLiteral("Centro")}});
    add(QStringLiteral("C3"), {{"Zona", QStringLiteral("Nord")}});
    add(QStringLiteral("C4"), {{"Zona", QString()}});
    add(QStringLiteral("C5"), {{"Zona", QStringLiteral(" ")}});
    // Nord appears twice but is listed once, the empty and the one-space zones are left out, and
    // the rest is sorted: Centro before Nord.
    EXPECT_EQ(clients::CaricaZone(c.db()), (QStringList{QStringLiteral("Centro"), QStringLiteral("Nord")}));
}

TEST_F(ClientFixture, DetailRowChecks)
{
    const qint64 id = add(QStringLiteral("C1"));
    db::Dataset codes(c.db());
    codes.setTable(QStringLiteral("ClienteDitta"));
    codes.open();
    codes.append();
    // The new code row takes the client code passed in, C1, and a zero second discount.
    clients::applyNewCodeDefaults(codes, QStringLiteral("C1"));
    EXPECT_EQ(codes.field(QStringLiteral("CodCliDitta")).asString(), QStringLiteral("C1"));
    EXPECT_EQ(codes.field(QStringLiteral("Sc2Cli")).asDouble(), 0.0);
    codes.field(QStringLiteral("CodCliDitta")).clear();
    // The check refuses a cleared code on its own, without posting.
    EXPECT_EQ(clients::checkCodeBeforePost(codes), QStringLiteral("Indicare il Codice da associare."));
    // cancel drops the unsaved row before the next dataset is opened.
    codes.cancel();

    db::Dataset transport(c.db());
    transport.setTable(QStringLiteral("ClienteTraspOrd"));
    transport.open();
    transport.append();
    clients::applyNewTransportDefaults(transport);
    // The steps build on one row: each sets one field and checks again, so the refusals show the
    // order Ditta, Trasporto, Costo, Iva. A cleared cost is refused before the missing VAT. The
    // principal is passed as a name beside the row, not read from it.
    const std::vector<std::tuple<QString, const char*, QVariant, QString>> steps{
        {QString(), "IdCli", id, QStringLiteral("Manca Ditta.")},
        {QStringLiteral("Ditta"), "IdCli", id, QStringLiteral("Manca Trasporto.")},
        {QStringLiteral("Ditta"), "TrasportoOrd", QStringLiteral("Corriere"), QStringLiteral("Manca Iva.")},
        {QStringLiteral("Ditta"), "CostoTraspOrd", QVariant(), QStringLiteral("Manca Costo.")},
        {QStringLiteral("Ditta"), "CostoTraspOrd", 12.5, QStringLiteral("Manca Iva.")},
        {QStringLiteral("Ditta"), "IvaCostoTraspOrd", 22, QString()},
    };
    for (const auto& [principal, field, value, expected] : steps) {
        transport.field(QLatin1String(field)).setValue(value);
        // The field name is printed on failure to tell the steps apart.
        EXPECT_EQ(clients::checkTransportBeforePost(transport, principal), expected) << field;
    }

    db::Dataset contacts(c.db());
    contacts.setTable(QStringLiteral("Rubrica"));
    contacts.open();
    contacts.append();
    // A fresh contact row with no Referente is refused.
    EXPECT_EQ(clients::checkContactBeforePost(contacts), QStringLiteral("Indicare Nominativo Referente."));
}
