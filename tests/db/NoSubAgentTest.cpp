/*
 * Checks that isNoSubAgent in C++ and the SQL from noSubAgentSql and hasSubAgentSql agree on every
 * case: NULL, empty, blanks and "--" with or without blanks mean no sub-agent, while "-", "0" and
 * "S01" are real codes. Each case is inserted into T and read back through both SQL expressions,
 * which must be exact opposites.
 */
#include "common/TestDatabase.h"
#include "db/NoSubAgent.h"

#include <gtest/gtest.h>

TEST(NoSubAgent, EverySpellingOfNoneMeansTheSameInCodeAndInSql)
{
    testing_support::TestDatabase t;
    t->exec(QStringLiteral("CREATE TABLE T (Id INTEGER PRIMARY KEY, CodSubAge TEXT(5))"));
    struct Case {
        QVariant code;
        bool none;
    };
    const Case cases[] = {
        {QVariant(), true},
        {QStringLiteral(""), true},
        {QStringLiteral(" "), true},
        {QStringLiteral("  "), true},
        {QStringLiteral("--"), true},
        {QStringLiteral(" -- "), true},
        {QStringLiteral("S01"), false},
        {QStringLiteral("-"), false},
        {QStringLiteral("0"), false},
    };
    int id = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(db::isNoSubAgent(c.code), c.none) << c.code.toString().toStdString();
        t->exec(QStringLiteral("INSERT INTO T (Id, CodSubAge) VALUES (?, ?)"), {++id, c.code});
        // Only an SQL result of 1 counts as true, so for a NULL code noSubAgentSql must yield 1
        // rather than NULL; it gets a bare column, and hasSubAgentSql a qualified one.
        const bool sqlNone = t->scalar(QStringLiteral("SELECT ") + db::noSubAgentSql(QStringLiteral("CodSubAge"))
                                           + QStringLiteral(" FROM T WHERE Id = ?"),
                                       {id}).toInt() == 1;
        const bool sqlSome = t->scalar(QStringLiteral("SELECT ") + db::hasSubAgentSql(QStringLiteral("T.CodSubAge"))
                                           + QStringLiteral(" FROM T WHERE Id = ?"),
                                       {id}).toInt() == 1;
        EXPECT_EQ(sqlNone, c.none) << c.code.toString().toStdString();
        EXPECT_EQ(sqlSome, !c.none) << c.code.toString().toStdString();
    }
}
