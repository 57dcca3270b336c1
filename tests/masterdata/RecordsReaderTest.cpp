#include "masterdata/RecordsReader.h"

#include "common/QtPrinters.h"
#include "masterdata/PlainRecordsScanner.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The reading of `content` from the disk (the quick scanner first), from memory, and by the parser alone, a
// piece at a time and all at once: each reads the same records, or refuses the file for the same reason.
void expectEveryReading(const QByteArray& content, const QString& error, const std::vector<QStringList>& records = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qry_Righe.xml"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }
    const masterdata::RecordsFile readings[] = {masterdata::readRecordsFile(path), masterdata::readRecords(content),
                                                masterdata::readRecordsByFullParser(content),
                                                masterdata::readRecordsAtOnceByParser(content)};
    for (const masterdata::RecordsFile& read : readings) {
        EXPECT_EQ(read.error, error);
        EXPECT_EQ(read.records, records);
    }
}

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

// A huge value, as text, CDATA, comment or attribute, is refused once it passes the bytes it may take in the
// file: the file is not read to its end, so that time and memory follow the bound, not the value.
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
        EXPECT_EQ(read.error, QStringLiteral("il record no. 1 contiene un valore che nel file occupa più di 525312 byte."));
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

// A value is bounded by the bytes it takes in the file (8 a character, whatever the escapes) and by its
// characters; each refusal says which, and the scanner and the parser take and refuse the same values.
TEST(RecordsReader, AValueIsBoundedByItsBytesInTheFileAndByItsCharacters)
{
    auto repeated = [](const QByteArray& piece, int times) -> QByteArray {
        QByteArray text;
        for (int i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    auto file = [](const QByteArray& value) -> QByteArray {
        return "<Q><Records><A>1</A></Records><Records><A>2</A><B>" + value + "</B></Records></Q>";
    };
    const QString bytes = QStringLiteral("il record no. 2 contiene un valore che nel file occupa più di 525312 byte.");
    const QString characters = QStringLiteral("il record no. 2 contiene un valore più lungo di 65536 caratteri.");
    const struct {
        const char* name;
        QByteArray value;
        QString error;
        QString read;
    } cases[] = {
        {"40 000 characters in 14-byte references", repeated("&#x0000000041;", 40000), bytes, {}},
        {"600 000 characters", QByteArray(600000, 'x'), bytes, {}},
        {"65 537 characters", QByteArray(65537, 'x'), characters, {}},
        {"65 537 characters in 8-byte references", repeated("&#x0041;", 65537), characters, {}},
        {"65 536 characters in 8-byte references", repeated("&#x0041;", 65536), {}, QString(65536, u'A')},
        {"65 536 escaped ampersands", repeated("&amp;", 65536), {}, QString(65536, u'&')},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        expectEveryReading(file(k.value), k.error,
                           k.error.isEmpty() ? std::vector<QStringList>{{QStringLiteral("1")}, {QStringLiteral("2"), k.read}}
                                             : std::vector<QStringList>{});
    }
}

// A byte that is not UTF-8 is named by its line and column, wherever the file's lines end and whichever
// reading finds it.
TEST(RecordsReader, BytesThatAreNotUtf8AreNamedByTheirLine)
{
    const struct {
        const char* name;
        QByteArray head;        // before the records
        QByteArray lineEnd;
        QByteArray bad;         // on line 5501, after "  <Records><A>caffè \U0001F600 "
        QByteArray after;
        qint64 column;
    } cases[] = {
        {"LF", "", "\n", "\xC3(", "</A></Records>\n</Q>\n", 24},
        {"CR LF", "", "\r\n", "\xFF", "</A></Records>\r\n</Q>\r\n", 24},
        {"CR", "", "\r", "\xED\xA0\x80", "</A></Records>\r</Q>\r", 24},
        {"a comment first", "<!-- commento -->", "\n", "\xC0\xAF", "</A></Records>\n</Q>\n", 24},
        {"cut at the end", "", "\n", "\xE2\x82", "", 24},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + k.head + k.lineEnd + "<Q>" + k.lineEnd;
        for (int line = 3; line <= 5500; ++line)
            content += "  <Records><A>riga " + QByteArray::number(line) + "</A></Records>" + k.lineEnd;
        content += "  <Records><A>caff\xC3\xA8 \xF0\x9F\x98\x80 " + k.bad + k.after;
        expectEveryReading(content,
                           QStringLiteral("il file contiene byte che non sono caratteri UTF-8 validi (riga 5501, colonna %1).").arg(k.column));
    }
}

// The ends of a value lose their blanks and control characters, and nothing else: a non-breaking space or
// another space stays.
TEST(RecordsReader, AValueLosesOnlyTheBlanksAndControlCharactersAtItsEnds)
{
    const QByteArray content = "<Q><Records>"
                               "<A> \t Rossi Srl\r\n </A>"
                               "<B>\xC2\xA0Rossi\xC2\xA0</B>"
                               "<C>&#x85;\xE2\x80\x83Rossi\xE3\x80\x80&#x7F;&#x9F;</C>"
                               "<D> &#9;&#13;&#10; </D>"
                               "</Records></Q>";
    expectEveryReading(content, {},
                       {{QStringLiteral("Rossi Srl"), QStringLiteral("\u00A0Rossi\u00A0"), QStringLiteral("\u2003Rossi\u3000"), QString()}});
}
