#include "masterdata/ClientQueries.h"

namespace masterdata::clients {

QString clientListSelect()
{
    return QStringLiteral(
        "SELECT Cliente.RagioneSociale, Cliente.Indirizzo, Cliente.Località, Cliente.Cap, Cliente.Prov, Cliente.Tel, "
        "Cliente.Cell, Cliente.EMail, Cliente.Zona, Cliente.PEC, SubRivova.SubAgente, Cliente.CodCli, Cliente.PartitaIva "
        "FROM Cliente LEFT JOIN SubRivova ON Cliente.CodSubAge = SubRivova.CodSubAgente");
}

QString clientListSql(ListOrder order)
{
    switch (order) {
    case ListOrder::Cap:
        return clientListSelect() + QStringLiteral(" ORDER BY Cliente.Cap, Cliente.RagioneSociale");
    case ListOrder::Zona:
        return clientListSelect() + QStringLiteral(" ORDER BY Cliente.Zona, Cliente.RagioneSociale");
    case ListOrder::Provincia:
        return clientListSelect() + QStringLiteral(" ORDER BY Cliente.Prov, Cliente.RagioneSociale");
    case ListOrder::Alfabetico:
        break;
    }
    return clientListSelect() + QStringLiteral(" ORDER BY Cliente.RagioneSociale");
}

QString clientListTitle(int printKind, bool activeClients, int rows)
{
    if (printKind != kOrderedAmountList)
        return QStringLiteral("Elenco Clienti");
    return (activeClients ? QStringLiteral("Elenco Clienti Attivi (") : QStringLiteral("Elenco Clienti Non Attivi ("))
        + QString::number(rows) + QLatin1Char(')');
}

QString netRowValueSql()
{
    // A row without excise counts its whole value.
    return QStringLiteral(
        "CASE WHEN RigheOrdine.FlagSC = 'S' "
        "THEN (coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0)) "
        "* ((100 - coalesce(TestaOrdine.Sc1Cli, 0)) / 100.0) * ((100 - coalesce(TestaOrdine.Sc2Cli, 0)) / 100.0) "
        "* ((100 - coalesce(TestaOrdine.Sc3Cli, 0)) / 100.0) "
        "ELSE coalesce(RigheOrdine.TotArt, 0) - coalesce(RigheOrdine.TotAccisaArt, 0) END");
}

QString ditteUtilizzateSql()
{
    return QStringLiteral("SELECT TestaOrdine.IdCli, TestaOrdine.IdMand, Mandante.RagioneSociale, Sum(")
        + netRowValueSql()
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
    return QStringLiteral("SELECT Max(IdCliente) AS MaxDiIdCliente FROM Cliente");
}

QString compactAddress(const QString& indirizzo, const QString& cap, const QString& localita, const QString& prov)
{
    return indirizzo.trimmed() + QStringLiteral(" - ") + cap.trimmed() + QStringLiteral(" - ") + localita.trimmed()
        + QStringLiteral(" (") + prov.trimmed() + QLatin1Char(')');
}

} // namespace masterdata::clients
