/*
 * Lists the velina rows falling due in a period on unsettled veline with one joined query. Each
 * result row becomes a DueVelinaRow, and the callback returns true for every row.
 */
#include "commissions/VelinaDue.h"

#include "db/Database.h"

namespace commissions {

std::vector<DueVelinaRow> dueVelinaRows(db::Database& db, const QDate& from, const QDate& to)
{
    std::vector<DueVelinaRow> rows;
    // The LEFT JOIN keeps veline without a sub-agent. The inner joins leave out a velina whose
    // principal or client row is not found.
    db.forEach(
        QStringLiteral("SELECT Mandante.RagioneSociale, Cliente.RagioneSociale, TestaVeline.NumVelina, TestaVeline.DataVelina, "
                       "RigheVelina.DataScad, RigheVelina.ImpVelTot, SubRivova.SubAgente "
                       "FROM TestaVeline "
                       "INNER JOIN Mandante ON Mandante.Idmand = TestaVeline.IdMand "
                       "INNER JOIN Cliente ON Cliente.IdCliente = TestaVeline.IdCli "
                       "INNER JOIN RigheVelina ON RigheVelina.IdVelina = TestaVeline.IdVelina "
                       "LEFT JOIN SubRivova ON SubRivova.CodSubAgente = TestaVeline.CodSubAge "
                       "WHERE RigheVelina.DataScad BETWEEN ? AND ? AND TestaVeline.FlagSaldata = 0 "
                       "ORDER BY Mandante.RagioneSociale, Cliente.RagioneSociale, TestaVeline.DataVelina, "
                       "TestaVeline.NumVelina, RigheVelina.DataScad, RigheVelina.PrgVelina"),
        {from, to}, [&](const db::Statement& st) {
            // Dates are read as text and cut to their first ten characters, so a stored date
            // followed by a time still parses as an ISO date. Text that does not parse gives an
            // invalid QDate.
            const auto date = [&](int i) { return QDate::fromString(st.value(i).toString().left(10), Qt::ISODate); };
            rows.push_back({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), date(3), date(4),
                            core::Money::fromDb(st.value(5)), st.value(6).toString()});
            return true;
        });
    return rows;
}

} // namespace commissions
