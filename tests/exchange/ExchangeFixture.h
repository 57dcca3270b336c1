#pragma once
// One order with everything the exchange files carry: a principal, a client with its type, bank and
// delivery place, a sub-agent with his rate, a payment term, a financial discount, the agent's row,
// and three rows (one of them with a size and colour, one with a zero UniRiga, one whose article was
// deleted), plus a second order of a client without type and of the agent himself.

#include "db/Database.h"

#include <QtCore/QString>

namespace exchange_test {

struct OrderFixture {
    qint64 fullOrder = 0;     // CodOrd of the order with every value
    qint64 plainOrder = 0;    // CodOrd of the order without type, place and sub-agent
};

inline OrderFixture fillOrders(db::Database& db)
{
    db.execScript(QStringLiteral(R"sql(
INSERT INTO Rivova (Agente, CodAgente) VALUES ('Mario Bianchi', 'AG1');
INSERT INTO Mandante (Idmand, RagioneSociale, CodDitta, Indirizzo, Cap, "Località", Prov, Naz, Tel, Cell, Fax, PartitaIVA,
    CodFiscale, EMail) VALUES (7, 'Tessitura Alfa & Figli', 'ALFA', 'Via Lunga 3', '22100', 'Como', 'CO', 'Italia', '031 111',
    '333 1', NULL, '01234567890', '01234567890', 'ordini@alfa.it');
INSERT INTO TipoCliente (IdTipoCliente, DesTipoCliente) VALUES (4, 'Boutique');
INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Indirizzo, Cap, "Località", Prov, Naz, Tel, Cell, Fax, PartitaIVA,
    CodiceFiscale, EMail, Zona, IdTipoCliente, Banca, AgBanca, IBANCli, BIC) VALUES (11, 'C001', 'Moda <Bella>', 'Corso Po 9',
    '10100', 'Torino', 'TO', 'Italia', '011 22', '', '   ', '09876543210', 'RSSMRA70A01L219X', 'moda@bella.it', 'Nord', 4,
    'Banca Uno', 'Ag. 3', 'IT60X0542811101000000123456', 'BPMOIT22');
INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (12, 'C002', 'Senza Tipo');
INSERT INTO DestCliente (IdDest, IdCliente, Destinaz, DestInd, DestCAP, DestLoc, DestProv, CodCli)
    VALUES (21, 11, 'Magazzino', 'Via Dora 1', '10152', 'Torino', 'TO', 'C001');
INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('SA1', 'Luca Verdi');
INSERT INTO Articoli (CodiceArticolo, DesArticolo, IdMand, Stagione, UM) VALUES ('A-10', 'Maglia lana', 7, 'AI19', 'PZ');
INSERT INTO Articoli (CodiceArticolo, DesArticolo, IdMand, Stagione, UM) VALUES ('A-20', 'Sciarpa', 7, 'AI19', 'PZ');
INSERT INTO TestaOrdine (CodOrd, DataOrd, DataCons, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, FlagInviato, DataTrasm,
    Flg_Contab, ScontoCli, Sc1Cli, Sc2Cli, Sc3Cli, D_SCFin, P_SCFin, Pagamento, IdDest, CodSubAge, Ind_Omaggio, Annotazioni,
    Note_Piede, RifOrdDitta, DocAllegato, IdTrasp, Trasporto, CostoTrasporto, CostoTrasportoIvato)
    VALUES (101, '2019-03-05', '2019-04-30 10:30:00', 7, 11, 12, 'O', 'S', '2019-03-06', 'N', 2, 10, 5, 2.5, 'Sconto cassa',
    3, 'RB 60 gg', 21, 'SA1', '< Omaggio >', 'Consegna al mattino', 'Prima riga' || char(13) || char(10) || 'seconda',
    'RIF-9', '', 3, 'Corriere', 12.5, -1.25);
INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, FlagInviato, Flg_Contab, CodSubAge, Pagamento)
    VALUES (102, '2019-03-07', 7, 12, 13, 'P', 'N', 'N', '     ', '');
INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, TGColore, UnMis, Qta, QtaEvasa, FlagConf, PrzUn, PrzListino,
    PrzOfferta, FlagOfferta, Sc1, Sc2, Sc3, Sc4, ScontoProv, DiffProvv, ProvvDitta, ProvvAge, AliIVA, AccisaArt, FlagPeso,
    PesoProdotto, FlagSC, Nota_Art, UniRiga, TotArt, TotArtIvato, TotAccisaArt, TotAccisaArtIvato, TotProvv, TotProvvAge,
    TotArtE, TotProvvE, TotProvvEAge)
    VALUES (101, 7, 'A-10', 'AI19', 'M / Rosso', 'PZ', 12, 0, 'C', 25.5, 25.5, 0, 'N', 10, 0, 0, 0, 0, -0.5, 8, 6, 22, 0, 'N',
    0.25, 'S', 'Nota & co.', 1045, 275.4, 335.988, 0, 0, 22.032, 16.524, 0, 0, 0);
INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, UnMis, Qta, PrzUn, AliIVA, FlagSC, UniRiga, TotArt, TotArtIvato)
    VALUES (101, 7, 'A-20', 'AI19', 'PZ', 2, 10, 10.5, 'N', 0, 20, 22.1);
INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, UnMis, Qta, PrzUn, AliIVA, FlagSC, UniRiga, TotArt, TotArtIvato)
    VALUES (101, 7, 'X-99', 'AI19', 'PZ', 1, 4.75, 22, 'S', 77, 4.75, 5.795);
INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, UnMis, Qta, PrzUn, AliIVA, FlagSC, UniRiga, TotArt, TotArtIvato)
    VALUES (102, 7, 'A-20', 'AI19', 'PZ', 3, 10, 22, 'S', 5, 30, 36.6);
)sql"));
    return {101, 102};
}

} // namespace exchange_test
