/*
 * Provides the delivery schedule: the default monthly period, the SQL and parameters built from
 * OrderCriteria, the heading texts, and the report layout. The layout is set in two steps.
 * declareScadenzario places every element once, and applyScadenzario later fills the named heading
 * elements and the agent footer. The query filters on DataCons through orderCriteriaConditions,
 * keeps only FlagPreventivo 'O', and sums the row net value per CodOrd.
 */
#include "orders/DeliverySchedule.h"

#include "core/Format.h"
#include "masterdata/OrderValues.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderSearch.h"

namespace orders {

using bands::kLeft;
using bands::kRight;

// With today 14/02/2024 this gives 01/02/2024.
QDate firstDayOfMonth(const QDate& today)
{
    return QDate(today.year(), today.month(), 1);
}

// daysInMonth follows leap years: 14/02/2024 gives 29/02/2024, and 14/02/2023 gives 28/02/2023.
QDate lastDayOfMonth(const QDate& today)
{
    return QDate(today.year(), today.month(), today.daysInMonth());
}

QString deliveryScheduleSql(const OrderCriteria& criteria)
{
    // The row net expression comes from masterdata and is summed per TestaOrdine.CodOrd. The
    // conditions text is followed directly by "AND", so it has to end with a blank.
    return QStringLiteral("SELECT TestaOrdine.DataCons, Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente, "
                          "TestaOrdine.NOrd_Ditta, TestaOrdine.CodOrd AS Nordine, Sum(")
        + masterdata::nettoRigaSenzaScFinSql()
        + QStringLiteral(") AS SommaTotaleOrd "
                         "FROM ((TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd) "
                         "INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand) "
                         "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente WHERE ")
        + orderCriteriaConditions(criteria, QStringLiteral("DataCons"))
        + QStringLiteral("AND TestaOrdine.FlagPreventivo = 'O' GROUP BY TestaOrdine.CodOrd "
                         "ORDER BY TestaOrdine.DataCons, TestaOrdine.CodOrd");
}

QVariantList deliveryScheduleParams(const OrderCriteria& criteria)
{
    // The query adds no placeholders of its own, so its parameters are exactly those of the
    // criteria conditions.
    return orderCriteriaParams(criteria);
}

ScheduleHeading scheduleHeading(const OrderCriteria& criteria, const QString& principalName, const QString& clientName)
{
    ScheduleHeading h;
    // The principal and client lines stay empty unless a single one was chosen, and the names are
    // trimmed. For example, start 01/02/2024 and end 29/02/2024 give "Scadenzario ordini periodo
    // dal 01/02/2024 al 29/02/2024".
    h.period = QStringLiteral("Scadenzario ordini periodo dal ") + core::fmt::date(criteria.start) + QStringLiteral(" al ")
        + core::fmt::date(criteria.end);
    if (criteria.singlePrincipal)
        h.principal = QStringLiteral("Ditta < ") + principalName.trimmed() + QStringLiteral(" >");
    if (criteria.singleClient)
        h.client = QStringLiteral("Cliente < ") + clientName.trimmed() + QStringLiteral(" >");
    return h;
}

void declareScadenzario(reports::Report& r)
{
    const qreal w = r.contentWidth();
    constexpr qreal xDitta = 70;
    constexpr qreal xCliente = 250;
    constexpr qreal wTotale = 98;   // a general total of nine digits before the decimals
    // The number and total columns are measured from the right edge, so they stay right-aligned
    // whatever the page width. With a content width of 520, xTotale is 422 and xNumero is 362.
    const qreal xNumero = w - wTotale - 60;
    const qreal xTotale = w - wTotale;

    // The header holds the period line, the principal and client lines, the captions at 50 and a
    // rule at 64.
    r.pageHeader.height = 66;
    r.pageHeader.label(QStringLiteral("Periodo"), {0, 0, w, 18}, {}).bold().pointSize(12);
    r.pageHeader.label(QStringLiteral("DittaScelta"), {0, 20, w, bands::kLine}, {});
    r.pageHeader.label(QStringLiteral("ClienteScelto"), {0, 33, w, bands::kLine}, {});
    r.pageHeader.label({}, {0, 50, xDitta - 4, bands::kLine}, QStringLiteral("Consegna")).bold();
    r.pageHeader.label({}, {xDitta, 50, xCliente - xDitta - 4, bands::kLine}, QStringLiteral("Ditta")).bold();
    r.pageHeader.label({}, {xCliente, 50, xNumero - xCliente - 4, bands::kLine}, QStringLiteral("Cliente")).bold();
    r.pageHeader.label({}, {xNumero, 50, 56, bands::kLine}, QStringLiteral("N° Ord.")).bold().align(Qt::AlignRight | Qt::AlignVCenter);
    r.pageHeader.label({}, {xTotale, 50, wTotale, bands::kLine}, QStringLiteral("Totale")).bold().align(Qt::AlignRight | Qt::AlignVCenter);
    r.pageHeader.line({0, 64, w, 0});

    r.detail.height = 14;
    // Each detail field reuses its caption's x and stays 4 points short of the next column. Ditta
    // and Cliente wrap inside their widths.
    r.detail.field({}, {0, 1, xDitta - 4, bands::kLine}, QStringLiteral("DataCons"), reports::ValueFormat::date()).align(kLeft);
    r.detail.field({}, {xDitta, 1, xCliente - xDitta - 4, bands::kLine}, QStringLiteral("Ditta")).wrap().align(kLeft);
    r.detail.field({}, {xCliente, 1, xNumero - xCliente - 4, bands::kLine}, QStringLiteral("Cliente")).wrap().align(kLeft);
    r.detail.field({}, {xNumero, 1, 56, bands::kLine}, QStringLiteral("NOrd_Ditta")).align(kRight);
    r.detail.field({}, {xTotale, 1, wTotale, bands::kLine}, QStringLiteral("TotaleOrd"), reports::ValueFormat::currency(2)).align(kRight);

    r.summary.height = 22;
    r.summary.line({xTotale, 2, wTotale, 0});
    // The general total sums TotaleOrd over all detail lines, under a rule as wide as the total
    // column.
    r.summary.sum(QStringLiteral("TotaleGenerale"), {xTotale, 5, wTotale, bands::kLine}, QStringLiteral("TotaleOrd")).bold().align(kRight);

    bands::declareAgentFooter(r);
}

void applyScadenzario(reports::Report& r, const ScheduleHeading& heading, const AgentLetterhead& agent)
{
    // The texts are set by element name, so these names must match those declared in
    // declareScadenzario.
    r.element(QStringLiteral("Periodo")).text = heading.period;
    r.element(QStringLiteral("DittaScelta")).text = heading.principal;
    r.element(QStringLiteral("ClienteScelto")).text = heading.client;
    bands::applyAgentFooter(r, agent);
}

} // namespace orders
