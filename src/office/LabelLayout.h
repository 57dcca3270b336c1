#pragma once
// The label sheet: its settings, kept in "ConfEtichette.ini" in the data folder, and where each label
// falls on the paper. All sizes are millimetres.
//
//   [Dimensione] Altezza, Larghezza, InterSpazio (gap below each label)   whole numbers
//   [Colonne]    NColonne, Bordi (1/0: a frame around each label)
//   [Pagina]     AltPagina, LargPagina (whole numbers), MargineSX, MargineDX, MargineAlto (top),
//                MargineBasso (bottom): decimals with the decimal comma ("0,5"; "0.5" is read too)
//   [Carattere]  NomeFont, DimFont (points)
//
// A missing file or key takes its default (70 x 37 labels, 3 columns, A4 portrait 210 x 297, margins
// 0.5 above and below, Arial 7). A value the sheet cannot use (a size or a column count of 0 or less,
// a negative margin) counts as its default too, so that a sheet always prints.
//
// Labels fill a row left to right, then the next row, then the next page. Rows start at the top margin
// and follow one another at the label's height plus the gap; as many rows go on a page as fit above
// the bottom margin. The columns are spread over the width between the side margins (the leftmost on
// the left margin, the rightmost on the right one); columns wider together than that width sit side
// by side from the left margin.

#include <QtCore/QRectF>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <vector>

namespace core {
class AppPaths;
class IniFile;
}

namespace office {

struct LabelSettings {
    int height = 37;            // Dimensione/Altezza
    int width = 70;             // Dimensione/Larghezza
    int gap = 0;                // Dimensione/InterSpazio
    int columns = 3;            // Colonne/NColonne
    bool borders = true;        // Colonne/Bordi
    int pageHeight = 297;       // Pagina/AltPagina
    int pageWidth = 210;        // Pagina/LargPagina
    double marginLeft = 0;      // Pagina/MargineSX
    double marginRight = 0;     // Pagina/MargineDX
    double marginTop = 0.5;     // Pagina/MargineAlto ("Margine Alto (mm) :")
    double marginBottom = 0.5;  // Pagina/MargineBasso ("Margine Basso (mm) :")
    QString fontName = QStringLiteral("Arial");   // Carattere/NomeFont
    int fontSize = 7;           // Carattere/DimFont

    bool operator==(const LabelSettings&) const = default;
};

// "ConfEtichette.ini" in the data folder.
QString labelSettingsPath(const core::AppPaths& paths);

// The settings as stored (defaults for what is missing or unreadable), for the settings window.
LabelSettings readLabelSettings(const core::IniFile& ini);
// Writes every key.
void writeLabelSettings(core::IniFile& ini, const LabelSettings& settings);

// The settings the sheet is laid out with: unusable values replaced by their defaults.
LabelSettings usableLabelSettings(const LabelSettings& settings);

struct LabelSheet {
    QSizeF page;                     // width x height
    int columns = 1;
    int rows = 1;                    // per page
    std::vector<QRectF> places;      // the labels of one page, row by row, left to right

    int perPage() const { return int(places.size()); }
    int pageCount(int labels) const { return labels <= 0 ? 0 : (labels + perPage() - 1) / perPage(); }
    // The page (0-based) and rectangle of the label at `index`.
    int pageOf(int index) const { return index / perPage(); }
    QRectF placeOf(int index) const { return places.at(size_t(index % perPage())); }
};

LabelSheet labelSheet(const LabelSettings& settings);

} // namespace office
