#pragma once
// Orders of two principals and two clients for the order statistics. The agent is Mario Bianchi; the
// sub-agents Luca Neri (LN) and Anna Blu (AB). Values are TotaliArticoli.
//
//   CodOrd  date        principal  client          sub-agent  lines                                  value
//   1       10/02/2019  Alfa       Rossi (Nord)    NULL       "S" 100 PE + "N" 100 PE, disc. 10/5/0  185,50
//   2       20/02/2019  Beta       Bianchi (Sud)   ' '        "S" 100 AI with excise 20, disc. 10/5  68,40
//   3       05/05/2019  Alfa       Bianchi (Sud)   LN         "N" 50 PE + "N" 30 AI                  80,00
//   4       06/05/2019  Alfa       Rossi (Nord)    NULL       quotation "P", "N" 1000                (none)
//   5       01/03/2019  Alfa       Rossi (Nord)    XX         "N" 10 (a code no longer in SubRivova) 10,00
//   6       15/02/2018  Alfa       Rossi (Nord)    NULL       "N" 120                                120,00
//   7       01/05/2018  Alfa       Rossi (Nord)    '--'       "N" 200                                200,00
//   8       10/01/2020  Alfa       Rossi (Nord)    NULL       "N" 300                                300,00

#include "common/TestContext.h"

namespace testing_support {

struct StatFixture {
    StatFixture()
    {
        c.connected();
        c.db().execScript(QStringLiteral(
            "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Indirizzo, Cap, Località, Prov, PartitaIVA) VALUES "
            "(101, 'ALFA', 'Alfa Spa', 'Via Roma 1', '20100', 'Milano', 'MI', '01234567890'), "
            "(102, 'BETA', 'Beta Srl', 'Corso Po 3', '10100', 'Torino', 'TO', '09999999999');"
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Zona) VALUES (201, 'ROSSI', 'Rossi Mario', 'Nord'), "
            "(202, 'BIANCHI', 'Bianchi Sas', 'Sud');"
            "DELETE FROM Rivova;"
            "INSERT INTO Rivova (Agente, CodAgente, IndAgente, EmailAgente, TelAgente, FaxAgente) VALUES "
            "('Mario Bianchi', 'MB', 'Via Verdi 2 Bologna', 'mario@example.it', '051 123456', '051 654321');"
            "INSERT INTO SubRivova (SubAgente, CodSubAgente) VALUES ('Luca Neri', 'LN'), ('Anna Blu', 'AB');"
            "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, Sc3Cli, P_SCFin, CodSubAge) VALUES "
            "(1, '2019-02-10', 101, 201, 11, 'O', 10, 5, 0, 3, NULL), (2, '2019-02-20', 102, 202, 12, 'O', 10, 5, 0, 0, ' '), "
            "(3, '2019-05-05', 101, 202, 13, 'O', 0, 0, 0, 0, 'LN'), (4, '2019-05-06', 101, 201, 14, 'P', 0, 0, 0, 0, NULL), "
            "(5, '2019-03-01', 101, 201, 15, 'O', 0, 0, 0, 0, 'XX'), (6, '2018-02-15', 101, 201, 16, 'O', 0, 0, 0, 0, NULL), "
            "(7, '2018-05-01', 101, 201, 17, 'O', 0, 0, 0, 0, '--'), (8, '2020-01-10', 101, 201, 18, 'O', 0, 0, 0, 0, NULL);"
            "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, FlagSC, TotArt, TotAccisaArt) VALUES "
            "(1, 101, 'A1', 'PE', 'S', 100, 0), (1, 101, 'A2', 'PE', 'N', 100, 0), (2, 102, 'B1', 'AI', 'S', 100, 20), "
            "(3, 101, 'A1', 'PE', 'N', 50, 0), (3, 101, 'A3', 'AI', 'N', 30, 0), (4, 101, 'A1', 'PE', 'N', 1000, 0), "
            "(5, 101, 'A1', 'PE', 'N', 10, 0), (6, 101, 'A1', 'PE', 'N', 120, 0), (7, 101, 'A1', 'PE', 'N', 200, 0), "
            "(8, 101, 'A1', 'PE', 'N', 300, 0);"));
    }

    db::Database& db() { return c.db(); }
    QStringList messages() const { return c.fakes.messages.texts(); }

    TestContext c;
};

} // namespace testing_support
