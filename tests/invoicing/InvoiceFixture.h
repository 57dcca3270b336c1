#pragma once
// Principals Alfa (101, with e-mail) and Beta (102), the agent, a payment term, VAT 22 %, series "B" and
// "C", one bank; the parameters are the schema's (Enasarco 8.5 %, withholding 11.5 %, ceiling 45 000).
// The clock stands in 2019. One invoice of Alfa of competence 2019 already holds 40 000 subject to the
// contribution:
//   IdFatt 1  n. 1  15/01/2019  Alfa  "F"  competence 2019  Enasarco on  one row of 40 000

#include "common/TestContext.h"
#include "db/Database.h"
#include "db/Migrations.h"

#include <memory>

namespace testing_support {

struct InvoiceFixture {
    InvoiceFixture()
    {
        c.connected();
        c.db().execScript(rows());
    }

    // The base as an earlier version of the program left it, at `schemaVersion` of its schema, holding the
    // fixture's rows and `earlierRows`: the program upgrades it as it opens it.
    InvoiceFixture(int schemaVersion, const QString& earlierRows)
    {
        {
            const std::unique_ptr<db::Database> earlier = db::Database::open(c.dataDir() + QStringLiteral("/Tarsello.db"));
            db::runMigrations(*earlier, schemaVersion);
            earlier->execScript(rows() + earlierRows);
        }
        c.connected();
    }

    static QString rows()
    {
        return QStringLiteral(
            "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Indirizzo, Cap, Località, Prov, PartitaIVA, CodFiscale, EMail) VALUES "
            "(101, 'ALFA', 'Alfa Spa', 'Via Roma 1', '20100', 'Milano', 'MI', '01234567890', '01234567890', 'alfa@example.it'), "
            "(102, 'BETA', 'Beta Srl', 'Corso Po 3', '10100', 'Torino', 'TO', '09999999999', NULL, NULL);"
            "DELETE FROM Rivova;"
            "INSERT INTO Rivova (Agente, CodAgente, IndAgente, PIva, CFisc, EmailAgente, TelAgente) VALUES "
            "('Mario Bianchi', 'MB', 'Via Verdi 2 Bologna', '09876543210', 'BNCMRA70A01A944X', 'mario@example.it', '051 123456');"
            "INSERT OR IGNORE INTO TipoScadenze (Scadenza) VALUES ('Bonifico 30 gg');"
            "INSERT INTO TabIva (Valore, Nome) VALUES (22, 'IVA 22%');"
            "INSERT OR IGNORE INTO NumerazioniFatt (Numerazione) VALUES ('B'), ('C');"
            "INSERT INTO Banche (IdBanca, Banca, Agenzia, IBAN) VALUES (7, 'Banca Uno', 'Agenzia 5', 'IT60X0542811101000000123456');"
            "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, Numerazione, "
            "AnnoCompet) VALUES (1, 1, '2019-01-15', 101, 'Bonifico 30 gg', 1, 0, 'F', '', 2019);"
            "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato) "
            "VALUES (1, 'Provvigioni 2019', 40000, 22, 8.5, 3400, 0, 0, 48800);");
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return c.db().scalar(sql, params); }
    QStringList messages() const { return c.fakes.messages.texts(); }

    TestContext c;
};

} // namespace testing_support
