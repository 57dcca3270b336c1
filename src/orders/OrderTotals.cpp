/*
 * Sums one order's stored row totals, quantity and commission in a single query and rounds each
 * total for the order window's footers. The VAT-inclusive total also gets the header's transport
 * cost added.
 */
#include "orders/OrderTotals.h"

#include "core/Money.h"
#include "db/Database.h"
#include "masterdata/OrderValues.h"

#include <algorithm>

namespace orders {

OrderTotals orderTotals(db::Database& db, qint64 codOrd, int priceDecimals)
{
    // Decimals are clamped to 2 through 4, so 6 rounds to 4 places and 0 rounds to 2.
    priceDecimals = std::clamp(priceDecimals, 2, 4);
    // The LEFT JOIN from TestaOrdine keeps one result row even when the order has no rows, so the
    // header's transport is still read.
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT Sum(") + masterdata::nettoRigaOrdineSql() + QStringLiteral(") AS TCOSART, Sum(")
            + masterdata::nettoRigaOrdineIvatoSql()
            + QStringLiteral(") AS TCOSART1, Sum(RigheOrdine.Qta) AS TQTA, Sum(RigheOrdine.TotProvv) AS TProvv, "
                             "TestaOrdine.CostoTrasportoIvato "
                             "FROM TestaOrdine LEFT JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                             "WHERE TestaOrdine.CodOrd = ?"),
        {codOrd});
    OrderTotals t;
    t.netto = core::Money::fromDb(r.first(QStringLiteral("TCOSART"))).roundedHalfAwayFromZero(priceDecimals);
    // The transport is added after the rounding and is not rounded itself.
    t.ivato = core::Money::fromDb(r.first(QStringLiteral("TCOSART1"))).roundedHalfAwayFromZero(priceDecimals)
        + core::Money::fromDb(r.first(QStringLiteral("CostoTrasportoIvato")));
    t.quantity = core::roundHalfAwayFromZero(r.first(QStringLiteral("TQTA")).toDouble(), priceDecimals);
    t.provv = core::Money::fromDb(r.first(QStringLiteral("TProvv"))).roundedHalfAwayFromZero(2);
    return t;
}

} // namespace orders
