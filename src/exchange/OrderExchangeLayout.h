#pragma once
// The two files of the order exchange: "Qry_Testa.xml", one "Records" per order header (67 values),
// and "Qry_Righe.xml", one "Records" per order line (44 values). Each value has its element name and
// its kind; readers take values by their position (from 0 here).

#include "exchange/ExchangeValues.h"

#include <QtCore/QString>
#include <vector>

namespace exchange {

struct ExchangeColumn {
    QString name;
    ValueKind kind;
};

QString headerFileName();   // "Qry_Testa.xml"
QString lineFileName();     // "Qry_Righe.xml"
QString headerRootName();   // "Qry_Testa"
QString lineRootName();     // "Qry_Righe"

const std::vector<ExchangeColumn>& headerColumns();
const std::vector<ExchangeColumn>& lineColumns();

// Positions (from 0) of the header values.
namespace head {
enum : int {
    IdMand, Ditta, DittaCodice, DittaInd, DittaCap, DittaLoc, DittaProv, DittaNaz, DittaTel, DittaCell, DittaFax,
    DittaPIva, DittaCFis, DittaMail, IdCli, CliCodice, Cliente, CliInd, CliCap, CliLoc, CliProv, CliNaz, CliTel,
    CliCell, CliFax, CliPIva, CliCFis, CliMail, CliZona, IdTipoCliente, CliTipologia, IdDest, Destinaz, DestInd,
    DestCAP, DestLoc, DestProv, CodOrd, DataOrd, DataCons, ScontoCli, Annotazioni, FlagPreventivo, NOrd_Ditta,
    DataTrasm, FlagInviato, Pagamento, CodSubAge, SubAgente, RifOrdDitta, DocAllegato, Sc1Cli, Sc2Cli, Sc3Cli,
    Ind_Omaggio, D_SCFin, P_SCFin, CliBanca, CliAgBanca, CliIBANCli, CliBIC, Note_Piede, Flg_Contab, IdTrasp,
    Trasporto, CostoTrasporto, CostoTrasportoIvato, Count
};
}

// Positions (from 0) of the line values.
namespace line {
enum : int {
    CodAgente, CodOrd, PrgRiga, CodArt, Qta, Sc1, Sc2, Sc3, Sc4, UnMis, PrzUn, TotArt, AliIVA, TotArtIvato,
    PrzListino, PrzOfferta, FlagOfferta, ScontoProv, DiffProvv, TotProvv, ProvvDitta, IdMand, FlagPeso,
    PesoProdotto, TGColore, Nota_Art, FlagSc, ProvvAge, TotProvvAge, Stagione, QtaEvasa, FlagConf, TotArtE,
    DesArticolo, TGDesArticolo, NOrd_Ditta, DataOrd, CodDitta, AccisaArt, TotAccisaArt, TotAccisaArtIvato,
    UniRiga, TotProvvE, TotProvvEAge, Count
};
}

} // namespace exchange
