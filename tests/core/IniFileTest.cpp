/*
 * Tests core::IniFile, which loads an INI file and finds sections and keys without regard to case.
 * It edits values in place and saves, keeping comments, blank lines, the file's line-end style and
 * a missing final line end. The fixture gives each test a temporary folder with a default file
 * name, helpers to write and read raw bytes, and loaded(), which loads the file and expects
 * success. Other tests cover Windows-1252 input saved back as UTF-8, typed reads with defaults,
 * deleting keys and sections, and failed saves that leave the old file and no stray file.
 */
#include "core/IniFile.h"
#include "common/FileSizeLimit.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using core::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    QString path(const QString& name = QStringLiteral("Tarsello.ini")) const { return dir_.filePath(name); }

    void writeFile(const QByteArray& bytes) const
    {
        QFile file(path());
        // An ASSERT in a void helper ends only the helper; the calling test goes on and fails on
        // its later checks.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readFile() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // EXPECT rather than ASSERT: a failed load is reported, but the IniFile is still returned by
    // value for further checks.
    IniFile loaded() const
    {
        IniFile ini(path());
        EXPECT_TRUE(ini.load());
        return ini;
    }

    QTemporaryDir dir_;
};

} // namespace

TEST_F(IniFileTest, EditKeepsCommentsBlankLinesAndCrlf)
{
    writeFile("; Impostazioni del programma\r\n"
              "# scritto a mano\r\n"
              "\r\n"
              "[Generale]\r\n"
              "Lingua=IT\r\n"
              "; la ditta\r\n"
              "Ditta = Rossi & C. \r\n"
              "\r\n"
              "[Stampa]\r\n"
              "Copie=2\r\n"
              "\r\n");
    IniFile ini = loaded();
    // Spaces around '=' and at the end of the value are trimmed on read, so "Ditta = Rossi & C. "
    // gives "Rossi & C.".
    EXPECT_EQ(ini.readString(QStringLiteral("Generale"), QStringLiteral("Ditta")), QStringLiteral("Rossi & C."));
    EXPECT_EQ(ini.readString(QStringLiteral("GENERALE"), QStringLiteral("lingua")), QStringLiteral("IT"));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Generale"), QStringLiteral("Stampa")}));
    // Keys come back in file order with their original spelling. The comment line "; la ditta" is
    // not a key.
    EXPECT_EQ(ini.keys(QStringLiteral("generale")), QStringList({QStringLiteral("Lingua"), QStringLiteral("Ditta")}));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("Generale"), QStringLiteral("; la ditta")));

    // Writing "ditta" updates the existing "Ditta" line in place. The saved file keeps "Ditta = "
    // with its spacing, and only the value changes.
    ini.writeString(QStringLiteral("Generale"), QStringLiteral("ditta"), QStringLiteral("Bianchi"));
    ini.writeInteger(QStringLiteral("stampa"), QStringLiteral("COPIE"), 3);
    // A new key goes after the section's last key and before the blank line that ends it. A new
    // section is appended at the end of the file.
    ini.writeString(QStringLiteral("Generale"), QStringLiteral("Valuta"), QStringLiteral("EUR"));
    // writeBool stores true as "1".
    ini.writeBool(QStringLiteral("Nuova"), QStringLiteral("Attiva"), true);
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(readFile(), QByteArray("; Impostazioni del programma\r\n"
                                     "# scritto a mano\r\n"
                                     "\r\n"
                                     "[Generale]\r\n"
                                     "Lingua=IT\r\n"
                                     "; la ditta\r\n"
                                     "Ditta = Bianchi\r\n"
                                     "Valuta=EUR\r\n"
                                     "\r\n"
                                     "[Stampa]\r\n"
                                     "Copie=3\r\n"
                                     "\r\n"
                                     "[Nuova]\r\n"
                                     "Attiva=1\r\n"));
}

TEST_F(IniFileTest, LfFileStaysLfAndKeepsItsMissingFinalLineEnd)
{
    // The file uses LF and lacks a final line end. z=3 goes in after x=1, before [B]. "y=2" gains
    // an LF so that a blank line and [C] can follow, and the new last line "k=v" is again left
    // without a line end.
    writeFile("[A]\nx=1\n[B]\ny=2");
    IniFile ini = loaded();
    ini.writeString(QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("3"));
    ini.writeString(QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(), QByteArray("[A]\nx=1\nz=3\n[B]\ny=2\n\n[C]\nk=v"));
}

TEST_F(IniFileTest, AwkwardKeysRoundTrip)
{
    const QString section = QStringLiteral("Dati Ordine");
    const std::pair<QString, QString> entries[] = {
        {QStringLiteral("Prezzo Unitario \u20AC"), QStringLiteral("12,50")},
        {QStringLiteral("N\u00B0 Ordine"), QStringLiteral("A/2024/15")},
        {QStringLiteral("Sconto %"), QStringLiteral("10+5")},
        {QStringLiteral("Qualit\u00E0 Cliente"), QStringLiteral("Ottima")},
        {QStringLiteral("Formula"), QStringLiteral("a=b; c")},
        {QStringLiteral("Vuoto"), QString()},
    };
    IniFile ini(path());
    ASSERT_TRUE(ini.load());
    // Loading a file that does not exist succeeds, and exists() then reports false. A new file is
    // written with CRLF and UTF-8.
    EXPECT_FALSE(ini.exists());
    for (const auto& [key, value] : entries)
        ini.writeString(section, key, value);
    ASSERT_TRUE(ini.save());

    // Only the first '=' splits key from value, so "a=b; c" stays whole. An empty value is written
    // as "Vuoto=".
    EXPECT_EQ(readFile(), QStringLiteral("[Dati Ordine]\r\n"
                                         "Prezzo Unitario \u20AC=12,50\r\n"
                                         "N\u00B0 Ordine=A/2024/15\r\n"
                                         "Sconto %=10+5\r\n"
                                         "Qualit\u00E0 Cliente=Ottima\r\n"
                                         "Formula=a=b; c\r\n"
                                         "Vuoto=\r\n")
                              .toUtf8());

    IniFile reread = loaded();
    QStringList keys;
    for (const auto& [key, value] : entries) {
        keys << key;
        EXPECT_TRUE(reread.valueExists(section, key)) << key.toStdString();
        EXPECT_EQ(reread.readString(section, key, QStringLiteral("?")), value) << key.toStdString();
    }
    EXPECT_EQ(reread.keys(section), keys);
    // Case folding also covers non-ASCII letters: "QUALITÀ" finds "Qualità".
    EXPECT_EQ(reread.readString(QStringLiteral("DATI ORDINE"), QStringLiteral("QUALIT\u00C0 CLIENTE")),
              QStringLiteral("Ottima"));
}

TEST_F(IniFileTest, Windows1252FileIsReadAndWrittenBackAsUtf8)
{
    writeFile("[Cliente]\r\nQualit\xE0 Cliente=Buona\r\nPrezzo=5 \x80\r\n");
    IniFile ini = loaded();
    EXPECT_EQ(ini.readString(QStringLiteral("Cliente"), QStringLiteral("Qualit\u00E0 Cliente")), QStringLiteral("Buona"));
    EXPECT_EQ(ini.readString(QStringLiteral("Cliente"), QStringLiteral("Prezzo")), QStringLiteral("5 \u20AC"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readFile(), QStringLiteral("[Cliente]\r\nQualit\u00E0 Cliente=Buona\r\nPrezzo=5 \u20AC\r\n").toUtf8());
}

TEST_F(IniFileTest, TypedValues)
{
    // readInteger trims spaces. Text that is not a whole number ("12abc") or is empty falls back
    // to the default. readBool reads 1, 0 and "true", and gives the default for unrecognised text.
    // readString returns an existing empty value rather than the default.
    writeFile("[T]\r\nn= 12 \r\nneg=-3\r\nbad=12abc\r\nempty=\r\non=1\r\noff=0\r\nword=true\r\n");
    const IniFile ini = loaded();
    const QString t = QStringLiteral("T");
    EXPECT_EQ(ini.readInteger(t, QStringLiteral("n")), 12);
    EXPECT_EQ(ini.readInteger(t, QStringLiteral("neg")), -3);
    EXPECT_EQ(ini.readInteger(t, QStringLiteral("bad"), 7), 7);
    EXPECT_EQ(ini.readInteger(t, QStringLiteral("empty"), 4), 4);
    EXPECT_EQ(ini.readInteger(t, QStringLiteral("missing"), 5), 5);
    EXPECT_TRUE(ini.readBool(t, QStringLiteral("on")));
    EXPECT_FALSE(ini.readBool(t, QStringLiteral("off"), true));
    EXPECT_TRUE(ini.readBool(t, QStringLiteral("word")));
    EXPECT_TRUE(ini.readBool(t, QStringLiteral("bad"), true));
    EXPECT_FALSE(ini.readBool(t, QStringLiteral("missing")));
    EXPECT_EQ(ini.readString(t, QStringLiteral("missing"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(ini.readString(t, QStringLiteral("empty"), QStringLiteral("def")), QString());
}

TEST_F(IniFileTest, DeleteKeyAndEraseSection)
{
    // deleteKey and eraseSection match names without regard to case.
    writeFile("[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n");
    IniFile ini = loaded();
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("X"));
    ini.eraseSection(QStringLiteral("b"));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("B")));
    ASSERT_TRUE(ini.save());
    // Erasing [B] removes its header, its key and one blank line, so a single blank line still
    // separates [A] from [C].
    EXPECT_EQ(readFile(), QByteArray("[A]\r\ny=2\r\n\r\n[C]\r\nw=4\r\n"));

    ini.eraseSection(QStringLiteral("C"));
    ASSERT_TRUE(ini.save());
    // Erasing the last section also drops the blank line that separated it, leaving no trailing
    // blank line.
    EXPECT_EQ(readFile(), QByteArray("[A]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, SaveIntoMissingFolderFails)
{
    // The file lies in a folder that does not exist. Loading still succeeds with no sections, but
    // save does not create the folder and returns false.
    IniFile ini(dir_.filePath(QStringLiteral("missing/Tarsello.ini")));
    ASSERT_TRUE(ini.load());
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_FALSE(ini.save());
}

// A full disk: the save fails and the file keeps its old content, with no half-written file left beside it.
TEST_F(IniFileTest, FullDiskKeepsTheOldFile)
{
    writeFile("[A]\r\nx=1\r\n");
    IniFile ini = loaded();
    ini.writeString(QStringLiteral("A"), QStringLiteral("y"), QString(3000, u'z'));
    {
        // The limit lasts only for this block, so the later save runs without it. The
        // 3000-character value exceeds the 1024 bytes allowed.
        const testing_support::FileSizeLimit disk(1024);
        EXPECT_FALSE(ini.save());
    }
    EXPECT_EQ(readFile(), QByteArray("[A]\r\nx=1\r\n"));
    // Only the original file is left in the folder, so no temporary file from the failed save
    // remains.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("Tarsello.ini")});
    EXPECT_TRUE(ini.save());
    EXPECT_EQ(loaded().readString(QStringLiteral("A"), QStringLiteral("y")), QString(3000, u'z'));
}
