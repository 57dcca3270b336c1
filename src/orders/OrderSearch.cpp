#include "orders/OrderSearch.h"

namespace orders {

QString orderCriteriaConditions(const OrderCriteria& criteria, const QString& dateField)
{
    QString sql = QStringLiteral("TestaOrdine.") + dateField + QStringLiteral(" BETWEEN ? AND ? ");
    if (criteria.byPrincipal())
        sql += QStringLiteral("AND TestaOrdine.IdMand = ? ");
    if (criteria.byClient())
        sql += QStringLiteral("AND TestaOrdine.IdCli = ? ");
    return sql;
}

QVariantList orderCriteriaParams(const OrderCriteria& criteria)
{
    QVariantList p{criteria.start.toString(Qt::ISODate), criteria.end.toString(Qt::ISODate)};
    if (criteria.byPrincipal())
        p << criteria.idMand.toLongLong();
    if (criteria.byClient())
        p << criteria.idCli.toLongLong();
    return p;
}

QString orderSearchSql(const OrderCriteria& criteria)
{
    // TotaliOrdine keeps each order's sum of NettoRigaSenzaScFin (and has a row only for an order with
    // rows): ten years of orders are searched without summing their rows again. Each client's name is read
    // from the narrow index of keys and names (schema step 7), not from the wide client row.
    return QStringLiteral(
               "SELECT TestaOrdine.CodOrd AS NOrd, Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente, "
               "TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, TestaOrdine.DataCons, TestaOrdine.FlagPreventivo, TestaOrdine.FlagInviato, "
               "TotaliOrdine.SommaTotOrdine "
               "FROM ((TestaOrdine INNER JOIN TotaliOrdine ON TestaOrdine.CodOrd = TotaliOrdine.CodOrd) "
               "INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand) "
               "INNER JOIN Cliente INDEXED BY IX_Cliente_IdCliente_RagioneSociale ON TestaOrdine.IdCli = Cliente.IdCliente WHERE ")
        + orderCriteriaConditions(criteria, QStringLiteral("DataOrd"))
        + QStringLiteral("ORDER BY Mandante.RagioneSociale, Cliente.RagioneSociale, TestaOrdine.DataOrd, TestaOrdine.CodOrd");
}

QVariantList orderSearchParams(const OrderCriteria& criteria)
{
    return orderCriteriaParams(criteria);
}

QString goToOrderQuestion(const QString& number)
{
    return QStringLiteral("Vado all'ordine n° < ") + number + QStringLiteral(" > ? ");
}

} // namespace orders
