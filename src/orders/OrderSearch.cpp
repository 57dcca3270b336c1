#include "orders/OrderSearch.h"

#include "masterdata/OrderValues.h"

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
    return QStringLiteral(
               "SELECT TestaOrdine.CodOrd AS NOrd, Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente, "
               "TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, TestaOrdine.DataCons, TestaOrdine.FlagPreventivo, TestaOrdine.FlagInviato, "
               "Sum(")
        + masterdata::nettoRigaSenzaScFinSql()
        + QStringLiteral(
               ") AS SommaTotOrdine "
               "FROM ((TestaOrdine INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand) "
               "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente) "
               "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd WHERE ")
        + orderCriteriaConditions(criteria, QStringLiteral("DataOrd"))
        + QStringLiteral("GROUP BY TestaOrdine.CodOrd "
                         "ORDER BY Mandante.RagioneSociale, Cliente.RagioneSociale, TestaOrdine.DataOrd, TestaOrdine.CodOrd");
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
