#pragma once
// Orders with commissions for the commission statistics, on top of StatFixture's principals, clients,
// agent and sub-agents (its own orders are cleared). Lines are "N", without excise: value = TotArt.
//
//   CodOrd  date        principal  client   sub-agent  lines (TotArt / TotProvv / TotProvvAge)     Agente  LN   both
//   21      05/03/2019  Alfa       Rossi    LN         A1 PE 100/30/10, A2 PE 200/20/5                15      50   65
//   22      10/04/2019  Alfa       Bianchi  NULL       A1 PE 400/40/0                                 40      -    40
//   23      20/04/2019  Beta       Rossi    ' '        B1 PE 100/7/0                                  7       -    7
//   24      01/06/2019  Alfa       Rossi    LN         A9 PE 50/12/-3 (article no longer listed)      12      -3   9
//   25      02/06/2019  Alfa       Rossi    NULL       quotation: A1 PE 1000/100/0                    -       -    -
//
// A1 exists in two seasons of Alfa (PE and AI).

#include "StatFixture.h"

namespace testing_support {

struct ProvvFixture : StatFixture {
    ProvvFixture()
    {
        db().execScript(QStringLiteral(
            "DELETE FROM RigheOrdine; DELETE FROM TestaOrdine;"
            "INSERT INTO Articoli (IdMand, CodiceArticolo, Stagione, UM, DesArticolo) VALUES (101, 'A1', 'PE', 'NR', 'Articolo uno'), "
            "(101, 'A1', 'AI', 'NR', 'Articolo uno inverno'), (101, 'A2', 'PE', 'NR', 'Articolo due'), (102, 'B1', 'PE', 'PZ', 'Articolo Beta');"
            "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, Sc3Cli, P_SCFin, CodSubAge) VALUES "
            "(21, '2019-03-05', 101, 201, 31, 'O', 0, 0, 0, 0, 'LN'), (22, '2019-04-10', 101, 202, 32, 'O', 0, 0, 0, 0, NULL), "
            "(23, '2019-04-20', 102, 201, 33, 'O', 0, 0, 0, 0, ' '), (24, '2019-06-01', 101, 201, 34, 'O', 0, 0, 0, 0, 'LN'), "
            "(25, '2019-06-02', 101, 201, 35, 'P', 0, 0, 0, 0, NULL);"
            "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, FlagSC, UnMis, Qta, PrzUn, TotArt, TotAccisaArt, TotProvv, TotProvvAge) VALUES "
            "(21, 101, 'A1', 'PE', 'N', 'NR', 2, 50, 100, 0, 30, 10), (21, 101, 'A2', 'PE', 'N', 'NR', 1, 200, 200, 0, 20, 5), "
            "(22, 101, 'A1', 'PE', 'N', 'NR', 8, 50, 400, 0, 40, 0), (23, 102, 'B1', 'PE', 'N', 'PZ', 1, 100, 100, 0, 7, 0), "
            "(24, 101, 'A9', 'PE', 'N', 'NR', 1, 50, 50, 0, 12, -3), (25, 101, 'A1', 'PE', 'N', 'NR', 20, 50, 1000, 0, 100, 0);"));
    }
};

} // namespace testing_support
