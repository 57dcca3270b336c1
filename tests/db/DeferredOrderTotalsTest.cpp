#include "common/TestDatabase.h"
#include "db/Database.h"
#include "db/DeferredOrderTotals.h"
#include "db/Errors.h"

#include <gtest/gtest.h>

using testing_support::TestDatabase;

namespace {

const QString kTrigger = QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = 'RigheOrdine_Totali_Insert'");

void addOrders(db::Database& db)
{
    db.exec(QStringLiteral("INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov) VALUES (1, 'D', 'Ditta', 'MI')"));
    db.exec(QStringLiteral("INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (1, 'C', 'Cliente')"));
    db.exec(QStringLiteral("INSERT INTO TestaOrdine (CodOrd, IdMand, IdCli, NOrd_Ditta, DataOrd, Sc1Cli, Sc2Cli, Sc3Cli) VALUES "
                           "(1, 1, 1, 1, '2019-01-02', 10, 5.5, 3), (2, 1, 1, 2, '2019-01-03', 0, 0, 0), (3, 1, 1, 3, '2019-01-04', 7, 0, 0)"));
    // Order 3 had a row before the bulk writing.
    db.exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, FlagSC, TotArt, TotAccisaArt) VALUES (3, 1, 'Z', 'S', 12.34, 0)"));
}

// Rows with and without the client discounts, decimals that do not add up exactly, excise.
const char* const kRows[] = {
    "(1, 1, 'A', 'S', 100.1, 0)", "(1, 1, 'B', 'N', 50.07, 0)", "(2, 1, 'A', 'S', 30.3, 0.3)", "(1, 1, 'C', 'S', 20.2, 2.02)",
    "(3, 1, 'A', 'S', 0.1, 0)",   "(2, 1, 'B', 'S', 0.2, 0)",   "(3, 1, 'B', 'N', 0.7, 0.01)",
};

void addRow(db::Database& db, const char* row)
{
    db.exec(QStringLiteral("INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, FlagSC, TotArt, TotAccisaArt) VALUES ") + QLatin1String(row));
}

QVariantList totals(db::Database& db)
{
    QVariantList all;
    for (const QVariantList& row : db.query(QStringLiteral("SELECT CodOrd, SommaTotOrdine FROM TotaliOrdine ORDER BY CodOrd")).rows)
        all << row;
    return all;
}

} // namespace

// Rows added while the totals are deferred leave TotaliOrdine exactly as the trigger leaves it, row by
// row; the trigger is missing inside the transaction only, and works again after it.
TEST(DeferredOrderTotals, LeaveTheTotalsAsTheTriggerDoes)
{
    TestDatabase byTrigger;
    TestDatabase deferred;
    addOrders(byTrigger.db());
    addOrders(deferred.db());
    const QString trigger = byTrigger->scalar(kTrigger).toString();
    ASSERT_FALSE(trigger.isEmpty());

    for (const char* row : kRows)
        addRow(byTrigger.db(), row);
    {
        db::Transaction tx(deferred.db());
        db::DeferredOrderTotals orderTotals(deferred.db());
        EXPECT_TRUE(deferred->scalar(kTrigger).isNull());
        for (const char* row : kRows) {
            addRow(deferred.db(), row);
            orderTotals.rowsAdded(deferred->scalar(QStringLiteral("SELECT CodOrd FROM RigheOrdine WHERE rowid = last_insert_rowid()")).toLongLong());
        }
        orderTotals.finish();
        tx.commit();
    }
    const QVariantList expected = totals(byTrigger.db());
    ASSERT_EQ(expected.size(), 6);
    EXPECT_EQ(totals(deferred.db()), expected);
    EXPECT_EQ(deferred->scalar(kTrigger).toString(), trigger);

    addRow(byTrigger.db(), "(2, 1, 'C', 'S', 1.5, 0)");
    addRow(deferred.db(), "(2, 1, 'C', 'S', 1.5, 0)");
    EXPECT_EQ(totals(deferred.db()), totals(byTrigger.db()));
}

// A transaction that ends without finishing (an error, a refused commit) keeps the trigger; outside a
// transaction the totals are never deferred.
TEST(DeferredOrderTotals, TheTriggerStaysWhenTheTransactionIsRolledBack)
{
    TestDatabase t;
    addOrders(t.db());
    const QString trigger = t->scalar(kTrigger).toString();
    {
        db::Transaction tx(t.db());
        db::DeferredOrderTotals orderTotals(t.db());
        addRow(t.db(), kRows[0]);
    }
    EXPECT_EQ(t->scalar(kTrigger).toString(), trigger);
    EXPECT_EQ(t->scalar(QStringLiteral("SELECT count(*) FROM RigheOrdine")).toInt(), 1);
    EXPECT_THROW(db::DeferredOrderTotals{t.db()}, db::Error);
    EXPECT_EQ(t->scalar(kTrigger).toString(), trigger);
}
