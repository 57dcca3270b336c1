#pragma once
// Order lines of the principal Alfa (101) for the article statistics; Beta (102) has one order. The
// agent is Mario Bianchi, the sub-agent Luca Neri (LN). Client types: Bar (1), Ristorante (2).
//
//   CodOrd  date        client (zone, type)       sub-agent  lines: article season qta (weight) value
//   1       10/02/2019  Rossi Mario (Nord, Bar)   none       A1 PE 10 = 100; A2 PE 3 x 1.5 "V" = 30; A9 PE 5 = 50 (A9 is no article)
//   2       05/03/2019  Bianchi Sas (Sud, Rist.)  LN         A1 AI 4 = 40; A3 PE 2 (1 x 2 "N") = 20
//   3       01/04/2019  Rossi Mario               none       quotation: A1 PE 100 = 1000
//   4       01/05/2019  Verdi Snc (Nord, Bar)     none       A1 PE 1 = 10; A1 PE 2 = 20 (two lines of one order)
//   5       10/02/2018  Rossi Mario               none       A1 PE 8 = 80
//   6       01/06/2019  Bianchi Sas (Beta)        none       B1 PE 1 = 5
//
// Articles of Alfa: A1 "Acqua minerale" (Bevande) in PE and AI, A2 "Formaggio stagionato" (no
// category, weight 1.5), A3 "Pasta di semola" (Pasta). For 2019 with every order: Acqua minerale 170
// (qta 17), Formaggio stagionato 30 (qta 3, weight 4.5), Pasta di semola 20 (qta 2); total 220.

#include "common/PdfText.h"
#include "common/TestContext.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "statistics/StatPickGrid.h"
#include "widgets/DbGrid.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <gtest/gtest.h>

namespace testing_support {

struct ArticoliFixture {
    ArticoliFixture()
    {
        c.connected();
        c.db().execScript(QStringLiteral(
            "DELETE FROM CategorieArt; DELETE FROM Rivova; DELETE FROM TipoCliente;"
            "INSERT INTO Mandante (Idmand, CodDitta, RagioneSociale, Indirizzo, Cap, Località, Prov, PartitaIVA) VALUES "
            "(101, 'ALFA', 'Alfa Spa', 'Via Roma 1', '20100', 'Milano', 'MI', '01234567890'), "
            "(102, 'BETA', 'Beta Srl', 'Corso Po 3', '10100', 'Torino', 'TO', '09999999999');"
            "INSERT INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (1, 'B', 'Bar'), (2, 'R', 'Ristorante');"
            "INSERT INTO Cliente (IdCliente, CodCli, RagioneSociale, Zona, IdTipoCliente) VALUES (201, 'ROSSI', 'Rossi Mario', 'Nord', 1), "
            "(202, 'BIANCHI', 'Bianchi Sas', 'Sud', 2), (203, 'VERDI', 'Verdi Snc', 'Nord', 1);"
            "INSERT INTO Rivova (Agente, CodAgente, IndAgente, EmailAgente, TelAgente, FaxAgente) VALUES "
            "('Mario Bianchi', 'MB', 'Via Verdi 2 Bologna', 'mario@example.it', '051 123456', '051 654321');"
            "INSERT INTO SubRivova (SubAgente, CodSubAgente) VALUES ('Luca Neri', 'LN');"
            "INSERT INTO CategorieArt (Categoria) VALUES ('Bevande'), ('Pasta');"
            "INSERT INTO Articoli (IdMand, CodiceArticolo, DesArticolo, UM, Stagione, Categoria, FlagPeso, PesoProdotto) VALUES "
            "(101, 'A1', 'Acqua minerale', 'PZ', 'PE', 'Bevande', 'N', 0), (101, 'A1', 'Acqua minerale', 'PZ', 'AI', 'Bevande', 'N', 0), "
            "(101, 'A2', 'Formaggio stagionato', 'KG', 'PE', NULL, 'V', 1.5), (101, 'A3', 'Pasta di semola', 'PZ', 'PE', 'Pasta', 'N', 2), "
            "(102, 'B1', 'Biscotti', 'PZ', 'PE', 'Pasta', 'N', 0);"
            "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, Sc2Cli, Sc3Cli, P_SCFin, CodSubAge) VALUES "
            "(1, '2019-02-10', 101, 201, 11, 'O', 0, 0, 0, 0, NULL), (2, '2019-03-05', 101, 202, 12, 'O', 0, 0, 0, 0, 'LN'), "
            "(3, '2019-04-01', 101, 201, 13, 'P', 0, 0, 0, 0, NULL), (4, '2019-05-01', 101, 203, 14, 'O', 0, 0, 0, 0, NULL), "
            "(5, '2018-02-10', 101, 201, 15, 'O', 0, 0, 0, 0, NULL), (6, '2019-06-01', 102, 202, 16, 'O', 0, 0, 0, 0, NULL);"
            "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, Stagione, UnMis, Qta, PrzUn, FlagPeso, PesoProdotto, FlagSC, TotArt, TotAccisaArt, "
            "Sc1, Sc2, Sc3, ScontoProv, QtaEvasa, TotArtE) VALUES "
            "(1, 101, 'A1', 'PE', 'PZ', 10, 10, 'N', 0, 'N', 100, 0, 10, 5, 0, 2.5, 10, 100), "
            "(1, 101, 'A2', 'PE', 'KG', 3, 10, 'V', 1.5, 'N', 30, 0, 0, 0, 0, 0, 0, 0), "
            "(1, 101, 'A9', 'PE', 'PZ', 5, 10, 'N', 0, 'N', 50, 0, 0, 0, 0, 0, 0, 0), "
            "(2, 101, 'A1', 'AI', 'PZ', 4, 10, 'N', 0, 'N', 40, 0, 0, 0, 0, 0, 0, 0), "
            "(2, 101, 'A3', 'PE', 'PZ', 2, 10, 'N', 2, 'N', 20, 0, 0, 0, 0, 0, 0, 0), "
            "(3, 101, 'A1', 'PE', 'PZ', 100, 10, 'N', 0, 'N', 1000, 0, 0, 0, 0, 0, 0, 0), "
            "(4, 101, 'A1', 'PE', 'PZ', 1, 10, 'N', 0, 'N', 10, 0, 0, 0, 0, 0, 0, 0), "
            "(4, 101, 'A1', 'PE', 'PZ', 2, 10, 'N', 0, 'N', 20, 0, 0, 0, 0, 0, 0, 0), "
            "(5, 101, 'A1', 'PE', 'PZ', 8, 10, 'N', 0, 'N', 80, 0, 0, 0, 0, 0, 0, 0), "
            "(6, 102, 'B1', 'PE', 'PZ', 1, 5, 'N', 0, 'N', 5, 0, 0, 0, 0, 0, 0, 0);"));
    }

    db::Database& db() { return c.db(); }
    QStringList messages() const { return c.fakes.messages.texts(); }

    TestContext c;
};

// Chooses an item of a closed combo with the keyboard, as the user does (the combo reports it chosen).
inline void choose(QComboBox* combo, const QString& text)
{
    const int target = combo->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    combo->setFocus();
    while (combo->currentIndex() < target)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > target)
        QTest::keyClick(combo, Qt::Key_Up);
}

// Ticks the row of the pick grid that shows `text` in `field`, by a click on its "Sel." cell.
inline void tick(statistics::StatPickGrid* pick, const QString& field, const QString& text)
{
    db::Dataset* rows = pick->rows();
    for (int row = 0; row < rows->recordCount(); ++row) {
        if (rows->valueAt(row, rows->fieldIndex(field)).toString() == text) {
            const QRect cell = pick->grid->visualRect(pick->grid->model()->index(row, 0));
            QTest::mouseClick(pick->grid->viewport(), Qt::LeftButton, {}, cell.center());
            return;
        }
    }
    FAIL() << text.toStdString();
}

// The report's PDF read back, one text line each.
inline QStringList reportLines(reports::Report& report)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(reports::writePdf(report, path).ok);
    return pdfLines(path);
}

// The lines that contain `part`, their blanks simplified.
inline QStringList linesWith(const QStringList& lines, const QString& part)
{
    QStringList out;
    for (const QString& l : lines)
        if (l.contains(part))
            out << l.simplified();
    return out;
}

} // namespace testing_support
