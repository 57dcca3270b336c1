/*
 * Adds a generated client base in one transaction: a client type and three principals, a run of
 * numbered clients, then, for every client of that type, delivery places, contacts and a code at
 * each principal. The later inserts select from Cliente by type 900, so they must run after the
 * clients are written, and they reach every client of that type in the table, not only those just
 * added.
 */
#include "clientbase/ClientBase.h"

#include "db/Database.h"

namespace clientbase {

void fillClientBase(db::Database& db, int clients)
{
    db::Transaction tx(db);
    // INSERT OR IGNORE lets the fixed type 900 and principals 901 to 903 be written again without
    // failing.
    db.exec(QStringLiteral("INSERT OR IGNORE INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (900, 'G', 'Generato')"));
    for (int m = 1; m <= 3; ++m)
        db.exec(QStringLiteral("INSERT OR IGNORE INTO Mandante (Idmand, RagioneSociale, Prov, CodDitta) VALUES (?, ?, 'MI', ?)"),
                {900 + m, QStringLiteral("Mandante generata %1").arg(m), QStringLiteral("GEN%1").arg(m)});
    const QString series = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) ");
    // The same count binds the series bound and the modulus in the name, so with 10 clients client
    // 1 is named from 7919 % 10 = 9, "Cliente 000009 Srl".
    db.exec(series
                + QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, Indirizzo, Località, Cap, Prov, IdTipoCliente, Zona, EMail, "
                                 "Freq_visite, UltimaVisita, ProxVisita) "
                                 "SELECT printf('C%06d', i), printf('Cliente %06d Srl', (i * 7919) % ?), printf('Via Roma %d', i), "
                                 "'Milano', '20100', 'MI', 900, printf('Zona %d', i % 40), printf('cliente%d@esempio.it', i), 30, "
                                 "'2019-09-01', '2019-10-01' FROM n"),
            {clients, clients});
    // Joining with a two-row list gives each client two delivery places; the contacts below use
    // three rows the same way.
    db.exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz, DestInd, DestLoc, CodCli) "
                           "SELECT IdCliente, d.nome, Indirizzo, 'Lodi', CodCli FROM Cliente "
                           "JOIN (SELECT 'Magazzino' AS nome UNION ALL SELECT 'Negozio') d WHERE IdTipoCliente = 900"));
    db.exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente, Tel) "
                           "SELECT IdCliente, r.nome, '02 1234567' FROM Cliente "
                           "JOIN (SELECT 'Direzione' AS nome UNION ALL SELECT 'Acquisti' UNION ALL SELECT 'Magazzino') r "
                           "WHERE IdTipoCliente = 900"));
    db.exec(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta) "
                           "SELECT IdCliente, Idmand, CodCli FROM Cliente JOIN Mandante ON Idmand BETWEEN 901 AND 903 "
                           "WHERE IdTipoCliente = 900"));
    tx.commit();
}

} // namespace clientbase
