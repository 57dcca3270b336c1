/*
 * Provides the fulfilment report of ordered, confirmed and fulfilled quantities.
 * FulfilmentCriteria refuses incomplete choices and builds the SQL and parameters for order rows
 * (never quotations) by DataOrd. Those rows can be narrowed to confirmed or unconfirmed rows and
 * to one sub-agent. declareDistintaEvaso lays out a landscape report grouped by principal, client
 * and order, with order and general totals. applyDistintaEvaso then fills in the title, agent
 * line, price decimals and footer. loadAgentLetterhead reads the first agent record for that
 * footer.
 */
#include "orders/FulfilmentReport.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentTexts.h"
#include "orders/OrderSearch.h"

#include <algorithm>

namespace orders {

namespace {

using bands::kLeft;
using bands::kRight;
using reports::ValueFormat;

// The columns of a row, from the left: code, article, confirmed, quantity, price, value, fulfilled
// quantity, fulfilled value, commission on ordered and on fulfilled.
// The amounts that are summed as wide as a total of nine digits, a blank apart.
constexpr qreal kX[] = {0, 72, 234, 266, 323, 395, 479, 536, 620, 704};
// Each width is 2 less than the gap to the next x. For example, column 0 runs from 0 to 70 and
// column 1 starts at 72. The last column ends at 704 + 82 = 786.
constexpr qreal kW[] = {70, 160, 30, 55, 70, 82, 55, 82, 82, 82};

// cell(5, 3) gives {395, 3, 82, kLine}, the value column 3 points into its band.
QRectF cell(int column, qreal y = 0, qreal h = bands::kLine)
{
    return {kX[column], y, kW[column], h};
}

} // namespace

QString FulfilmentCriteria::refusal() const
{
    // The order criteria are checked first, so their message wins over the sub-agent one.
    const QString first = orders.refusal();
    if (!first.isEmpty())
        return first;
    // A null or blank sub-agent code is refused only when a single sub-agent was chosen.
    if (singleSubAgent && (codSubAge.isNull() || codSubAge.toString().trimmed().isEmpty()))
        return QStringLiteral("Nessun SubAgente selezionato.");
    return {};
}

QString FulfilmentCriteria::sql() const
{
    // The CASE columns count null amounts as 0. A confirmed row with TotArt 100 and TotArtE 60
    // gives Val_Conf 100, Inev_Conf 40 and Inev_Ord 40. An unconfirmed row with TotArt 100 gives
    // 0, 0 and 100. Articoli is a LEFT JOIN, so rows without a matching article still appear, with
    // a null DesArticolo.
    QString sql = QStringLiteral(
        "SELECT TestaOrdine.IdMand, TestaOrdine.IdCli, TestaOrdine.CodOrd, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, "
        "TestaOrdine.RifOrdDitta, TestaOrdine.DataCons, TestaOrdine.FlagPreventivo, RigheOrdine.CodArt, RigheOrdine.Qta, "
        "RigheOrdine.PrzUn, RigheOrdine.TotArt, RigheOrdine.UnMis AS UM, RigheOrdine.QtaEvasa, RigheOrdine.FlagConf, "
        "RigheOrdine.TotArtE, RigheOrdine.TotProvv, RigheOrdine.TotProvvE, Articoli.DesArticolo, Mandante.RagioneSociale AS Ditta, "
        "Cliente.RagioneSociale AS Cliente, "
        "CASE WHEN RigheOrdine.FlagConf = 'C' THEN coalesce(RigheOrdine.TotArt, 0) ELSE 0 END AS Val_Conf, "
        "CASE WHEN RigheOrdine.FlagConf = 'C' THEN coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotArtE, 0) ELSE 0 END "
        "AS Inev_Conf, "
        "CASE WHEN RigheOrdine.FlagConf = 'C' THEN coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotArtE, 0) "
        "ELSE coalesce(RigheOrdine.TotArt, 0) END AS Inev_Ord "
        "FROM ((Mandante INNER JOIN TestaOrdine ON Mandante.Idmand = TestaOrdine.IdMand) "
        "INNER JOIN Cliente ON TestaOrdine.IdCli = Cliente.IdCliente) "
        "INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
        "LEFT JOIN Articoli ON Articoli.IdMand = TestaOrdine.IdMand AND Articoli.CodiceArticolo = RigheOrdine.CodArt "
        "AND Articoli.Stagione = RigheOrdine.Stagione "
        "WHERE ");
    sql += orderCriteriaConditions(orders, QStringLiteral("DataOrd"));
    // Each appended piece ends with a blank, because the next piece starts directly after it.
    sql += QStringLiteral("AND TestaOrdine.FlagPreventivo = 'O' ");
    // With all rows chosen, neither branch adds a condition.
    if (rows == FulfilmentRows::Confirmed)
        sql += QStringLiteral("AND RigheOrdine.FlagConf = 'C' ");
    else if (rows == FulfilmentRows::NotConfirmed)
        sql += QStringLiteral("AND RigheOrdine.FlagConf = 'N' ");
    if (singleSubAgent)
        sql += QStringLiteral("AND TestaOrdine.CodSubAge = ? ");
    // The groups break on IdMand, IdCli and CodOrd, so rows must arrive sorted this way. The rows
    // of one CodOrd share NOrd_Ditta and DataOrd, so they stay together.
    sql += QStringLiteral("ORDER BY TestaOrdine.IdMand, TestaOrdine.IdCli, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, "
                          "TestaOrdine.CodOrd, RigheOrdine.CodArt, RigheOrdine.PrgRiga");
    return sql;
}

QVariantList FulfilmentCriteria::params() const
{
    QVariantList p = orderCriteriaParams(orders);
    if (singleSubAgent)
        p << codSubAge.toString();
    return p;
}

QString FulfilmentCriteria::agentLine() const
{
    return singleSubAgent ? QStringLiteral("SubAgente : ") + subAgentName.trimmed() : QStringLiteral("Agente titolare");
}

QString FulfilmentCriteria::title() const
{
    return QStringLiteral("Rapporto Ordinato, Confermato, Evaso : ") + core::fmt::date(orders.start) + QStringLiteral(" - ")
        + core::fmt::date(orders.end);
}

void declareDistintaEvaso(reports::Report& r)
{
    // The orientation is set before contentWidth is read, so w is the landscape width.
    r.setOrientation(QPageLayout::Landscape);
    const qreal w = r.contentWidth();
    const ValueFormat qty = ValueFormat::number(2);
    const ValueFormat money = ValueFormat::currency(2);

    r.pageHeader.height = 24;
    r.pageHeader.label(QStringLiteral("Titolo"), {0, 0, w, 18}, {}).bold().pointSize(12).wrap();
    r.pageHeader.line({0, 21, w, 0});

    r.addGroup(QStringLiteral("IdMand"), 0, 0);
    reports::Group& cliente = r.addGroup(QStringLiteral("IdCli"), 42, 0);
    // Both helpers read the field from the report's data when the computed element is evaluated,
    // not when it is declared.
    auto text = [&r](const char* field) -> QString { return r.data()->field(QString::fromUtf8(field)).asString(); };
    auto date = [&r](const char* field) -> QString { return core::fmt::date(r.data()->field(QString::fromUtf8(field)).asDate()); };
    cliente.header.computed(QStringLiteral("DittaGruppo"), {0, 4, w, bands::kLine},
                            [text]() -> QString { return QStringLiteral("Ditta : ") + text("Ditta"); }).bold();
    cliente.header.computed(QStringLiteral("ClienteGruppo"), {0, 16, w, bands::kLine},
                            [text]() -> QString { return QStringLiteral("Cliente : ") + text("Cliente"); }).bold();
    cliente.header.label(QStringLiteral("AgenteGruppo"), {0, 28, w, bands::kLine}, {});

    reports::Group& ordine = r.addGroup(QStringLiteral("CodOrd"), 34, 46);
    ordine.header.computed(QStringLiteral("OrdineGruppo"), {0, 3, w, bands::kLine}, [text, date]() -> QString {
        return QStringLiteral("N° ord. : ") + text("NOrd_Ditta") + QStringLiteral("     Data ord. : ") + date("DataOrd")
            + QStringLiteral("     Data cons. : ") + date("DataCons") + QStringLiteral("     Rif. ord. : ") + text("RifOrdDitta");
    }).bold();
    // The titles follow the cell indices. The first two are left-aligned, and the numbers are
    // right-aligned like their fields.
    const char* titles[] = {"Codice ", "Articolo", "Conf.", "Qta", "Prz.Un", "Valore riga", "Qta Ev.", "Valore Evaso",
                            "Provv. su ord.", "Provv. su Evaso"};
    for (int i = 0; i < 10; ++i)
        ordine.header.label({}, cell(i, 18), QString::fromUtf8(titles[i])).bold().pointSize(8).align(i < 2 ? kLeft : kRight);
    ordine.header.line({0, 32, w, 0});

    r.detail.height = bands::kLine;
    r.detail.field({}, cell(0), QStringLiteral("CodArt")).pointSize(8);
    r.detail.field({}, cell(1), QStringLiteral("DesArticolo")).pointSize(8).wrap();
    // A row counts as confirmed only when FlagConf is exactly "C"; any other value shows the empty
    // box.
    r.detail.computed(QStringLiteral("Conf"), cell(2), [text]() -> QString {
        return text("FlagConf") == QLatin1String("C") ? QStringLiteral("☑") : QStringLiteral("☐");
    }).align(Qt::AlignHCenter | Qt::AlignTop);
    r.detail.field({}, cell(3), QStringLiteral("Qta"), qty).pointSize(8).align(kRight);
    // Only this field is named, so applyDistintaEvaso can change its decimals.
    r.detail.field(QStringLiteral("PrzUn"), cell(4), QStringLiteral("PrzUn"), money).pointSize(8).align(kRight);
    r.detail.field({}, cell(5), QStringLiteral("TotArt"), money).pointSize(8).align(kRight);
    r.detail.field({}, cell(6), QStringLiteral("QtaEvasa"), qty).pointSize(8).align(kRight);
    r.detail.field({}, cell(7), QStringLiteral("TotArtE"), money).pointSize(8).align(kRight);
    r.detail.field({}, cell(8), QStringLiteral("TotProvv"), money).pointSize(8).align(kRight);
    r.detail.field({}, cell(9), QStringLiteral("TotProvvE"), money).pointSize(8).align(kRight);

    // Totals of an order, and of the whole report.
    auto totals = [&](reports::Band& band, const QString& prefix, const QString& caption, const QString& confCaption,
                      const QString& ordCaption) {
        // The same layout serves the order footer and the summary. The prefix keeps element names
        // apart, for example Ord_TotArt and Gen_TotArt. The rule starts at the value column.
        band.line({kX[5], 1, w - kX[5], 0});
        band.label({}, {0, 3, kX[5] - 4, bands::kLine}, caption).bold().pointSize(8).align(kRight);
        band.sum(prefix + QStringLiteral("TotArt"), cell(5, 3), QStringLiteral("TotArt")).bold().pointSize(8).align(kRight);
        band.sum(prefix + QStringLiteral("TotArtE"), cell(7, 3), QStringLiteral("TotArtE")).bold().pointSize(8).align(kRight);
        band.sum(prefix + QStringLiteral("TotProvv"), cell(8, 3), QStringLiteral("TotProvv")).bold().pointSize(8).align(kRight);
        band.sum(prefix + QStringLiteral("TotProvvE"), cell(9, 3), QStringLiteral("TotProvvE")).bold().pointSize(8).align(kRight);
        band.label({}, {0, 17, kX[5] - 4, bands::kLine}, confCaption).pointSize(8).align(kRight);
        // Unfulfilled amounts are summed under the value column, on two lines below the totals.
        band.sum(prefix + QStringLiteral("InevConf"), cell(5, 17), QStringLiteral("Inev_Conf")).pointSize(8).align(kRight);
        band.label({}, {0, 30, kX[5] - 4, bands::kLine}, ordCaption).pointSize(8).align(kRight);
        band.sum(prefix + QStringLiteral("InevOrd"), cell(5, 30), QStringLiteral("Inev_Ord")).pointSize(8).align(kRight);
    };
    totals(ordine.footer, QStringLiteral("Ord_"), QStringLiteral("Totali parziali -->"), QStringLiteral("Inevaso su Confermato -->"),
           QStringLiteral("Inevaso su Ordinato -->"));
    // The summary's 48 points hold the last total line, which starts at 30.
    r.summary.height = 48;
    totals(r.summary, QStringLiteral("Gen_"), QStringLiteral("Totali generali -->"), QStringLiteral("Tot. Inevaso su Confermato -->"),
           QStringLiteral("Tot. Inevaso su Ordinato -->"));

    bands::declareAgentFooter(r);
}

void applyDistintaEvaso(reports::Report& r, const FulfilmentCriteria& criteria, int priceDecimals, const AgentLetterhead& agent)
{
    r.element(QStringLiteral("Titolo")).text = criteria.title();
    r.element(QStringLiteral("AgenteGruppo")).text = criteria.agentLine();
    // Price decimals are clamped to 2–4, so 5 prints with 4 and 0 prints with 2.
    r.element(QStringLiteral("PrzUn")).format = ValueFormat::currency(std::clamp(priceDecimals, 2, 4));
    bands::applyAgentFooter(r, agent);
}

AgentLetterhead loadAgentLetterhead(db::Database& db)
{
    // Only the agent with the lowest IdAgente is read.
    const db::QueryResult agent = db.query(QStringLiteral("SELECT * FROM Rivova ORDER BY IdAgente LIMIT 1"));
    QVariantHash values;
    // With no agent rows the hash stays empty and agentLetterhead gets no values. Otherwise each
    // column name maps to the first row's value.
    if (!agent.isEmpty()) {
        for (qsizetype i = 0; i < agent.columns.size(); ++i)
            values.insert(agent.columns.at(i), agent.rows.front().at(i));
    }
    return agentLetterhead(values);
}

} // namespace orders
