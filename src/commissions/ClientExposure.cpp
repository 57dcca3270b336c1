/*
 * Builds and runs a client's exposure queries for a period: the unsettled veline (FlagSaldata =
 * 0), one row per velina and order reference, and the orders with Flg_Contab = 'N', one row per
 * document. Both query builders bind start, end and client in that order, with the dates as ISO
 * strings. exposureSum runs one query and totals a named column, and clientExposureTotals does
 * that for both lists. velinaKey and orderKey map a listed row back to a key that still exists.
 */
#include "commissions/ClientExposure.h"

#include "db/Database.h"

namespace commissions {

namespace {

// The VAT rate of a velina row: the stored rate, or the one its stored VAT implies, or none.
const QString kRate = QStringLiteral(
    "COALESCE(RigheVelina.AliIva, CASE WHEN IFNULL(RigheVelina.ImpVel, 0) <> 0 "
    "THEN IFNULL(RigheVelina.ImpVelIva, 0) * 100.0 / RigheVelina.ImpVel END, 0)");

} // namespace

VelinaRowQuery exposureVelineQuery(qint64 idCli, const QDate& start, const QDate& end)
{
    VelinaRowQuery q;
    // Esposto is each group's total after the financial discount, less the paid amount without its
    // VAT: ImpTotVelScFin 500 and ImpVelSaldato 122 at rate 22 give 500 - 122 / 1.22 = 400. CodOrd
    // is taken as MIN because a group is keyed only by velina, RifOrd and DataRifOrd.
    q.sql = QStringLiteral(
                "SELECT TestaVeline.NumVelina, TestaVeline.DataVelina, TestaVeline.FlagSaldata, "
                "SUM(IFNULL(RigheVelina.ImpTotVelScFin, 0) - IFNULL(RigheVelina.ImpVelSaldato, 0) / (1 + ")
            + kRate
            + QStringLiteral(
                " / 100.0)) AS Esposto, RigheVelina.RifOrd, RigheVelina.DataRifOrd, TestaVeline.IdMand, TestaVeline.IdCli, "
                "Mandante.RagioneSociale, TestaVeline.IdVelina, MIN(RigheVelina.CodOrd) AS CodOrd "
                "FROM TestaVeline INNER JOIN RigheVelina ON TestaVeline.IdVelina = RigheVelina.IdVelina "
                "INNER JOIN Mandante ON TestaVeline.IdMand = Mandante.Idmand "
                "WHERE TestaVeline.DataVelina BETWEEN ? AND ? AND TestaVeline.IdCli = ? AND TestaVeline.FlagSaldata = 0 "
                "GROUP BY TestaVeline.IdVelina, RigheVelina.RifOrd, RigheVelina.DataRifOrd "
                "ORDER BY TestaVeline.DataVelina, TestaVeline.NumVelina, TestaVeline.IdVelina, RigheVelina.RifOrd");
    q.params << start.toString(Qt::ISODate) << end.toString(Qt::ISODate) << idCli;
    return q;
}

VelinaRowQuery exposureOrdersQuery(qint64 idCli, const QDate& start, const QDate& end)
{
    VelinaRowQuery q;
    // EspostoOrd applies the header's P_SCFin to each row before summing: TotArt 1000 with P_SCFin
    // 2 counts 1000 - 20 = 980.
    q.sql = QStringLiteral(
        "SELECT TestaOrdine.NOrd_Ditta, TestaOrdine.DataOrd, TestaOrdine.IdMand, TestaOrdine.IdCli, TestaOrdine.Flg_Contab, "
        "SUM(IFNULL(RigheOrdine.TotArt, 0) - IFNULL(RigheOrdine.TotArt, 0) * IFNULL(TestaOrdine.P_SCFin, 0) / 100.0) AS EspostoOrd, "
        "Mandante.RagioneSociale, TestaOrdine.CodOrd "
        "FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
        "INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand "
        "WHERE TestaOrdine.DataOrd BETWEEN ? AND ? AND TestaOrdine.IdCli = ? AND TestaOrdine.Flg_Contab = 'N' "
        "GROUP BY TestaOrdine.CodOrd "
        "ORDER BY TestaOrdine.DataOrd, TestaOrdine.NOrd_Ditta, TestaOrdine.CodOrd");
    q.params << start.toString(Qt::ISODate) << end.toString(Qt::ISODate) << idCli;
    return q;
}

core::Money exposureSum(db::Database& db, const VelinaRowQuery& query, const QString& column)
{
    const db::QueryResult r = db.query(query.sql, query.params);
    // A column name that is not in the result gives a zero sum rather than an error.
    const qsizetype at = r.columns.indexOf(column);
    core::Money sum;
    if (at < 0)
        return sum;
    for (const QVariantList& row : r.rows)
        sum += core::Money::fromDb(row.at(size_t(at)));
    // Rounding is done once on the total, not row by row.
    return sum.roundedHalfAwayFromZero(2);
}

ClientExposureTotals clientExposureTotals(db::Database& db, qint64 idCli, const QDate& start, const QDate& end)
{
    ClientExposureTotals t;
    t.veline = exposureSum(db, exposureVelineQuery(idCli, start, end), QStringLiteral("Esposto"));
    t.ordini = exposureSum(db, exposureOrdersQuery(idCli, start, end), QStringLiteral("EspostoOrd"));
    return t;
}

QString exposureHeading(const QString& clientName)
{
    return QStringLiteral("Quadro esposizione Ordini e Veline cliente : ") + clientName.trimmed();
}

QVariant velinaKey(db::Database& db, const QVariant& idVelina)
{
    // A null or non-numeric id converts to 0 before the lookup.
    return db.scalar(QStringLiteral("SELECT IdVelina FROM TestaVeline WHERE IdVelina = ?"), {idVelina.toLongLong()});
}

QVariant orderKey(db::Database& db, const QVariant& codOrd, const QVariant& idMand, const QVariant& idCli, const QVariant& nOrdDitta,
                  const QDate& date)
{
    // A non-zero CodOrd is looked up directly. Otherwise the search needs a valid date and takes
    // the earliest matching order of that date's year: a date in year Y searches 1 January to 31
    // December of Y, ordered by date and then by CodOrd.
    if (!codOrd.isNull() && codOrd.toLongLong() != 0)
        return db.scalar(QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE CodOrd = ?"), {codOrd.toLongLong()});
    if (!date.isValid())
        return {};
    return db.scalar(QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE IdMand = ? AND IdCli = ? AND NOrd_Ditta = ? "
                                    "AND DataOrd BETWEEN ? AND ? ORDER BY DataOrd, CodOrd LIMIT 1"),
                     {idMand.toLongLong(), idCli.toLongLong(), nOrdDitta.toLongLong(),
                      QDate(date.year(), 1, 1).toString(Qt::ISODate), QDate(date.year(), 12, 31).toString(Qt::ISODate)});
}

} // namespace commissions
