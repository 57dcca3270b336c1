/*
 * Lays out the printed remittance list once, in the constructor, over the Dataset `rows`. select()
 * reads Appo_Distinte in insertion order and adds the computed Avere column. prepareFor() fills
 * the headings, the letterhead, the document name and the e-mail, so the order of calls is
 * construct, select, prepareFor, then print. Rows are grouped by IdMand and then IdCli, with
 * totals for each client, each principal and overall placed by columnTotals. A hook before each
 * detail row colours the document amount red when the row is overdue.
 */
#include "commissions/RemittanceReport.h"

#include "commissions/RemittanceLists.h"
#include "commissions/ReportColumns.h"
#include "commissions/VelinaSchedules.h"
#include "core/Format.h"
#include "db/Database.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentTexts.h"
#include "reports/ValueFormat.h"

#include <QtCore/QVariantHash>

namespace commissions {

namespace {

// Sizes in report units: the height of a line of text, the padding on each side of a column, and
// the point size of the table text.
constexpr qreal kRow = 12;
constexpr qreal kGap = 2;
constexpr qreal kFont = 8;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The two amounts side by side as wide as a total of nine digits, so that the totals stand whole on one
// line; the total of "Avere" takes the room of the description before it.
const std::vector<ReportColumn> kColumns = {{"N° Doc.", "NumVelina", 44, false},
                                            {"Data Doc", "DataVelina", 52, false},
                                            {"Imp. con IVA", "ImpVelTot", 86, true},
                                            {"Sald. con IVA", "ImpVelSaldato", 86, true},
                                            {"Data Scad", "DataScad", 52, false},
                                            {"Data Pag", "DataPag", 52, false},
                                            {"Documento / Titolo", "DescrVelina", 103, false},
                                            {"Avere", "Avere", 64, true}};
// The same sizes are handed to columnTotals, so the totals line up with the detail columns.
constexpr ColumnStyle kStyle{kRow, kGap, kFont};

} // namespace

// declare() runs only here, so the layout stays fixed for the life of the object and only the data
// and headings change.
RemittanceReport::RemittanceReport(db::Database& db, const QDate& today)
    : rows(db), report(remittanceDocumentName(today)), db_(db), today_(today)
{
    declare();
}

bool RemittanceReport::select()
{
    // Closed and queried again, so each call sees what fillRemittanceList last wrote.
    rows.close();
    // ORDER BY rowid gives the insertion order, which fillRemittanceList made the grid's query
    // order. Avere treats a null as zero: 1200.00 billed and 200.00 paid give 1000.00.
    rows.setQuery(QStringLiteral("SELECT Appo_Distinte.*, IFNULL(ImpVelTot, 0) - IFNULL(ImpVelSaldato, 0) AS Avere "
                                 "FROM Appo_Distinte ORDER BY rowid"));
    rows.open();
    return !rows.isEmpty();
}

void RemittanceReport::prepareFor(const QDate& start, const QDate& end, const QVariant& idMand)
{
    // Sets the text of the two heading labels that declare() left blank.
    report.element(QStringLiteral("Periodo")).text = scheduleTitle(start, end);
    report.element(QStringLiteral("Data")).text = QStringLiteral("Distinta Incassi al ") + core::fmt::date(today_);
    // The letterhead comes from the first Rivova row by IdAgente.
    orders::bands::applyAgentFooter(
        report, orders::agentLetterhead(db_.query(QStringLiteral("SELECT * FROM Rivova ORDER BY IdAgente LIMIT 1")).record()));
    // The principal is looked up by the key chosen in the panel. Its name makes up the mail
    // subject, and its EMail is passed to applyEmail.
    const db::QueryResult principal =
        db_.query(QStringLiteral("SELECT RagioneSociale, EMail FROM Mandante WHERE Idmand = ?"), {idMand.toLongLong()});
    const QString subject = remittanceMailSubject(today_, principal.first(QStringLiteral("RagioneSociale")).toString());
    orders::bands::applyEmail(report, principal.first(QStringLiteral("EMail")).toString(), subject, subject);
    report.setDocumentName(remittanceDocumentName(today_));
}

void RemittanceReport::declare()
{
    reports::Report& r = report;
    // Every field, sum and group key of the report reads from `rows`.
    r.setData(&rows);
    const qreal w = r.contentWidth();

    // The two heading labels carry no text until prepareFor names them by "Periodo" and "Data".
    r.pageHeader.height = 30;
    r.pageHeader.label(QStringLiteral("Periodo"), {0, 0, w * 0.6, 16}, {}).bold().pointSize(10);
    r.pageHeader.label(QStringLiteral("Data"), {w * 0.6, 0, w * 0.4, 16}, {}).bold().pointSize(10).align(kRight);

    // The footers' heights follow their lines of totals.
    reports::Group& principal = r.addGroup(QStringLiteral("IdMand"), 2, 0);
    // The 3*kRow + 10 = 46 given to the client group matches its header below, whose captions end
    // at 42 with the rule at 43.
    reports::Group& client = r.addGroup(QStringLiteral("IdCli"), 3 * kRow + 10, 0);

    reports::Band& h = client.header;
    h.label({}, {0, 4, 50, kRow}, QStringLiteral("Ditta  :")).bold();
    h.field({}, {50, 4, w - 50, kRow}, QStringLiteral("Ditta")).bold();
    h.label({}, {0, 4 + kRow, 50, kRow}, QStringLiteral("Cliente :")).bold();
    h.field({}, {50, 4 + kRow, w - 50, kRow}, QStringLiteral("Cliente")).bold();
    qreal x = 0;
    // 6 + 2*12 = 30: the captions sit below the Ditta line at 4 and the Cliente line at 16.
    const qreal captionY = 6 + 2 * kRow;
    for (const ReportColumn& c : kColumns) {
        // Each caption is inset by kGap on both sides, like its field. Money captions are
        // right-aligned to sit over the right-aligned amounts.
        reports::Element& e = h.label({}, {x + kGap, captionY, c.width - 2 * kGap, kRow}, QString::fromUtf8(c.caption)).bold().pointSize(kFont);
        if (c.money)
            e.align(kRight);
        x += c.width;
    }
    // x is now the sum of the column widths (539), so the rule spans the whole table.
    h.line({0, captionY + kRow + 1, x, 0});

    x = 0;
    // Each row is two lines tall so that DescrVelina, the only wrapped field, can take a second
    // line.
    r.detail.height = 2 * kRow;
    for (const ReportColumn& c : kColumns) {
        // Each element is named after its field, which lets beforePrint find "ImpVelTot" by name.
        reports::Element& e = r.detail.field(QString::fromUtf8(c.field), {x + kGap, 0, c.width - 2 * kGap, 2 * kRow},
                                             QString::fromUtf8(c.field), columnFormat(c))
                                  .pointSize(kFont);
        if (c.money)
            e.align(kRight);
        if (QString::fromUtf8(c.field) == QLatin1String("DescrVelina"))
            e.wrap();
        x += c.width;
    }

    client.footer.line({0, 2, x, 0});
    // Client totals start at y 4 and principal totals at y 6. Each footer grows by one row per
    // line of totals: a client footer with two lines of totals is 8 + 2*12 = 32.
    client.footer.height = 8 + columnTotals(client.footer, kColumns, kStyle, QStringLiteral("Cli_"), QStringLiteral("Totale cliente"), 4) * kRow;
    principal.footer.height = 12 + columnTotals(principal.footer, kColumns, kStyle, QStringLiteral("Ditta_"), QStringLiteral("Totali ditta"), 6) * kRow;
    r.summary.line({0, 2, x, 0}, 1);
    r.summary.height = 12 + columnTotals(r.summary, kColumns, kStyle, QStringLiteral("Tot_"), QStringLiteral("TOTALI GENERALI"), 6) * kRow;

    orders::bands::declareAgentFooter(r);

    // Runs before each detail row. The colour is set both ways because the same element prints
    // every row, so a red would otherwise carry over to the rows after an overdue one.
    r.detail.beforePrint = [this] {
        const bool overdue = isOverdue(rows.field(QStringLiteral("DataScad")).value(), rows.field(QStringLiteral("ImpVelTot")).asMoney(),
                                       rows.field(QStringLiteral("ImpVelSaldato")).asMoney(), today_);
        report.element(QStringLiteral("ImpVelTot")).color = overdue ? QColor(Qt::red) : QColor(Qt::black);
    };
}

} // namespace commissions
