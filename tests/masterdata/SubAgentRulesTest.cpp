/*
 * Tests the save and delete rules of sub-agents and of their commission rows per principal,
 * against a test database and through datasets set up the way the editing window sets them. The
 * fixture's helpers insert plain rows straight into the tables, so each test builds only the
 * orders, veline, clients and rates its rule looks at. Sub-agent saves go through postSubAgent
 * with a before-post hook that keeps the refusal text and aborts. A test can then read why a save
 * was refused and check what the dataset and the tables look like afterwards.
 */
#include "common/TestDatabase.h"
#include "core/Money.h"
#include "db/Dataset.h"
#include "masterdata/SubAgentRules.h"

#include <gtest/gtest.h>
#include <memory>

using testing_support::TestDatabase;

namespace {

// The messages are compared as they are, the "\r\n" line breaks included.
const QString kRateTooHigh =
    QStringLiteral("Impossibile inserire una provvigione \r\nsuperiore a quella delle Ditta selezionata.");
const QString kCodeFrozen = QStringLiteral("Codice SubAgente già utilizzato in Ordini. Il Codice non è modificabile.");
const QString kInUse = QStringLiteral("Il SubAgente è associato ad altri archivi\r\nNon è possibile effettuare la cancellazione.");

class SubAgents : public ::testing::Test {
protected:
    qint64 addSubAgent(const QString& code, const QString& name)
    {
        t->exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES (?, ?)"), {code, name});
        return t->lastInsertId();
    }
    // Each principal gets a fresh code D1, D2, … from the counter, so one test can add several
    // principals; its agent rate is the bound for the sub-agent's rate there.
    qint64 addPrincipal(double agentRate)
    {
        t->exec(QStringLiteral("INSERT INTO Mandante (RagioneSociale, Prov, CodDitta, ProvvDittaAgente) "
                               "VALUES ('Ditta di prova', 'MI', ?, ?)"),
                {QStringLiteral("D%1").arg(++principals), agentRate});
        return t->lastInsertId();
    }
    void addRate(qint64 idAgente, qint64 idMand, const QString& code)
    {
        // Every rate row carries ProvDitta 5; the tests that use it look only at its code.
        t->exec(QStringLiteral("INSERT INTO SubRivova_Ditte (IdAgente, IdMand, ProvDitta, CodSubAgente) VALUES (?, ?, 5, ?)"),
                {idAgente, idMand, code});
    }
    // The principal defaults to 1; the rate-row delete test passes another one to tell principals
    // apart.
    void addOrder(const QString& code, qint64 idMand = 1)
    {
        t->exec(QStringLiteral("INSERT INTO TestaOrdine (DataOrd, IdMand, IdCli, NOrd_Ditta, CodSubAge) "
                               "VALUES ('2019-09-01', ?, 1, 1, ?)"),
                {idMand, code});
    }
    void addVelina(const QString& code)
    {
        t->exec(QStringLiteral("INSERT INTO TestaVeline (IdMand, IdCli, NumVelina, DataVelina, CodSubAge) "
                               "VALUES (1, 1, 'V1', '2019-09-01', ?)"),
                {code});
    }
    void addClient(const QString& codCli, const QString& subAgentCode)
    {
        t->exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, CodSubAge) VALUES (?, ?, ?)"),
                {codCli, codCli, subAgentCode});
    }
    QString clientSubAgent(const QString& codCli)
    {
        return t->scalar(QStringLiteral("SELECT CodSubAge FROM Cliente WHERE CodCli = ?"), {codCli}).toString();
    }
    QString rateCode(qint64 idAgente)
    {
        return t->scalar(QStringLiteral("SELECT CodSubAgente FROM SubRivova_Ditte WHERE IdAgente = ?"), {idAgente})
            .toString();
    }

    // A new commission row of the sub-agent S01 at the principal `idMand`, as the window appends it.
    std::unique_ptr<db::Dataset> newRate(const QVariant& idMand, double rate)
    {
        // setRateDefaults runs before the principal and the rate are set, so the values the test
        // passes win over any default.
        auto ditte = std::make_unique<db::Dataset>(t.db());
        ditte->setTable(QStringLiteral("SubRivova_Ditte"));
        ditte->open();
        ditte->append();
        masterdata::setRateDefaults(*ditte, QStringLiteral("S01"));
        ditte->field(QStringLiteral("IdMand")).setValue(idMand);
        ditte->field(QStringLiteral("ProvDitta")).setValue(rate);
        return ditte;
    }

    // The sub-agents as the window edits them, with its before-post checks; positioned on `code`.
    std::unique_ptr<db::Dataset> editSubAgent(const QString& code)
    {
        auto d = std::make_unique<db::Dataset>(t.db());
        d->setTable(QStringLiteral("SubRivova"));
        // The hook keeps the refusal in the fixture and throws db::Abort to stop the post; an
        // empty refusal lets the save go on. It captures the fixture, so the dataset must not
        // outlive it.
        d->beforePost = [this](db::Dataset& ds) {
            refusal = masterdata::subAgentBeforePost(t.db(), ds);
            if (!refusal.isEmpty())
                throw db::Abort();
        };
        d->open();
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(d->locate(QStringLiteral("CodSubAgente"), code));
        d->edit();
        return d;
    }

    TestDatabase t;
    QString refusal;
    int principals = 0;
};

// The bound is the principal's rate rounded to cents, half up: 8.126 and 8.125 both give 8.13, so
// 8.13 passes and 8.131 does not. 8.124 gives 8.12, which refuses 8.13. A rate of 0 refuses even
// 0.01.
TEST_F(SubAgents, RateIsBoundedByThePrincipalsCommissionRoundedToCents)
{
    struct Case {
        double agentRate;
        double rate;
        bool accepted;
    };
    const Case cases[] = {
        {8.126, 8.13, true},  {8.126, 8.131, false}, {8.125, 8.13, true},
        {8.124, 8.13, false}, {8.124, 8.12, true},   {0.0, 0.01, false},
    };
    for (const Case& c : cases) {
        // Each case adds its own principal, so no two cases share a bound.
        const auto ditte = newRate(addPrincipal(c.agentRate), c.rate);
        EXPECT_EQ(masterdata::rateBeforePost(t.db(), *ditte).isEmpty(), c.accepted)
            << c.agentRate << " / " << c.rate;
        if (!c.accepted) {
            EXPECT_EQ(masterdata::rateBeforePost(t.db(), *ditte), kRateTooHigh);
        }
    }
    // rateLimit exposes the same rounded bound as Money, here for 8.125.
    EXPECT_EQ(masterdata::rateLimit(t.db(), addPrincipal(8.125)), core::Money::fromUnits(81300));
}

// A rate row names its principal: without one (or with one that does not exist) it is refused, so no
// row without a principal reaches the table, where the unique key would not tell two of them apart.
TEST_F(SubAgents, RateRowWithoutAPrincipalIsRefused)
{
    // A null principal and the id 999, which names no principal, get the same refusal.
    const QVariant missing[] = {QVariant(), QVariant(qlonglong(999))};
    for (const QVariant& idMand : missing)
        EXPECT_EQ(masterdata::rateBeforePost(t.db(), *newRate(idMand, 0)),
                  QStringLiteral("Manca la Ditta.\r\nSelezionarla nella colonna \"Ditta\"."))
            << idMand.toString().toStdString();
}

TEST_F(SubAgents, CodeFreezesOnceAnOrderCarriesIt)
{
    addSubAgent(QStringLiteral("S01"), QStringLiteral("Anna"));
    addOrder(QStringLiteral("S01"));

    // One order carrying S01 is enough to freeze its code.
    auto d = editSubAgent(QStringLiteral("S01"));
    d->field(QStringLiteral("CodSubAgente")).setValue(QStringLiteral("S09"));
    EXPECT_FALSE(masterdata::postSubAgent(t.db(), *d));
    EXPECT_EQ(refusal, kCodeFrozen);
    // The refused post leaves the dataset in edit mode and the stored row still under S01, so the
    // user can correct it.
    EXPECT_TRUE(d->isEditing());
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT count(*) FROM SubRivova WHERE CodSubAgente = 'S01'")).toInt(), 1);

    // The name may still change.
    d->field(QStringLiteral("CodSubAgente")).setValue(QStringLiteral("S01"));
    d->field(QStringLiteral("SubAgente")).setValue(QStringLiteral("Anna Bianchi"));
    EXPECT_TRUE(masterdata::postSubAgent(t.db(), *d));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT SubAgente FROM SubRivova WHERE CodSubAgente = 'S01'")).toString(),
              QStringLiteral("Anna Bianchi"));
}

// The code is checked before the name, and a code made only of spaces counts as missing.
TEST_F(SubAgents, ChecksBeforeSaveInOrder)
{
    struct Case {
        QString code;
        QString name;
        QString refusal;
    };
    const Case cases[] = {
        {{}, {}, QStringLiteral("Manca Codice SubAgente.")},
        {QStringLiteral("  "), QStringLiteral("Anna"), QStringLiteral("Manca Codice SubAgente.")},
        {QStringLiteral("S02"), {}, QStringLiteral("Manca Descrizione SubAgente.")},
        {QStringLiteral("S02"), QStringLiteral("Bruno"), {}},
    };
    db::Dataset d(t.db());
    d.setTable(QStringLiteral("SubRivova"));
    d.open();
    for (const Case& c : cases) {
        d.append();
        // The defaults are applied after each append, as the window does.
        masterdata::setSubAgentDefaults(d);
        d.field(QStringLiteral("CodSubAgente")).setValue(c.code);
        d.field(QStringLiteral("SubAgente")).setValue(c.name);
        EXPECT_EQ(masterdata::subAgentBeforePost(t.db(), d), c.refusal) << c.code.toStdString() << "/" << c.name.toStdString();
        // Cancel drops the appended row, so the next case starts from an empty insert and nothing
        // is saved.
        d.cancel();
    }
}

// Orders and veline carrying the code block the delete, while clients do not.
TEST_F(SubAgents, DeleteRefusedWhileAnOrderOrAVelinaCarriesTheCode)
{
    struct Case {
        bool order;
        bool velina;
        bool client;
        bool refused;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, false, true},
        {false, true, false, true},
        {false, false, true, false},   // clients keep the code of a deleted sub-agent
    };
    int n = 0;
    for (const Case& c : cases) {
        // A fresh code S1..S4 per case keeps one case's rows from affecting the next.
        const QString code = QStringLiteral("S%1").arg(++n);
        addSubAgent(code, code);
        if (c.order)
            addOrder(code);
        if (c.velina)
            addVelina(code);
        if (c.client)
            addClient(QStringLiteral("C") + code, code);
        EXPECT_EQ(masterdata::subAgentDeleteRefusal(t.db(), code), c.refused ? kInUse : QString()) << n;
    }
}

// The refusal needs an order carrying both that code and that principal: the same code with
// principal 8, or another code with principal 7, may be deleted.
TEST_F(SubAgents, RateRowDeleteRefusedWhileAnOrderOfThatPrincipalExists)
{
    addOrder(QStringLiteral("S01"), 7);
    EXPECT_FALSE(masterdata::rateDeleteRefusal(t.db(), QStringLiteral("S01"), 7).isEmpty());
    EXPECT_TRUE(masterdata::rateDeleteRefusal(t.db(), QStringLiteral("S01"), 8).isEmpty());
    EXPECT_TRUE(masterdata::rateDeleteRefusal(t.db(), QStringLiteral("S02"), 7).isEmpty());
}

// A new code reaches the clients, rate rows and veline of that sub-agent only; those of S02 keep
// their code. A velina does not freeze the code, unlike an order.
TEST_F(SubAgents, NewCodeIsCarriedIntoClientsRatesAndVeline)
{
    const qint64 anna = addSubAgent(QStringLiteral("S01"), QStringLiteral("Anna"));
    const qint64 bruno = addSubAgent(QStringLiteral("S02"), QStringLiteral("Bruno"));
    addRate(anna, addPrincipal(10), QStringLiteral("S01"));
    addRate(bruno, addPrincipal(10), QStringLiteral("S02"));
    addClient(QStringLiteral("C1"), QStringLiteral("S01"));
    addClient(QStringLiteral("C2"), QStringLiteral("S02"));
    addVelina(QStringLiteral("S01"));   // veline do not freeze the code

    auto d = editSubAgent(QStringLiteral("S01"));
    d->field(QStringLiteral("CodSubAgente")).setValue(QStringLiteral("S05"));
    ASSERT_TRUE(masterdata::postSubAgent(t.db(), *d)) << refusal.toStdString();

    EXPECT_EQ(clientSubAgent(QStringLiteral("C1")), QStringLiteral("S05"));
    EXPECT_EQ(rateCode(anna), QStringLiteral("S05"));
    EXPECT_EQ(clientSubAgent(QStringLiteral("C2")), QStringLiteral("S02"));
    EXPECT_EQ(rateCode(bruno), QStringLiteral("S02"));
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT CodSubAge FROM TestaVeline")).toString(), QStringLiteral("S05"));
    // No transaction is left open after the save.
    EXPECT_EQ(t->transactionDepth(), 0);
}

// S05 already belongs to another sub-agent, so the row's update fails. Neither the client nor the
// rate row keeps the new code, whether the error is thrown or abandoned by the handler.
TEST_F(SubAgents, FailedCodeChangeLeavesClientsAndRatesAsTheyWere)
{
    const qint64 anna = addSubAgent(QStringLiteral("S01"), QStringLiteral("Anna"));
    addSubAgent(QStringLiteral("S05"), QStringLiteral("Bruno"));
    addRate(anna, addPrincipal(10), QStringLiteral("S01"));
    addClient(QStringLiteral("C1"), QStringLiteral("S01"));

    // The new code belongs to another sub-agent: the database refuses the row.
    auto d = editSubAgent(QStringLiteral("S01"));
    d->field(QStringLiteral("CodSubAgente")).setValue(QStringLiteral("S05"));
    // With no post-error handler, the constraint error leaves postSubAgent as an exception.
    EXPECT_THROW(masterdata::postSubAgent(t.db(), *d), db::ConstraintError);
    EXPECT_TRUE(d->isEditing());
    EXPECT_EQ(clientSubAgent(QStringLiteral("C1")), QStringLiteral("S01"));
    EXPECT_EQ(rateCode(anna), QStringLiteral("S01"));

    // The window's error handler abandons the save silently: the same outcome.
    d->onPostError = [](db::Dataset&, const db::Error&) { return db::PostErrorAction::Abort; };
    EXPECT_FALSE(masterdata::postSubAgent(t.db(), *d));
    EXPECT_EQ(clientSubAgent(QStringLiteral("C1")), QStringLiteral("S01"));
    EXPECT_EQ(rateCode(anna), QStringLiteral("S01"));
    EXPECT_EQ(t->transactionDepth(), 0);
}

} // namespace
