/*
 * Holds the SQL texts and small string builders used by the client window: the list title, one
 * client's totals per principal, the full client export, the last inserted key and the compact
 * address line.
 */
#include "masterdata/ClientQueries.h"

#include "masterdata/OrderValues.h"

namespace masterdata::clients {

QString clientListTitle(int printKind, bool activeClients, int rows)
{
    // Any kind other than kOrderedAmountList gets the plain title. Otherwise the row count is
    // appended; for example, active with 12 rows gives "Elenco Clienti Attivi (12)".
    if (printKind != kOrderedAmountList)
        return QStringLiteral("Elenco Clienti");
    return (activeClients ? QStringLiteral("Elenco Clienti Attivi (") : QStringLiteral("Elenco Clienti Non Attivi ("))
        + QString::number(rows) + QLatin1Char(')');
}

QString ditteUtilizzateSql()
{
    // There is no FlagPreventivo filter, so quotations count too. The inner join on Mandante drops
    // orders whose principal is missing. Every non-summed column is grouped on, so each principal
    // yields one row.
    return QStringLiteral("SELECT TestaOrdine.IdCli, TestaOrdine.IdMand, Mandante.RagioneSociale, Sum(")
        + totaliArticoliRowSql()
        + QStringLiteral(
               ") AS SommaDiTotArt, Sum(RigheOrdine.TotProvv) AS SommaDiTotProvv, Mandante.Indirizzo, Mandante.Località, "
               "Mandante.Cap, Mandante.Prov "
               "FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd "
               "INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand "
               "WHERE TestaOrdine.IdCli = :IdCli "
               "GROUP BY TestaOrdine.IdCli, TestaOrdine.IdMand, Mandante.RagioneSociale, Mandante.Indirizzo, "
               "Mandante.Località, Mandante.Cap, Mandante.Prov "
               "ORDER BY Mandante.RagioneSociale");
}

QString clientExportSql()
{
    // Left joins keep clients with no quality or type, with Tipologia and Qualità null.
    return QStringLiteral(
        "SELECT Cliente.CodCli AS Codice, Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Cap, Cliente.Località, "
        "Cliente.Prov, Cliente.Naz, Cliente.Tel, Cliente.Cell, Cliente.Fax, Cliente.Corriere, Cliente.PartitaIVA, "
        "Cliente.CodiceFiscale, Cliente.EMail, Cliente.PEC, Cliente.Note, Cliente.Contatto, Cliente.Banca, "
        "Cliente.AgBanca AS Agenzia, Cliente.IBANCli AS IBAN, Cliente.BIC AS BIC, Cliente.Zona, "
        "Cliente.Freq_visite AS Frequenza, Cliente.UltimaVisita, Cliente.ProxVisita, Cliente.GGChiusura AS Chiusura, "
        "TipoCliente.DesTipoCliente AS Tipologia, Qual_Cli.DesQualita AS Qualità "
        "FROM Cliente LEFT JOIN Qual_Cli ON Cliente.IdQualCli = Qual_Cli.IdQualita "
        "LEFT JOIN TipoCliente ON TipoCliente.IdTipoCliente = Cliente.IdTipoCliente "
        "ORDER BY Cliente.IdCliente");
}

QString lastInsertedClientSql()
{
    // On an empty Cliente table the aggregate still returns one row, holding null.
    return QStringLiteral("SELECT Max(IdCliente) AS MaxDiIdCliente FROM Cliente");
}

QString compactAddress(const QString& indirizzo, const QString& cap, const QString& localita, const QString& prov)
{
    // Every part is trimmed, and the separators are always written, so an empty part leaves them
    // side by side. For example, an empty Cap gives "Via Roma 1 -  - Milano (MI)".
    return indirizzo.trimmed() + QStringLiteral(" - ") + cap.trimmed() + QStringLiteral(" - ") + localita.trimmed()
        + QStringLiteral(" (") + prov.trimmed() + QLatin1Char(')');
}

} // namespace masterdata::clients
