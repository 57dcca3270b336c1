#pragma once
// The entry of one article's quantities by size and colour: a grid of the article's colours (rows) by
// its sizes (columns), each filled cell becoming one order row of the article whose TGColore is
// "size / colour". The rows are written through the order model, so that each is numbered, totalled
// and checked as any row is.
//
//   const SizeColourSets sets = articleSizeColourSets(db, idMand, codArt, stagione);
//   const SizeColourResult r = writeSizeColourRows(model, {prgRiga, rowValues}, {{"M", "Rosso", 2}, {"L", "Rosso", 3}});

#include "platform/Messages.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantHash>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace orders {

class OrderModel;

// A list of names separated by ";" (SetTaglie, SetColori): every ";" ends one name, a last name without
// ";" counts too, and two adjacent ";" give an empty name between them ("S;;L": three names).
QStringList splitSizeColourList(const QString& text);

// The sizes and colours of the row's article: the article of the principal, code and season (a row
// whose season matches none takes the first article of that code); none found: both empty.
struct SizeColourSets {
    bool found = false;
    QStringList sizes;
    QStringList colours;
};
SizeColourSets articleSizeColourSets(db::Database& db, qint64 idMand, const QString& codArt, const QString& stagione);

// "M / Rosso".
QString sizeColourKey(const QString& size, const QString& colour);

// A filled cell of the grid.
struct SizeColourQuantity {
    QString size;
    QString colour;
    double qta = 0;
};

// A cell's text as a quantity ("2", "2,5"); none when it is no number.
std::optional<double> cellQuantity(const QString& text);

// The row the grid was opened on: its key (none for a row being inserted that is not saved yet) and
// the values of its fields as they stand (other names than RigheOrdine's columns are ignored).
struct SizeColourSource {
    std::optional<qint64> prgRiga;
    QVariantHash values;
};

struct SizeColourResult {
    std::vector<qint64> written;                  // the PrgRiga of each row written, in cell order
    std::optional<platform::Message> refusal;     // a row the order's checks refused: writing stopped there
    QString error;                                // the database's text when a write failed (writing stopped)
    bool complete() const { return !refusal && error.isEmpty(); }
};

// Writes one row per cell, in order, each a copy of the row written before it (the first: the source)
// with the cell's TGColore and quantity. The source row itself takes the first cell when it has no size
// and colour yet; an order row of the same order, principal, article and TGColore is updated (its stock
// moves as any edited row's); otherwise a new row is added, with a row number of its own, and lowers
// the article's stock. Each row is saved in its own transaction: a refusal or failure stops the writing,
// and the rows written before stay.
SizeColourResult writeSizeColourRows(OrderModel& model, const SizeColourSource& source, const std::vector<SizeColourQuantity>& cells);

} // namespace orders
