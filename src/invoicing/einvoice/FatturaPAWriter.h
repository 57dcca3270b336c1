#pragma once
// Writes an electronic invoice (FatturaPA 1.2, FPR12) as UTF-8 XML: the root element in the FatturaPA
// namespace with unqualified children, indented; optional elements left out when empty; dates
// yyyy-mm-dd; numbers with a point, no thousands separator and no exponent, amounts and rates with two
// decimals, unit prices and totals of a line with the decimals the row keeps, quantities with as many
// decimals as they have (2 to 8). The file names no stylesheet: the viewer renders it through its own.

#include "invoicing/einvoice/EInvoiceDocument.h"

#include <QtCore/QByteArray>

namespace invoicing {

inline const QString kFatturaPANamespace = QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");

QByteArray writeFatturaPA(const FeDocument& doc);

// The number forms of the file.
QString feAmount(core::Money value, int decimals = 2);    // half away from zero, exactly `decimals` decimals
QString feNumber(double value, int decimals = 2);         // likewise for a plain number
QString feQuantity(double value);                         // 2 to 8 decimals, as many as the value has

} // namespace invoicing
