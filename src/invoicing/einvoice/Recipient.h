#pragma once
// Where the exchange system delivers an electronic invoice: CodiceDestinatario, the code of the channel
// the recipient registered, or "0000000" for a recipient without one; PECDestinatario, the certified
// mail the exchange system then delivers to, only beside "0000000" (a file with a PEC beside any other
// code is liable to be refused after it was accepted here).
//
//   code "XYZ9876", PEC "verdi@pec.example.it"   -> "XYZ9876", no PEC
//   no code,        PEC "verdi@pec.example.it"   -> "0000000", "verdi@pec.example.it"
//   "0000000",      no PEC                       -> "0000000", no PEC
//   no code,        no PEC                       -> no code: the recipient's data are missing

#include <QtCore/QString>

namespace invoicing {

// The code of a recipient without a channel of its own.
inline const QString kNoChannelCode = QStringLiteral("0000000");

struct FeRecipient {
    QString codiceDestinatario;   // empty: neither code nor PEC
    QString pecDestinatario;      // empty: not written
};

// The recipient as the file names it, from the counterparty's code and certified mail.
FeRecipient feRecipient(const QString& code, const QString& pec);

// Whether a file may carry PECDestinatario beside this CodiceDestinatario.
bool pecAllowedBeside(const QString& codiceDestinatario);

} // namespace invoicing
