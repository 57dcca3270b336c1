/*
 * Describes the commission statement report. The constructor declares the layout once: page
 * header, groups by principal, client, order number and order date, detail columns, partial and
 * grand sums, and the agent footer, all bound to the rows data set. Each open() re-runs the
 * StatProvv query into rows and fills the per-run texts: title, commission label and agent footer.
 * It returns whether there is anything to print.
 */
#include "statistics/DistintaReport.h"

#include "core/Format.h"
#include "orders/FulfilmentReport.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentTexts.h"
#include "statistics/StatPictures.h"

namespace statistics {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
// The height of one printed line, from which every band's offsets below are built.
constexpr qreal kRow = 13;

} // namespace

DistintaReport::DistintaReport(db::Database& db) : rows(db), Rep_Distinta(QStringLiteral("Distinta provvigioni")), db_(db)
{
    // Runs after every member is built, so rows and Rep_Distinta exist when the report is bound to
    // rows.
    declare();
}

bool DistintaReport::open(const StatProvv& stat)
{
    const StatSql q = stat.distintaQuery();
    // Closes before setting the new query, so a second open replaces the previous run's rows.
    rows.close();
    rows.setQuery(q.sql, q.params);
    rows.open();
    const StatOrdiniOptions& o = stat.options().base;
    Rep_Distinta.element(QStringLiteral("Titolo")).text =
        QStringLiteral("Distinta provvigioni periodo : ") + core::fmt::date(o.start) + QStringLiteral(" - ") + core::fmt::date(o.end);
    Rep_Distinta.element(QStringLiteral("LblProvvigione")).text = stat.commissionLabel();
    // The agent letterhead is loaded from the database on every open.
    orders::bands::applyAgentFooter(Rep_Distinta, orders::loadAgentLetterhead(db_));
    // False on an empty result; the texts are set all the same.
    return !rows.isEmpty();
}

void DistintaReport::declare()
{
    reports::Report& r = Rep_Distinta;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    const reports::ValueFormat amount = reportPicture(Picture::ReportAmount);
    // Codice, Articolo, UM, Qta, Prz. Un., Costo articolo, Tot. Provv. A total of nine digits before the
    // decimals, bold, a blank apart: the commission's in its own column, the value's with the room of the
    // unit price beside it (the captions end before it).
    const qreal width[] = {75, w - 75 - 30 - 46 - 71 - 72 - 96, 30, 46, 71, 72, 96};
    qreal x[7];
    x[0] = 0;
    // Left edges as running sums: 0, 75, w-315, w-285, w-239, w-168, w-96, so the last column ends
    // at w.
    for (int i = 1; i < 7; ++i)
        x[i] = x[i - 1] + width[i - 1];

    r.pageHeader.height = 26;
    r.pageHeader.label(QStringLiteral("Titolo"), {0, 0, w, 18}, {}).bold().pointSize(11).wrap();
    r.pageHeader.line({0, 22, w, 0});

    // The two numbers are the header and footer band heights, as the DataOrd group shows; zero for
    // both means this level prints no band of its own.
    r.addGroup(QStringLiteral("IdMand"), 0, 0);
    // The header height of 3*kRow+6, which is 45, holds three lines at y 3, 17 and 31, the last
    // ending at 44.
    reports::Group& cliente = r.addGroup(QStringLiteral("IdCli"), 3 * kRow + 6, 0);
    cliente.header.label({}, {0, 3, 60, kRow}, QStringLiteral("Ditta : ")).bold().pointSize(9);
    cliente.header.field(QStringLiteral("Ditta"), {60, 3, w - 60, kRow}, QStringLiteral("Ditta")).bold().pointSize(9);
    cliente.header.label({}, {0, kRow + 4, 60, kRow}, QStringLiteral("Cliente : ")).bold().pointSize(9);
    cliente.header.field(QStringLiteral("Cliente"), {60, kRow + 4, w - 60, kRow}, QStringLiteral("Cliente")).bold().pointSize(9);
    // Left empty here; open() fills it with the run's commission label.
    cliente.header.label(QStringLiteral("LblProvvigione"), {0, 2 * kRow + 5, w, kRow}, {}).pointSize(8);
    r.addGroup(QStringLiteral("NOrd_Ditta"), 0, 0);
    reports::Group& data = r.addGroup(QStringLiteral("DataOrd"), 2 * kRow + 8, kRow + 6);
    data.keepTogether = true;
    data.header.label({}, {0, 2, 60, kRow}, QStringLiteral("N° ordine :")).pointSize(8);
    data.header.field(QStringLiteral("NOrd_Ditta"), {60, 2, 80, kRow}, QStringLiteral("NOrd_Ditta")).bold().pointSize(8);
    data.header.label({}, {150, 2, 70, kRow}, QStringLiteral("Data ordine :")).pointSize(8);
    data.header.field(QStringLiteral("DataOrd"), {220, 2, 80, kRow}, QStringLiteral("DataOrd"), reports::ValueFormat::date()).bold().pointSize(8);
    const QString titles[] = {QStringLiteral("Codice "),  QStringLiteral("Articolo"),       QStringLiteral("UM"),         QStringLiteral("Qta"),
                              QStringLiteral("Prz. Un."), QStringLiteral("Costo articolo"), QStringLiteral("Tot. Provv.")};
    for (int i = 0; i < 7; ++i) {
        reports::Element& t = data.header.label({}, {x[i], kRow + 4, width[i], kRow}, titles[i]).bold().pointSize(8);
        // From Qta onwards the captions are right-aligned, like the figures below them.
        if (i >= 3)
            t.align(kRight);
    }
    data.header.line({0, 2 * kRow + 6, w, 0});
    // The caption spans Articolo, UM and Qta, so it ends at x[4], where the sums begin.
    const qreal captions = width[1] + width[2] + width[3];
    data.footer.label({}, {x[1], 3, captions, kRow}, QStringLiteral("Totali parziali -->")).bold().pointSize(8).align(kRight);
    // Spans Prz. Un. and Costo articolo, 71 + 72 = 143 wide.
    data.footer.sum(QStringLiteral("ParzArticolo"), {x[4], 3, width[4] + width[5], kRow}, QStringLiteral("TArticolo"), amount)
        .bold()
        .pointSize(8)
        .align(kRight);
    data.footer.sum(QStringLiteral("ParzProvv"), {x[6], 3, width[6], kRow}, QStringLiteral("Provvigione"), amount).bold().pointSize(8).align(kRight);

    r.detail.height = kRow;
    const QString fields[] = {QStringLiteral("CodArt"), QStringLiteral("DesArticolo"), QStringLiteral("UM"),         QStringLiteral("Qta"),
                              QStringLiteral("PrzUn"),  QStringLiteral("TArticolo"),   QStringLiteral("Provvigione")};
    for (int i = 0; i < 7; ++i) {
        // Qta prints with one decimal; price, article total and commission use the amount picture;
        // the rest print plain.
        reports::ValueFormat f = i == 3 ? reports::ValueFormat::number(1) : i >= 4 ? amount : reports::ValueFormat::plain();
        reports::Element& e = r.detail.field(fields[i], {x[i], 0, width[i], kRow}, fields[i], f).pointSize(8);
        if (i >= 3)
            e.align(kRight);
        if (i == 1)
            e.wrap();
    }

    // The summary height of 23 holds the rule at y 3 and the totals from y 6 to 19.
    r.summary.height = kRow + 10;
    r.summary.line({0, 3, w, 0});
    r.summary.label({}, {x[1], 6, captions, kRow}, QStringLiteral("Totali generali -->")).bold().pointSize(9).align(kRight);
    r.summary.sum(QStringLiteral("TotArticolo"), {x[4], 6, width[4] + width[5], kRow}, QStringLiteral("TArticolo"), amount)
        .bold()
        .pointSize(9)
        .align(kRight);
    r.summary.sum(QStringLiteral("TotProvvigione"), {x[6], 6, width[6], kRow}, QStringLiteral("Provvigione"), amount).bold().pointSize(9).align(kRight);

    // Only declares the footer band; open() fills it through applyAgentFooter.
    orders::bands::declareAgentFooter(r);
}

} // namespace statistics
