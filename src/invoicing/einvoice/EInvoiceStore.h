#pragma once
// Where electronic-invoice files live and what the database records of them: the progressive of the
// next file, the work copy in "XML_Temp", the accepted copy in the user's folder recorded on the
// document (FA_NomeXML) together with the counter Rivova.FA_Age_ProgInvio in one transaction, and the
// deletion of an accepted file. `technical` receives, for error.log, what went wrong underneath.

#include "invoicing/einvoice/EInvoiceSources.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace invoicing {

// The counter's next value whose file name no document has recorded yet (names never repeat, even
// when the counter was set back by hand); 0 when the progressives are exhausted.
qint64 nextProgressive(db::Database& db, const QString& fiscalCode);

// The path of the accepted file recorded on the document, trimmed ("" when there is none).
QString storedInvoiceFile(db::Database& db, InvoiceKind kind, const QVariant& id);

// Writes `xml` as `fileName` in `folder` (created when missing), replacing a file there. The full path,
// or "" with `error` set to an Italian reason.
QString writeInvoiceFile(const QString& folder, const QString& fileName, const QByteArray& xml, QString* error,
                         QString* technical = nullptr);

// Acceptance: writes the file into `folder` (never over a file of the same name), then records its
// path on the document and sets the counter to `progressive`, in one transaction. When the database
// cannot record it (or the progressive was taken meanwhile) the copy is removed again. Returns "" or
// the Italian reason of the failure.
QString acceptInvoiceFile(db::Database& db, InvoiceKind kind, const QVariant& id, const QByteArray& xml, const QString& folder,
                          const QString& fileName, qint64 progressive, QString* technical = nullptr);

// Deletion of the accepted file: only a regular file whose name is an invoice file name is removed;
// then FA_NomeXML is emptied. The work copy and the counter are not touched. Returns "" or the Italian
// reason why the file was not deleted (the document then keeps its path).
QString deleteInvoiceFile(db::Database& db, InvoiceKind kind, const QVariant& id, QString* technical = nullptr);

} // namespace invoicing
