/*
 * Turns the shared velina-row query into the monthly commission statistics and the commissions
 * list. joinedRows wraps that query as a subquery r joined to RigheVelina rv, and commissionSql
 * picks which commission share to add up for the sub-agent choice. commissionStats groups the
 * joined rows by the month of the due date, while commissionsListQuery groups them per velina and
 * due date. CommissionsListReport lays out the printed list once in its constructor and reloads
 * its dataset on each open.
 */
#include "commissions/CommissionStats.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/MonthBucket.h"
#include "reports/ValueFormat.h"

#include <QtCore/QDate>

namespace commissions {

namespace {

constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// The row query of `o` with this window's reading of "Agente" (every velina, no filter), wrapped as `r`
// and joined to its RigheVelina row as `rv` for the VAT rate, the financial discount and the shares.
VelinaRowQuery joinedRows(const VelinaRowOptions& o, const QString& columns, const QString& tail)
{
    // The inner rows ignore state and zona and keep the client name only. Under "Agente" they take
    // every sub-agent's rows too, because here "Agente" only selects the agent's share in
    // commissionSql and does not filter rows.
    VelinaRowOptions inner = o;
    inner.state = VelinaState::Tutte;
    inner.zona.clear();
    inner.clientNameOnly = true;
    if (inner.subAgent.choice == FiltroSubAgente::Choice::Agente)
        inner.subAgent = FiltroSubAgente::tutti();
    const VelinaRowQuery rows = velinaRowQuery(inner);
    VelinaRowQuery q;
    q.sql = QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM (") + rows.sql
            + QStringLiteral(") r INNER JOIN RigheVelina rv ON rv.PrgVelina = r.PrgVelina ") + tail;
    // Only the inner query's parameters are bound, so the columns and tail passed in must carry no
    // placeholders.
    q.params = rows.params;
    return q;
}

// The commission of the choice, from the row's two shares.
QString commissionSql(const FiltroSubAgente& subAgent)
{
    // "Tutti" is handled by the return after the switch, which sums both shares; the two sub-agent
    // choices take only the sub-agent share.
    switch (subAgent.choice) {
    case FiltroSubAgente::Choice::Agente:
        return QStringLiteral("IFNULL(rv.ProvvVelAge, 0)");
    case FiltroSubAgente::Choice::TuttiSubRivova:
    case FiltroSubAgente::Choice::SubAgente:
        return QStringLiteral("IFNULL(rv.ProvvVelSubAge, 0)");
    case FiltroSubAgente::Choice::Tutti:
        break;
    }
    return QStringLiteral("(IFNULL(rv.ProvvVelAge, 0) + IFNULL(rv.ProvvVelSubAge, 0))");
}

// Grossing up divides by 100 - ScFin, which is zero or negative at this discount, so these rows
// get no paid base.
const QString kFullDiscount = QStringLiteral("IFNULL(rv.ScFin, 0) >= 100");

} // namespace

// Each month's double is turned into Money before it is added, and the sum is rounded only once.
core::Money CommissionStats::total() const
{
    core::Money sum;
    for (const MonthlyCommission& m : months)
        sum += core::Money::fromDouble(m.fatMensile);
    return core::roundHalfAwayFromZero(sum, 2);
}

QString commissionStatsRefusal(const VelinaRowOptions& options)
{
    // Only these two exact messages are reworded; any other refusal passes through unchanged.
    const QString refusal = options.refusal();
    // This window words the client and the sub-agent checks its own way.
    if (refusal == QStringLiteral("Nessun cliente selezionata."))
        return QStringLiteral("Nessun cliente selezionato.");
    if (refusal == QStringLiteral("Nessun SubAgente selezionato."))
        return QStringLiteral("Nessun subagente selezionato.");
    return refusal;
}

CommissionStats commissionStats(db::Database& db, const VelinaRowOptions& options)
{
    // Saldato grosses the paid amount up. ImpVelSaldato 122 at AliIva 22 is 100 without VAT, and
    // with ScFin 20 it becomes 100 x 100 / 80 = 125. SenzaBase is 1 for the rows left at 0 so that
    // they can be counted.
    const QString rowColumns =
        QStringLiteral("r.DataScad, r.ImpVel, CASE WHEN ") + kFullDiscount
        + QStringLiteral(" THEN 0 ELSE r.ImpVelSaldato * 100.0 / (100 + IFNULL(rv.AliIva, 0)) * 100.0 / (100 - IFNULL(rv.ScFin, 0)) END "
                         "AS Saldato, ")
        + commissionSql(options.subAgent) + QStringLiteral(" AS Provv, CASE WHEN ") + kFullDiscount
        + QStringLiteral(" THEN 1 ELSE 0 END AS SenzaBase");
    const VelinaRowQuery inner = joinedRows(options, rowColumns, {});
    const QString col = QStringLiteral("Q7.DataScad");
    // The loop below reads the columns by position, so the order Mese, FatMensile, NumMese,
    // SaldMensile, ProvvMensile, SenzaBase must stay as built here. Grouping and ordering use the
    // same month expression on the due date.
    const QString sql = QStringLiteral("SELECT ") + db::monthLabelSql(col) + QStringLiteral(" AS Mese, Sum(Q7.ImpVel) AS FatMensile, ")
                        + db::monthNumberSql(col)
                        + QStringLiteral(" AS NumMese, Sum(Q7.Saldato) AS SaldMensile, Sum(Q7.Provv) AS ProvvMensile, "
                                         "Sum(Q7.SenzaBase) AS SenzaBase FROM (")
                        + inner.sql + QStringLiteral(") Q7 GROUP BY ") + db::monthGroupSql(col) + QStringLiteral(" ORDER BY ")
                        + db::monthGroupSql(col);
    CommissionStats stats;
    const db::QueryResult r = db.query(sql, inner.params);
    for (const QVariantList& row : r.rows) {
        MonthlyCommission m;
        m.mese = row.at(0).toString();
        m.fatMensile = row.at(1).toDouble();
        m.numMese = row.at(2);
        m.saldMensile = row.at(3).toDouble();
        m.provvMensile = row.at(4).toDouble();
        // Rows without a paid base are added up across all months, not kept per month.
        stats.rowsWithoutPaidBase += row.at(5).toInt();
        stats.months.push_back(m);
    }
    return stats;
}

QString commissionStatsSubtitle(VelinaDate date, const FiltroSubAgente& subAgent, core::Money total)
{
    // Any date choice other than Scadenza is worded as the document date.
    const QString head = date == VelinaDate::Scadenza ? QStringLiteral(" Impon. Tot. per data Scad. : ")
                                                      : QStringLiteral(" Impon. Tot. per data Doc. : ");
    QString suffix;
    switch (subAgent.choice) {
    case FiltroSubAgente::Choice::Agente:
        suffix = QStringLiteral(" - Agente e SubRivova ");
        break;
    case FiltroSubAgente::Choice::TuttiSubRivova:
        suffix = QStringLiteral(" - Tutti i SubRivova ");
        break;
    case FiltroSubAgente::Choice::SubAgente:
        suffix = QStringLiteral(" - ") + subAgent.name.trimmed();
        break;
    case FiltroSubAgente::Choice::Tutti:
        suffix = QStringLiteral(" - ");
        break;
    }
    return head + core::fmt::currency(total) + suffix;
}

VelinaRowQuery commissionsListQuery(const VelinaRowOptions& options)
{
    // The TestaVeline join brings in the commission-paid flag; summing per IdVelina and DataScad
    // gives one line per velina and due date.
    return joinedRows(options,
                      QStringLiteral("r.IdMand, r.IdCli, r.DataVelina, r.NumVelina, r.DataScad, Sum(") + commissionSql(options.subAgent)
                          + QStringLiteral(") AS TotProvvl, tv.Flag_Provv_Pag, r.Ditta, r.Cliente, r.CodSubAge"),
                      QStringLiteral("INNER JOIN TestaVeline tv ON tv.IdVelina = r.IdVelina GROUP BY r.IdVelina, r.DataScad "
                                     "ORDER BY r.DataVelina, r.Ditta, r.Cliente, r.IdVelina, r.DataScad"));
}

CommissionsListReport::CommissionsListReport(db::Database& db)
    : rows(db), report(QStringLiteral("Distinta Provvigioni"))
{
    // The layout is declared once here; open only reloads the dataset and the title.
    declare();
}

bool CommissionsListReport::open(const VelinaRowOptions& options)
{
    const VelinaRowQuery q = commissionsListQuery(options);
    // The dataset is closed before its query is replaced. The result is false when the list has no
    // rows, meaning there is nothing to print.
    rows.close();
    rows.setQuery(q.sql, q.params);
    rows.open();
    report.element(QStringLiteral("Titolo")).text = QStringLiteral("Distinta situazione veline pagate nel periodo : ")
                                                    + core::fmt::date(options.start) + QStringLiteral(" - ")
                                                    + core::fmt::date(options.end);
    return !rows.isEmpty();
}

void CommissionsListReport::declare()
{
    using reports::ValueFormat;
    reports::Report& r = report;
    r.setData(&rows);
    const qreal w = r.contentWidth();
    constexpr qreal kRow = 13;
    // Ditta, Cliente, N° Doc., Data Doc, Pagato, Tot Provvig. (as wide as a total of nine digits).
    const qreal num = 55, date = 60, paid = 40, amount = 86;
    // The four fixed columns take 241 points and the two name columns split the rest. For a
    // content width of 523, name is 141 and the x offsets are 0, 141, 282, 337, 397 and 437,
    // ending at 523.
    const qreal name = (w - num - date - paid - amount) / 2;
    const qreal x[] = {0, name, 2 * name, 2 * name + num, 2 * name + num + date, 2 * name + num + date + paid};

    r.title.height = 24;
    r.title.label(QStringLiteral("Titolo"), {0, 0, w, 20}, {}).bold().pointSize(12).wrap().color = QColor(Qt::red);

    r.pageHeader.height = kRow + 4;
    r.pageHeader.label({}, {x[0], 0, name, kRow}, QStringLiteral("Ditta")).bold().pointSize(8);
    r.pageHeader.label({}, {x[1], 0, name, kRow}, QStringLiteral("Cliente")).bold().pointSize(8);
    r.pageHeader.label({}, {x[2], 0, num, kRow}, QStringLiteral("N° Doc.")).bold().pointSize(8);
    r.pageHeader.label({}, {x[3], 0, date, kRow}, QStringLiteral("Data Doc")).bold().pointSize(8);
    r.pageHeader.label({}, {x[4], 0, paid, kRow}, QStringLiteral("Pagato")).bold().pointSize(8);
    r.pageHeader.label({}, {x[5], 0, amount, kRow}, QStringLiteral("Tot Provvig.")).bold().pointSize(8).align(kRight);
    r.pageHeader.line({0, kRow + 2, w, 0});

    r.detail.height = kRow;
    r.detail.field(QStringLiteral("Ditta"), {x[0], 0, name, kRow}, QStringLiteral("Ditta")).pointSize(8).wrap();
    r.detail.field(QStringLiteral("Cliente"), {x[1], 0, name, kRow}, QStringLiteral("Cliente")).pointSize(8).wrap();
    r.detail.field(QStringLiteral("NumVelina"), {x[2], 0, num, kRow}, QStringLiteral("NumVelina")).pointSize(8);
    r.detail.field(QStringLiteral("DataVelina"), {x[3], 0, date, kRow}, QStringLiteral("DataVelina"), ValueFormat::date()).pointSize(8);
    // The paid flag as a ticked box.
    const qreal box = kRow - 4;
    // The box is centred in the paid column: with paid 40 and box 9 it starts 15.5 points into the
    // column.
    const QRectF tick{x[4] + (paid - box) / 2, 2, box, box};
    r.detail.box(tick);
    // Reads the current row at print time and shows X when the flag is true, otherwise nothing.
    r.detail.computed(QStringLiteral("Flag_Provv_Pag"), tick, [this]() -> QString {
        return rows.field(QStringLiteral("Flag_Provv_Pag")).asBool() ? QStringLiteral("X") : QString();
    }).pointSize(7).align(Qt::AlignCenter);
    r.detail.field(QStringLiteral("TotProvvl"), {x[5], 0, amount, kRow}, QStringLiteral("TotProvvl"), ValueFormat::currency())
        .pointSize(8)
        .align(kRight);

    r.summary.height = kRow + 8;
    r.summary.line({0, 2, w, 0});
    // The label spans the date and paid columns, so the sum sits under Tot Provvig.
    r.summary.label({}, {x[3], 5, x[5] - x[3], kRow}, QStringLiteral("TOTALI PROVVIGIONI")).bold().pointSize(8);
    r.summary.sum(QStringLiteral("Tot_TotProvvl"), {x[5], 5, amount, kRow}, QStringLiteral("TotProvvl"), ValueFormat::currency())
        .bold()
        .pointSize(8)
        .align(kRight);

    r.pageFooter.height = 16;
    r.pageFooter.label({}, {0, 4, w / 2, 12}, QStringLiteral("Stampato con Corvalto")).pointSize(7);
    r.pageFooter.pageNumber({w / 2, 4, w / 2, 12}).pointSize(7).align(kRight);
}

} // namespace commissions
