#pragma once
// The visit check and planning rules: the due-client query with its five optional filters, the
// situation of every planned client with its days overdue, the correction of a client's last visit,
// the question before mapping many clients, the marker colour by days overdue and the texts a map or
// a web search is given.

#include "visits/VisitAnalysis.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace visits {

// The filters of the visit check screen; an empty value (or a null id) means no filter.
struct VisitFilters {
    QString zona;
    QVariant idQualita;       // Qual_Cli.IdQualita
    QVariant idTipoCliente;   // TipoCliente.IdTipoCliente
    QString subAgente;        // SubRivova.SubAgente, the name
    QString prov;
};

enum class VisitOrder { RagioneSociale, Percorso };
// The list and the route map order by name; the prints by next visit, then name.
enum class VisitQueryUse { List, Print };

// The period is checked with periodRefusal (VisitAnalysis.h).

// The clients whose next visit falls in [from, to] and whose interval is neither empty nor 0, narrowed
// by the chosen filters in a fixed order (zone, quality, type, sub-agent, province), every value bound.
// "Percorso" orders by tour position (empty and 0 first), then name.
BoundQuery dueClientsQuery(const QDate& from, const QDate& to, const VisitFilters& filters, VisitOrder order,
                           VisitQueryUse use);

// Every planned client (interval neither empty nor 0) with ggPassati, the days from its next visit to
// `today` (positive when the visit is past), under the same filters.
BoundQuery situationQuery(const QDate& today, const VisitFilters& filters, VisitOrder order);

// The appointments of every client in [from, to], by client, then date descending.
BoundQuery periodAppointmentsQuery(const QDate& from, const QDate& to);

// The id of a quality or client type by its description; null when nothing or "" is chosen.
QVariant qualityId(db::Database& db, const QString& desQualita);
QVariant clientTypeId(db::Database& db, const QString& desTipoCliente);

// The next visit after a visit on `date`: the date plus the interval; null when the interval is empty.
QVariant nextVisitAfter(const QDate& date, const QVariant& freqVisite);

// The refusal of a corrected last visit that is not a date ("" when `date` is valid).
QString lastVisitRefusal(const QDate& date);

// Sets the client's last visit to `date` and its next visit to nextVisitAfter; false when the client
// does not exist or `date` is not a date (nothing is written then).
bool correctLastVisit(db::Database& db, qint64 idCliente, const QDate& date);

// Mapping this many clients asks first (31 or more).
inline constexpr int kMapRowsWithoutQuestion = 30;
bool mapNeedsQuestion(int rows);
QString mapQuestion(int rows);

// The print title: "Giro visite clienti dal <from> al <to>" plus " zona : <zone>" when one is chosen.
QString visitPrintTitle(const QDate& from, const QDate& to, const QString& zona);

// The words of the web map search of a client: trimmed address, town, province and country.
QStringList clientMapWords(const QString& indirizzo, const QString& localita, const QString& prov, const QString& naz);

// The address a map geocodes: "<address> , <town> , <country>", the country "Italia" when blank.
QString geocodeAddress(const QString& indirizzo, const QString& localita, const QString& naz);

// The marker colour by days overdue and the three settings (P_Num08..10): four tests in order, the
// last that holds decides; None when no test holds.
enum class MarkerColour { None, Green, Yellow, Red, Black };
MarkerColour markerColour(double daysOverdue, double p08, double p09, double p10);
// "Non visitato da N giorni" when N > 0, else "Visitato regolarmente".
QString overdueStatus(int daysOverdue);

// The words of the potential-client search: trimmed address, town and client type; empty when the
// address is blank (the caller says "Indirizzo non valido.").
QStringList potentialClientWords(const QString& indirizzo, const QString& localita, const QString& tipoCliente);

} // namespace visits
