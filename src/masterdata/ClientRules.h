#pragma once
// The rules of a client and of its detail rows, run by the client window's dataset events and by
// every other writer of clients: defaults of a new client, the checks before a save in their order,
// the visit rhythm, the contacts copied into the address book, the zones in use, and what a delete
// may and must do.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
class Database;
class Dataset;
class Error;
}

namespace masterdata {

// The next visit: the last visit plus the interval in days (empty counts as 0).
QDate CalcolaProxVisita(const QDate& ultimaVisita, const QVariant& freqVisite);
// A client falls due for visits only with an interval that is neither empty nor 0.
bool isPlannedForVisits(const QVariant& freqVisite);

namespace clients {

// A new client: interval 30 days, last visit today, delivery name "Intestazione", no contact, no
// place in the tour.
void applyNewClientDefaults(db::Dataset& client, const QDate& today);

// Before a client is saved: checks 1-5 (code, name, a type that resolves, province, on insertion a
// VAT number no other client has), then the computed fields (last visit, next visit, delivery name),
// then the code frozen once an order uses the client. Returns the first refusal, or "" when the
// record may be saved.
QString checkBeforePost(db::Database& db, db::Dataset& client, const QDate& today);

// The message for a save the database refused; "" when it is not the duplicate client code.
QString postErrorMessage(const db::Error& error);

// After a save: the "Direzione" contact and the client's own contact in Rubrica, once each, with the
// client's e-mail. A failing insert is skipped silently; the client stays saved.
void InserisciDirezioneRubrica(db::Database& db, qint64 idCliente, const QString& email);
void copyContactsToRubrica(db::Database& db, qint64 idCliente, const QString& contatto, const QString& email);

// The zones already given to clients, for the zone list.
QStringList CaricaZone(db::Database& db);

// Before a client is deleted: the refusal when an order or quotation names it, else "". Its detail
// rows and delivery places go with it, in the same statement (the database's cascades and trigger).
QString findDependents(db::Database& db, qint64 idCliente);

// Detail rows.
void applyNewCodeDefaults(db::Dataset& clienteDitta, const QString& codCli);        // ClienteDitta
QString checkCodeBeforePost(db::Dataset& clienteDitta);
QString codePostErrorMessage(const db::Error& error);                               // one row per principal
void applyNewTransportDefaults(db::Dataset& clienteTraspOrd);                       // ClienteTraspOrd
QString checkTransportBeforePost(db::Dataset& clienteTraspOrd, const QString& principalName);
QString checkContactBeforePost(db::Dataset& rubrica);                               // Rubrica
QString contactPostErrorMessage(const db::Error& error);

} // namespace clients
} // namespace masterdata
