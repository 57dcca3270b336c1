#pragma once
// The visit analysis: the visits of a period with their client and topics (one row per topic, one row
// with empty topic columns for a visit without topics), filtered by zone, client type, postcode, client
// and topics and ordered as chosen; the number of visits per client; the distinct topics per client;
// the filter lists; the workbook of the visit rows. Every value reaches the SQL as a bound parameter.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <vector>

namespace db {
class Database;
class Dataset;
}

namespace visits {

struct AnalysisFilter {
    QDate from;
    QDate to;
    QString zona;          // empty: every zone
    QString tipoCliente;   // DesTipoCliente; empty: every type
    QString cap;
    QString cliente;       // RagioneSociale
    // The checked lines of the topic list (the empty first line included when checked): a visit row
    // passes when its topic description is one of them. None: no topic filter.
    QStringList topics;
    QString ordering;      // "", "Zona", "CAP", "Argomento", "Tipologia Cliente", "Cliente"
};

struct BoundQuery {
    QString sql;
    QVariantList params;
};

// "Periodo selezionato non valido." when the start is later than the end (or a date is missing), else "".
QString periodRefusal(const QDate& from, const QDate& to);

// The visit rows: CodArg, DataVisita, RagioneSociale, Indirizzo, Località, Cap, Prov, Tel, Cell,
// Contatto, Zona, DesTipoCliente, DesArg, RapportoVisita, PrgVisita. Clients without a type are left out.
BoundQuery analysisQuery(const AnalysisFilter& filter);
// The visits per client of the same rows (RagioneSociale, Frequenza): each visit counts once, whatever
// its number of topics, so that the total of the column is the number of visits listed.
BoundQuery frequencyQuery(const AnalysisFilter& filter);
// The distinct topics per client of the period (RagioneSociale, CodArg, DesArg), only the client filter
// applies.
BoundQuery topicsQuery(const AnalysisFilter& filter);

// The visits listed by the analysis: the distinct (client, visit) pairs of its rows.
int visitCount(db::Database& db, const AnalysisFilter& filter);

// The filter lists, without their leading empty item.
QStringList zoneList(db::Database& db);
QStringList clientTypeList(db::Database& db);
QStringList postcodeList(db::Database& db);
QStringList clientNameList(db::Database& db);
QStringList topicList(db::Database& db);   // descriptions of the topics ever recorded in a visit

// The visit rows, with the field names in the first row, to the first sheet of a workbook at `path`
// (".xlsx" is always the extension). Returns "" on success, else the Italian reason.
QString exportAnalysis(db::Dataset& rows, const QString& path, QString* writtenPath = nullptr);

} // namespace visits
