/*
 * Turns order-row quantities into whole units and subtracts them from Articoli.Giacenza through
 * one guarded UPDATE, which both lowerStock and moveStockOnEdit end in; stockAboveZero only reads
 * the same article row.
 */
#include "orders/OrderStock.h"

#include "db/Database.h"

#include <cmath>

namespace orders {

namespace {

void takeFromStock(db::Database& db, const ArticleKey& article, int quantity)
{
    // A zero difference writes nothing, for example an edit from 2.4 to 2.0, where both quantities
    // are whole 2.
    if (quantity == 0)
        return;
    // A negative quantity raises the stock, while Giacenza > 0 leaves articles at or below zero
    // untouched.
    db.exec(QStringLiteral("UPDATE Articoli SET Giacenza = Giacenza - ? "
                           "WHERE IdMand = ? AND CodiceArticolo = ? AND Stagione = ? AND Giacenza > 0"),
            {quantity, article.idMand, article.codArt, article.stagione});
}

} // namespace

int wholeQuantity(double quantity)
{
    if (!std::isfinite(quantity))
        return 0;
    const double lower = std::floor(quantity);
    const double fraction = quantity - lower;
    double whole = lower;
    // For example, 3.7 has fraction 0.7 and gives 4, and -1.5 has floor -2 and fraction 0.5 with
    // an even floor, so it stays -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0))
        whole = lower + 1;
    return int(whole);
}

int stockAboveZero(db::Database& db, const ArticleKey& article)
{
    const QVariant stock = db.scalar(QStringLiteral("SELECT Giacenza FROM Articoli WHERE IdMand = ? AND CodiceArticolo = ? AND Stagione = ?"),
                                     {article.idMand, article.codArt, article.stagione});
    const int value = stock.isNull() ? 0 : stock.toInt();
    return value > 0 ? value : 0;
}

void lowerStock(db::Database& db, const ArticleKey& article, double quantity)
{
    takeFromStock(db, article, wholeQuantity(quantity));
}

void moveStockOnEdit(db::Database& db, const ArticleKey& article, double newQuantity, double oldQuantity)
{
    // An edit from 5 to 3 passes 3 - 5 = -2, so the UPDATE adds 2 back.
    takeFromStock(db, article, wholeQuantity(newQuantity) - wholeQuantity(oldQuantity));
}

} // namespace orders
