#pragma once
// The checks that the exchange system applies to an electronic invoice beyond its schema, run on the
// file's text before the user is offered to accept it. Each failure carries the code the exchange
// system would reject the file with and the reason in Italian.
//
//   00423  PrezzoTotale = PrezzoUnitario with its discounts or surcharges (in order) x Quantita, +-0.01
//   00421  Imposta = ImponibileImporto x AliquotaIVA / 100 rounded to cents, +-0.01
//   00422  ImponibileImporto of a rate and nature = the PrezzoTotale of its lines (plus the social-
//          security contribution of that rate and the summary's rounding), +-1.00
//   00400 / 00401  a line at rate zero needs Natura; a line with a rate must not have it
//   00429 / 00430  the same on the summaries
//   00419 / 00443  every rate of the lines has a summary, and every summary's rate has a line
//   00444  the natures of the lines and of the summaries correspond
//   00445  the generic natures N2, N3, N6 are no longer accepted
//   00425  Numero holds at least one digit
//   00427  CodiceDestinatario has 7 characters for FPR12 (6 for FPA12)
//   00313  CodiceDestinatario "XXXXXXX" only for a buyer with a foreign VAT identifier
//   00426  PECDestinatario only beside CodiceDestinatario "0000000" (Recipient.h)
//   00424  a rate between 0 and 1 is a fraction, not a percentage
// A text that is not a readable XML document of reasonable size fails with code 00200.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace invoicing {

struct ExchangeRuleFailure {
    QString code;     // "00423"
    QString reason;   // Italian, for the user
    bool operator==(const ExchangeRuleFailure&) const = default;
};

// The failures of the file, in the order of the document; empty when it passes.
QList<ExchangeRuleFailure> exchangeRuleFailures(const QByteArray& xml);

// The failures as lines "codice: motivo" for a message.
QString exchangeRuleText(const QList<ExchangeRuleFailure>& failures);

} // namespace invoicing
