#pragma once
// The name of an electronic-invoice file: "IT" + the agent's fiscal code + "_" + the transmission
// progressive + ".xml". The progressive of an accepted file is the counter Rivova.FA_Age_ProgInvio + 1.
//
// The progressive has five characters and never repeats: 1 to 99 999 are written as five digits
// (41 -> "00042" is the file after counter 41), and past 99 999 the names go on with a letter in front
// of four base-36 characters ("A0000", "A0001", ..., "ZZZZZ"), which the exchange system accepts and
// which never clash with a numeric name.

#include <QtCore/QString>

namespace invoicing {

// The five characters of a progressive (1 .. lastProgressive()); "" outside that range.
QString progressiveText(qint64 progressive);
qint64 lastProgressive();

// A fiscal code as it may enter a file name: 11 to 16 capital letters or digits.
bool validFiscalCode(const QString& code);

// "IT" + code + "_" + progressive + ".xml"; "" when the code or the progressive is not valid.
QString invoiceFileName(const QString& fiscalCode, qint64 progressive);

// Whether a bare file name (no folder) has the form of an invoice file name.
bool isInvoiceFileName(const QString& name);

} // namespace invoicing
