/*
 * Builds the SQL of the revenue statistics and reads their monthly totals. One inner query sums
 * the rows of the commission documents in the period, per principal and invoice date, filtered by
 * principal and competence year when chosen. The chart query and the report query wrap it as Q7
 * and regroup by month, the report also by principal. Both keep the inner parameters unchanged,
 * since the outer SQL adds no placeholders. The db month helpers supply the month label, number
 * and grouping of Q7.DataFatt.
 */
#include "invoicing/stats/InvoiceStats.h"

#include "core/Format.h"
#include "db/Database.h"
#include "db/MonthBucket.h"
#include "orders/OrderCriteria.h"

namespace invoicing {

namespace {

// The rows of the chosen documents, summed per principal and invoice date, each amount signed by the
// document type.
InvoiceStatsQuery innerQuery(const InvoiceStatsOptions& o)
{
    // Documents of TipoDoc 'N' are summed negative: a row of 100 in one contributes -100, and a
    // row of every other type +100.
    const QString sign = QStringLiteral("(CASE WHEN TestaFattura.TipoDoc = 'N' THEN -1 ELSE 1 END)");
    InvoiceStatsQuery q;
    // The inner join with RigheFattura drops documents without rows. Importo has no IFNULL, so Sum
    // skips a null one, while the VAT is ImportoIvato less Importo and counts as 0 when either is
    // null.
    q.sql = QStringLiteral("SELECT TestaFattura.IdMand, TestaFattura.DataFatt, Mandante.RagioneSociale AS Ditta, Sum(")
            + sign + QStringLiteral(" * RigheFattura.Importo) AS SommaDiImporto, Sum(") + sign
            + QStringLiteral(" * IFNULL(RigheFattura.ImportoIvato - RigheFattura.Importo, 0)) AS SommaIVA, Sum(") + sign
            + QStringLiteral(" * IFNULL(RigheFattura.I_Enasarco, 0)) AS SommaEnasarco, Sum(") + sign
            + QStringLiteral(" * IFNULL(RigheFattura.I_Ritenuta, 0)) AS SommaRitenuta "
                             "FROM (TestaFattura INNER JOIN Mandante ON TestaFattura.IdMand = Mandante.Idmand) "
                             "INNER JOIN RigheFattura ON TestaFattura.IdFatt = RigheFattura.IdFatt "
                             "WHERE TestaFattura.DataFatt BETWEEN ? AND ? ");
    q.params = {o.start.toString(Qt::ISODate), o.end.toString(Qt::ISODate)};
    // The same test as refusal, so the condition and its parameter are added together or not at
    // all.
    if (o.singlePrincipal && orders::keyChosen(o.idMand)) {
        q.sql += QStringLiteral("AND TestaFattura.IdMand = ? ");
        q.params << o.idMand.toLongLong();
    }
    // Appended after the principal key, so the parameters follow the order of the placeholders.
    if (o.byYear && o.year.isValid() && !o.year.isNull()) {
        q.sql += QStringLiteral("AND TestaFattura.AnnoCompet = ? ");
        q.params << o.year.toLongLong();
    }
    // One Q7 row per principal and invoice date; Ditta follows from IdMand through the join.
    q.sql += QStringLiteral("GROUP BY TestaFattura.IdMand, TestaFattura.DataFatt");
    return q;
}

// The date column of the wrapped query, handed to every month helper.
const QString kDate = QStringLiteral("Q7.DataFatt");

} // namespace

QString InvoiceStatsOptions::refusal() const
{
    // The checks run in order and the first that fails gives its message.
    if (!start.isValid() || !end.isValid() || start > end)
        return QStringLiteral("Periodo selezionato non valido.");
    if (singlePrincipal && !orders::keyChosen(idMand))
        return QStringLiteral("Nessuna ditta selezionata.");
    if (byYear && (!year.isValid() || year.isNull()))
        return QStringLiteral("Nessun anno di competenza selezionato.");
    return {};
}

QList<int> competenceYears(db::Database& db)
{
    QList<int> years;
    // Newest first and without nulls; applyYearState relies on index 0 being the newest year.
    const db::QueryResult r = db.query(QStringLiteral(
        "SELECT DISTINCT AnnoCompet FROM TestaFattura WHERE AnnoCompet IS NOT NULL ORDER BY AnnoCompet DESC"));
    for (const QVariantList& row : r.rows)
        years << row.at(0).toInt();
    return years;
}

core::Money InvoiceStats::total() const
{
    core::Money sum;
    for (const MonthlyInvoiceTotal& m : months)
        sum += m.fatMensile;
    // The months are summed unrounded and rounded once to two decimals, half away from zero: 0.005
    // gives 0.01 and -0.005 gives -0.01.
    return core::roundHalfAwayFromZero(sum, 2);
}

InvoiceStats invoiceStats(db::Database& db, const InvoiceStatsOptions& options)
{
    const InvoiceStatsQuery inner = innerQuery(options);
    // A month with no rows in the period yields no row, so it gets no bar.
    const QString sql = QStringLiteral("SELECT ") + db::monthLabelSql(kDate) + QStringLiteral(" AS Mese, Sum(Q7.SommaDiImporto) AS FatMensile, ")
                        + db::monthNumberSql(kDate) + QStringLiteral(" AS NumMese, Sum(Q7.SommaIVA) AS IVAMensile FROM (") + inner.sql
                        + QStringLiteral(") Q7 GROUP BY ") + db::monthGroupSql(kDate) + QStringLiteral(" ORDER BY ")
                        + db::monthGroupSql(kDate);
    InvoiceStats stats;
    const db::QueryResult r = db.query(sql, inner.params);
    for (const QVariantList& row : r.rows) {
        MonthlyInvoiceTotal m;
        // Columns are read by position, in the SELECT order Mese, FatMensile, NumMese, IVAMensile.
        m.mese = row.at(0).toString();
        m.fatMensile = core::Money::fromDb(row.at(1));
        m.numMese = row.at(2);
        m.ivaMensile = core::Money::fromDb(row.at(3));
        stats.months.push_back(m);
    }
    return stats;
}

QStringList invoiceStatsTitle(const InvoiceStatsOptions& options, core::Money total)
{
    QStringList lines;
    // The principal line appears only for Singola.
    if (options.singlePrincipal)
        lines << QStringLiteral("Ditta : ") + options.principalName;
    lines << QStringLiteral("Periodo : ") + core::fmt::date(options.start) + QStringLiteral(" - ") + core::fmt::date(options.end)
                 + QStringLiteral(" Tot. fatturato : ") + core::fmt::currency(total);
    return lines;
}

InvoiceStatsQuery invoiceReportQuery(const InvoiceStatsOptions& options)
{
    // Only the inner parameters are kept, and the SQL is replaced by the wrapped query.
    InvoiceStatsQuery q = innerQuery(options);
    // Grouped by the principal's key too, so that two principals of one name stay apart.
    q.sql = QStringLiteral("SELECT ") + db::monthLabelSql(kDate) + QStringLiteral(" AS Mese, Sum(Q7.SommaDiImporto) AS FatMensile, ")
            + db::monthNumberSql(kDate)
            + QStringLiteral(" AS NumMese, Sum(Q7.SommaIVA) AS IVAMensile, Q7.Ditta AS Ditta, Sum(Q7.SommaEnasarco) AS EnasarcoMensile, "
                             "Sum(Q7.SommaRitenuta) AS RitenutaMensile, Q7.IdMand AS IdMand FROM (")
            + q.sql + QStringLiteral(") Q7 GROUP BY Q7.Ditta, Q7.IdMand, ") + db::monthGroupSql(kDate)
            + QStringLiteral(" ORDER BY Q7.Ditta, Q7.IdMand, ") + db::monthGroupSql(kDate);
    return q;
}

} // namespace invoicing
