/*
 * Checks the bulk change of the clients' sub-agent: each chosen id is handled on its own, so a
 * client the database refuses is reported by its name while the others still change. The progress
 * callback runs once per id, even for an id that matches no client.
 */
#include "common/TestContext.h"
#include "masterdata/SubAgentChange.h"

#include <gtest/gtest.h>

using testing_support::TestContext;

TEST(SubAgentChange, ChangesTheChosenClientsAndReportsThoseThatFail)
{
    TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S1', 'Bruno Verdi')"));
    QList<qint64> ids;
    for (const char* code : {"C1", "C2", "C3"}) {
        c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, CodSubAge) VALUES (?, ?, 'S1')"),
                    {QLatin1String(code), QStringLiteral("Cliente %1").arg(QLatin1String(code))});
        ids << c.db().lastInsertId();
    }
    // A client that the database refuses to change.
    c.db().exec(QStringLiteral("CREATE TRIGGER blocca BEFORE UPDATE OF CodSubAge ON Cliente WHEN OLD.CodCli = 'C2' "
                               "BEGIN SELECT RAISE(ABORT, 'bloccato'); END"));
    QList<int> steps;
    // An empty code clears the sub-agent, so the two changed clients end with a NULL code. The id
    // 9999 matches no client and counts as neither changed nor failed, yet it still gets progress
    // step 4.
    const masterdata::BulkChangeResult result =
        masterdata::changeSubAgent(c.db(), ids + QList<qint64>{9999}, QString(), [&](int n) { steps << n; });
    EXPECT_EQ(result.changed, 2);
    ASSERT_EQ(result.failed.size(), 1);
    EXPECT_TRUE(result.failed.front().startsWith(QStringLiteral("Cliente C2")));
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4}));
    EXPECT_TRUE(result.summary().contains(QStringLiteral("Clienti non modificati: 1")));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Cliente WHERE CodSubAge IS NULL")).toInt(), 2);
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT CodSubAge FROM Cliente WHERE CodCli = 'C2'")).toString(), QStringLiteral("S1"));

    // The callback may be left out; with no failure the summary is only the success message.
    EXPECT_EQ(masterdata::changeSubAgent(c.db(), {ids.front()}, QStringLiteral("S1")).summary(),
              QStringLiteral("Modifiche apportate con successo."));
}
