/*
 * Builds the parameterised SQL of the visit check screen and holds the small visit-planning rules
 * beside it. Each query function starts a BoundQuery with its fixed SELECT and WHERE and pushes
 * the values of its own placeholders. appendFilters then adds one "AND ... = ?" clause and one
 * parameter for each chosen filter, so placeholders and params stay in step. The id lookups turn a
 * chosen description into the id a filter needs. correctLastVisit reads a client's interval before
 * writing both visit dates.
 */
#include "visits/VisitPlanning.h"

#include "core/Format.h"
#include "db/Database.h"

namespace visits {

namespace {

// The joins are LEFT, so a client without a quality or sub-agent is still listed. Each piece ends
// with a blank, so the pieces can be concatenated directly.
const QString kFrom = QStringLiteral(
    " FROM Cliente LEFT JOIN Qual_Cli ON Cliente.IdQualCli = Qual_Cli.IdQualita "
    "LEFT JOIN SubRivova ON SubRivova.CodSubAgente = Cliente.CodSubAge ");
const QString kPlanned = QStringLiteral("Cliente.Freq_visite IS NOT NULL AND Cliente.Freq_visite <> 0 AND Cliente.Freq_visite <> '' ");
// A null tour position sorts as 0, ahead of numbered positions; clients on the same position fall
// back to name order.
const QString kByTour = QStringLiteral("coalesce(Cliente.Posiz_Giro, 0), Cliente.RagioneSociale");

// Each clause starts with AND, so it must follow a complete condition; every caller ends its WHERE
// with kPlanned. Clause and parameter are appended together: with only zone and province set, two
// clauses and two params are added, in that order.
void appendFilters(BoundQuery& q, const VisitFilters& f)
{
    if (!f.zona.isEmpty()) {
        q.sql += QStringLiteral("AND Cliente.Zona = ? ");
        q.params << f.zona;
    }
    if (!f.idQualita.isNull()) {
        q.sql += QStringLiteral("AND Cliente.IdQualCli = ? ");
        q.params << f.idQualita;
    }
    if (!f.idTipoCliente.isNull()) {
        q.sql += QStringLiteral("AND Cliente.IdTipoCliente = ? ");
        q.params << f.idTipoCliente;
    }
    if (!f.subAgente.isEmpty()) {
        q.sql += QStringLiteral("AND SubRivova.SubAgente = ? ");
        q.params << f.subAgente;
    }
    if (!f.prov.isEmpty()) {
        q.sql += QStringLiteral("AND Cliente.Prov = ? ");
        q.params << f.prov;
    }
}

// An empty description returns a null QVariant, which VisitFilters reads as no filter, and no
// query is run.
QVariant idByDescription(db::Database& db, const QString& sql, const QString& description)
{
    if (description.isEmpty())
        return {};
    return db.scalar(sql, {description});
}

} // namespace

BoundQuery dueClientsQuery(const QDate& from, const QDate& to, const VisitFilters& filters, VisitOrder order, VisitQueryUse use)
{
    BoundQuery q;
    q.sql = QStringLiteral(
                "SELECT Cliente.IdCliente, Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Località, Cliente.Cap, Cliente.Prov, "
                "Cliente.Zona, Cliente.UltimaVisita, date(Cliente.ProxVisita) AS ProxVisita, Cliente.Freq_visite, Cliente.Tel, "
                "Cliente.Cell, Cliente.Note, Qual_Cli.DesQualita, SubRivova.SubAgente, Cliente.Contatto, Cliente.Naz") +
            kFrom + QStringLiteral("WHERE Cliente.ProxVisita IS NOT NULL AND date(Cliente.ProxVisita) BETWEEN ? AND ? AND ") + kPlanned;
    // ProxVisita goes through date() before the comparison with ISO strings, so a stored date-time
    // still falls in the range, both ends included.
    q.params << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    appendFilters(q, filters);
    q.sql += QStringLiteral("ORDER BY ");
    // Percorso wins whatever the use. Otherwise prints sort by next visit and then name, and the
    // list sorts by name only.
    if (order == VisitOrder::Percorso)
        q.sql += kByTour;
    else if (use == VisitQueryUse::Print)
        q.sql += QStringLiteral("date(Cliente.ProxVisita), Cliente.RagioneSociale");
    else
        q.sql += QStringLiteral("Cliente.RagioneSociale");
    return q;
}

// today is bound first because its placeholder sits in the select list, ahead of the filter
// placeholders in the WHERE. A visit due three days ago gives ggPassati 3, one due in two days
// gives -2, and a missing next visit gives null.
BoundQuery situationQuery(const QDate& today, const VisitFilters& filters, VisitOrder order)
{
    BoundQuery q;
    q.sql = QStringLiteral(
                "SELECT Cliente.IdCliente, Cliente.RagioneSociale, Cliente.Freq_visite, Cliente.Indirizzo, Cliente.Località, "
                "Cliente.Prov, Cliente.UltimaVisita, Cliente.Tel, Cliente.Cell, Cliente.EMail, date(Cliente.ProxVisita) AS ProxVisita, "
                "CAST(julianday(?) - julianday(date(Cliente.ProxVisita)) AS INTEGER) AS ggPassati, Cliente.Naz") +
            kFrom + QStringLiteral("WHERE ") + kPlanned;
    q.params << today.toString(Qt::ISODate);
    appendFilters(q, filters);
    q.sql += QStringLiteral("ORDER BY ") + (order == VisitOrder::Percorso ? kByTour : QStringLiteral("Cliente.RagioneSociale"));
    return q;
}

BoundQuery periodAppointmentsQuery(const QDate& from, const QDate& to)
{
    return {QStringLiteral("SELECT IdCli, DataApp, OraApp, NoteApp, Esito FROM AppuntamCli WHERE date(DataApp) BETWEEN ? AND ? "
                           "ORDER BY IdCli, DataApp DESC"),
            {from.toString(Qt::ISODate), to.toString(Qt::ISODate)}};
}

QVariant qualityId(db::Database& db, const QString& desQualita)
{
    return idByDescription(db, QStringLiteral("SELECT IdQualita FROM Qual_Cli WHERE DesQualita = ?"), desQualita);
}

QVariant clientTypeId(db::Database& db, const QString& desTipoCliente)
{
    return idByDescription(db, QStringLiteral("SELECT IdTipoCliente FROM TipoCliente WHERE DesTipoCliente = ?"), desTipoCliente);
}

// An invalid date or a null or blank interval yields null, which stores an empty next visit.
// Otherwise the interval is added in days: a visit plus 30 gives the date 30 days later, as ISO
// text.
QVariant nextVisitAfter(const QDate& date, const QVariant& freqVisite)
{
    if (!date.isValid() || freqVisite.isNull() || freqVisite.toString().trimmed().isEmpty())
        return {};
    return date.addDays(freqVisite.toInt()).toString(Qt::ISODate);
}

QString lastVisitRefusal(const QDate& date)
{
    return date.isValid() ? QString() : QStringLiteral("Data ultima visita non valida: indicare una data nel formato gg/mm/aaaa.");
}

// The client is read first to fetch its interval and to refuse an unknown id. Both dates are then
// written in one UPDATE, so the next visit is always recomputed from the corrected last visit.
bool correctLastVisit(db::Database& db, qint64 idCliente, const QDate& date)
{
    if (!date.isValid())
        return false;
    const db::QueryResult client = db.query(QStringLiteral("SELECT Freq_visite FROM Cliente WHERE IdCliente = ?"), {idCliente});
    if (client.isEmpty())
        return false;
    db.exec(QStringLiteral("UPDATE Cliente SET UltimaVisita = ?, ProxVisita = ? WHERE IdCliente = ?"),
            {date.toString(Qt::ISODate), nextVisitAfter(date, client.first(QStringLiteral("Freq_visite"))), idCliente});
    return true;
}

bool mapNeedsQuestion(int rows)
{
    return rows > kMapRowsWithoutQuestion;
}

QString mapQuestion(int rows)
{
    return QStringLiteral("Si sta cercando di visualizzare una mappa\ncon ") + QString::number(rows) +
           QStringLiteral(" clienti.\nPotrebbe volerci qualche minuto. Procedi comunque ? ");
}

QString visitPrintTitle(const QDate& from, const QDate& to, const QString& zona)
{
    QString title = QStringLiteral("Giro visite clienti dal ") + core::fmt::date(from) + QStringLiteral(" al ") + core::fmt::date(to);
    if (!zona.isEmpty())
        title += QStringLiteral(" zona : ") + zona;
    return title;
}

QStringList clientMapWords(const QString& indirizzo, const QString& localita, const QString& prov, const QString& naz)
{
    return {indirizzo.trimmed(), localita.trimmed(), prov.trimmed(), naz.trimmed()};
}

QString geocodeAddress(const QString& indirizzo, const QString& localita, const QString& naz)
{
    const QString country = naz.trimmed().isEmpty() ? QStringLiteral("Italia") : naz.trimmed();
    return indirizzo.trimmed() + QStringLiteral(" , ") + localita.trimmed() + QStringLiteral(" , ") + country;
}

// The tests are separate ifs, so a later match overrides an earlier one. With thresholds 3, 7 and
// 10, 2 days gives Green, 5 Yellow, 9 Red and 12 Black.
MarkerColour markerColour(double d, double p08, double p09, double p10)
{
    MarkerColour colour = MarkerColour::None;
    if (d <= p08)
        colour = MarkerColour::Green;
    if (p08 < d && d <= p09)
        colour = MarkerColour::Yellow;
    if (p09 < d && d <= p10)
        colour = MarkerColour::Red;
    if (d > p10)
        colour = MarkerColour::Black;
    return colour;
}

// Zero and negative values, that is a visit not yet due, both give the regular text.
QString overdueStatus(int daysOverdue)
{
    if (daysOverdue > 0)
        return QStringLiteral("Non visitato da ") + QString::number(daysOverdue) + QStringLiteral(" giorni");
    return QStringLiteral("Visitato regolarmente");
}

// A blank address returns an empty list so the caller can refuse it. Town and type may still be
// blank in a non-empty list.
QStringList potentialClientWords(const QString& indirizzo, const QString& localita, const QString& tipoCliente)
{
    if (indirizzo.trimmed().isEmpty())
        return {};
    return {indirizzo.trimmed(), localita.trimmed(), tipoCliente.trimmed()};
}

} // namespace visits
