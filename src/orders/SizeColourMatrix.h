#pragma once
// The size/colour matrix of a printed order: the order's rows of one article and colour gathered into
// one line with their sizes side by side, at most 13 of them, in the order of the article's size list.
//
//   const std::vector<MemAppoTGC> rows = sizeColourRows(db, codOrd);   // one per order row, sorted
//   const SizeColourGrid grid = sizeColourGrid(rows, supportPhone);
//   if (grid.refusal) show(*grid.refusal);                             // more than 13 sizes: no print
//
// Each column holds one order row: two rows of the same size and colour take two columns.

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace orders {

inline constexpr int kSizeColumns = 13;

// One order row as the matrix reads it.
struct MemAppoTGC {
    qint64 codOrd = 0;
    QString codArt;
    QString desArticolo;   // the article's description, trimmed
    QString colore;        // cut from TGColore
    int posizione = -1;    // place of the size in the article's size list (see posizioneTaglia); -1: no article
    QString taglia;        // cut from TGColore
    qint64 idMand = 0;
    QString unMis;
    core::Money prz;       // PrzUn
    double aliIva = 0;
    QString sconto;        // matrixDiscountText of the row
    double qta = 0;
    core::Money totArtIvato;
    core::Money totArt;
    QString immagineArt;   // the article's picture path, "" when none
};

// One line of the matrix: an article and colour of the order.
struct MemAppoTGColFinale {
    qint64 codOrd = 0;
    QString codArt;
    QString desArticolo;
    QString colore;
    qint64 idMand = 0;
    QString unMis;
    int columns = 0;   // the columns in use, 1..13
    std::array<QString, kSizeColumns> tgc;          // size of each column
    std::array<double, kSizeColumns> qtgc{};        // quantity of each column
    std::array<core::Money, kSizeColumns> ptgc{};   // unit price of each column
    double aliIva = 0;    // of the last row gathered
    QString sconto;       // of the last row gathered
    double qta = 0;       // sum over the columns
    core::Money totArtIvato;
    core::Money totArt;
    QString desArtCompleto;   // "code - description"
    QString immagineArt;
};

struct SizeColourGrid {
    std::vector<MemAppoTGColFinale> lines;   // as far as they were built
    std::optional<QString> refusal;          // more than 13 columns for one article and colour
};

// TGColore "L / Rosso" -> size "L", colour "Rosso": the size is the text before the first "/" (trimmed,
// as every reader of the size takes it), the colour the text after "/" and the blank that follows it;
// both empty when TGColore is empty.
struct SizeAndColour {
    QString size;
    QString colour;
};
SizeAndColour splitTGColore(const QString& tgColore);

// PosizioneTaglia: the place (from 1) of the trimmed size among the sizes of `setTaglie` (separated by
// ";"), whole sizes compared without regard to case, so that "S" is not found inside "XS"; 1 when the
// list is empty, 0 when the size is not in it.
int posizioneTaglia(const QString& setTaglie, const QString& size);

// The rows of the order, each with its size, colour, position, article picture and discount text,
// sorted by CodOrd, CodArt, DesArticolo, Colore, Posizione, Taglia (rows that tie keep the order
// window's order: CodArt, TGColore).
std::vector<MemAppoTGC> sizeColourRows(db::Database& db, qint64 codOrd);

// The lines of the matrix from the sorted rows. A 14th column for one article and colour stops the
// build with the refusal, whose text ends with `supportPhone`.
SizeColourGrid sizeColourGrid(const std::vector<MemAppoTGC>& rows, const QString& supportPhone);

// The refusal of a 14th size column.
QString tooManySizesMessage(const QString& supportPhone);

} // namespace orders
