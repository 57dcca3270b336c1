/*
 * Drives the remittance windows through their slots and widgets on the VelinaRowsFixture data. In
 * TGes_Incassi, interroga fills kbmMemTable1 for the chosen principal and start date. The rows
 * ticked in the grid become selectedRows, which impostaSpediti marks as sent (step 2) and stampa
 * lists and prints (step 3); each of these asks the user when nothing is ticked. A successful
 * interroga is needed before ticking, marking or printing. In TEsposizOrdVeline, setClient names
 * the client, and seleziona loads the client's velina rows and open orders with their totals,
 * refusing a period the wrong way round.
 */
#include "VelinaRowsFixture.h"
#include "common/PdfText.h"
#include "common/WaysInAndOut.h"
#include "commissions/EsposizOrdVelineU.h"
#include "commissions/Ges_IncassiU.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <gtest/gtest.h>

using testing_support::VelinaRowsFixture;

// A remittance list from the window: the first principal, every row ticked, one already-sent row
// unmarked in the grid, step 2 writes, step 3 prints.
TEST(RemittanceWindows, QueryMarkAndPrint)
{
    VelinaRowsFixture f;
    // Velina row 6 (velina 103) starts as already sent on 1 March, so the grid has a sent mark to
    // remove.
    f.c.db().exec(QStringLiteral("UPDATE RigheVelina SET Flag_Sped_Incasso = 'S', Data_Sped_Incasso = '2019-03-01' WHERE IdVelina = 6"));
    commissions::TGes_Incassi w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione Distinte Incasso"));
    EXPECT_EQ(w.RagioneSociale->currentKey().toInt(), 101);   // Alfa Spa, first by name
    // interroga filters by this start date; 1 January 2019 takes in Alfa's three rows.
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    ASSERT_TRUE(w.interroga());
    ASSERT_EQ(w.kbmMemTable1.recordCount(), 3);

    // Velina 103 (the last row): unticked in "Sped".
    w.kbmMemTable1.moveTo(2);
    // Moving to a row leaves the in-memory table in edit mode, so the next field change lands on
    // row 2, which is velina 103.
    ASSERT_TRUE(w.kbmMemTable1.isEditing());
    w.kbmMemTable1.field(QStringLiteral("Flag_Sped_Incasso")).setValue(QStringLiteral("N"));
    // Ticks the "Sel." box of every row, so all three rows go to step 2.
    w.Grid_incassi->toggleAllRows();
    ASSERT_EQ(w.selectedRows().size(), 3u);
    EXPECT_TRUE(w.impostaSpediti());
    EXPECT_TRUE(f.messages().last().startsWith(QStringLiteral("Operazione eseguita con successo.")));
    // Rows 1 and 2 were never sent and become "S" dated today, 2019-09-12. Row 6 was unmarked in
    // the grid and ends "N" with its date cleared, which IFNULL shows as '-'.
    EXPECT_EQ(f.value(QStringLiteral("SELECT group_concat(Flag_Sped_Incasso || IFNULL(Data_Sped_Incasso, '-'), ',') FROM "
                                     "(SELECT * FROM RigheVelina WHERE IdVelina IN (1, 2, 6) ORDER BY IdVelina)")).toString(),
              QStringLiteral("S2019-09-12,S2019-09-12,N-"));

    // stampa fills the list and builds the report, which the window keeps as lastReport so it can
    // be written out here.
    ASSERT_TRUE(w.stampa());
    ASSERT_NE(w.lastReport(), nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.pdf"));
    ASSERT_TRUE(reports::writePdf(*w.lastReport(), path).ok);
    const QString text = testing_support::pdfLines(path).join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("Bianchi Spa")));
    EXPECT_TRUE(text.contains(QStringLiteral("TOTALI GENERALI")));
}

// "Sped" is toggled by a click on its box on every row, ticked in "Sel." or not, and by Space; the rows
// ticked in "Sel." stay ticked.
TEST(RemittanceWindows, TheSentBoxTogglesOnEveryRowAndTheTicksStay)
{
    VelinaRowsFixture f;
    commissions::TGes_Incassi w(f.c.dm());
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    ASSERT_TRUE(w.interroga());
    ASSERT_EQ(w.kbmMemTable1.recordCount(), 3);
    // Real mouse clicks need the window shown and active, so that the viewport has geometry.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    widgets::DbGrid& g = *w.Grid_incassi;
    // A click in column 0 ticks "Sel." on rows 0 and 2, leaving row 1 unticked.
    for (int row : {0, 2})
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(row, 0)).center());
    ASSERT_EQ(w.selectedRows().size(), 2u);
    testing_support::CheckBoxToggles toggles;
    toggles.grid = &g;
    toggles.field = QStringLiteral("Flag_Sped_Incasso");
    toggles.rows = 3;
    // Reads "Sped" from the in-memory table, not from the grid, so each toggle is checked where
    // step 2 will read it.
    toggles.ticked = [&w](int row) {
        return w.kbmMemTable1.valueAt(row, w.kbmMemTable1.fieldIndex(QStringLiteral("Flag_Sped_Incasso"))).toString() == QLatin1String("S");
    };
    // Row 2 is ticked in "Sel." and row 1 is not, so the "Sped" box is tried on both kinds of row,
    // each paired with a different otherRow.
    for (const auto& [row, other] : {std::pair{2, 0}, std::pair{1, 2}}) {
        SCOPED_TRACE(row);
        toggles.row = row;
        toggles.otherRow = other;
        testing_support::checkTogglesOverEveryWay(toggles);
    }
    w.hide();
}

// Step 2 or 3 with nothing ticked: "Yes" lets the user tick, "No" closes the window.
TEST(RemittanceWindows, NothingTicked)
{
    VelinaRowsFixture f;
    commissions::TGes_Incassi w(f.c.dm());
    w.DT_Ini->setDate(QDate(2019, 1, 1));
    ASSERT_TRUE(w.interroga());
    // "Yes" lets the user go and tick rows: stampa returns false and the window stays open, with
    // result still 0.
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    EXPECT_FALSE(w.stampa());
    EXPECT_EQ(w.result(), 0);
    EXPECT_EQ(f.messages().last(), QStringLiteral("Nessun Documento selezionato.\r\nSelezionarli ora ? "));
    // The window is shown so that closing it on "No" can be seen in isVisible.
    w.show();
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    EXPECT_FALSE(w.impostaSpediti());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
}

// The exposure of a client: both lists, footers and total; a period the wrong way round is refused.
TEST(RemittanceWindows, ClientExposure)
{
    VelinaRowsFixture f;
    // Velina row 1 now has 610 paid on 1000, and row 6 carries 100. Order 7 for Rossi has 1000 of
    // goods with a 2% discount and is not yet turned into a velina (Flg_Contab 'N').
    f.c.db().execScript(QStringLiteral(
        "UPDATE RigheVelina SET ImpTotVelScFin = 1000, ImpVelSaldato = 610 WHERE IdVelina = 1;"
        "UPDATE RigheVelina SET ImpTotVelScFin = 100 WHERE IdVelina = 6;"
        "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, Flg_Contab, P_SCFin) VALUES (7, '2019-02-01', 101, 201, 12, 'N', 2);"
        "INSERT INTO RigheOrdine (CodOrd, IdMand, CodArt, TotArt) VALUES (7, 101, 'A', 1000);"));
    commissions::TEsposizOrdVeline w(f.c.dm());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quadro esposizione"));
    // The trailing space in the name is trimmed in the title.
    w.setClient(201, QStringLiteral("Rossi Srl "));
    EXPECT_EQ(w.Lbl_Titolo->text(), QStringLiteral("Quadro esposizione Ordini e Veline cliente : Rossi Srl"));
    ASSERT_TRUE(w.seleziona());
    EXPECT_EQ(w.QryCercaVeline.recordCount(), 2);
    EXPECT_EQ(w.QryCercaOrdini.recordCount(), 1);
    EXPECT_EQ(w.totaleVeline(), core::Money::fromInt(600));
    // The order's exposure is 1000 less 2%, which is 980.
    EXPECT_EQ(w.totaleOrdini(), core::Money::fromInt(980));
    // The grand total is 600 + 980 = 1580, shown in Italian format.
    EXPECT_TRUE(w.Ed_Totale->text().contains(QStringLiteral("1.580,00"))) << w.Ed_Totale->text().toStdString();
    EXPECT_TRUE(w.Grid_Ordini->footerText(QStringLiteral("Esposizione")).contains(QStringLiteral("980,00")));

    // A start date of 1 January 2020 leaves the period the wrong way round, so seleziona refuses
    // with a message.
    w.DT_Ini->setDate(QDate(2020, 1, 1));
    EXPECT_FALSE(w.seleziona());
    EXPECT_EQ(f.messages().last(), QStringLiteral("Periodo selezionato non valido."));
}
