#pragma once
// Two principals (Alfa 101 and Beta 102, both at 5 %), three clients (Rossi 201 without a sub-agent,
// Bianchi 202 of SG1, Verdi 203 of SG2), sub-agents SG1 (linked to Alfa at 3 %), SG2 (not linked) and
// SG5 (linked to Alfa at 5 %), and four veline:
//   1  Alfa / Rossi    "100" 01/03/2019, automatic VAT, one row of 1 220 with VAT, nothing paid
//   2  Alfa / Bianchi  "101" 02/05/2019, sub-agent SG1, one row of 1 220 paid in full
//   3  Beta / Rossi    "100" 31/12/2018, manual VAT, paid, one row of 610 paid
//   4  Alfa / Verdi    "102" 01/06/2019, no rows (the latest)

#include "common/TestContext.h"

namespace testing_support {

struct VelinaFixture {
    VelinaFixture()
    {
        c.connected();
        c.db().execScript(QStringLiteral(
            "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Prov, ProvvDittaAgente) VALUES "
            "(101, 'ALFA', 'Alfa Spa', 'MI', 5), (102, 'BETA', 'Beta Srl', 'TO', 5);"
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, CodSubAge) VALUES "
            "(201, 'C1', 'Rossi Srl', NULL), (202, 'C2', 'Bianchi Spa', 'SG1'), (203, 'C3', 'Verdi Snc', 'SG2');"
            "INSERT INTO SubRivova (IdAgente, SubAgente, CodSubAgente) VALUES (1, 'Gialli', 'SG1'), (2, 'Neri', 'SG2'), "
            "(3, 'Blu', 'SG5');"
            "INSERT INTO SubRivova_Ditte (IdAgente, IdMand, ProvDitta, CodSubAgente) VALUES (1, 101, 3, 'SG1'), (3, 101, 5, 'SG5');"
            "INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina, CodSubAge, FlagIvaMan, FlagSaldata) VALUES "
            "(1, 101, 201, '100', '2019-03-01', NULL, 1, 0), (2, 101, 202, '101', '2019-05-02', 'SG1', 1, 0), "
            "(3, 102, 201, '100', '2018-12-31', NULL, 0, 1), (4, 101, 203, '102', '2019-06-01', NULL, 1, 0);"
            "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, ScFin, AliIva, ImpVelTot, ImpVelIva, ImpVelSaldato, ProvvVel, "
            "DataScad) VALUES (1, 'Merce', 1000, 0, 22, 1220, 220, NULL, NULL, '2019-03-31'), "
            "(2, 'Merce', 1000, 0, 22, 1220, 220, 1220, NULL, '2019-06-01'), "
            "(3, 'Merce', 500, 0, 22, 610, 110, 610, 25, '2019-01-31');"));
    }

    QVariant value(const QString& sql) { return c.db().scalar(sql); }
    QStringList messages() const { return c.fakes.messages.texts(); }

    TestContext c;
};

} // namespace testing_support
