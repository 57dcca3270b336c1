/*
 * Reads an order's rows grouped by VAT rate and writes them as a new velina. orderVelinaLines runs
 * the grouping query and converts each result row into a line. createVelinaFromOrder reads the
 * order's header, finds its payment type and financial discount, and gets the lines. It then
 * inserts the velina header, one velina row per line and the order's Flg_Contab mark inside one
 * transaction. A db::Error becomes a message in the result instead of leaving the function.
 */
#include "commissions/OrderToVelina.h"

#include "commissions/VelinaAmounts.h"
#include "commissions/VelinaRules.h"
#include "core/Random.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "db/NoSubAgent.h"

namespace commissions {

std::vector<OrderVelinaLine> orderVelinaLines(db::Database& db, qint64 codOrd)
{
    // The rate is shown as the database writes a number ("22", "10.5"), as the order's own text did.
    const db::QueryResult r = db.query(
        QStringLiteral("SELECT TestaOrdine.CodOrd, TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, RigheOrdine.AliIVA, "
                       "Sum(RigheOrdine.TotArt) AS TotImponibile, "
                       "'Rif. Ord. n° ' || TestaOrdine.NOrd_Ditta || ' (iva ' || "
                       "CASE WHEN coalesce(RigheOrdine.AliIVA, 0) = CAST(coalesce(RigheOrdine.AliIVA, 0) AS INTEGER) "
                       "THEN CAST(coalesce(RigheOrdine.AliIVA, 0) AS INTEGER) ELSE RigheOrdine.AliIVA END || '%)' AS DesRiga "
                       "FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
                       "WHERE TestaOrdine.CodOrd = ? "
                       "GROUP BY TestaOrdine.CodOrd, TestaOrdine.NOrd_Ditta, RigheOrdine.AliIVA, TestaOrdine.DataOrd "
                       "ORDER BY RigheOrdine.AliIVA ASC"),
        {codOrd});
    std::vector<OrderVelinaLine> lines;
    for (const QVariantList& row : r.rows) {
        OrderVelinaLine l;
        // Columns are read by position, in the SELECT's order: CodOrd, NOrd_Ditta, DataOrd,
        // AliIVA, TotImponibile, DesRiga.
        l.codOrd = row.at(0).toLongLong();
        l.nOrdDitta = row.at(1).toLongLong();
        // Only the first ten characters of DataOrd's text are parsed, so a stored time part is
        // dropped; text that does not parse gives an invalid QDate.
        l.dataOrd = QDate::fromString(row.at(2).toString().left(10), Qt::ISODate);
        l.aliIva = row.at(3).toDouble();
        l.totImponibile = core::Money::fromDb(row.at(4));
        l.desRiga = row.at(5).toString();
        lines.push_back(l);
    }
    return lines;
}

VelinaFromOrderResult createVelinaFromOrder(db::Database& db, qint64 codOrd, const QString& numVelina, const QDate& dataVelina,
                                            const QDate& today, core::RandomSource& random)
{
    VelinaFromOrderResult result;
    // The number is trimmed before the check and written trimmed, so "  12 " is stored as "12" and
    // a blank number is refused before any query runs.
    const QString number = numVelina.trimmed();
    if (number.isEmpty()) {
        result.refusal = QStringLiteral("N° documento non definito.");
        return result;
    }
    try {
        const db::QueryResult order = db.query(
            QStringLiteral("SELECT IdMand, IdCli, Pagamento, CodSubAge, P_SCFin FROM TestaOrdine WHERE CodOrd = ?"), {codOrd});
        if (order.isEmpty()) {
            result.refusal = QStringLiteral("L'ordine non esiste più.");
            return result;
        }
        const QVariant payment = order.first(QStringLiteral("Pagamento"));
        // The payment type is matched by the order's Pagamento text; when nothing matches the
        // result is null and IdTipScad is written as 0.
        const QVariant idTipScad = db.scalar(QStringLiteral("SELECT IdTpScad FROM TipoScadenze WHERE Scadenza = ?"), {payment});
        const QVariant subAgent = order.first(QStringLiteral("CodSubAge"));
        // One financial discount, taken from the order's header, is applied to every velina row.
        const double scFin = order.first(QStringLiteral("P_SCFin")).toDouble();
        const std::vector<OrderVelinaLine> lines = orderVelinaLines(db, codOrd);

        // The commit below is reached only after the header insert, every row insert and the order
        // update have all succeeded.
        db::Transaction tx(db);
        // FlagSaldata is always written as 0 and FlagIvaMan as 1; a sub-agent that isNoSubAgent
        // recognises is stored as null.
        db.exec(QStringLiteral("INSERT INTO TestaVeline (NumVelina, IdMand, IdCli, IdTipScad, CodSubAge, DataVelina, FlagSaldata, "
                               "FlagIvaMan) VALUES (?, ?, ?, ?, ?, ?, 0, 1)"),
                {number, order.first(QStringLiteral("IdMand")), order.first(QStringLiteral("IdCli")),
                 idTipScad.isNull() ? QVariant(0) : idTipScad, db::isNoSubAgent(subAgent) ? QVariant() : subAgent,
                 dataVelina.toString(Qt::ISODate)});
        // The header's new id is read right after its insert and links every row written below.
        const qint64 idVelina = db.lastInsertId();
        int rowCount = 0;
        for (const OrderVelinaLine& line : lines) {
            VelinaRowInput in;
            in.impVel = line.totImponibile;
            in.scFin = scFin;
            in.aliIva = line.aliIva;
            // rowTotals derives the discounted total, the VAT and the row total from the line's
            // taxable amount, the discount and the rate.
            const VelinaRowTotals t = rowTotals(in);
            db.exec(QStringLiteral("INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, AliIva, RifOrd, DataRifOrd, CodOrd, ScFin, "
                                   "ImpTotVelScFin, ImpVelIva, ImpVelTot, DataScad, Flag_Sped_Incasso, UniRiga) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', ?)"),
                    {idVelina, line.desRiga.trimmed(), line.totImponibile.toDb(), line.aliIva, line.nOrdDitta,
                     line.dataOrd.toString(Qt::ISODate), codOrd, scFin, t.totScFin.toDb(), t.tIvato.toDb(), t.impVelTot.toDb(),
                     today.toString(Qt::ISODate), qint64(rowCount) + qint64(random.bounded(999999))});
            ++rowCount;
        }
        db.exec(QStringLiteral("UPDATE TestaOrdine SET Flg_Contab = 'S' WHERE CodOrd = ?"), {codOrd});
        tx.commit();
        // idVelina is set only after the commit, so ok() is true only when everything was written;
        // after an error it stays 0 and refusal holds headerPostErrorMessage's text.
        result.idVelina = idVelina;
    } catch (const db::Error& e) {
        result.refusal = headerPostErrorMessage(e);
    }
    return result;
}

} // namespace commissions
