/*
 * Holds agenda rules that need no widgets: moving a client's last and next visit dates forward,
 * reading open projects, coming appointments and contact names, the history query, display texts,
 * defaults for new rows, checks before posting and texts for delete confirmations. Queries go
 * through db::Database with positional parameters. Each forEach callback returns true to keep
 * reading rows. The agenda dialog uses historySql for its history dataset.
 */
#include "visits/AgendaRules.h"

#include "core/Format.h"
#include "core/TypedDate.h"
#include "db/Database.h"
#include "db/Dataset.h"
#include "masterdata/ClientRules.h"

namespace visits {

namespace {

// Appointments are listed from today through 365 days ahead, both ends included.
constexpr int kAppointmentDaysAhead = 365;

// Wraps text in angle markers: "abc" becomes "< abc >".
QString quoted(const QString& text)
{
    return QStringLiteral("< ") + text + QStringLiteral(" >");
}

} // namespace

// Returns nothing when the new visit date is invalid, or when the stored last visit falls on the
// same day or later, so the dates only ever move forward. An invalid ultimaVisita, meaning no
// recorded visit, accepts any valid date. The next visit date comes from CalcolaProxVisita applied
// to the new visit date.
std::optional<VisitDates> advanceVisitDates(const QDate& ultimaVisita, const QVariant& freqVisite, const QDate& dataVisita)
{
    if (!dataVisita.isValid())
        return std::nullopt;
    if (ultimaVisita.isValid() && ultimaVisita >= dataVisita)
        return std::nullopt;
    return VisitDates{dataVisita, masterdata::CalcolaProxVisita(dataVisita, freqVisite)};
}

bool advanceClientVisitDates(db::Database& db, qint64 idCli, const QDate& dataVisita)
{
    const db::QueryResult client =
        db.query(QStringLiteral("SELECT UltimaVisita, Freq_visite FROM Cliente WHERE IdCliente = ?"), {idCli});
    if (client.isEmpty())
        return false;
    // UltimaVisita is read as text and its first 10 characters are parsed as an ISO date. Null or
    // unparsable text gives an invalid date, which counts as no previous visit.
    const QDate ultima = QDate::fromString(client.first(QStringLiteral("UltimaVisita")).toString().left(10), Qt::ISODate);
    const std::optional<VisitDates> dates = advanceVisitDates(ultima, client.first(QStringLiteral("Freq_visite")), dataVisita);
    // Returns true only when the UPDATE was issued. A missing client or a date that does not move
    // forward returns false.
    if (!dates)
        return false;
    db.exec(QStringLiteral("UPDATE Cliente SET UltimaVisita = ?, ProxVisita = ? WHERE IdCliente = ?"),
            {dates->ultimaVisita, dates->proxVisita, idCli});
    return true;
}

QStringList openProjects(db::Database& db, qint64 idCli)
{
    QStringList projects;
    // Lists each non-blank project of the client once, sorted, but only when no visit of the
    // client with that project has state 'C'. A single closed visit therefore removes the project
    // from the list.
    db.forEach(QStringLiteral("SELECT DISTINCT OggettoVisita FROM AgendaCli a WHERE IdCli = ? AND trim(coalesce(OggettoVisita, '')) <> '' "
                              "AND NOT EXISTS (SELECT 1 FROM AgendaCli c WHERE c.IdCli = a.IdCli "
                              "AND c.OggettoVisita = a.OggettoVisita AND c.StatoVisita = 'C') ORDER BY OggettoVisita"),
               {idCli}, [&](const db::Statement& row) {
                   projects << row.value(0).toString();
                   return true;
               });
    return projects;
}

// Lists appointments not yet done (Esito = 0), from today through today plus 365 days, sorted by
// date and time.
std::vector<Appointment> openAppointments(db::Database& db, qint64 idCli, const QDate& today)
{
    std::vector<Appointment> appointments;
    db.forEach(QStringLiteral("SELECT DataApp, OraApp FROM AppuntamCli WHERE IdCli = ? AND Esito = 0 "
                              "AND DataApp BETWEEN ? AND ? ORDER BY DataApp, OraApp"),
               {idCli, today, today.addDays(kAppointmentDaysAhead)}, [&](const db::Statement& row) {
                   const QString ora = row.value(1).toString();
                   appointments.push_back({QDate::fromString(row.value(0).toString().left(10), Qt::ISODate),
                                           QTime::fromString(ora.right(8), QStringLiteral("HH:mm:ss"))});
                   return true;
               });
    return appointments;
}

QStringList contactNames(db::Database& db, qint64 idCli)
{
    QStringList names;
    db.forEach(QStringLiteral("SELECT Referente FROM Rubrica WHERE IdCli = ? AND Referente <> 'direzione' ORDER BY Referente"),
               {idCli}, [&](const db::Statement& row) {
                   names << row.value(0).toString();
                   return true;
               });
    return names;
}

// Newest visits come first. A TipoVisita other than 'P', including null, shows as 'Telefono'. An
// unknown state shows as an empty text.
QString historySql()
{
    return QStringLiteral(
        "SELECT PrgVisita, DataVisita, OraVisita, "
        "CASE WHEN TipoVisita = 'P' THEN 'di persona' ELSE 'Telefono' END AS TipoVisitaDes, Referente, RapportoVisita, "
        "CASE StatoVisita WHEN 'A' THEN 'Attivo' WHEN 'C' THEN 'Chiuso' WHEN 'S' THEN 'Sospeso' ELSE '' END AS StatoDes "
        "FROM AgendaCli WHERE IdCli = :IdCli ORDER BY DataVisita DESC, OraVisita DESC, PrgVisita DESC");
}

QString visitTypeText(const QString& tipoVisita)
{
    return tipoVisita == QLatin1String("P") ? QStringLiteral("Passaggio di persona") : QStringLiteral("Contatto telefonico");
}

QString projectStateText(const QString& stato)
{
    if (stato == QLatin1String("A"))
        return QStringLiteral("Attivo");
    if (stato == QLatin1String("C"))
        return QStringLiteral("Chiuso");
    if (stato == QLatin1String("S"))
        return QStringLiteral("Sospeso");
    return {};
}

// The next visit date is computed from the last visit and the frequency, and indented by 16
// spaces. The appointment section is added only when the list is not empty.
QStringList agendaReminderLines(const QDate& ultimaVisita, const QVariant& freqVisite,
                                const std::vector<Appointment>& appointments)
{
    QStringList lines{QStringLiteral("--------------------------------------------- "),
                      QStringLiteral("Ti ricordo che per questo cliente : "),
                      QStringLiteral("la prossima visita è schedulata per il :"),
                      QStringLiteral(" "),
                      QString(16, QLatin1Char(' ')) + core::fmt::date(masterdata::CalcolaProxVisita(ultimaVisita, freqVisite)),
                      QStringLiteral("---------------------------------------------- ")};
    if (!appointments.empty()) {
        lines << QStringLiteral(" ") << QStringLiteral("       Prossimi appuntamenti       ") << QStringLiteral(" ");
        for (const Appointment& a : appointments)
            lines << QStringLiteral("   ") + core::fmt::date(a.data) + QStringLiteral("   alle : ") +
                         (a.ora.isValid() ? a.ora.toString(QStringLiteral("HH:mm")) : QString());
    }
    return lines;
}

// The date field gets today's date while OraVisita gets the full date and time. The state is set
// to 'A' only when withState is true.
void applyNewVisitDefaults(db::Dataset& visit, const QDateTime& now, bool withState)
{
    visit.field(QStringLiteral("DataVisita")).setValue(now.date());
    visit.field(QStringLiteral("OraVisita")).setValue(now);
    visit.field(QStringLiteral("TipoVisita")).setValue(QStringLiteral("P"));
    if (withState)
        visit.field(QStringLiteral("StatoVisita")).setValue(QStringLiteral("A"));
}

void applyNewAppointmentDefaults(db::Dataset& appointment, const QDateTime& now)
{
    appointment.field(QStringLiteral("DataApp")).setValue(now.date());
    appointment.field(QStringLiteral("OraApp")).setValue(now);
}

// Returns an empty string when isRecordDate accepts the visit date, otherwise the message to show.
QString checkVisitBeforePost(db::Dataset& visit)
{
    return core::isRecordDate(visit.field(QStringLiteral("DataVisita")).asDate()) ? QString() : QStringLiteral("Manca data della visita.");
}

QString checkAppointmentBeforePost(db::Dataset& appointment)
{
    return core::isRecordDate(appointment.field(QStringLiteral("DataApp")).asDate()) ? QString()
                                                                             : QStringLiteral("Manca data dell'appuntamento.");
}

// The confirmation texts break the line with \r\n and wrap the date or name with quoted.
QString confirmDeleteVisit(const QDate& data)
{
    return QStringLiteral("Confermi la cancellazione della visita\r\ndel ") + quoted(core::fmt::date(data));
}

QString confirmDeleteAppointment(const QDate& data)
{
    return QStringLiteral("Confermi la cancellazione dell' appuntamento\r\ndel ") + quoted(core::fmt::date(data));
}

QString confirmDeleteTopic(const QString& description)
{
    return QStringLiteral("Confermi la cancellazione dell' argomento \r\n") + quoted(description);
}

QString confirmDeletePerson(const QString& name)
{
    return QStringLiteral("Confermi la cancellazione dell' interlocutore \r\n") + quoted(name);
}

// Matches visits on the trimmed project name and returns their PrgVisita keys, oldest first, with
// PrgVisita breaking ties on the same date.
std::vector<qint64> projectVisits(db::Database& db, qint64 idCli, const QString& project)
{
    std::vector<qint64> ids;
    db.forEach(QStringLiteral("SELECT PrgVisita FROM AgendaCli WHERE IdCli = ? AND OggettoVisita = ? ORDER BY DataVisita, PrgVisita"),
               {idCli, project.trimmed()}, [&](const db::Statement& row) {
                   ids.push_back(row.value(0).toLongLong());
                   return true;
               });
    return ids;
}

} // namespace visits
