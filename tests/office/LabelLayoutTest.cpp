// The label sheet from "ConfEtichette.ini" as the user's own files hold it, and back.

#include "core/IniFile.h"
#include "office/LabelLayout.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using office::LabelSettings;
using office::LabelSheet;

namespace {

// Writes text as the settings file (a null QByteArray leaves no file), loads it, and turns the
// read settings into a sheet. The old file is removed first, so each case in the shared directory
// starts from its own text only. load() is expected to succeed even when no file exists.
LabelSheet sheetOf(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("ConfEtichette.ini"));
    QFile::remove(path);
    if (!text.isNull()) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    core::IniFile ini(path);
    EXPECT_TRUE(ini.load());
    return office::labelSheet(office::readLabelSettings(ini));
}

} // namespace

TEST(LabelLayout, SheetFromTheSettingsFile)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray ini;   // null: no file
        QSizeF page;
        int columns;
        int rows;
        QRectF first;
        QRectF lastOfPage;
    };
    const Case cases[] = {
        // 70 x 37 in 3 columns on A4, 0.5 above and below: 8 rows fill 296 mm exactly.
        {"no file", QByteArray(), {210, 297}, 3, 8, {0, 0.5, 70, 37}, {140, 259.5, 70, 37}},
        {"the sheet of the settings window, CRLF and decimal comma",
         "[Dimensione]\r\nAltezza=38\r\nLarghezza=63\r\nInterSpazio=2\r\n[Colonne]\r\nNColonne=3\r\nBordi=0\r\n"
         "[Pagina]\r\nAltPagina=297\r\nLargPagina=210\r\nMargineSX=7,5\r\nMargineDX=7,5\r\nMargineAlto=10\r\n"
         "MargineBasso=5\r\n[Carattere]\r\nNomeFont=Times New Roman\r\nDimFont=9\r\n",
         // 195 mm between the margins hold 3 x 63 with 3 mm between columns; 7 rows of 38 + 2 end at
         // 288, 5 mm above the bottom margin's line of 292.
         {210, 297}, 3, 7, {7.5, 10, 63, 38}, {139.5, 250, 63, 38}},
        // "Margine Alto" is the top margin, "Margine Basso" the bottom one.
        {"top 10, bottom 5", "[Pagina]\r\nMargineAlto=10\r\nMargineBasso=5\r\n", {210, 297}, 3, 7, {0, 10, 70, 37},
         {140, 232, 70, 37}},
        {"decimal point, LF, a landscape sheet of 2 columns",
         "[Dimensione]\nAltezza=50\nLarghezza=100\n[Colonne]\nNColonne=2\n[Pagina]\nAltPagina=210\nLargPagina=297\n"
         "MargineSX=0.5\nMargineDX=0.5\nMargineAlto=0.5\nMargineBasso=0.5\n",
         {297, 210}, 2, 4, {0.5, 0.5, 100, 50}, {196.5, 150.5, 100, 50}},
        {"values the sheet cannot use take their defaults",
         "[Dimensione]\r\nAltezza=0\r\nLarghezza=abc\r\n[Colonne]\r\nNColonne=0\r\n[Pagina]\r\nMargineAlto=-3\r\nMargineBasso=x\r\n",
         {210, 297}, 3, 8, {0, 0, 70, 37}, {140, 259, 70, 37}},
        {"columns wider than the page sit side by side", "[Dimensione]\r\nLarghezza=80\r\n", {210, 297}, 3, 8,
         {0, 0.5, 80, 37}, {160, 259.5, 80, 37}},
    };
    // In the landscape case the second column starts at 296.5 - 100 = 196.5, so the last column
    // ends on the right margin, as in the settings-window case (202.5 - 63 = 139.5). With top 10
    // and bottom 5, 282 mm hold 7 rows of 37, the last at 10 + 6 x 37 = 232.
    for (const Case& c : cases) {
        const LabelSheet s = sheetOf(dir, c.ini);
        EXPECT_EQ(s.page, c.page) << c.name;
        EXPECT_EQ(s.columns, c.columns) << c.name;
        EXPECT_EQ(s.rows, c.rows) << c.name;
        // perPage() is columns times rows: 3 x 8 = 24 by default.
        ASSERT_EQ(s.perPage(), c.columns * c.rows) << c.name;
        EXPECT_EQ(s.places.front(), c.first) << c.name;
        EXPECT_EQ(s.places.back(), c.lastOfPage) << c.name;
    }
    // With 24 places, 24 labels fill one page and the 25th starts a second. Indexes are zero
    // based, so label 25 is on page 1 in the second column, at x 70.
    const LabelSheet defaults = sheetOf(dir, QByteArray());
    EXPECT_EQ(defaults.pageCount(24), 1);
    EXPECT_EQ(defaults.pageCount(25), 2);
    EXPECT_EQ(defaults.pageOf(25), 1);
    EXPECT_EQ(defaults.placeOf(25), QRectF(70, 0.5, 70, 37));   // the second label of page 2
}

TEST(LabelLayout, SettingsAreWrittenWithTheirKeysAndTheDecimalComma)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ConfEtichette.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; etichette\r\n[Carattere]\r\nNomeFont=Arial\r\nDimFont=7\r\n");
    }
    // Only a few fields are set; the rest keep their defaults. The default bottom margin of 0.5 is
    // written as 0,5.
    LabelSettings s;
    s.marginTop = 10;
    s.marginLeft = 7.5;
    s.borders = false;
    s.fontName = QStringLiteral("DejaVu Sans");
    core::IniFile ini(path);
    ASSERT_TRUE(ini.load());
    office::writeLabelSettings(ini, s);
    ASSERT_TRUE(ini.save());

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The file's comment line survives, the font name is replaced, and numbers use the decimal
    // comma.
    for (const char* line : {"; etichette\r\n", "NomeFont=DejaVu Sans\r\n", "MargineAlto=10\r\n", "MargineBasso=0,5\r\n",
                             "MargineSX=7,5\r\n", "Bordi=0\r\n", "NColonne=3\r\n", "AltPagina=297\r\n"})
        EXPECT_TRUE(text.contains(line)) << line;
    core::IniFile again(path);
    ASSERT_TRUE(again.load());
    // Reading the saved file back gives exactly the settings that were written.
    EXPECT_EQ(office::readLabelSettings(again), s);
}
