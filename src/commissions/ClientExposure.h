#pragma once
// A client's exposure across every principal in a period: the unpaid part of its veline not yet
// settled (each row's taxable amount after the financial discount, less what was paid without VAT)
// and the value of its documents not yet accounted in veline, orders and quotations alike (the rows'
// totals less the order's financial discount).
//
//   const ClientExposure e = clientExposure(db, idCli, start, end);
//   e.veline.rows ... e.velineTotal, e.ordiniTotal, e.total()
//
// Veline rows: NumVelina, DataVelina, FlagSaldata, Esposto, RifOrd, DataRifOrd, IdMand, IdCli,
// RagioneSociale, IdVelina, CodOrd (one per velina and order reference). Order rows: NOrd_Ditta, DataOrd,
// IdMand, IdCli, Flg_Contab, EspostoOrd, RagioneSociale, CodOrd (one per document). Empty amounts count
// as 0; a row without a VAT rate takes the rate of its stored VAT (none: 0).

#include "commissions/VelinaRowQuery.h"
#include "core/Money.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

namespace db {
class Database;
}

namespace commissions {

VelinaRowQuery exposureVelineQuery(qint64 idCli, const QDate& start, const QDate& end);
VelinaRowQuery exposureOrdersQuery(qint64 idCli, const QDate& start, const QDate& end);

// The footer of a list: the sum of its exposure column, to the cent half away from zero.
core::Money exposureSum(db::Database& db, const VelinaRowQuery& query, const QString& column);

struct ClientExposureTotals {
    core::Money veline;
    core::Money ordini;
    core::Money total() const { return veline + ordini; }
};
ClientExposureTotals clientExposureTotals(db::Database& db, qint64 idCli, const QDate& start, const QDate& end);

// The heading: "Quadro esposizione Ordini e Veline cliente : " and the trimmed name.
QString exposureHeading(const QString& clientName);

// The velina a listed row stands for: its key, or null when it no longer exists.
QVariant velinaKey(db::Database& db, const QVariant& idVelina);
// The order a listed row refers to: by its key when the row has it, otherwise by principal, client,
// number and the year of its date (numbers start again every year); null when there is none.
QVariant orderKey(db::Database& db, const QVariant& codOrd, const QVariant& idMand, const QVariant& idCli, const QVariant& nOrdDitta,
                  const QDate& date);

} // namespace commissions
