/*
 * Computes the article comparison in memory and prints it from the Appo_Scost_Art table. summary
 * runs the per-line query for one period and sums it per principal, client, sub-agent and article.
 * scostArticoli merges the current period with the compare period, when that is active, into one
 * row per four-name key, then derives averages and deviations. storeScostArticoli replaces the
 * table's contents with those rows and ScostArticoliReport::open reads them back, so the report
 * shows a run only after it has been stored. The report's group footers recompute averages and
 * deviations from their summed columns instead of adding the row values.
 */
#include "statistics/ScostArticoli.h"

#include "core/Format.h"
#include "db/Database.h"
#include "orders/FulfilmentReport.h"
#include "orders/OrderDocumentBands.h"
#include "orders/OrderDocumentTexts.h"
#include "statistics/Deviation.h"
#include "statistics/StatArticoli.h"
#include "statistics/StatPictures.h"

#include <array>
#include <map>

namespace statistics {

namespace {

using Key = std::array<QString, 4>;

// One grouped result row: the value summed from TotRigaPesoVar and the quantity summed with null
// quantities counted as 0.
struct Summary {
    Key key;
    core::Money valore;
    double qta = 0;
};

// Qry_Scost_Art / Qry_Scost_Art_Conf: the lines of a period summed per principal, client, sub-agent,
// category and article.
std::vector<Summary> summary(db::Database& db, const FiltroStatOrdini& filtro, const StatPeriod& period)
{
    // Quantities kind with no ORDER BY, since the outer GROUP BY makes the inner order irrelevant.
    const StatSql lines = articleLinesQuery(filtro, period, LineQuery::Quantities, {});
    // Also grouped by Categoria, which is not part of the key, so one key can come back in several
    // rows; scostArticoli adds these together instead of overwriting.
    const db::QueryResult r =
        db.query(QStringLiteral("SELECT Q6.Ditta, Q6.Cliente, Q6.SubAgente, Q6.DesArticolo, Sum(Q6.TotRigaPesoVar), Sum(coalesce(Q6.Qta, 0)) FROM (")
                     + lines.sql + QStringLiteral(") Q6 GROUP BY Q6.DesArticolo, Q6.Ditta, Q6.Cliente, Q6.SubAgente, Q6.Categoria"),
                 lines.params);
    std::vector<Summary> out;
    // The article label is trimmed, so labels differing only in trailing blanks fall under one
    // key.
    for (const QVariantList& row : r.rows)
        out.push_back({{row.at(0).toString(), row.at(1).toString(), row.at(2).toString(), row.at(3).toString().trimmed()},
                       core::Money::fromDb(row.at(4)),
                       row.at(5).toDouble()});
    return out;
}

// Value per unit of quantity: 600 over 3 gives 200, while a quantity of 0 gives a default Money
// rather than a division by zero.
core::Money average(core::Money value, double qta)
{
    return qta == 0 ? core::Money() : core::Money::fromDouble(value.toDouble() / qta);
}

// Shared layout units: figures right-aligned and vertically centred, rows 11 high, 7-point type.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
constexpr qreal kRow = 11;
constexpr qreal kFont = 7;

} // namespace

QString crossYearRefusal(const QDate& start, const QDate& end)
{
    // Only the years are compared: a span from 1 November to 31 January of the next year is
    // refused, and any span inside one year passes.
    if (start.year() == end.year())
        return {};
    return QStringLiteral("Non è possibile eseguire il\r\nconfronto tra periodi a cavallo \r\ndi due anni diversi.");
}

std::vector<ScostArtRow> scostArticoli(db::Database& db, const FiltroStatOrdini& filtro)
{
    // The map keeps rows sorted by the key's order (principal, client, sub-agent, article), and
    // operator[] creates a default row the first time a key is seen.
    std::map<Key, ScostArtRow> rows;
    // The names are rewritten on every lookup; this fills a row that operator[] has just created
    // and leaves an existing one unchanged.
    const auto rowOf = [&rows](const Key& k) -> ScostArtRow& {
        ScostArtRow& row = rows[k];
        row.ditta = k[0];
        row.cliente = k[1];
        row.subAgente = k[2];
        row.articolo = k[3];
        return row;
    };
    for (const Summary& s : summary(db, filtro, filtro.period())) {
        ScostArtRow& row = rowOf(s.key);
        row.ordAnCor += s.valore;
        row.qtaAnCor += s.qta;
    }
    // Without an active comparison the compare columns keep their defaults, so each compare
    // average comes out as 0 through average's zero-quantity case.
    if (filtro.compareActive()) {
        // Keys found only in the compare period get a row too, with zero current value and
        // quantity.
        for (const Summary& s : summary(db, filtro, filtro.comparePeriod())) {
            ScostArtRow& row = rowOf(s.key);
            row.ordAnConf += s.valore;
            row.qtaAnConf += s.qta;
        }
    }
    std::vector<ScostArtRow> out;
    // Derived values are computed only after both periods are merged: an article with two summary
    // rows of 300 each over 3 units in all, and nothing in the compare period, gets current
    // average 200, compare average 0 and the deviation the rule gives for current-only.
    for (auto& [key, row] : rows) {
        row.valMedAnCor = average(row.ordAnCor, row.qtaAnCor);
        row.valMedAnConf = average(row.ordAnConf, row.qtaAnConf);
        row.scoOrd = scostamento(row.ordAnCor, row.ordAnConf);
        row.scoQta = scostamento(row.qtaAnCor, row.qtaAnConf);
        out.push_back(row);
    }
    return out;
}

void storeScostArticoli(db::Database& db, const std::vector<ScostArtRow>& rows)
{
    // The delete and every insert go through one transaction and are committed together after the
    // last insert.
    db::Transaction tx(db);
    // Emptied first, so the table holds only the rows of this run and the report never mixes two
    // runs.
    db.exec(QStringLiteral("DELETE FROM Appo_Scost_Art"));
    for (const ScostArtRow& r : rows)
        db.exec(QStringLiteral("INSERT INTO Appo_Scost_Art (Ditta, Cliente, SubAgente, Articolo, OrdAnCor, OrdAnConf, QtaAnCor, QtaAnConf, "
                               "ValMedAnCor, ValMedAnConf, ScoQta, ScoOrd) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {r.ditta, r.cliente, r.subAgente, r.articolo, r.ordAnCor.toDb(), r.ordAnConf.toDb(), r.qtaAnCor, r.qtaAnConf,
                 r.valMedAnCor.toDb(), r.valMedAnConf.toDb(), r.scoQta, r.scoOrd});
    tx.commit();
}

QString scostTitle(const StatOrdiniOptions& o, const QString& zonePart, const QString& typePart)
{
    // Both title forms share the " e qta dal … al …" part built from o.start and o.end.
    const QString period = QStringLiteral(" e qta dal ") + core::fmt::date(o.start) + QStringLiteral(" al ") + core::fmt::date(o.end);
    const QString title = o.season ? QString(QStringLiteral("Scostamento ordinato") + period + QStringLiteral("  Stagione : ") + *o.season)
                                   : QString(QStringLiteral("Confronto ordinato") + period);
    // A compareYear with no value prints as 0.
    return title + QStringLiteral(" e stesso periodo anno ") + QString::number(o.compareYear.value_or(0)) + zonePart + QStringLiteral(" ")
           + typePart;
}

ScostArticoliReport::ScostArticoliReport(db::Database& db)
    : rows(db), Rep_Appo_Scost_Art(QStringLiteral("Confronto e scostamenti articoli"), QPageLayout::Landscape), db_(db)
{
    reports::Report& r = Rep_Appo_Scost_Art;
    r.setData(&rows);
    // The article column is 210 wide and the eight figure columns share the rest equally: with a
    // content width of 770, col is 70 and column 3 starts at 420.
    const qreal w = r.contentWidth();
    const reports::ValueFormat amount = reportPicture(Picture::ReportAmount);
    const reports::ValueFormat number = reports::ValueFormat::number(2);
    struct Col {
        QString title;
        QString field;
        bool money;
    };
    // The index order matters: the footers sum columns 0, 1, 3 and 4 and compute 2, 5, 6 and 7 by
    // position.
    const Col cols[] = {{QStringLiteral("Ord. An. Corr."), QStringLiteral("OrdAnCor"), true},
                        {QStringLiteral("Qta. An. Corr."), QStringLiteral("QtaAnCor"), false},
                        {QStringLiteral("Val.Med.Cor"), QStringLiteral("ValMedAnCor"), true},
                        {QStringLiteral("Ord. An. Confr."), QStringLiteral("OrdAnConf"), true},
                        {QStringLiteral("Qta. An. Confr."), QStringLiteral("QtaAnConf"), false},
                        {QStringLiteral("Val.Med.Confr."), QStringLiteral("ValMedAnConf"), true},
                        {QStringLiteral("Sc.Ord(%)"), QStringLiteral("ScoOrd"), false},
                        {QStringLiteral("Sc.Qta(%)"), QStringLiteral("ScoQta"), false}};
    const qreal first = 210;
    const qreal col = (w - first) / 8;
    const auto xOf = [&](int i) { return first + i * col; };

    r.pageHeader.height = 22;
    reports::Element& title = r.pageHeader.label(QStringLiteral("Titolo"), {0, 0, w, 16}, {}).bold().pointSize(10).wrap().align(Qt::AlignCenter);
    title.color = Qt::red;

    // Groups nest in the order they are added: Ditta, then SubAgente, then Cliente in the loop;
    // the first two are added with zero sizes, Ditta's footer gets its height in the loop and
    // SubAgente gets no bands here.
    r.addGroup(QStringLiteral("Ditta"), 0, 0);
    r.addGroup(QStringLiteral("SubAgente"), 0, 0);
    // Totals of the client and of the principal: the four sums, the averages and deviations of the sums.
    for (const QString& level : {QStringLiteral("Ditta"), QStringLiteral("Cliente")}) {
        // Ditta reuses the first group added; Cliente is created here with 52 (4 × 11 + 8), which
        // fits its header below: name lines at 3, 14 and 25, captions at 36 and the rule at 50.
        reports::Group& g = level == QStringLiteral("Ditta") ? r.groups().front() : r.addGroup(QStringLiteral("Cliente"), 4 * kRow + 8, kRow + 6);
        g.footer.height = kRow + 6;
        g.footer.label({}, {0, 3, first, kRow}, level == QStringLiteral("Ditta") ? QStringLiteral("Tot. generale : ") : QStringLiteral("Tot. cliente : "))
            .bold()
            .pointSize(kFont);
        // Sum names carry the level, as Ditta_OrdAnCor and Cliente_OrdAnCor, so each footer reads
        // its own running totals.
        const auto sumName = [level](const QString& field) -> QString { return level + QStringLiteral("_") + field; };
        for (const int i : {0, 1, 3, 4})
            g.footer.sum(sumName(cols[i].field), {xOf(i), 3, col, kRow}, cols[i].field, cols[i].money ? amount : number)
                .bold()
                .pointSize(kFont)
                .align(kRight);
        // Averages and deviations are recomputed from the footer sums rather than summed: articles
        // at 100 over 1 unit and 300 over 3 units give 400 over 4, an average of 100, not 400.
        const auto total = [this, sumName](const QString& field) { return Rep_Appo_Scost_Art.sum(sumName(field)); };
        g.footer.computed({}, {xOf(2), 3, col, kRow}, [total]() -> QString {
            return statPicture(Picture::ReportAmount, average(total(QStringLiteral("OrdAnCor")), total(QStringLiteral("QtaAnCor")).toDouble()).toDouble());
        }).bold().pointSize(kFont).align(kRight);
        g.footer.computed({}, {xOf(5), 3, col, kRow}, [total]() -> QString {
            return statPicture(Picture::ReportAmount, average(total(QStringLiteral("OrdAnConf")), total(QStringLiteral("QtaAnConf")).toDouble()).toDouble());
        }).bold().pointSize(kFont).align(kRight);
        g.footer.computed({}, {xOf(6), 3, col, kRow}, [total]() -> QString {
            return core::fmt::number(scostamento(total(QStringLiteral("OrdAnCor")), total(QStringLiteral("OrdAnConf"))), 2);
        }).bold().pointSize(kFont).align(kRight);
        g.footer.computed({}, {xOf(7), 3, col, kRow}, [total]() -> QString {
            // The quantity deviation is taken on the two quantity sums as doubles, with the same
            // rule as for the rows.
            return core::fmt::number(scostamento(total(QStringLiteral("QtaAnCor")).toDouble(), total(QStringLiteral("QtaAnConf")).toDouble()), 2);
        }).bold().pointSize(kFont).align(kRight);
        if (level == QStringLiteral("Cliente")) {
            // A client's block is kept together rather than split across pages.
            g.keepTogether = true;
            const QString heading[][2] = {{QStringLiteral("Ditta  :"), QStringLiteral("Ditta")},
                                          {QStringLiteral("Cliente :"), QStringLiteral("Cliente")},
                                          {QStringLiteral("SubAge. :"), QStringLiteral("SubAgente")}};
            for (int i = 0; i < 3; ++i) {
                g.header.label({}, {0, 3 + i * kRow, 60, kRow}, heading[i][0]).bold().pointSize(kFont);
                g.header.field({}, {62, 3 + i * kRow, w - 62, kRow}, heading[i][1]).pointSize(kFont);
            }
            g.header.label({}, {0, 3 + 3 * kRow, first, kRow}, QStringLiteral("Articolo")).bold().pointSize(kFont);
            for (int i = 0; i < 8; ++i)
                g.header.label({}, {xOf(i), 3 + 3 * kRow, col, kRow}, cols[i].title).bold().pointSize(kFont).align(kRight);
            g.header.line({0, 4 * kRow + 6, w, 0});
        }
    }

    r.detail.height = kRow;
    // The article label wraps within the first column, leaving 4 units before the first figure.
    r.detail.field(QStringLiteral("Articolo"), {0, 0, first - 4, kRow}, QStringLiteral("Articolo")).pointSize(kFont).wrap();
    for (int i = 0; i < 8; ++i)
        r.detail.field(cols[i].field, {xOf(i), 0, col, kRow}, cols[i].field, cols[i].money ? amount : number).pointSize(kFont).align(kRight);
    // The agent footer is declared here and filled in open from the letterhead read at that point.
    orders::bands::declareAgentFooter(r);
}

bool ScostArticoliReport::open(const QString& title)
{
    // Closed before the statement changes, so each open rereads the table as storeScostArticoli
    // last left it.
    rows.close();
    // Sorted by the groups' fields in group order (principal, sub-agent, client), then the article.
    rows.setQuery(QStringLiteral("SELECT Ditta, Cliente, SubAgente, Articolo, OrdAnCor, OrdAnConf, QtaAnCor, QtaAnConf, ValMedAnCor, ValMedAnConf, "
                                 "ScoQta, ScoOrd FROM Appo_Scost_Art ORDER BY Ditta, SubAgente, Cliente, Articolo"));
    rows.open();
    // The title goes into the page header's "Titolo" label on every open.
    Rep_Appo_Scost_Art.element(QStringLiteral("Titolo")).text = title;
    orders::bands::applyAgentFooter(Rep_Appo_Scost_Art, orders::loadAgentLetterhead(db_));
    // False when the table is empty, for example when nothing matched in either period.
    return !rows.isEmpty();
}

} // namespace statistics
