#pragma once
// What the browsing of the sub-agents' orders computes: the footers of an order's lines and the
// marks of a line's price.

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace exchange::subagents {

// The value of a sub-agent's order line in the SQL of a query that joins CA_RigheOrdine (alias
// `line`) with its CA_TestaOrdine (alias `header`): `amount` (a field of the line, TotArt or
// TotArtIvato) less amount x ScontoCli / 100 on the lines whose FlagSC is "S".
QString subAgentLineValueSql(const QString& amount, const QString& line = QStringLiteral("r"),
                             const QString& header = QStringLiteral("t"));

// The footers of one order's lines, each summed and rounded to cents half away from zero.
struct SubAgentOrderFooters {
    core::Money costoArticolo;     // TotArt less the client's discount
    core::Money costoIvato;        // TotArtIvato less the client's discount
    core::Money totaleProvvigione; // TotProvv
};
// Throws db::Error.
SubAgentOrderFooters subAgentOrderFooters(db::Database& db, const QString& codAgente, qint64 codOrd);

// Which colour rule of the price cell holds for a line, a later rule winning over an earlier one:
// an offer (FlagOfferta "O" with an offer price above 0), a price that is neither the offer price nor
// the list price, a line without the client's discount (FlagSC "N").
enum class PriceMark { None, Offer, OffList, NoClientDiscount };
PriceMark priceMark(const QVariant& flagOfferta, const QVariant& przOfferta, const QVariant& przUn, const QVariant& przListino,
                    const QVariant& flagSC);

} // namespace exchange::subagents
