// The quick reading of the plain form must read every file as the XML parser reads it, a piece at a time
// and the whole file at once: the same records, the same refusal. Files outside the form are read again by
// the parser, even after some records.
#include "masterdata/PlainRecordsScanner.h"

#include "common/QtPrinters.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

void expectReadAsByParser(const QByteArray& content, const masterdata::RecordsReadLimits& limits = {})
{
    const masterdata::RecordsFile quick = masterdata::readRecords(content, limits);
    const masterdata::RecordsFile parsed = masterdata::readRecordsByFullParser(content, limits);
    const masterdata::RecordsFile whole = masterdata::readRecordsAtOnceByParser(content, limits);
    EXPECT_EQ(quick.error, parsed.error) << content.toStdString();
    EXPECT_EQ(quick.records, parsed.records) << content.toStdString();
    EXPECT_EQ(whole.error, parsed.error) << content.toStdString();
    EXPECT_EQ(whole.records, parsed.records) << content.toStdString();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(out.write(content), content.size());
}

const QByteArray kPlain = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Qry_Righe>"
                          "<Records><IdMand>12</IdMand><Descr>Rossi &amp; figli &lt;srl&gt; &quot;A&quot; &apos;B&apos;</Descr>"
                          "<Nota>riga 1&#13;\nriga 2</Nota><Prezzo>2,5E-6</Prezzo><Vuoto/><Blank>  </Blank></Records>"
                          "<Records><IdMand>13</IdMand><Descr>Società àèìòù € \xF0\x9F\x98\x80 &#233;&#x20AC;&#128512;</Descr>"
                          "<Nota> a]b>c ]] &gt; </Nota><Prezzo>0</Prezzo><Vuoto></Vuoto><Blank>\xC2\xA0x\xC2\xA0</Blank></Records>"
                          "<Records/></Qry_Righe>";

} // namespace

TEST(PlainRecordsScanner, ReadsEveryFileAsTheXmlParserDoes)
{
    const masterdata::RecordsFile plain = masterdata::readRecords(kPlain);
    ASSERT_TRUE(plain.ok()) << plain.error.toStdString();
    ASSERT_EQ(plain.records.size(), 3u);
    EXPECT_EQ(plain.records[0][1], QStringLiteral("Rossi & figli <srl> \"A\" 'B'"));
    EXPECT_EQ(plain.records[0][2], QStringLiteral("riga 1\r\nriga 2"));
    EXPECT_TRUE(plain.records[0][4].isNull());
    EXPECT_TRUE(plain.records[0][5].isNull());
    EXPECT_EQ(plain.records[1][1], QStringLiteral("Società àèìòù € \U0001F600 é€\U0001F600"));
    EXPECT_EQ(plain.records[1][5], QStringLiteral("\u00A0x\u00A0"));   // a non-breaking space is no blank
    expectReadAsByParser(kPlain);

    const QByteArray cases[] = {
        // plain files written otherwise: a byte order mark, indentation, CR LF and lone CR line ends,
        // declarations in other words, no declaration, blanks inside tags, an empty document
        "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='yes'?>\r\n<Q>\r\n\t<Records>\r\n\t\t<A>x\r\ny\rz</A >\r\n"
        "\t\t<B>1</B>\r\n\t</Records >\r\n</Q >\r\n",
        "<?xml version=\"1.0\"?><Q><Records><A>1</A></Records></Q>",
        "  <Q><Records><A>1</A></Records></Q>  ",
        "<Q/>",
        "<Q></Q>",
        // outside the plain form, read by the parser
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Q><Records><A>caf\xE8</A></Records></Q>",
        "<?xml version=\"1.1\"?><Q><Records><A>1</A></Records></Q>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><!-- x --><Q><Records><A>1</A></Records></Q>",
        "<Q xmlns:od=\"urn:x\"><Records><A>1</A></Records></Q>",
        "<Q><Records><A a=\"1\">1</A></Records></Q>",
        "<Q><Records><od:A xmlns:od=\"urn:x\">1</od:A></Records></Q>",
        "<Q><Records><Città>1</Città></Records></Q>",
        "<Q><Records><A>1<!-- c -->2</A><B><![CDATA[<&>]]></B><?pi x?></Records></Q>",
        "<Q><Records>testo<A>1</A></Records><Altro/>testo<X><Records><A>2</A></Records></X></Q>",
        "<Records><A>1</A></Records>",
        "<Q><Records><A>1</A></Records></Q><!-- fine -->",
        // refused, by the parser or by the scanner alike
        "<Q><Records><A>1</B></Records></Q>",
        "<Q><Records><A>1</A></Records>",
        "<Q><Records><A>1</A></Records></Q><Q/>",
        "<Q><Records><A>1</A></Records></Q>testo",
        "<Q><Records><A>a]]>b</A></Records></Q>",
        "<Q><Records><A>&nbsp;</A></Records></Q>",
        "<Q><Records><A>&#0;</A><B>&#xD800;</B></Records></Q>",
        "<Q><Records><A>&#X41;</A></Records></Q>",
        "<Q><Records><A>&#x1F600</A></Records></Q>",
        "<Q><Records><A>\x80</A></Records></Q>",
        "<Q><Records><A>\xC0\xAF</A></Records></Q>",
        "<Q><Records><A>\xED\xA0\x80</A></Records></Q>",
        "<Q><Records><A>\xEF\xBF\xBE</A></Records></Q>",
        "<Q><Records><A>\xF4\x90\x80\x80</A></Records></Q>",
        "<Q><Records><A>a\x01z</A><B>\x7F</B><C>\xC2\x85</C></Records></Q>",
        "<Q><Records><A><B>1</B></A></Records></Q>",
        "<!DOCTYPE Q [<!ENTITY e \"x\">]><Q><Records><A>&e;</A></Records></Q>",
        " <?xml version=\"1.0\"?><Q/>",
        "<Q><Records><A>1</A><A>2</A><A>3</A></Records></Q>",
    };
    for (const QByteArray& content : cases)
        expectReadAsByParser(content);
    expectReadAsByParser(cases[std::size(cases) - 1], {.maxValuesPerRecord = 2});
    expectReadAsByParser(kPlain, {.maxRecords = 2});
    expectReadAsByParser(kPlain, {.maxValueLength = 20});
}

// Files damaged at random, a byte changed, added or taken away at a time, read as the parser reads them.
TEST(PlainRecordsScanner, DamagedFilesReadAsTheXmlParserReadsThem)
{
    const QByteArray alphabet = QByteArrayLiteral("<>/&;#x]!?-=\"' \r\nAR1\xC3\xA9\x80\xFF");
    std::mt19937 random(20261214);
    for (int round = 0; round < 4000; ++round) {
        QByteArray content = kPlain;
        const int damages = 1 + int(random() % 3);
        for (int d = 0; d < damages; ++d) {
            const qsizetype at = qsizetype(random() % quint32(content.size()));
            const char byte = alphabet[qsizetype(random() % quint32(alphabet.size()))];
            switch (random() % 3) {
            case 0:
                content[at] = byte;
                break;
            case 1:
                content.insert(at, byte);
                break;
            default:
                content.remove(at, 1);
            }
        }
        expectReadAsByParser(content);
        if (HasFailure())
            return;
    }
}

// A file read a piece at a time reads alike wherever its pieces end, and a file that leaves the plain form
// after many records is read again by the parser past them.
TEST(PlainRecordsScanner, LargeFilesReadAlikeFromTheDisk)
{
    QByteArray content = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Qry_Righe>";
    for (int i = 0; i < 6000; ++i)
        content += "<Records><N>" + QByteArray::number(i) + "</N><Descr>Caffè &amp; tè n° " + QByteArray::number(i * 7)
                   + " \xF0\x9F\x98\x80</Descr><Nota>a&#13;\r\nb</Nota><Vuoto/></Records>";
    QByteArray commented = content;
    commented.insert(commented.indexOf("<Records><N>5000<"), "<!-- ripresa -->");
    QTemporaryDir dir;
    for (const QByteArray& body : {content, commented}) {
        const QByteArray file = body + "</Qry_Righe>";
        const QString path = dir.filePath(QStringLiteral("Qry_Righe.xml"));
        writeFile(path, file);
        const masterdata::RecordsFile read = masterdata::readRecordsFile(path);
        ASSERT_TRUE(read.ok()) << read.error.toStdString();
        EXPECT_EQ(read.records.size(), 6000u);
        EXPECT_EQ(read.records, masterdata::readRecordsByFullParser(file).records);
        EXPECT_EQ(read.records, masterdata::readRecordsAtOnceByParser(file).records);
    }
}

// A character of several bytes across the end of a piece of the reading (64 KiB for the parser, 256 KiB for
// the scanner from the disk) is read whole, by the scanner and by the parser.
TEST(PlainRecordsScanner, ACharacterAcrossTheEndOfAPieceIsReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qry_Righe.xml"));
    for (const QByteArray& head : {QByteArray("<Q>"), QByteArray("<!-- commento --><Q>")}) {
        for (const qsizetype piece : {qsizetype(64 * 1024), qsizetype(256 * 1024)}) {
            for (const QByteArray& character : {QByteArray("\xC3\xA8"), QByteArray("\xE2\x82\xAC"), QByteArray("\xF0\x9F\x98\x80")}) {
                for (qsizetype before = 1; before < character.size(); ++before) {
                    SCOPED_TRACE(testing::Message() << head.constData() << " " << piece << " " << character.size() << "/" << before);
                    const QByteArray open = "<Records><A>";
                    const QByteArray content = head + QByteArray(piece - before - open.size() - head.size(), ' ') + open + character
                                               + "</A></Records></Q>";
                    writeFile(path, content);
                    const masterdata::RecordsFile read = masterdata::readRecordsFile(path);
                    EXPECT_EQ(read.records, std::vector<QStringList>{{QString::fromUtf8(character)}}) << read.error.toStdString();
                    expectReadAsByParser(content);
                }
            }
        }
    }
}

// After the document element a file may hold only blanks, comments and processing instructions. Anything
// else (a second document element, a record, text, NUL bytes) refuses the file, also where it begins at or
// past the end of a piece of the reading (64 KiB for the parser, 256 KiB for the scanner from the disk).
TEST(PlainRecordsScanner, OnlyBlanksCommentsAndInstructionsFollowTheDocumentElement)
{
    const QByteArray open = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Qry_Righe>";
    const QByteArray record = "<Records><N>1</N><Descr>Caffè &amp; tè</Descr></Records>";
    const QByteArray close = "</Qry_Righe>";
    // A file whose tail begins at `at`, `blanks` after the end of the document element.
    auto file = [&](qsizetype at, qsizetype blanks, const QByteArray& tail) -> QByteArray {
        const QByteArray content = open + record + record;
        return content + QByteArray(at - blanks - close.size() - content.size(), ' ') + close + QByteArray(blanks, ' ') + tail;
    };
    const struct {
        const char* name;
        QByteArray tail;
        bool taken;
    } tails[] = {
        {"second document element", "<Qry_Righe><Records><N>2</N></Records></Qry_Righe>", false},
        {"record", "<Records><N>2</N></Records>", false},
        {"text", "testo", false},
        {"NUL bytes", QByteArray(4, '\0'), false},
        {"comment and instruction", "<!-- fine --><?pi x?>\r\n", true},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Qry_Righe.xml"));
    for (const qsizetype piece : {qsizetype(64 * 1024), qsizetype(256 * 1024)}) {
        for (const auto& [shift, blanks] : {std::pair{-1, 0}, std::pair{0, 0}, std::pair{1, 0}, std::pair{7, 15}}) {
            for (const auto& t : tails) {
                SCOPED_TRACE(testing::Message() << t.name << " at " << piece << (shift < 0 ? "" : "+") << shift << " after " << blanks << " blanks");
                const QByteArray content = file(piece + shift, blanks, t.tail);
                writeFile(path, content);
                const masterdata::RecordsFile read = masterdata::readRecordsFile(path);
                EXPECT_EQ(read.ok(), t.taken) << read.error.toStdString();
                EXPECT_EQ(read.error, masterdata::readRecordsAtOnceByParser(content).error);
                expectReadAsByParser(content);
                if (HasFailure())
                    return;
            }
        }
    }
}
