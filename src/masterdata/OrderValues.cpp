/*
 * Computes the value of order rows and order totals, once as C++ over loaded values and once as
 * SQL text over the joined header and row tables. Both sides apply the same steps in the same
 * order: excise off the goods value, the three client discounts in cascade for rows that take
 * them, the financial discount, then the excise added back undiscounted. The SQL builders and the
 * C++ helpers must change together, or the figures they give will differ.
 */
#include "masterdata/OrderValues.h"

namespace masterdata {

namespace {

// The goods value net of excise after the client discounts in cascade, when the row takes them.
double afterClientDiscounts(double goods, bool clientDiscounts, const OrderDiscounts& h)
{
    if (!clientDiscounts)
        return goods;
    // With sc1Cli 10, sc2Cli 5 and sc3Cli 0, goods of 100 become 100 × 0.9 × 0.95 × 1 = 85.5.
    return goods * ((100 - h.sc1Cli) / 100.0) * ((100 - h.sc2Cli) / 100.0) * (100 - h.sc3Cli) / 100.0;
}

double net(core::Money value, core::Money excise, bool clientDiscounts, const OrderDiscounts& h)
{
    const double goods = value.toDouble() - excise.toDouble();
    // With value 120, excise 20, the discounts above and pScFin 2: goods 100, then 85.5 × 0.98 =
    // 83.79, plus 20 gives 103.79.
    return afterClientDiscounts(goods, clientDiscounts, h) * ((100 - h.pScFin) / 100.0) + excise.toDouble();
}

template<typename RowValue>
core::Money sum(const std::vector<OrderRowValues>& rows, const OrderDiscounts& header, RowValue value)
{
    // Rows are summed unrounded as doubles and rounded only once, by Money::fromDouble, so each
    // row's fractions carry into the total.
    double total = 0;
    for (const OrderRowValues& row : rows)
        total += value(row, header);
    return core::Money::fromDouble(total);
}

// The SQL of the net value over a stored value and its excise, with or without the financial discount.
QString netSql(const QString& value, const QString& excise, bool financialDiscount = true)
{
    const QString goods = QStringLiteral("(coalesce(RigheOrdine.") + value + QStringLiteral(", 0) - coalesce(RigheOrdine.")
        + excise + QStringLiteral(", 0))");
    const QString clientShare = QStringLiteral(
        " * ((100 - coalesce(TestaOrdine.Sc1Cli, 0)) / 100.0) * ((100 - coalesce(TestaOrdine.Sc2Cli, 0)) / 100.0)"
        " * (100 - coalesce(TestaOrdine.Sc3Cli, 0)) / 100.0");
    const QString financial = financialDiscount ? QStringLiteral(" * ((100 - coalesce(TestaOrdine.P_SCFin, 0)) / 100.0)") : QString();
    // Only the client share sits inside the CASE, so non-"S" rows still take the financial
    // discount; coalesce makes every NULL column count as 0.
    return QStringLiteral("(CASE WHEN RigheOrdine.FlagSC = 'S' THEN ") + goods + clientShare + QStringLiteral(" ELSE ") + goods
        + QStringLiteral(" END") + financial + QStringLiteral(" + coalesce(RigheOrdine.") + excise + QStringLiteral(", 0))");
}

} // namespace

double nettoRigaOrdine(const OrderRowValues& row, const OrderDiscounts& header)
{
    return net(row.totArt, row.totAccisaArt, row.clientDiscounts, header);
}

double nettoRigaOrdineIvato(const OrderRowValues& row, const OrderDiscounts& header)
{
    return net(row.totArtIvato, row.totAccisaArtIvato, row.clientDiscounts, header);
}

double totaliArticoliRow(const OrderRowValues& row, const OrderDiscounts& header)
{
    return afterClientDiscounts(row.totArt.toDouble() - row.totAccisaArt.toDouble(), row.clientDiscounts, header);
}

core::Money totaleNettoOrdine(const std::vector<OrderRowValues>& rows, const OrderDiscounts& header)
{
    return sum(rows, header, nettoRigaOrdine);
}

core::Money totaleNettoOrdineIvato(const std::vector<OrderRowValues>& rows, const OrderDiscounts& header)
{
    return sum(rows, header, nettoRigaOrdineIvato);
}

core::Money totaliArticoli(const std::vector<OrderRowValues>& rows, const OrderDiscounts& header)
{
    return sum(rows, header, totaliArticoliRow);
}

QString nettoRigaOrdineSql()
{
    return netSql(QStringLiteral("TotArt"), QStringLiteral("TotAccisaArt"));
}

QString nettoRigaSenzaScFinSql()
{
    return netSql(QStringLiteral("TotArt"), QStringLiteral("TotAccisaArt"), false);
}

QString nettoRigaOrdineIvatoSql()
{
    return netSql(QStringLiteral("TotArtIvato"), QStringLiteral("TotAccisaArtIvato"));
}

QString totaliArticoliRowSql()
{
    // Written out instead of built by netSql because this value has neither the financial discount
    // nor the excise added back; it must stay in step with totaliArticoliRow.
    return QStringLiteral(
        "(CASE WHEN RigheOrdine.FlagSC = 'S' "
        "THEN (coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0)) "
        "* ((100 - coalesce(TestaOrdine.Sc1Cli, 0)) / 100.0) * ((100 - coalesce(TestaOrdine.Sc2Cli, 0)) / 100.0) "
        "* (100 - coalesce(TestaOrdine.Sc3Cli, 0)) / 100.0 "
        "ELSE coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0) END)");
}

} // namespace masterdata
