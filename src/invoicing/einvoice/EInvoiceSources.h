#pragma once
// The electronic invoice of a stored document: the check of mandatory data (ControlloDatiXml) and the
// document built from the tables, for a commission document (TestaFattura / RigheFattura, to a
// principal) or a client document (TestaFattAcc / RigheFattAcc, to a client). The sender is the agent,
// the first row of Rivova.

#include "invoicing/einvoice/EInvoiceDocument.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace invoicing {

enum class InvoiceKind { Client, Commission };

// The choices made before a file is written (dialog TCausalePag).
struct FeChoices {
    QString modPag = QStringLiteral("MP01");   // vModPag
    bool intermediario = false;                // vTipoGestione / vTipoGestione_Cli
    QString causalePag = QStringLiteral("A");  // vCausalePag, commission documents with withholding
};

// The lines of the mandatory data that are missing, in the order the user reads them ("Manca Nazione
// su Scheda Rivova", ...); empty when nothing is missing.
QStringList ControlloDatiXml(db::Database& db, InvoiceKind kind, const QVariant& id);

// Whether the document has rows.
bool documentHasRows(db::Database& db, InvoiceKind kind, const QVariant& id);

// The document as the file holds it, with the given progressive ("00042"). `priceDecimals` is the
// number of decimals of the client documents' unit prices (2, 3 or 4).
FeDocument commissionDocument(db::Database& db, const QVariant& idFatt, const FeChoices& choices, const QString& progressivo);
FeDocument clientDocument(db::Database& db, const QVariant& idDoc, const FeChoices& choices, const QString& progressivo, int priceDecimals);

// The agent's fiscal code as it enters the file name (trimmed, capitals).
QString agentFiscalCode(db::Database& db);

} // namespace invoicing
