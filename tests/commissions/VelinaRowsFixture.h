#pragma once
// The velina fixture with commissions split on every row and two more veline, so that every sub-agent
// choice keeps a different set:
//   1  Alfa / Rossi    agent (NULL)   1 000 + VAT, nothing paid (paid amount empty)   agent 50
//   2  Alfa / Bianchi  SG1 "Gialli"   1 000 + VAT, paid                               agent 20, sub-agent 30
//   3  Beta / Rossi    agent (NULL)   500 + VAT, paid, velina settled, due 31/01/2019 agent 25
//   5  Beta / Verdi    SG2 "Neri"     300 + VAT, nothing paid                         agent 5, sub-agent 10
//   6  Alfa / Rossi    agent (" ")    100 + VAT, nothing paid                         agent 7, sub-agent empty
// Zones: Rossi "Nord", Bianchi "Sud", Verdi none.

#include "VelinaFixture.h"
#include "commissions/VelinaRowQuery.h"

namespace testing_support {

struct VelinaRowsFixture : VelinaFixture {
    VelinaRowsFixture()
    {
        c.db().execScript(QStringLiteral(
            "UPDATE Cliente SET Zona = 'Nord' WHERE IdCliente = 201;"
            "UPDATE Cliente SET Zona = 'Sud' WHERE IdCliente = 202;"
            "UPDATE RigheVelina SET ProvvVelAge = 50, ProvvVelSubAge = 0 WHERE IdVelina = 1;"
            "UPDATE RigheVelina SET ProvvVelAge = 20, ProvvVelSubAge = 30, DataPag = '2019-06-05' WHERE IdVelina = 2;"
            "UPDATE RigheVelina SET ProvvVelAge = 25, ProvvVelSubAge = 0 WHERE IdVelina = 3;"
            "UPDATE TestaVeline SET Note = 'Consegna parziale' WHERE IdVelina = 1;"
            "INSERT INTO TestaVeline (IdVelina, IdMand, IdCli, NumVelina, DataVelina, CodSubAge, FlagIvaMan, FlagSaldata) VALUES "
            "(5, 102, 203, '200', '2019-07-01', 'SG2', 1, 0), (6, 101, 201, '103', '2019-08-01', ' ', 1, 0);"
            "INSERT INTO RigheVelina (IdVelina, DescrVelina, ImpVel, ScFin, AliIva, ImpVelTot, ImpVelIva, ImpVelSaldato, "
            "ProvvVelAge, ProvvVelSubAge, DataScad) VALUES (5, 'Merce', 300, 0, 22, 366, 66, NULL, 5, 10, '2019-07-31'), "
            "(6, 'Merce', 100, 0, 22, 122, 22, NULL, 7, NULL, '2019-08-31');"));
    }

    // Every row of 2018 and 2019, by document date.
    static commissions::VelinaRowOptions all()
    {
        commissions::VelinaRowOptions o;
        o.start = QDate(2018, 1, 1);
        o.end = QDate(2019, 12, 31);
        return o;
    }
};

} // namespace testing_support
