/*
 * Reads and writes the label settings in the INI file, repairs values the sheet cannot use and
 * works out where each label falls on a page. readLabelSettings gives the values as stored, for
 * editing. usableLabelSettings replaces the unusable ones. labelSheet applies that repair itself
 * before laying out the rows and columns of one page in millimetres.
 */
#include "office/LabelLayout.h"

#include "core/AppPaths.h"
#include "core/Format.h"
#include "core/IniFile.h"

#include <algorithm>
#include <cmath>

namespace office {

namespace {

const QString kSize = QStringLiteral("Dimensione");
const QString kColumns = QStringLiteral("Colonne");
const QString kPage = QStringLiteral("Pagina");
const QString kFont = QStringLiteral("Carattere");

// A decimal written with the decimal comma (a point is read too); the default when it is not a number.
double readDecimal(const core::IniFile& ini, const QString& section, const QString& key, double defaultValue)
{
    const std::optional<double> value = core::fmt::parseNumber(ini.readString(section, key));
    // Any text that parseNumber does not accept gives the default.
    return value ? *value : defaultValue;
}

// "0,5", "10": one decimal at most, none when it is 0.
void writeDecimal(core::IniFile& ini, const QString& section, const QString& key, double value)
{
    QString text = core::fmt::number(value, 1, false);
    // A zero decimal is trimmed: 10 gives "10,0" and is written "10", while 0.5 stays "0,5".
    if (text.endsWith(QLatin1String(",0")))
        text.chop(2);
    ini.writeString(section, key, text);
}

// Sizes are compared with a margin far below what a printer shows, so that 8 rows of 37 mm fill 296 mm.
constexpr double kTolerance = 1e-6;

} // namespace

QString labelSettingsPath(const core::AppPaths& paths)
{
    return paths.file(QStringLiteral("ConfEtichette.ini"));
}

LabelSettings readLabelSettings(const core::IniFile& ini)
{
    // A default-constructed LabelSettings supplies each key's fallback. The values are taken
    // unchecked, so the settings window shows what the file holds.
    const LabelSettings d;
    LabelSettings s;
    s.height = ini.readInteger(kSize, QStringLiteral("Altezza"), d.height);
    s.width = ini.readInteger(kSize, QStringLiteral("Larghezza"), d.width);
    s.gap = ini.readInteger(kSize, QStringLiteral("InterSpazio"), d.gap);
    s.columns = ini.readInteger(kColumns, QStringLiteral("NColonne"), d.columns);
    s.borders = ini.readBool(kColumns, QStringLiteral("Bordi"), d.borders);
    s.pageHeight = ini.readInteger(kPage, QStringLiteral("AltPagina"), d.pageHeight);
    s.pageWidth = ini.readInteger(kPage, QStringLiteral("LargPagina"), d.pageWidth);
    s.marginLeft = readDecimal(ini, kPage, QStringLiteral("MargineSX"), d.marginLeft);
    s.marginRight = readDecimal(ini, kPage, QStringLiteral("MargineDX"), d.marginRight);
    s.marginTop = readDecimal(ini, kPage, QStringLiteral("MargineAlto"), d.marginTop);
    s.marginBottom = readDecimal(ini, kPage, QStringLiteral("MargineBasso"), d.marginBottom);
    s.fontName = ini.readString(kFont, QStringLiteral("NomeFont"), d.fontName);
    s.fontSize = ini.readInteger(kFont, QStringLiteral("DimFont"), d.fontSize);
    return s;
}

void writeLabelSettings(core::IniFile& ini, const LabelSettings& s)
{
    ini.writeInteger(kSize, QStringLiteral("Altezza"), s.height);
    ini.writeInteger(kSize, QStringLiteral("Larghezza"), s.width);
    ini.writeInteger(kSize, QStringLiteral("InterSpazio"), s.gap);
    ini.writeInteger(kColumns, QStringLiteral("NColonne"), s.columns);
    ini.writeBool(kColumns, QStringLiteral("Bordi"), s.borders);
    ini.writeInteger(kPage, QStringLiteral("AltPagina"), s.pageHeight);
    ini.writeInteger(kPage, QStringLiteral("LargPagina"), s.pageWidth);
    writeDecimal(ini, kPage, QStringLiteral("MargineSX"), s.marginLeft);
    writeDecimal(ini, kPage, QStringLiteral("MargineDX"), s.marginRight);
    writeDecimal(ini, kPage, QStringLiteral("MargineAlto"), s.marginTop);
    writeDecimal(ini, kPage, QStringLiteral("MargineBasso"), s.marginBottom);
    ini.writeString(kFont, QStringLiteral("NomeFont"), s.fontName);
    ini.writeInteger(kFont, QStringLiteral("DimFont"), s.fontSize);
}

LabelSettings usableLabelSettings(const LabelSettings& settings)
{
    const LabelSettings d;
    LabelSettings s = settings;
    const auto positive = [](auto& value, auto fallback) {
        if (!(value > 0))
            value = fallback;
    };
    // A value of 0 or less falls back to its default.
    positive(s.height, d.height);
    positive(s.width, d.width);
    positive(s.columns, d.columns);
    positive(s.pageHeight, d.pageHeight);
    positive(s.pageWidth, d.pageWidth);
    positive(s.fontSize, d.fontSize);
    // A negative gap becomes 0, not its default.
    s.gap = std::max(s.gap, 0);
    for (double* margin : {&s.marginLeft, &s.marginRight, &s.marginTop, &s.marginBottom}) {
        // A negative, NaN or infinite margin becomes 0, not its default.
        if (!(*margin >= 0) || !std::isfinite(*margin))
            *margin = 0;
    }
    if (s.fontName.trimmed().isEmpty())
        s.fontName = d.fontName;
    return s;
}

LabelSheet labelSheet(const LabelSettings& settings)
{
    // The settings are repaired here as well, so every caller gets a sheet with at least one
    // place.
    const LabelSettings s = usableLabelSettings(settings);
    LabelSheet sheet;
    sheet.page = QSizeF(s.pageWidth, s.pageHeight);
    sheet.columns = s.columns;

    const double usableHeight = s.pageHeight - s.marginTop - s.marginBottom;
    const double pitch = s.height + s.gap;
    // Rows are the first label plus as many further pitches as fit. With the defaults the usable
    // height is 297 - 0.5 - 0.5 = 296, and (296 - 37) / 37 = 7, so 8 rows. One row is kept even
    // when a label is taller than the usable height.
    sheet.rows = std::max(1, int(std::floor((usableHeight - s.height + kTolerance) / pitch)) + 1);

    const double usableWidth = s.pageWidth - s.marginLeft - s.marginRight;
    const double spare = usableWidth - double(s.columns) * s.width;
    // The spare width is spread between the columns so the last one ends on the right margin. For
    // example, 2 columns of 70 on a 210 page leave 70 spare and sit at 0 and 140. One column, or
    // columns too wide together, get no spacing.
    const double between = s.columns > 1 && spare > 0 ? spare / (s.columns - 1) : 0;

    for (int row = 0; row < sheet.rows; ++row) {
        for (int column = 0; column < s.columns; ++column) {
            // Places run row by row, left to right, matching the index % perPage used by placeOf.
            sheet.places.emplace_back(s.marginLeft + column * (s.width + between), s.marginTop + row * pitch, s.width,
                                      s.height);
        }
    }
    return sheet;
}

} // namespace office
