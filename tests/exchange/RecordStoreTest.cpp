#include "exchange/RecordStore.h"

#include <gtest/gtest.h>

// Records come back as they went in, in their order: any text (accents, empty values, a record larger
// than a block of the store), and a retry passes over the records already written.
TEST(RecordStore, GivesBackEveryRecordAsItWasKept)
{
    const QString big(300000, QChar(u'è'));
    const std::vector<QStringList> records{
        {QStringLiteral("ALFA"), QString(), QStringLiteral("Città & «Figli»"), QStringLiteral("-12,5")},
        {},
        {big, QStringLiteral("dopo"), QString(200, QChar(u'x'))},
        {QStringLiteral("ultimo")},
    };
    exchange::RecordStore store;
    for (int round = 0; round < 3; ++round)
        for (const QStringList& r : records)
            store.append(r);

    exchange::RecordStore::Reader all(store);
    QStringList values;
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(all.next(values)) << i;
        EXPECT_EQ(values, records[size_t(i % 4)]) << i;
    }
    EXPECT_FALSE(all.next(values));

    exchange::RecordStore::Reader retry(store);
    retry.skip(6);
    ASSERT_TRUE(retry.next(values));
    EXPECT_EQ(values, records[2]);
    retry.skip(100);
    EXPECT_FALSE(retry.next(values));
}
