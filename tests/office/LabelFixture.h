#pragma once
// Clients for the labels: Rossi (type Bar, zone Nord, two contacts, one with an e-mail) ordered 500
// in 2019 on two lines; Bianchi (Bar, zone "Sud'Est", no province, no contacts) ordered 800 and was
// quoted 1000; Neri (Hotel, zone Nord, one contact) ordered only in 2018; Verdi has no client type.

#include "db/Database.h"

inline void addLabelClients(db::Database& db)
{
    db.execScript(QStringLiteral(
        "INSERT INTO TipoCliente (IdTipoCliente, DesTipoCliente) VALUES (1, 'Bar'), (2, 'Hotel');"
        "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Indirizzo, Cap, Località, Prov, Naz, Zona, IdTipoCliente) VALUES "
        "(1, 'C1', 'Rossi Srl', 'Via Roma 1', '20100', ' Milano', 'MI', 'Italia', 'Nord', 1),"
        "(2, 'C2', 'Bianchi Spa', 'Rue de la Paix 3', '75002', 'Paris', NULL, 'Francia', 'Sud''Est', 1),"
        "(3, 'C3', 'Neri & C.', 'Corso Italia 9', '10121', 'Torino', 'TO', 'Italia', 'Nord', 2),"
        "(4, 'C4', 'Verdi Snc', 'Via Po 2', '00100', 'Roma', 'RM', 'Italia', 'Centro', NULL);"
        "INSERT INTO Rubrica (IdCli, Referente, Email) VALUES (1, 'Mario Rossi', 'mario@rossi.it'), (1, 'Anna Rossi', NULL),"
        "(3, 'Luca Neri', 'luca@neri.it'), (4, 'Ugo Verdi', 'ugo@verdi.it');"
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo) VALUES "
        "(1, '2019-03-01', 1, 1, 1, 'O'), (2, '2019-04-01', 1, 2, 2, 'O'), (3, '2019-05-01', 1, 2, 3, 'P'),"
        "(4, '2018-05-01', 1, 3, 4, 'O');"
        "INSERT INTO RigheOrdine (CodOrd, CodArt, TotArt) VALUES (1, 'A', 300), (1, 'B', 200), (2, 'A', 800), (3, 'A', 1000),"
        "(4, 'A', 50);"));
}
