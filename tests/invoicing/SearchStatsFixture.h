#pragma once
// The invoice fixture with documents of both kinds in 2019 for the searches and the statistics.
//
// Clients Rossi Mario (201) and Bianchi Sas (202). Client documents:
//   IdDoc 1  n. 1       10/03/2019  Rossi    rows 122 + 61 (total 183)
//   IdDoc 2  n. 1  "B"  10/03/2019  Rossi    row 50 (same number, other series)
//   IdDoc 3  n. 2       01/04/2019  Bianchi  no rows
//   IdDoc 4  n. 3       31/12/2018  Bianchi  row 10
// Commission documents, besides IdFatt 1 (Alfa, 15/01/2019, 40 000 + VAT 8 800, Enasarco 3 400):
//   IdFatt 2  n. 2       05/03/2019  Alfa  "F"  300 at 22 %, Enasarco 25,50, withholding 34,50
//   IdFatt 3  n. 3       20/03/2019  Alfa  "N"  100 at 22 %, Enasarco 8,50, withholding 11,50
//   IdFatt 4  n. 1  "B"  01/06/2019  Beta  "F"  no rows, competence 2018
//   IdFatt 5  n. 4       10/06/2019  Beta  "F"  two rows of 50 at 22 %, Enasarco 4,25 each, no
//                                               withholding stored, competence 2018

#include "InvoiceFixture.h"

namespace testing_support {

struct SearchStatsFixture : InvoiceFixture {
    SearchStatsFixture()
    {
        c.db().execScript(QStringLiteral(
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale) VALUES (201, 'ROSSI', 'Rossi Mario'), (202, 'BIANCHI', 'Bianchi Sas');"
            "INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento, DataScadenza, Numerazione, Flg_Pagata, Data_Pagata) VALUES "
            "(1, 1, '2019-03-10', 201, 'Bonifico 30 gg', '2019-04-10', '', 1, '2019-04-09'), "
            "(2, 1, '2019-03-10', 201, 'Bonifico 30 gg', '2019-04-10', 'B', 0, NULL), "
            "(3, 2, '2019-04-01', 202, 'Bonifico 30 gg', NULL, '', 0, NULL), "
            "(4, 3, '2018-12-31', 202, 'Bonifico 30 gg', NULL, '', 0, NULL);"
            "INSERT INTO RigheFattAcc (IdDoc, DescProd, Iva, ImpProd, ImpIvato, ImpTot) VALUES "
            "(1, 'Uno', 22, 100, 122, 122), (1, 'Due', 22, 50, 61, 61), (2, 'Tre', 0, 50, 50, 50), (4, 'Quattro', 0, 10, 10, 10);"
            "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Evasa, Data_Evasa, TipoDoc, Numerazione, AnnoCompet) "
            "VALUES (2, 2, '2019-03-05', 101, 'Bonifico 30 gg', 1, '2019-04-01', 'F', '', 2019), "
            "(3, 3, '2019-03-20', 101, 'Bonifico 30 gg', 0, NULL, 'N', '', 2019), "
            "(4, 1, '2019-06-01', 102, 'Bonifico 30 gg', 0, NULL, 'F', 'B', 2018), "
            "(5, 4, '2019-06-10', 102, 'Bonifico 30 gg', 0, NULL, 'F', '', 2018);"
            "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato) "
            "VALUES (2, 'Provvigioni marzo', 300, 22, 8.5, 25.5, 11.5, 34.5, 366), "
            "(3, 'Storno', 100, 22, 8.5, 8.5, 11.5, 11.5, 122), "
            "(5, 'Giugno uno', 50, 22, 8.5, 4.25, NULL, NULL, 61), "
            "(5, 'Giugno due', 50, 22, 8.5, 4.25, NULL, NULL, 61);"));
    }
};

} // namespace testing_support
