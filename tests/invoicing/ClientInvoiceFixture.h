#pragma once
// Clients Rossi (201, with e-mail, one delivery place) and Verdi (202), the agent with its bank, a
// payment term, VAT 4 % and 22 %, series "B", one carrier; the footer note of the parameters is
// "Grazie per la preferenza". The clock stands at 12/09/2019 15:07. One deferred invoice of Rossi:
//   IdDoc 1  n. 1  10/09/2019  Rossi  "F"  no rows

#include "common/TestContext.h"

namespace testing_support {

struct ClientInvoiceFixture {
    ClientInvoiceFixture()
    {
        c.connected();
        c.db().execScript(QStringLiteral(
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Indirizzo, Località, Cap, Prov, PartitaIVA, CodiceFiscale, EMail) VALUES "
            "(201, 'C0201', 'Rossi Mario & C. Snc', 'Via Emilia 10', 'Modena', '41100', 'MO', '01122334455', 'RSSMRA60A01F257X', "
            "'rossi@example.it'), (202, 'C0202', 'Verdi Srl', 'Via Po 4', 'Parma', '43100', 'PR', '02233445566', NULL, NULL);"
            "INSERT INTO DestCliente (IdDest, IdCliente, Destinaz, DestInd, DestLoc, DestCAP, DestProv, CodCli) VALUES "
            "(31, 201, 'Magazzino', 'Via del Porto 2', 'Carpi', '41012', 'MO', 'C0201');"
            "DELETE FROM Rivova;"
            "INSERT INTO Rivova (Agente, CodAgente, IndAgente, PIva, CFisc, EmailAgente, TelAgente) VALUES "
            "('Mario Bianchi', 'MB', 'Via Verdi 2 Bologna', '09876543210', 'BNCMRA70A01A944X', 'mario@example.it', '051 123456');"
            "INSERT OR IGNORE INTO TipoScadenze (Scadenza) VALUES ('Bonifico 30 gg');"
            "INSERT INTO TabIva (Valore, Nome) VALUES (4, 'IVA 4%'), (22, 'IVA 22%');"
            "INSERT OR IGNORE INTO NumerazioniFatt (Numerazione) VALUES ('B');"
            "INSERT INTO Banche (IdBanca, Banca, Agenzia, IBAN) VALUES (7, 'Banca Uno', 'Agenzia 5', 'IT60X0542811101000000123456');"
            "INSERT INTO Vettori (Vettore, IndVettore) VALUES ('Corriere Veloce', 'Via Lunga 1 Bologna');"
            "INSERT OR IGNORE INTO TipoTrasporti (Trasporto) VALUES ('Vettore');"
            "INSERT OR IGNORE INTO TipoBeni (Bene) VALUES ('Scatole');"
            "INSERT OR IGNORE INTO TipiCausTrasp (CausaleTrasp) VALUES ('Vendita');"
            "INSERT OR IGNORE INTO TipiPorto (TipoPorto) VALUES ('Franco');"
            "UPDATE Parametri_Vex SET P_Num05 = 2, P_Memo1 = 'Grazie per la preferenza';"
            "INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento, TipoDoc, Numerazione, IdBanca) VALUES "
            "(1, 1, '2019-09-10', 201, 'Bonifico 30 gg', 'F', '', 7);"));
    }

    QVariant value(const QString& sql, const QVariantList& params = {}) { return c.db().scalar(sql, params); }
    QStringList messages() const { return c.fakes.messages.texts(); }

    TestContext c;
};

} // namespace testing_support
