/*
 * Lays out and fills the printed ranking of every client by ordered value in a period. The
 * constructor binds the report to its dataset and declares the bands once. open reruns the ranking
 * query and sets the title, and it must run before printing. While the report prints, a counter
 * decides which rows are coloured: the report's start resets it and each detail band raises it.
 */
#include "statistics/TopDownReport.h"

#include "core/Format.h"
#include "statistics/StatPictures.h"
#include "statistics/StatRiepilogo.h"

namespace statistics {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr qreal kRow = 14;
// The counter starts at 2 for the title and the column titles. Rows print coloured while it runs
// from 2 to 21, which is the first twenty detail rows.
constexpr int kHighlightedBands = 22;
const QColor kSilver(192, 192, 192);

} // namespace

TopDownReport::TopDownReport(db::Database& db) : rows(db), Rep_TopDown(QStringLiteral("Ordinato clienti"))
{
    declare();
}

bool TopDownReport::open(const StatPeriod& period)
{
    const StatSql q = rankingQuery(RankingKind::Clienti, period);
    // The dataset is closed before its query changes, so a second open with another period runs
    // the new query.
    rows.close();
    rows.setQuery(q.sql, q.params);
    rows.open();
    Rep_TopDown.element(QStringLiteral("Titolo")).text =
        QStringLiteral("Ordinato periodo dal ") + core::fmt::date(period.start) + QStringLiteral(" al ") + core::fmt::date(period.end);
    return !rows.isEmpty();
}

void TopDownReport::declare()
{
    reports::Report& r = Rep_TopDown;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    // The value column is 130 wide, and the text of both cells keeps 6 units away from the split
    // between them.
    const qreal value = 130;
    const reports::ValueFormat amount = reportPicture(Picture::ReportAmount);

    r.title.height = 26;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 18}, {}).bold().pointSize(12).wrap();
    r.pageHeader.height = kRow + 6;
    r.pageHeader.label({}, {0, 2, value - 6, kRow}, QStringLiteral("Ordinato")).bold().pointSize(9).align(kRight);
    r.pageHeader.label({}, {value + 6, 2, w - value - 6, kRow}, QStringLiteral("RagioneSociale")).bold().pointSize(9);
    r.pageHeader.line({0, kRow + 4, w, 0});

    r.detail.height = kRow;
    reports::Element& valueCell = r.detail.box({0, 0, value, kRow}, 0);
    reports::Element& nameCell = r.detail.box({value, 0, w - value, kRow}, 0);
    r.detail.field(QStringLiteral("SommaDiTotaliArticoli"), {0, 0, value - 6, kRow}, QStringLiteral("SommaDiTotaliArticoli"), amount)
        .pointSize(9)
        .align(kRight);
    r.detail.field(QStringLiteral("RagioneSociale"), {value + 6, 0, w - value - 6, kRow}, QStringLiteral("RagioneSociale")).pointSize(9);

    r.summary.height = kRow + 10;
    r.summary.line({0, 3, w, 0});
    r.summary.sum(QStringLiteral("TotOrdinato"), {0, 6, value - 6, kRow}, QStringLiteral("SommaDiTotaliArticoli"), amount)
        .bold()
        .pointSize(9)
        .align(kRight);
    r.summary.label({}, {value + 6, 6, w - value - 6, kRow}, QStringLiteral("Totale Ordinato ->")).bold().pointSize(9);

    r.pageFooter.height = 16;
    r.pageFooter.pageNumber({0, 2, w, 12}).pointSize(8).align(kRight);

    // The title and the column titles are the first two bands of the first page.
    r.beforePrint = [this] { bandsOnFirstPage_ = 2; };
    // Each detail band reads the counter before raising it, so the fill belongs to the row about
    // to print; from the twenty-first row on, both cells are white.
    r.detail.beforePrint = [this, &valueCell, &nameCell] {
        const bool top = bandsOnFirstPage_ < kHighlightedBands;
        valueCell.fill = top ? QColor(Qt::yellow) : QColor(Qt::white);
        nameCell.fill = top ? kSilver : QColor(Qt::white);
        ++bandsOnFirstPage_;
    };
}

} // namespace statistics
