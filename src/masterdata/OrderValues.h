#pragma once
// The values of orders, the one home of each for the whole program, in C++ and as SQL over
// "TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd". The value of an
// order is never stored: it is summed from the rows' stored totals with the header's discounts.
//
//   NettoRigaOrdine   a row in the order total: (TotArt - TotAccisaArt) after the client discounts
//                     Sc1Cli..Sc3Cli in cascade (rows whose FlagSC is "S" only) and the financial
//                     discount P_SCFin (every row), then the excise added back undiscounted
//   its VAT-inclusive twin, on TotArtIvato and TotAccisaArtIvato
//   NettoRigaSenzaScFin  NettoRigaOrdine without the financial discount (the order searches and the
//                     delivery schedule)
//   TotaleNettoOrdine the sum of NettoRigaOrdine over the rows of one order
//   TotaliArticoli    the ordered amount of lists, statistics and rankings: (TotArt - TotAccisaArt)
//                     after the client discounts ("S" rows), no financial discount, no excise
//
// The C++ functions compute in the same order of operations as the SQL, so that both give the same
// figures; an empty value counts as 0, any FlagSC other than "S" is a net row.

#include "core/Money.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

namespace masterdata {

// The header values the expressions read.
struct OrderDiscounts {
    double sc1Cli = 0;
    double sc2Cli = 0;
    double sc3Cli = 0;
    double pScFin = 0;
};

// The stored row values the expressions read.
struct OrderRowValues {
    core::Money totArt;
    core::Money totAccisaArt;
    core::Money totArtIvato;
    core::Money totAccisaArtIvato;
    bool clientDiscounts = true;   // FlagSC is "S"
};

double nettoRigaOrdine(const OrderRowValues& row, const OrderDiscounts& header);
double nettoRigaOrdineIvato(const OrderRowValues& row, const OrderDiscounts& header);
double totaliArticoliRow(const OrderRowValues& row, const OrderDiscounts& header);

// Sums over the rows of one order, rounded to four decimals (ties to even) as every stored amount.
core::Money totaleNettoOrdine(const std::vector<OrderRowValues>& rows, const OrderDiscounts& header);
core::Money totaleNettoOrdineIvato(const std::vector<OrderRowValues>& rows, const OrderDiscounts& header);
core::Money totaliArticoli(const std::vector<OrderRowValues>& rows, const OrderDiscounts& header);

// The same per row, as SQL expressions; sum them for a total.
QString nettoRigaOrdineSql();
QString nettoRigaSenzaScFinSql();
QString nettoRigaOrdineIvatoSql();
QString totaliArticoliRowSql();

} // namespace masterdata
