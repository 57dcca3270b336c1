#pragma once
// What an order header takes over when its principal, its client, its transport or its financial
// discount is chosen: the principal's free-goods text and footer notes; the client's discounts at the
// principal, the payment terms and the transport of its latest other order with the principal, its
// closing day and notes, its sub-agent.

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <array>
#include <optional>

namespace db {
class Database;
}

namespace orders {

class Record;

// IdMandCloseUp: Ind_Omaggio and Note_Piede of the principal.
struct PrincipalProposal {
    QVariant indOmaggio;
    QVariant notePiede;
    void applyTo(Record& header) const;
};
PrincipalProposal principalProposal(db::Database& db, qint64 idMand);

// The transport fields of a header: IdTrasp, Trasporto, CostoTrasporto, CostoTrasportoIvato.
struct TransportValues {
    QVariant idTrasp;      // null or 0: none
    QString trasporto;
    core::Money costo;
    core::Money costoIvato;
    void applyTo(Record& header) const;
};
// CB_TrasportoCloseUp: a transport of ClienteTraspOrd, its cost plus VAT rounded to cents; none when
// the entry does not exist.
TransportValues transportChoice(db::Database& db, qint64 idTrasp);
// The Delete key in the transport list: no transport and both costs 0.
TransportValues noTransport();
// The text the transport list shows: the trimmed description and the cost with two decimals.
QString transportListText(const QString& trasportoOrd, core::Money costo);

// IdCliCloseUp, for client `idCli` on a header of principal `idMand` whose key is `codOrd` (0 when
// not yet saved).
struct ClientProposal {
    std::optional<std::array<double, 3>> discounts;   // Sc1Cli..Sc3Cli from ClienteDitta; none: kept
    QString pagamento;            // of the latest other order whose payment terms still exist; "" else
    QString annotazioni;          // closing-day line and (when copied) the client's notes, at most 250
    QVariant codSubAge;           // the client's sub-agent; null for none
    TransportValues transport;    // of the latest other order; none when there is no such order
    bool hasDeliveryPlaces = false;
    void applyTo(Record& header) const;
};
// `copyClientNotes`: Parametri_Vex.P_Bool03 "T".
ClientProposal clientProposal(db::Database& db, qint64 idCli, qint64 idMand, qint64 codOrd, bool copyClientNotes);

// D_SCFinCloseUp: the percentage of a financial discount by its description; none when unknown.
std::optional<double> financialDiscount(db::Database& db, const QString& description);

} // namespace orders
