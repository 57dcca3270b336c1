#pragma once
// The stock of the articles ordered (Articoli.Giacenza, the article found by IdMand, CodiceArticolo and
// Stagione). An article is taken as stock-managed while its stock is above 0: only then does an order
// move it, so the stock can fall below 0 once and is then left alone. Deleting a row or an order
// never gives stock back. The callers run these inside the transaction that writes the row.

#include <QtCore/QString>

namespace db {
class Database;
}

namespace orders {

// The article of an order row.
struct ArticleKey {
    qint64 idMand = 0;
    QString codArt;
    QString stagione;
};

// A quantity made whole for the stock: the nearest whole number, halves to the even neighbour
// (2.5 gives 2, 3.5 gives 4).
int wholeQuantity(double quantity);

// The stock of the article when above 0, else 0 (also when the article is not found).
int stockAboveZero(db::Database& db, const ArticleKey& article);

// A new row of `quantity`: the stock, when above 0, is lowered by the whole quantity.
void lowerStock(db::Database& db, const ArticleKey& article, double quantity);

// A saved row whose quantity changed from `oldQuantity` to `newQuantity`: the stock, when above 0,
// moves by the difference of the two whole quantities.
void moveStockOnEdit(db::Database& db, const ArticleKey& article, double newQuantity, double oldQuantity);

} // namespace orders
