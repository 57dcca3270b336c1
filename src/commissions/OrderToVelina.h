#pragma once
// An order turned into a velina: one velina header for the order and one velina row per VAT rate of the
// order's rows, ascending by rate, each with the plain sum of the rows' TotArt at that rate (after the
// rows' own discounts, excise included, without the client and financial discounts), the order's
// financial discount and the VAT the velina computes; then the order is marked as accounted
// (Flg_Contab "S"). The header, every row and the mark are written in one transaction: a refusal of any
// of them leaves no velina and the order unmarked.

#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <vector>

namespace core {
class RandomSource;
}
namespace db {
class Database;
}

namespace commissions {

// A line of the grouping query QryOrdVel.
struct OrderVelinaLine {
    QString desRiga;             // "Rif. Ord. n° 12 (iva 22%)"
    core::Money totImponibile;
    qint64 codOrd = 0;
    qint64 nOrdDitta = 0;
    double aliIva = 0;
    QDate dataOrd;
};

// The order's lines per VAT rate, ascending by rate.
std::vector<OrderVelinaLine> orderVelinaLines(db::Database& db, qint64 codOrd);

struct VelinaFromOrderResult {
    qint64 idVelina = 0;   // the new velina, 0 when nothing was written
    QString refusal;       // the message for the user when nothing was written
    bool ok() const { return idVelina != 0; }
};

// "N° documento non definito." for an empty number; otherwise the velina of number `numVelina`
// (trimmed) and date `dataVelina` for the order, due `today`; the payment type found by the order's
// Pagamento text (IdTipScad 0 when none). A refusal of the database gives its cause ("Si sta cercando
// di utilizzare un numero documento già esistente." for a number the principal already used that year).
VelinaFromOrderResult createVelinaFromOrder(db::Database& db, qint64 codOrd, const QString& numVelina, const QDate& dataVelina,
                                            const QDate& today, core::RandomSource& random);

} // namespace commissions
