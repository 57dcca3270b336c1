#pragma once
// The rules of the document register: the values of a new entry and of a new document, the checks
// before either is saved (in their order), the message for a save the database refuses, the filter of
// the register by client, binder and dossier, the lists the filter offers, and the schedule of
// documents whose validity ends in a period.

#include "office/ExpenseSelection.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
class Database;
class Dataset;
class Error;
}

namespace office {

// A new entry is registered today; a new document is valid from today to today.
void applyNewEntryDefaults(db::Dataset& entry, const QDate& today);
void applyNewDocumentDefaults(db::Dataset& document, const QDate& today);

// Before an entry is saved, in this order: the client (missing when empty or 0), the reference, the
// registration date. The first refusal, or "".
QString checkEntryBeforePost(const QVariant& idCli, const QString& rifDoc, const QVariant& dataReg);
QString checkEntryBeforePost(db::Dataset& entry);
// Before a document is saved: its description.
QString checkDocumentBeforePost(db::Dataset& document);

// The message for an entry the database refused: the duplicate reference only when the reference is
// a duplicate, otherwise the real cause.
QString entryPostErrorMessage(const db::Error& error);
QString documentPostErrorMessage(const db::Error& error);

// Whether the entry already lists documents.
bool entryHasDocuments(db::Database& db, const QVariant& idDoc);
// An entry that lists documents keeps its client: true when `idCli` differs from the client stored
// for the entry and the entry has documents.
bool clientChangeRefused(db::Database& db, const QVariant& idDoc, const QVariant& idCli);

// The clients an entry may name (IdCliente, RagioneSociale, Contatto, Nominativo), by name: Nominativo
// is the name and, when there is one, " - " and the contact.
QString registerClientsSql();
// The same columns of the one client whose key is bound.
QString registerClientSql();

// The register narrowed to a client, a binder and a dossier (each optional, all that are given must
// hold); texts compare without regard to case, as the database does.
struct RegisterFilter {
    QString client{};    // the client's key as decimal text, or empty
    QString binder{};    // FaldDoc, or empty
    QString dossier{};   // PratDoc, or empty

    bool hasClient() const { return !client.isEmpty(); }
    bool hasBinder() const { return !binder.isEmpty(); }
    bool hasDossier() const { return !dossier.isEmpty(); }
    bool active() const { return hasClient() || hasBinder() || hasDossier(); }
    bool matches(const QVariant& idCli, const QString& faldDoc, const QString& pratDoc) const;
    bool matches(db::Dataset& entry) const;
};

// The binders and dossiers in use, each once and in order, of every entry or of one client's.
QStringList registerBinders(db::Database& db, const QVariant& idCli = {});
QStringList registerDossiers(db::Database& db, const QVariant& idCli = {});

// The schedule of expiring documents: the documents whose validity ends in the period, of every
// client or of one.
struct ExpirySelection {
    QDate start;
    QDate end;
    SingleChoice client{};
};

// The period, then "Singolo" without a client: the first refusal, or "".
QString expiryRefusal(const ExpirySelection& selection);
// Ordered by client name, then registration date (entries without documents, and documents without an
// end of validity, never appear).
BoundQuery expiryQuery(const ExpirySelection& selection);

} // namespace office
