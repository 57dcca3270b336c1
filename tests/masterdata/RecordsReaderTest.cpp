#include "masterdata/RecordsReader.h"

#include <gtest/gtest.h>

TEST(RecordsReader, BoundsTheFileAndTheNumberOfRecords)
{
    const QByteArray three = "<Q><Records><A>1</A><B> 2 </B><C/></Records><Records/><Records><A>x</A></Records></Q>";
    const masterdata::RecordsFile read = masterdata::readRecords(three);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.records,
              (std::vector<QStringList>{{QStringLiteral("1"), QStringLiteral("2"), QString()}, {}, {QStringLiteral("x")}}));

    const struct {
        masterdata::RecordsReadLimits limits;
        QString error;
    } cases[] = {
        {{.maxFileBytes = 40}, QStringLiteral("il file supera la dimensione massima di 40 byte.")},
        {{.maxRecords = 2}, QStringLiteral("il file contiene più di 2 record.")},
        {{.maxValueLength = 0}, QStringLiteral("il record no. 1 contiene un valore più lungo di 0 caratteri.")},
    };
    for (const auto& k : cases) {
        const masterdata::RecordsFile refused = masterdata::readRecords(three, k.limits);
        EXPECT_EQ(refused.error, k.error);
        EXPECT_TRUE(refused.records.empty());
    }
}

// Only text nodes carry values: a CDATA section is ignored like a comment.
TEST(RecordsReader, CdataSectionsCarryNoValue)
{
    const masterdata::RecordsFile read =
        masterdata::readRecords("<Q><Records><A><![CDATA[Rossi]]></A><B>Via <![CDATA[nascosta ]]>Po<!-- nota --> 1</B></Records></Q>");
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.records, (std::vector<QStringList>{{QString(), QStringLiteral("Via Po 1")}}));
}
