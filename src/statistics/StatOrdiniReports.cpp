/*
 * Builds two printed reports. The first is the order list, grouped by principal, agent or
 * sub-agent and client with their totals. The second is the month-by-month deviation table read
 * from Appo_Scostamento. Each class lays out its report once in the constructor through declare(),
 * binding the report to its own `rows` dataset. open() then closes and re-runs that dataset's
 * query, writes the "Titolo" element of the page header and returns whether there is anything to
 * print. open() looks "Titolo" up by name, so it relies on declare() having already declared it.
 */
#include "statistics/StatOrdiniReports.h"

#include "core/Format.h"
#include "orders/FulfilmentReport.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentTexts.h"
#include "statistics/StatPictures.h"

namespace statistics {

namespace {

// Amounts and the "Totale" column align right and are vertically centred within their row.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// The height of one printed line, in report units; every band height and offset below is built
// from it.
constexpr qreal kRow = 13;

// The list's sort: the groups' fields in group order (principal, agent or sub-agent, client), then
// date and number.
const QString kGroupOrder = QStringLiteral(" ORDER BY Ditta, TestaOrdine.IdMand, CodSubAge, Cliente, TestaOrdine.IdCli, "
                                           "TestaOrdine.DataOrd, TestaOrdine.NOrd_Ditta, TestaOrdine.CodOrd");

} // namespace

// The members are initialised in their declaration order: `rows`, then the report, then `db_`. So
// `rows` already exists when declare() hands its address to the report.
OrdiniDetReport::OrdiniDetReport(db::Database& db) : rows(db), Rep_Qry_FAttOrd_Det(QStringLiteral("Tabulato ordini")), db_(db)
{
    declare();
}

bool OrdiniDetReport::open(const FiltroStatOrdini& filtro)
{
    // The rows must come sorted by the same fields, in the same order, as the three groups
    // declared in declare(). Otherwise a group would break and print again each time its key came
    // back.
    const StatSql q = filtro.orderListQuery(kGroupOrder);
    // Closing first makes the dataset take the new SQL and parameters on the next open(), whether
    // or not an earlier call left it open.
    rows.close();
    rows.setQuery(q.sql, q.params);
    rows.open();
    const StatOrdiniOptions& o = filtro.options();
    // The season part is added only when a season is set. The zone part always appears, reading "<
    // Tutte >" when no zone is chosen.
    QString title = QStringLiteral("Tabulato ordini periodo dal ") + core::fmt::date(o.start) + QStringLiteral(" al ") + core::fmt::date(o.end);
    if (o.season)
        title += QStringLiteral("  Stagione : ") + *o.season;
    title += o.zone ? QStringLiteral("  Zona : < ") + *o.zone + QStringLiteral(" > ") : QStringLiteral("  Zona : < Tutte > ");
    Rep_Qry_FAttOrd_Det.element(QStringLiteral("Titolo")).text = title;
    // The agent's letterhead is read from the database at each open(), so the page footer shows
    // the current data rather than what was there when the report was built.
    orders::bands::applyAgentFooter(Rep_Qry_FAttOrd_Det, orders::loadAgentLetterhead(db_));
    return !rows.isEmpty();
}

void OrdiniDetReport::declare()
{
    reports::Report& r = Rep_Qry_FAttOrd_Det;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    const reports::ValueFormat amount = reportPicture(Picture::ReportAmount);
    // N° Ord., Data Ord., Ditta, Cliente, Totale.
    const qreal x[] = {0, 60, 130, 300, w - 100};
    const qreal width[] = {55, 65, 165, w - 405, 100};

    r.pageHeader.height = 26;
    r.pageHeader.label(QStringLiteral("Titolo"), {0, 0, w, 18}, {}).bold().pointSize(11).wrap();
    r.pageHeader.line({0, 22, w, 0});

    // The groups nest in the order they are added: principal (IdMand), then sub-agent (CodSubAge),
    // then client (IdCli). This is the order of kGroupOrder. Each footer sums TotaliArticoli over
    // the rows of its own group.
    reports::Group& ditta = r.addGroup(QStringLiteral("IdMand"), kRow + 6, kRow + 8);
    ditta.header.field(QStringLiteral("Ditta"), {0, 3, w, kRow}, QStringLiteral("Ditta")).bold().pointSize(10);
    ditta.footer.label({}, {x[3], 4, width[3], kRow}, QStringLiteral("Tot. Ditta : ")).bold().pointSize(8).align(kRight);
    ditta.footer.sum(QStringLiteral("TotDitta"), {x[4], 4, width[4], kRow}, QStringLiteral("TotaliArticoli"), amount).bold().pointSize(8).align(kRight);

    // The sub-agent group declares no header elements, only a footer total. Its lines therefore
    // print straight under the principal's header.
    reports::Group& subAge = r.addGroup(QStringLiteral("CodSubAge"), 0, kRow + 6);
    subAge.footer.label({}, {x[3], 3, width[3], kRow}, QStringLiteral("Tot. Agente/SubAgente : ")).bold().pointSize(8).align(kRight);
    subAge.footer.sum(QStringLiteral("TotSubAge"), {x[4], 3, width[4], kRow}, QStringLiteral("TotaliArticoli"), amount)
        .bold()
        .pointSize(8)
        .align(kRight);

    // The client header holds two rows: the sub-agent line at y 2 and the column titles at kRow +
    // 4 = 17. These are followed by a rule at 2·kRow + 6 = 32, inside its 2·kRow + 8 = 34 height.
    // The column titles thus repeat for every client instead of sitting in the page header.
    reports::Group& cliente = r.addGroup(QStringLiteral("IdCli"), 2 * kRow + 8, kRow + 6);
    cliente.keepTogether = true;
    cliente.header.label({}, {0, 2, 70, kRow}, QStringLiteral("SubAgente :")).pointSize(8);
    cliente.header.field(QStringLiteral("SubAgente"), {72, 2, w - 72, kRow}, QStringLiteral("SubAgente")).pointSize(8);
    const QString titles[] = {QStringLiteral("N° Ord."), QStringLiteral("Data Ord."), QStringLiteral("Ditta"), QStringLiteral("Cliente"),
                              QStringLiteral("Totale")};
    for (int i = 0; i < 5; ++i) {
        reports::Element& t = cliente.header.label({}, {x[i], kRow + 4, width[i], kRow}, titles[i]).bold().pointSize(8);
        if (i == 4)
            t.align(kRight);
    }
    cliente.header.line({0, 2 * kRow + 6, w, 0});
    cliente.footer.label({}, {x[3], 2, width[3], kRow}, QStringLiteral("Tot. cliente : ")).pointSize(8).align(kRight);
    cliente.footer.sum(QStringLiteral("TotCliente"), {x[4], 2, width[4], kRow}, QStringLiteral("TotaliArticoli"), amount)
        .pointSize(8)
        .align(kRight);

    r.detail.height = kRow;
    r.detail.field(QStringLiteral("NOrd_Ditta"), {x[0], 0, width[0], kRow}, QStringLiteral("NOrd_Ditta")).pointSize(8);
    r.detail.field(QStringLiteral("DataOrd"), {x[1], 0, width[1], kRow}, QStringLiteral("DataOrd"), reports::ValueFormat::date()).pointSize(8);
    // The element is named DetDitta while it reads the Ditta field, so its name differs from the
    // principal header's "Ditta" element.
    r.detail.field(QStringLiteral("DetDitta"), {x[2], 0, width[2], kRow}, QStringLiteral("Ditta")).pointSize(8);
    r.detail.field(QStringLiteral("Cliente"), {x[3], 0, width[3], kRow}, QStringLiteral("Cliente")).pointSize(8);
    r.detail.field(QStringLiteral("TotaliArticoli"), {x[4], 0, width[4], kRow}, QStringLiteral("TotaliArticoli"), amount)
        .pointSize(8)
        .align(kRight);

    // Only the footer's layout is declared here; open() fills it through applyAgentFooter.
    orders::bands::declareAgentFooter(r);
}

ScostamentoReport::ScostamentoReport(db::Database& db) : rows(db), Rep_Appo_Scostamento(QStringLiteral("Confronto dati"))
{
    declare();
}

// The whole table is read, in the order it was written (rowid). `start`, `end` and `compareYear`
// go only into the title.
bool ScostamentoReport::open(const QDate& start, const QDate& end, const QString& compareYear)
{
    rows.close();
    rows.setQuery(QStringLiteral("SELECT Mese, NumMese, FattAnCorrente, FattAnConfronto, Diff_Fatturato, Scostamento FROM Appo_Scostamento "
                                 "ORDER BY rowid"));
    rows.open();
    Rep_Appo_Scostamento.element(QStringLiteral("Titolo")).text = QStringLiteral("Confronto dati periodo dal ") + core::fmt::date(start)
                                                                 + QStringLiteral(" al ") + core::fmt::date(end)
                                                                 + QStringLiteral(" con anno ") + compareYear;
    return !rows.isEmpty();
}

void ScostamentoReport::declare()
{
    reports::Report& r = Rep_Appo_Scostamento;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    const qreal month = 70;
    // After the 70-unit month column, the four value columns share the rest equally. With w = 550,
    // col = 120, so left(1) = 70, left(4) = 430, and the last column ends at 550.
    const qreal col = (w - month) / 4;
    const QString titles[] = {QStringLiteral("Mese"), QStringLiteral("Ord. periodo corrente"), QStringLiteral("Ord. periodo confronto"),
                              QStringLiteral("Differenza periodo"), QStringLiteral("Scostamento %")};
    const QString fields[] = {QStringLiteral("Mese"), QStringLiteral("FattAnCorrente"), QStringLiteral("FattAnConfronto"),
                              QStringLiteral("Diff_Fatturato"), QStringLiteral("Scostamento")};
    const auto left = [&](int i) { return i == 0 ? 0 : month + (i - 1) * col; };
    const auto wide = [&](int i) { return i == 0 ? month : col; };

    // The page header is 2·13 + 18 = 44 units high. The title fills 0–18, the column titles sit at
    // 22, and the rule sits at 40.
    r.pageHeader.height = 2 * kRow + 18;
    r.pageHeader.label(QStringLiteral("Titolo"), {0, 0, w, 18}, {}).bold().pointSize(11).wrap();
    for (int i = 0; i < 5; ++i) {
        reports::Element& t = r.pageHeader.label({}, {left(i), 22, wide(i), kRow}, titles[i]).bold().pointSize(8);
        if (i > 0)
            t.align(kRight);
    }
    r.pageHeader.line({0, 2 * kRow + 14, w, 0});

    r.detail.height = kRow;
    r.detail.field(fields[0], {left(0), 0, wide(0), kRow}, fields[0]).pointSize(8);
    for (int i = 1; i < 4; ++i)
        r.detail.field(fields[i], {left(i), 0, wide(i), kRow}, fields[i], reportPicture(Picture::ReportAmount)).pointSize(8).align(kRight);
    // Only the deviation column uses the percent picture; the three columns before it are amounts.
    r.detail.field(fields[4], {left(4), 0, wide(4), kRow}, fields[4], reportPicture(Picture::PercentReport)).pointSize(8).align(kRight);

    r.summary.height = kRow + 8;
    r.summary.line({0, 2, w, 0});
    r.summary.label({}, {left(0), 5, wide(0), kRow}, QStringLiteral("Totali")).bold().pointSize(8);
    // Only the three amount columns are totalled; the summary leaves the percentage column empty.
    for (int i = 1; i < 4; ++i)
        r.summary.sum(QStringLiteral("Tot_") + fields[i], {left(i), 5, wide(i), kRow}, fields[i], reportPicture(Picture::ReportAmount))
            .bold()
            .pointSize(8)
            .align(kRight);

    r.pageFooter.height = 16;
    // The page number spans the full width and sits at the right.
    r.pageFooter.pageNumber({0, 2, w, 12}).pointSize(8).align(kRight);
}

} // namespace statistics
