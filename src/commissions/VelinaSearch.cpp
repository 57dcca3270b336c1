#include "commissions/VelinaSearch.h"

#include "db/Database.h"
#include "db/Dataset.h"

#include <QtCore/QStringList>

namespace commissions {

namespace {

bool chosen(const QVariant& id)
{
    return id.isValid() && !id.isNull() && id.toLongLong() != 0;
}

} // namespace

QString VelinaSearch::refusal() const
{
    if (!start.isValid() || !end.isValid() || start > end)
        return QStringLiteral("Periodo selezionato non valido.");
    if (singlePrincipal && !chosen(idMand))
        return QStringLiteral("Nessuna ditta selezionata.");
    if (singleClient && !chosen(idCli))
        return QStringLiteral("Nessun cliente selezionato.");
    return {};
}

QString VelinaSearch::sql() const
{
    QString sql = QStringLiteral(
        "SELECT TestaVeline.NumVelina, TestaVeline.DataVelina, TestaVeline.FlagSaldata, Sum(RigheVelina.ImpVelTot) AS SommaDiImpVelTot, "
        "TestaVeline.IdMand, TestaVeline.IdCli, Sum(RigheVelina.ImpVelSaldato) AS SommaDiImpVelSaldato, TestaVeline.IdVelina, "
        "Mandante.RagioneSociale AS Ditta, Cliente.RagioneSociale AS Cliente "
        "FROM ((TestaVeline INNER JOIN RigheVelina ON TestaVeline.IdVelina = RigheVelina.IdVelina) "
        "INNER JOIN Mandante ON TestaVeline.IdMand = Mandante.Idmand) INNER JOIN Cliente ON TestaVeline.IdCli = Cliente.IdCliente "
        "WHERE TestaVeline.DataVelina BETWEEN ? AND ? ");
    const bool principal = singlePrincipal && chosen(idMand);
    const bool client = singleClient && chosen(idCli);
    if (principal)
        sql += QStringLiteral("AND TestaVeline.IdMand = ? ");
    if (client)
        sql += QStringLiteral("AND TestaVeline.IdCli = ? ");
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
    QVariantList p{start.toString(Qt::ISODate), end.toString(Qt::ISODate)};
    if (singlePrincipal && chosen(idMand))
        p << idMand.toLongLong();
    if (singleClient && chosen(idCli))
        p << idCli.toLongLong();
    return p;
}

core::LastSearch VelinaSearch::toLastSearch() const
{
    core::LastSearch last;
    last.codiceDitta = chosen(idMand) ? idMand.toLongLong() : 0;
    last.codiceCliente = chosen(idCli) ? idCli.toLongLong() : 0;
    last.inizio = start;
    last.fine = end;
    return last;
}

VelinaSearch VelinaSearch::fromLastSearch(const core::LastSearch& last)
{
    VelinaSearch s;
    s.start = last.inizio;
    s.end = last.fine;
    s.singlePrincipal = last.codiceDitta != 0;
    if (s.singlePrincipal)
        s.idMand = last.codiceDitta;
    s.singleClient = last.codiceCliente != 0;
    if (s.singleClient)
        s.idCli = last.codiceCliente;
    return s;
}

int markVelinePaid(db::Database& db, const QList<qint64>& idVeline)
{
    if (idVeline.isEmpty())
        return 0;
    db::Transaction tx(db);
    int changed = 0;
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
    if (!ditta.isEmpty() && header.field(QStringLiteral("IdMand")).asString() != ditta)
        return false;
    if (!cliente.isEmpty() && header.field(QStringLiteral("IdCli")).asString() != cliente)
        return false;
    return true;
}

QString filterRefusal(bool singlePrincipal, const QVariant& idMand, bool singleClient, const QVariant& idCli)
{
    if (singlePrincipal && !chosen(idMand))
        return QStringLiteral("Nessuna ditta selezionata.");
    if (singleClient && !chosen(idCli))
        return QStringLiteral("Nessun cliente selezionata.");
    return {};
}

} // namespace commissions
