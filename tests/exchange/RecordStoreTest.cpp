#include "exchange/RecordStore.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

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

// The values a record's fields store come back with their kind and exactly (a decimal to the last bit,
// the extremes of a whole number, null apart from an empty text), beside the texts they were read from;
// a refused record keeps its texts and no value.
TEST(RecordStore, GivesBackTheStoredValuesBesideTheTexts)
{
    const QString big(100000, QChar(u'à'));
    const QVariantList stored{QVariant(),
                              QVariant(qlonglong(0)),
                              QVariant(std::numeric_limits<qlonglong>::min()),
                              QVariant(std::numeric_limits<qlonglong>::max()),
                              QVariant(qlonglong(-5)),
                              QVariant(0.1 + 0.2),
                              QVariant(-1e300),
                              QVariant(0.0),
                              QVariant(-0.0),
                              QVariant(-12.0),
                              QVariant(9007199254740992.0),
                              QVariant(QString()),
                              QVariant(QStringLiteral("Città")),
                              QVariant(big),
                              QVariant(QStringLiteral("2019-03-05"))};
    const QStringList texts{QStringLiteral("--"), QStringLiteral("0"), big, QStringLiteral("0,30000000000000004")};

    exchange::RecordStore store;
    for (int i = 0; i < 20; ++i) {
        if (i % 2 == 0)
            store.append(texts, stored);
        else
            store.append(QStringList{QString::number(i)});   // refused
    }

    exchange::RecordStore::Reader reader(store);
    QVariantList values;
    QStringList read;
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        if (i % 4 == 0) {
            ASSERT_TRUE(reader.next(values, &read));
            EXPECT_EQ(read, texts);
        } else {
            ASSERT_TRUE(reader.next(values));
        }
        if (i % 2 == 1) {
            EXPECT_TRUE(values.isEmpty());
            EXPECT_EQ(reader.lastTexts(), QStringList{QString::number(i)});
            continue;
        }
        ASSERT_EQ(values.size(), stored.size());
        for (qsizetype k = 0; k < stored.size(); ++k) {
            EXPECT_EQ(values[k].isNull(), stored[k].isNull()) << k;
            EXPECT_EQ(values[k].typeId(), stored[k].isNull() ? values[k].typeId() : stored[k].typeId()) << k;
            EXPECT_EQ(values[k], stored[k]) << k;
            if (stored[k].typeId() == QMetaType::Double) {
                EXPECT_EQ(values[k].toDouble(), stored[k].toDouble()) << k;   // to the last bit, the sign of 0 too
                EXPECT_EQ(std::signbit(values[k].toDouble()), std::signbit(stored[k].toDouble())) << k;
            }
        }
        EXPECT_EQ(reader.lastTexts(), texts);
    }
    EXPECT_FALSE(reader.next(values));

    exchange::RecordStore::Reader retry(store);
    retry.skip(4);
    ASSERT_TRUE(retry.next(values));
    EXPECT_EQ(values.size(), stored.size());
    EXPECT_EQ(retry.lastTexts(), texts);
}
