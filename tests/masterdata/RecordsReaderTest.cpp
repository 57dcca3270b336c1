#include "masterdata/RecordsReader.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What the process has read from files so far.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return 0;
}

} // namespace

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

// A CDATA section is text like any other; a comment carries none.
TEST(RecordsReader, CdataSectionsAreText)
{
    const masterdata::RecordsFile read =
        masterdata::readRecords("<Q><Records><A><![CDATA[Rossi <&> ]]></A><B>Via <![CDATA[Dora ]]>Po<!-- nota --> 1</B></Records></Q>");
    ASSERT_TRUE(read.ok()) << read.error.toStdString();
    EXPECT_EQ(read.records, (std::vector<QStringList>{{QStringLiteral("Rossi <&>"), QStringLiteral("Via Dora Po 1")}}));
}

// A huge value, as text, CDATA, comment or attribute, is refused once it passes its bound: the file is not read
// to its end, so that time and memory follow the bound, not the value.
TEST(RecordsReader, AHugeValueIsRefusedBeforeItIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qry_Testa.xml"));
    const QByteArray huge(64 * 1024 * 1024, 'x');
    const masterdata::RecordsReadLimits limits{.maxFileBytes = qint64(1) << 30, .maxValueLength = 64 * 1024};
    const struct {
        QByteArray open;
        QByteArray close;
    } shapes[] = {{"", ""}, {"<![CDATA[", "]]>"}, {"<!--", "-->"}, {"<C a=\"", "\"/>"}};
    for (const auto& shape : shapes) {
        SCOPED_TRACE(shape.open.constData());
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<Q><Records><A>1</A><B>" + shape.open);
            file.write(huge);
            file.write(shape.close + "</B></Records></Q>");
        }
        const qint64 before = bytesRead();
        const masterdata::RecordsFile read = masterdata::readRecordsFile(path, limits);
        EXPECT_EQ(read.error, QStringLiteral("il record no. 1 contiene un valore più lungo di 65536 caratteri."));
        EXPECT_LT(bytesRead() - before, 4 * 1024 * 1024);
    }
}

// Record by record: each record as it comes, with its number; an error after good records is still an
// error, and a record with too many values is refused.
TEST(RecordsReader, CursorHandsOverOneRecordAtATime)
{
    masterdata::RecordsCursor cursor(QByteArray("<Q><Records><A>1</A></Records><Records><A>2</A><B>3</B></Records><Records>"));
    QStringList values;
    ASSERT_TRUE(cursor.next(values));
    EXPECT_EQ(values, QStringList{QStringLiteral("1")});
    ASSERT_TRUE(cursor.next(values));
    EXPECT_EQ(cursor.number(), 2);
    EXPECT_EQ(values, (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_FALSE(cursor.next(values));
    EXPECT_TRUE(cursor.error().startsWith(QStringLiteral("il file non è un documento XML valido"))) << cursor.error().toStdString();

    masterdata::RecordsCursor wide(QByteArray("<Q><Records><A>1</A><A>2</A><A>3</A></Records></Q>"), {.maxValuesPerRecord = 2});
    EXPECT_FALSE(wide.next(values));
    EXPECT_EQ(wide.error(), QStringLiteral("il record no. 1 contiene più di 2 valori."));
}
