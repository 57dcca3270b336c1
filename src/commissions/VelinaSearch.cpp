/*
 * Builds the veline search's SQL and parameters from the inherited order criteria, marks chosen
 * veline paid, and applies the velina window's filter. sql and params must agree: both add the
 * principal condition before the client condition under the same byPrincipal and byClient tests,
 * so each placeholder meets its value. The inner join with RigheVelina keeps only veline that have
 * rows, whose amounts are summed per velina.
 */
#include "commissions/VelinaSearch.h"

#include "db/Database.h"
#include "db/Dataset.h"

#include <QtCore/QStringList>

namespace commissions {

QString VelinaSearch::sql() const
{
    QString sql = QStringLiteral(
        "SELECT TestaVeline.NumVelina, TestaVeline.DataVelina, TestaVeline.FlagSaldata, Sum(RigheVelina.ImpVelTot) AS SommaDiImpVelTot, "
        "TestaVeline.IdMand, TestaVeline.IdCli, Sum(RigheVelina.ImpVelSaldato) AS SommaDiImpVelSaldato, TestaVeline.IdVelina, "
        "Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente "
        "FROM ((TestaVeline INNER JOIN RigheVelina ON TestaVeline.IdVelina = RigheVelina.IdVelina) "
        "INNER JOIN Mandante ON TestaVeline.IdMand = Mandante.Idmand) INNER JOIN Cliente ON TestaVeline.IdCli = Cliente.IdCliente "
        "WHERE TestaVeline.DataVelina BETWEEN ? AND ? ");
    const bool principal = byPrincipal();
    const bool client = byClient();
    if (principal)
        sql += QStringLiteral("AND TestaVeline.IdMand = ? ");
    if (client)
        sql += QStringLiteral("AND TestaVeline.IdCli = ? ");
    // Grouping by IdVelina gives one result row per velina, carrying the sums of its rows.
    sql += QStringLiteral("GROUP BY TestaVeline.IdVelina ");
    if (principal || client)
        sql += QStringLiteral("ORDER BY TestaVeline.DataVelina, TestaVeline.NumVelina, TestaVeline.IdVelina");
    else
        sql += QStringLiteral("ORDER BY Mandante.RagioneSociale, Cliente.RagioneSociale, TestaVeline.DataVelina, TestaVeline.NumVelina, "
                              "TestaVeline.IdVelina");
    return sql;
}

QVariantList VelinaSearch::params() const
{
    // The start and end dates are bound as ISO text to the two BETWEEN placeholders, which come
    // first.
    QVariantList p{start.toString(Qt::ISODate), end.toString(Qt::ISODate)};
    if (byPrincipal())
        p << idMand.toLongLong();
    if (byClient())
        p << idCli.toLongLong();
    return p;
}

VelinaSearch VelinaSearch::fromLastSearch(const core::LastSearch& last)
{
    VelinaSearch s;
    // Only the base-class part is assigned, and VelinaSearch adds no data of its own.
    static_cast<orders::OrderCriteria&>(s) = orders::OrderCriteria::fromLastSearch(last);
    return s;
}

int markVelinePaid(db::Database& db, const QList<qint64>& idVeline)
{
    if (idVeline.isEmpty())
        return 0;
    db::Transaction tx(db);
    int changed = 0;
    // The ids are sent in chunks of at most 500 placeholders, all inside one transaction. For
    // example, 1200 ids run three UPDATEs of 500, 500 and 200, and changed adds up what each one
    // reports.
    constexpr qsizetype kChunk = 500;
    for (qsizetype from = 0; from < idVeline.size(); from += kChunk) {
        const QList<qint64> part = idVeline.mid(from, kChunk);
        QStringList marks;
        QVariantList params;
        for (const qint64 id : part) {
            marks << QStringLiteral("?");
            params << id;
        }
        changed += db.exec(QStringLiteral("UPDATE TestaVeline SET FlagSaldata = 1 WHERE IdVelina IN (") + marks.join(QStringLiteral(", "))
                               + QStringLiteral(")"),
                           params);
    }
    tx.commit();
    return changed;
}

bool VelinaFilter::matches(db::Dataset& header) const
{
    // Ids are compared as text, so the filter must hold each id exactly as asString renders it.
    if (!ditta.isEmpty() && header.field(QStringLiteral("IdMand")).asString() != ditta)
        return false;
    if (!cliente.isEmpty() && header.field(QStringLiteral("IdCli")).asString() != cliente)
        return false;
    return true;
}

QString filterRefusal(bool singlePrincipal, const QVariant& idMand, bool singleClient, const QVariant& idCli)
{
    if (singlePrincipal && !orders::keyChosen(idMand))
        return QStringLiteral("Nessuna ditta selezionata.");
    if (singleClient && !orders::keyChosen(idCli))
        return QStringLiteral("Nessun cliente selezionata.");
    return {};
}

} // namespace commissions
