#pragma once
// The rules of the client agenda: the visit dates of a client moved forward by a visit, the client's
// open projects, the open appointments of the coming year, the contacts that may be met, the history,
// the reminder text, the checks before a visit or an appointment is saved and the questions before a
// row is deleted.

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <QtCore/QVariant>
#include <optional>
#include <vector>

namespace db {
class Database;
class Dataset;
}

namespace visits {

// The client's visit dates after a visit of `dataVisita`: the visit becomes the last one and the next
// follows by the interval (empty counts as 0), only when the visit is later than the stored last visit
// (an empty last visit is earlier than any date); otherwise nothing changes (nullopt).
struct VisitDates {
    QDate ultimaVisita;
    QDate proxVisita;
};
std::optional<VisitDates> advanceVisitDates(const QDate& ultimaVisita, const QVariant& freqVisite, const QDate& dataVisita);

// Applies the rule above to the client in the database; true when its dates changed.
bool advanceClientVisitDates(db::Database& db, qint64 idCli, const QDate& dataVisita);

// The client's projects that are still open: the distinct non-empty OggettoVisita of its visits,
// ordered, without those that have a visit in state "C".
QStringList openProjects(db::Database& db, qint64 idCli);

// The client's appointments not done, dated from today to today + 365 days, by date.
struct Appointment {
    QDate data;
    QTime ora;
};
std::vector<Appointment> openAppointments(db::Database& db, qint64 idCli, const QDate& today);

// The names of the client's contacts except "direzione", by name.
QStringList contactNames(db::Database& db, qint64 idCli);

// The history of the client's visits, newest first: DataVisita, OraVisita, TipoVisitaDes ("di persona"
// for "P", else "Telefono"), Referente, RapportoVisita, StatoDes ("Attivo", "Chiuso", "Sospeso").
QString historySql();

// "Di persona"-style texts of a visit type and a project state, for the reports.
QString visitTypeText(const QString& tipoVisita);   // "Passaggio di persona" / "Contatto telefonico"
QString projectStateText(const QString& stato);     // "Attivo" / "Chiuso" / "Sospeso" / ""

// The reminder shown on the appointments page: the next visit of the client (last visit + interval,
// an empty interval counting as 0) and its open appointments.
QStringList agendaReminderLines(const QDate& ultimaVisita, const QVariant& freqVisite,
                                const std::vector<Appointment>& appointments);

// Defaults of a new visit (today, now, in person, open; `withState` false leaves the state empty) and
// of a new appointment.
void applyNewVisitDefaults(db::Dataset& visit, const QDateTime& now, bool withState = true);
void applyNewAppointmentDefaults(db::Dataset& appointment, const QDateTime& now);

// The refusals before a save: "" when the row may be saved.
QString checkVisitBeforePost(db::Dataset& visit);         // "Manca data della visita."
QString checkAppointmentBeforePost(db::Dataset& appointment);   // "Manca data dell'appuntamento."

// The questions before a delete.
QString confirmDeleteVisit(const QDate& data);
QString confirmDeleteAppointment(const QDate& data);
QString confirmDeleteTopic(const QString& description);
QString confirmDeletePerson(const QString& name);

// The visits of one project of the client, by date (empty when there are none).
std::vector<qint64> projectVisits(db::Database& db, qint64 idCli, const QString& project);

} // namespace visits
