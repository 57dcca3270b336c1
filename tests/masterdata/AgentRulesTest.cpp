/*
 * Checks the agent rules: the defaults of a new Rivova row, the one-row limit, the order of the
 * checks before saving, and the upper-casing of the person type. The fixture hooks agentBeforePost
 * into the dataset's post, so a refusal makes post fail. The test bodies append, post or cancel
 * rows and then read the table back through SQL.
 */
#include "common/TestDatabase.h"
#include "db/Dataset.h"
#include "masterdata/AgentRules.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

class Agent : public ::testing::Test {
protected:
    void SetUp() override
    {
        rivova.setTable(QStringLiteral("Rivova"));
        // Throwing db::Abort turns any refusal text into a failed post; the text itself is dropped
        // here.
        rivova.beforePost = [](db::Dataset& d) {
            if (!masterdata::agentBeforePost(d).isEmpty())
                throw db::Abort();
        };
        rivova.open();
    }
    // A new row with its defaults and a code and name.
    void appendAgent()
    {
        rivova.append();
        // Defaults are set before code and name, so the values read back below come from
        // setAgentDefaults.
        masterdata::setAgentDefaults(rivova);
        rivova.field(QStringLiteral("CodAgente")).setValue(QStringLiteral("A1"));
        rivova.field(QStringLiteral("Agente")).setValue(QStringLiteral("Mario Rossi"));
    }

    TestDatabase t;
    db::Dataset rivova{t.db()};
};

TEST_F(Agent, NewRowDefaultsAndOneRowOnly)
{
    // An empty table allows an insert.
    EXPECT_TRUE(masterdata::agentInsertRefusal(rivova).isEmpty());
    appendAgent();
    ASSERT_TRUE(rivova.post());
    const db::QueryResult row = t->query(QStringLiteral(
        "SELECT RitAcc, Enasarco, FA_Age_ProgInvio, FA_Age_FisGiur, FA_Age_RifNormativa, FA_Age_RifNormativaOMG FROM Rivova"));
    EXPECT_EQ(row.first(QStringLiteral("RitAcc")).toDouble(), 0.0);
    EXPECT_EQ(row.first(QStringLiteral("Enasarco")).toDouble(), 0.0);
    EXPECT_EQ(row.first(QStringLiteral("FA_Age_ProgInvio")).toInt(), 0);
    EXPECT_EQ(row.first(QStringLiteral("FA_Age_FisGiur")).toString(), QStringLiteral("F"));
    EXPECT_EQ(row.first(QStringLiteral("FA_Age_RifNormativa")).toString(), QStringLiteral("Art. 10 DPR 633/1972"));
    EXPECT_EQ(row.first(QStringLiteral("FA_Age_RifNormativaOMG")).toString(), QStringLiteral("Art. 15 DPR 633/1972"));
    // Once one row is saved, a second is refused.
    EXPECT_EQ(masterdata::agentInsertRefusal(rivova), QStringLiteral("Non è possibile aggiungere più di un Agente"));
}

TEST_F(Agent, ChecksBeforeSaveInOrder)
{
    struct Case {
        QString code;
        QString name;
        QString rif;
        QString rifOmaggi;
        QString refusal;
    };
    const QString rif = QStringLiteral("Art. 10");
    const QString omg = QStringLiteral("Art. 15");
    // Each case fills one more field, which fixes the check order: code, name, Enasarco reference,
    // gifts reference. The second case shows that a blank code counts as missing even when
    // everything else is set.
    const Case cases[] = {
        {{}, {}, {}, {}, QStringLiteral("Manca Codice Agente.")},
        {QStringLiteral(" "), QStringLiteral("Mario"), rif, omg, QStringLiteral("Manca Codice Agente.")},
        {QStringLiteral("A1"), {}, {}, {}, QStringLiteral("Manca Descrizione Agente.")},
        {QStringLiteral("A1"), QStringLiteral("Mario"), {}, {}, QStringLiteral("Manca Riferimento normativa per ENASARCO.")},
        {QStringLiteral("A1"), QStringLiteral("Mario"), rif, {}, QStringLiteral("Manca Riferimento normativa per Omaggi")},
        {QStringLiteral("A1"), QStringLiteral("Mario"), rif, omg, {}},
    };
    for (const Case& c : cases) {
        rivova.append();
        rivova.field(QStringLiteral("CodAgente")).setValue(c.code);
        rivova.field(QStringLiteral("Agente")).setValue(c.name);
        rivova.field(QStringLiteral("FA_Age_RifNormativa")).setValue(c.rif);
        rivova.field(QStringLiteral("FA_Age_RifNormativaOMG")).setValue(c.rifOmaggi);
        // agentBeforePost is called directly, so nothing is posted.
        EXPECT_EQ(masterdata::agentBeforePost(rivova), c.refusal) << c.code.toStdString() << "/" << c.name.toStdString();
        // Cancelling drops the appended row, so every case starts on an empty table.
        rivova.cancel();
    }
}

TEST_F(Agent, PersonTypeIsStoredUpperCase)
{
    // The first pass appends the single row; the later passes edit that same row.
    for (const QString& typed : {QStringLiteral("g"), QStringLiteral("f"), QStringLiteral("G")}) {
        if (rivova.isEmpty())
            appendAgent();
        else
            rivova.edit();
        rivova.field(QStringLiteral("FA_Age_FisGiur")).setValue(typed);
        ASSERT_TRUE(rivova.post());
        // Whatever case is typed, the stored value is upper case.
        EXPECT_EQ(t->scalar(QStringLiteral("SELECT FA_Age_FisGiur FROM Rivova")).toString(), typed.toUpper());
    }
}

} // namespace
