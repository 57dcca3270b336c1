#pragma once
// The invoice fixture with what an electronic invoice needs: the agent's data for the file (a person,
// counter at 41, an intermediary), principal Alfa with its recipient code and PEC, client Rossi, a
// carrier, and documents of every kind:
//   commission 2   n. 2 31/03/2019 Alfa, withholding and contribution on, bank 7: 1 000 at 22 %
//   commission 3   n. 3 31/03/2019 Beta, nothing on: 200 at 22 % and 50 at 0 %
//   client 1       "F" n. 1 series B: 12.5 x 10.125 less 10 % and 5 % at 22 %, 1 000 x 0.50 at 0 %
//   client 2       "A" n. 2 with carrier "Trasporti Veloci": 2 x 30.00 at 22 %
//   client 3       "N" credit note n. 3: 1 x 40.00 at 22 %
//   client 4       "F" n. 4: five rows of 10.11 at 22 %
// Unit prices of client documents have 2 decimals (P_Num05), as their rows were saved.

#include "InvoiceFixture.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

namespace testing_support {

struct EInvoiceFixture : InvoiceFixture {
    EInvoiceFixture()
    {
        c.db().execScript(QStringLiteral(
            "UPDATE Rivova SET FA_Age_Naz = 'IT', FA_Age_FisGiur = 'F', FA_Age_Nome = 'Mario', FA_Age_Cognome = 'Bianchi', "
            "FA_Age_RegFisc = 'RF01', FA_Age_Ind = 'Via Verdi 2', FA_Age_Cap = '40100', FA_Age_Comune = 'Bologna', FA_Age_Prov = 'bo', "
            "FA_Age_ProgInvio = 41, FA_Terz_Denominazione = 'Studio Rossi Srl', FA_Terz_Naz = 'IT', FA_Terz_PIVA = '01122334455';"
            "UPDATE Mandante SET Naz = 'IT', FA_CodDest_Ditta = 'abc1234', PEC = 'alfa@pec.example.it' WHERE Idmand = 101;"
            "UPDATE Mandante SET Naz = 'it', FA_CodDest_Ditta = '0000000' WHERE Idmand = 102;"
            "UPDATE Parametri_Vex SET P_Num05 = 2;"
            "INSERT INTO TestaFattura (IdFatt, NFatt, DataFatt, IdMand, Pagamento, Flg_Enasarco, Flg_Ritenuta, TipoDoc, Numerazione, "
            "AnnoCompet, IdBanca) VALUES (2, 2, '2019-03-31', 101, 'Bonifico 30 gg', 1, 1, 'F', '', 2019, 7),"
            "(3, 3, '2019-03-31', 102, 'Bonifico 30 gg', 0, 0, 'F', '', 2019, NULL);"
            "INSERT INTO RigheFattura (IdFatt, Desc_Fattura, Importo, Iva, P_Enasarco, I_Enasarco, P_Ritenuta, I_Ritenuta, ImportoIvato) VALUES "
            "(2, 'Provvigioni primo trimestre 2019', 1000, 22, 8.5, 85, 11.5, 115, 1220),"
            "(3, 'Provvigioni marzo', 200, 22, 0, 0, 0, 0, 244),"
            "(3, 'Rimborso spese', 50, 0, 0, 0, 0, 0, 50);"
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Indirizzo, Località, Cap, Prov, Naz, PartitaIVA, FA_CodDest_Cli, PEC) VALUES "
            "(201, 'C201', 'Rossi Snc', 'Via Emilia 10', 'Modena', '41121', 'MO', 'IT', '01234567897', '0000000', 'rossi@pec.example.it');"
            "INSERT INTO Vettori (Vettore, IndVettore, NazVettore, PIvaVettore, CFisVettore) VALUES "
            "('Trasporti Veloci', 'Via Po 1 Torino', 'it', '05566778899', '05566778899');"
            "INSERT INTO TestaFattAcc (IdDoc, NDoc, DataDoc, IdCli, Pagamento, TipoDoc, NColli, Peso, Vettore, CausaleTrasp, Bene, Numerazione, IdBanca) VALUES "
            "(1, 1, '2019-09-10', 201, 'Bonifico 30 gg', 'F', 1, 0, NULL, NULL, NULL, 'B', 7),"
            "(2, 2, '2019-09-11', 201, 'Bonifico 30 gg', 'A', 3, 12.5, 'Trasporti Veloci', 'Vendita', 'Scatole', '', NULL),"
            "(3, 3, '2019-09-12', 201, 'Bonifico 30 gg', 'N', 1, 0, NULL, NULL, NULL, '', NULL),"
            "(4, 4, '2019-09-12', 201, 'Bonifico 30 gg', 'F', 1, 0, NULL, NULL, NULL, '', NULL);"
            "INSERT INTO RigheFattAcc (IdDoc, CodProd, DescProd, UnMis, Qta, PrzUn, Sconto, Sconto2, Sconto3, Iva, ImpProd, ImpIvato, ImpTot) VALUES "
            "(1, 'ART1', 'Scarpe da corsa', 'PA', 12.5, 10.125, 10, 0, 5, 22, 108.26, 23.82, 132.08),"
            "(1, '', 'Campioni omaggio', 'NR', 1000, 0.5, 0, 0, 0, 0, 500, 0, 500),"
            "(2, 'ART2', 'Borse', 'NR', 2, 30, 0, 0, 0, 22, 60, 13.2, 73.2),"
            "(3, 'ART2', 'Reso borsa', 'NR', 1, 40, 0, 0, 0, 22, 40, 8.8, 48.8);"));
        for (int i = 0; i < 5; ++i)
            c.db().exec(QStringLiteral("INSERT INTO RigheFattAcc (IdDoc, DescProd, Qta, PrzUn, Iva, ImpProd, ImpIvato, ImpTot) "
                                       "VALUES (4, 'Articolo', 1, 10.11, 22, 10.11, 2.22, 12.33)"));
    }
};

// xmllint's verdict on a file against the official schema: "" when valid, else its output.
inline QString schemaErrors(const QByteArray& xml)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fattura.xml"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size())
        return QStringLiteral("cannot write");
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                                        QStringLiteral(CORVALTO_FATTURAPA_SCHEMA), path});
    if (!p.waitForFinished(30000))
        return QStringLiteral("xmllint did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    return p.exitCode() == 0 ? QString() : out;
}

} // namespace testing_support
