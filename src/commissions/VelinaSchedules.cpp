/*
 * Builds the two schedule reports of velina rows on a report bound to the rows dataset. The
 * constructor fixes the kind, grouping and today, then declare lays out the title, two nested
 * groups, the detail line, footers with totals, the summary and the page footer. select reruns a
 * query into the dataset, and setHeadings fills the title texts and the notes switch afterwards.
 * This works because the detail's beforePrint hook reads printNotes_ and the current row each time
 * a line prints. The kind decides the columns, the page orientation and the red highlighting of
 * overdue rows, while the grouping decides which key is the outer group.
 */
#include "commissions/VelinaSchedules.h"

#include "commissions/ReportColumns.h"
#include "commissions/VelinaAmounts.h"
#include "core/Format.h"
#include "db/Database.h"
#include "reports/ValueFormat.h"

#include <array>

namespace commissions {

namespace {

using reports::ValueFormat;

// Height of one detail or totals line; footer and header heights are built as multiples of it.
constexpr qreal kRow = 13;
constexpr qreal kGap = 3;   // between two columns
constexpr qreal kFont = 8;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The detail columns of each kind, left to right, and whether each is summed. The amounts are as wide as
// a total of nine digits, so that the totals stand whole on one line: the four of the schedule without
// commissions on a landscape page, the three of the other on a portrait one.
const std::array<ReportColumn, 9> kColumnsSenza = {{{"N° Doc.", "NumVelina", 64, false},
                                              {"Data Doc", "DataVelina", 72, false},
                                              {"Data Scad", "DataScad", 72, false},
                                              {"Data Pag", "DataPag", 72, false},
                                              {"Imp. merce", "ImpVel", 104, true},
                                              {"Imp. con IVA", "ImpVelTot", 104, true},
                                              {"Sald. con IVA", "ImpVelSaldato", 104, true},
                                              {"Avere", "Avere", 104, true},
                                              {"SubAge", "CodSubAge", 64, false}}};
// The commission schedule drops ImpVelTot and Avere and adds ProvvVel. It uses narrower columns
// for the portrait page: the widths add to 534 here against 760 for the landscape schedule.
const std::array<ReportColumn, 8> kColumnsProvv = {{{"N° Doc.", "NumVelina", 48, false},
                                              {"Data Doc", "DataVelina", 60, false},
                                              {"Data Scad", "DataScad", 60, false},
                                              {"Data Pag", "DataPag", 60, false},
                                              {"Imp. merce", "ImpVel", 88, true},
                                              {"Sald. con IVA", "ImpVelSaldato", 88, true},
                                              {"Provvigioni", "ProvvVel", 88, true},
                                              {"SubAge", "CodSubAge", 42, false}}};

// The columns are copied into a vector, so declare can iterate them in the same way whatever the
// kind.
std::vector<ReportColumn> columnsOf(ScheduleKind kind)
{
    if (kind == ScheduleKind::SenzaProvvigioni)
        return {kColumnsSenza.begin(), kColumnsSenza.end()};
    return {kColumnsProvv.begin(), kColumnsProvv.end()};
}

constexpr ColumnStyle kStyle{kRow, kGap, kFont};

} // namespace

QString scheduleReportName(ScheduleKind kind, VelinaGrouping grouping)
{
    // The Clienti grouping appends "2"; for example, ConProvvigioni grouped by Clienti gives
    // Rep_QrySelVelineDetProvv2.
    QString name = kind == ScheduleKind::SenzaProvvigioni ? QStringLiteral("Rep_QrySelVelineDet") : QStringLiteral("Rep_QrySelVelineDetProvv");
    if (grouping == VelinaGrouping::Clienti)
        name += QLatin1Char('2');
    return name;
}

QString scheduleTitle(const QDate& start, const QDate& end)
{
    return QStringLiteral("Documenti con scadenza dal ") + core::fmt::date(start) + QStringLiteral(" al ") + core::fmt::date(end);
}

QString scheduleSubtitle(ScheduleKind kind, const FiltroSubAgente& subAgent)
{
    return (kind == ScheduleKind::SenzaProvvigioni ? QStringLiteral("Distinta ") : QStringLiteral("Distinta provvigioni "))
           + subAgent.subject();
}

bool isOverdue(const QVariant& dataScad, core::Money impVelTot, core::Money impVelSaldato, const QDate& today)
{
    const QDate due = dataScad.isNull() ? QDate() : dataScad.toDate();
    // An invalid date, from a null or unconvertible value, counts as due, and a due date equal to
    // today also counts as due.
    const bool isDue = !due.isValid() || due <= today;
    return isDue && !isPaid(impVelSaldato, impVelTot);
}

VelinaSchedule::VelinaSchedule(db::Database& db, ScheduleKind kind, VelinaGrouping grouping, const QDate& today)
    : rows(db), report(kind == ScheduleKind::SenzaProvvigioni ? QStringLiteral("Scadenzario senza provvigioni")
                                                              : QStringLiteral("Scadenzario con provvigioni"),
                       kind == ScheduleKind::SenzaProvvigioni ? QPageLayout::Landscape : QPageLayout::Portrait),
      kind_(kind), grouping_(grouping), today_(today)
{
    // The layout is declared once here; select and setHeadings later change only the data, the
    // element texts and the notes flag.
    declare();
}

bool VelinaSchedule::select(const VelinaRowQuery& query)
{
    // The dataset is closed before its query changes and then reopened, so each call replaces the
    // previous rows.
    rows.close();
    rows.setQuery(query.sql, query.params);
    rows.open();
    return !rows.isEmpty();
}

void VelinaSchedule::setHeadings(const QString& title, const QString& subtitle, bool printNotes)
{
    report.element(QStringLiteral("Titolo")).text = title;
    report.element(QStringLiteral("Sottotitolo")).text = subtitle;
    // printNotes_ is read only when detail lines print, so setting it after the constructor still
    // takes effect.
    printNotes_ = printNotes;
}

void VelinaSchedule::declare()
{
    reports::Report& r = report;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    const std::vector<ReportColumn> columns = columnsOf(kind_);
    // With Ditte grouping the principal is the outer group and the client the inner one; Clienti
    // swaps the two keys below.
    const bool byPrincipal = grouping_ == VelinaGrouping::Ditte;

    r.title.height = 44;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 20}, {}).bold().pointSize(13).wrap();
    r.title.label(QStringLiteral("Sottotitolo"), {0, 22, w, 16}, {}).bold().pointSize(10);

    // Outer group: a break only, its totals in its footer.
    // The footers' heights follow their lines of totals.
    reports::Group& outer = r.addGroup(byPrincipal ? QStringLiteral("IdMand") : QStringLiteral("IdCli"), 4, 0);
    // The inner header height is 3 * 13 + 10 = 49. It fits the principal line at 4, the client
    // line at 17, the captions at 32 and the rule at 46.
    reports::Group& inner = r.addGroup(byPrincipal ? QStringLiteral("IdCli") : QStringLiteral("IdMand"), 3 * kRow + 10, 0);

    // The inner header repeats principal, client and the column captions.
    reports::Band& h = inner.header;
    h.label({}, {0, 4, 50, kRow}, QStringLiteral("Ditta  :")).bold();
    h.field({}, {50, 4, w - 50, kRow}, QStringLiteral("Ditta")).bold();
    h.label({}, {0, 4 + kRow, 50, kRow}, QStringLiteral("Cliente :")).bold();
    h.field({}, {50, 4 + kRow, w - 50, kRow}, QStringLiteral("Cliente")).bold();
    qreal x = 0;
    const qreal captionY = 6 + 2 * kRow;
    for (const ReportColumn& c : columns) {
        // Each caption is inset by kGap on both sides of its column; a 104-wide amount column
        // leaves 98 for text starting at x + 3.
        reports::Element& e = h.label({}, {x + kGap, captionY, c.width - 2 * kGap, kRow}, QString::fromUtf8(c.caption)).bold().pointSize(kFont);
        if (c.money)
            e.align(kRight);
        x += c.width;
    }
    // At this point x holds the sum of the column widths, so the rule spans only the columns and
    // not the whole content width.
    h.line({0, captionY + kRow + 1, x, 0});

    x = 0;
    for (const ReportColumn& c : columns) {
        // Each detail field is named after its column's field, which is how beforePrint finds the
        // ImpVelTot element by name.
        reports::Element& e = r.detail.field(QString::fromUtf8(c.field), {x + kGap, 0, c.width - 2 * kGap, kRow}, QString::fromUtf8(c.field),
                                             columnFormat(c))
                                  .pointSize(kFont);
        if (c.money)
            e.align(kRight);
        x += c.width;
    }
    // The band is one line high, and the Notes label and field are placed at y = kRow, below that
    // height.
    r.detail.height = kRow;
    r.detail.label(QStringLiteral("EtichettaNote"), {10, kRow, 40, 11}, QStringLiteral("Note :")).pointSize(8).wrap();
    r.detail.field(QStringLiteral("Note"), {50, kRow, w - 50, 11}, QStringLiteral("Note")).pointSize(8).wrap();

    const QString clientTotal = QStringLiteral("Totale cliente");
    const QString principalTotal = QStringLiteral("Totali ditta");
    inner.footer.line({0, 2, x, 0});
    // columnTotals returns the number of total lines it declared, and each line adds kRow to the
    // footer height. Under principal grouping the inner group is the client, hence its client
    // label.
    inner.footer.height = 8 + columnTotals(inner.footer, columns, kStyle, QStringLiteral("Inner_"), byPrincipal ? clientTotal : principalTotal, 4) * kRow;
    outer.footer.height = 13 + columnTotals(outer.footer, columns, kStyle, QStringLiteral("Outer_"), byPrincipal ? principalTotal : clientTotal, 6) * kRow;

    r.summary.line({0, 2, x, 0}, 1);
    // The grand totals get their own prefix and label but are sized the same way as the group
    // footers.
    r.summary.height = 12 + columnTotals(r.summary, columns, kStyle, QStringLiteral("Tot_"), QStringLiteral("TOTALI GENERALI"), 6) * kRow;

    r.pageFooter.height = 18;
    r.pageFooter.line({0, 2, w, 0});
    r.pageFooter.label({}, {0, 4, w / 2, 12}, QStringLiteral("Stampato con Corvalto")).pointSize(7);
    // The page number fills the right half of the footer and is aligned to the right.
    r.pageFooter.pageNumber({w / 2, 4, w / 2, 12}).pointSize(7).align(kRight);

    // The hook runs before each detail line prints and reads the current row, so note visibility
    // and colour are decided per row.
    r.detail.beforePrint = [this] {
        const bool showNote = printNotes_ && !rows.field(QStringLiteral("Note")).asString().trimmed().isEmpty();
        report.element(QStringLiteral("EtichettaNote")).visible = showNote;
        report.element(QStringLiteral("Note")).visible = showNote;
        // Only the schedule without commissions has an ImpVelTot column, so the commission kind
        // returns before colouring.
        if (kind_ != ScheduleKind::SenzaProvvigioni)
            return;
        const bool overdue = isOverdue(rows.field(QStringLiteral("DataScad")).value(), rows.field(QStringLiteral("ImpVelTot")).asMoney(),
                                       rows.field(QStringLiteral("ImpVelSaldato")).asMoney(), today_);
        // Black is set explicitly for rows that are not overdue, so the red of an earlier overdue
        // row does not carry over to later rows.
        report.element(QStringLiteral("ImpVelTot")).color = overdue ? QColor(Qt::red) : QColor(Qt::black);
    };
}

} // namespace commissions
