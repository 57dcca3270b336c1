// The open order to Excel: the column choice and its file, the refusals, and the workbook read back.

#include "OrderListsFixture.h"

#include "common/SheetCells.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "orders/Export_Ord_CorrenteU.h"
#include "orders/OrderExport.h"

#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>

namespace {

// Adds the path of the file that keeps the column ticks, and a reader of the ticked captions in
// list order.
class OrderExport : public orders_test::OrderListsFixture {
protected:
    QString iniPath() { return c.dm().paths().file(orders::kExportColumnsFile); }

    static QStringList tickedCaptions(const orders::TExport_Ord_Corrente& w)
    {
        QStringList captions;
        for (const QCheckBox* check : w.CKL_Colonne) {
            if (check->isChecked())
                captions << check->text();
        }
        return captions;
    }
};

// On first use nine of the 42 columns are ticked. Closing the window by reject still writes every
// tick to the file as "1" or "0", keyed by caption.
TEST_F(OrderExport, TheNineDefaultColumnsOnFirstUseAndTheTicksKeptOnClose)
{
    {
        orders::TExport_Ord_Corrente w(c.dm());
        ASSERT_EQ(w.CKL_Colonne.size(), 42);
        EXPECT_EQ(tickedCaptions(w), (QStringList{QStringLiteral("N° Ordine"), QStringLiteral("Data Ordine"), QStringLiteral("Cod. cliente"),
                                                  QStringLiteral("Cliente"), QStringLiteral("Cod. Articolo"), QStringLiteral("Cod. EAN"),
                                                  QStringLiteral("Articolo"), QStringLiteral("Qta"), QStringLiteral("Costo Articolo")}));
        w.CKL_Colonne[3]->setChecked(false);   // "Ditta"
        w.CKL_Colonne[41]->setChecked(true);   // "Provvigione Ditta"
        w.reject();
    }
    core::IniFile ini(iniPath());
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.keys(QStringLiteral("Colonne")).size(), 42);
    EXPECT_EQ(ini.readString(QStringLiteral("Colonne"), QStringLiteral("Ditta")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("Colonne"), QStringLiteral("Provvigione Ditta")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("Colonne"), QStringLiteral("N° Ordine")), QStringLiteral("1"));

    // Ditta was not among the nine, so unticking it changes nothing. Adding Provvigione Ditta
    // gives 10 ticks on reopening.
    orders::TExport_Ord_Corrente again(c.dm());
    EXPECT_TRUE(again.CKL_Colonne[41]->isChecked());
    EXPECT_EQ(tickedCaptions(again).size(), 10);
    // With some columns ticked the select button clears them all; with none ticked it ticks all
    // 42.
    again.btn_SelezionaClick();
    EXPECT_TRUE(tickedCaptions(again).isEmpty());
    again.btn_SelezionaClick();
    EXPECT_EQ(tickedCaptions(again).size(), 42);
}

TEST_F(OrderExport, NoColumnOrNoLineIsRefusedBeforeTheFileIsAsked)
{
    // The order's only line refers to an article missing from the price list, so the default
    // columns extract nothing.
    const qint64 codOrd = header(12, QDate(2024, 3, 5));
    line(codOrd, QStringLiteral("GONE"), 10);   // its article is no longer in the price list
    orders::TExport_Ord_Corrente w(c.dm());
    w.setOrder(codOrd, 12, QDate(2024, 3, 5));
    EXPECT_FALSE(w.btn_EseguiClick());
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Nessuna colonna estratta."));
    w.btn_SelezionaClick();   // none ticked
    EXPECT_FALSE(w.btn_EseguiClick());
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Nessuna colonna selezionata per l'esportazione."));
    // Neither refusal opens the save dialog, and no ticks give no SQL at all.
    EXPECT_TRUE(c.fakes.fileDialogs.captions.isEmpty());
    EXPECT_EQ(orders::orderExportSql(w.ticks()), QString());
}

TEST_F(OrderExport, TheWorkbookHoldsTheNamesThenOneLinePerRowWithItsArticle)
{
    article(QStringLiteral("A1"), 0, {{QStringLiteral("CodEAN"), QStringLiteral("8001234567890")}, {QStringLiteral("DesArticolo"), QStringLiteral("Caffè in grani")}});
    article(QStringLiteral("A1"), 0, {{QStringLiteral("Stagione"), QStringLiteral("Estate")}});
    const qint64 codOrd = header(12, QDate(2024, 3, 5));
    line(codOrd, QStringLiteral("A1"), 27.5, {{QStringLiteral("Qta"), 2.5}});
    line(codOrd, QStringLiteral("GONE"), 10);
    orders::TExport_Ord_Corrente w(c.dm());
    w.setOrder(codOrd, 12, QDate(2024, 3, 5));
    w.CKL_Colonne[35]->setChecked(true);   // "Indirizzo consegna": the order has no delivery place
    // The answer queued for the save dialog is the name orderExportFileName builds, placed in the
    // test data folder.
    const QString file = c.dataDir() + QStringLiteral("/Ordine n° 12 del 05-03-2024.xlsx");
    c.fakes.fileDialogs.saveResults = {file};
    ASSERT_TRUE(w.btn_EseguiClick());
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Esportazione terminata."));
    EXPECT_EQ(orders::orderExportFileName(12, QDate(2024, 3, 5)), QStringLiteral("Ordine n° 12 del 05-03-2024.xlsx"));

    QList<QStringList> rows = testing_support::sheetRows(file);
    // A names row and a single data row: the line whose article is gone yields no row.
    ASSERT_EQ(rows.size(), 2);
    // The first row holds short column names, not the captions shown in the window.
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("NrOrdine"), QStringLiteral("DataOrdine"), QStringLiteral("CodCliente"),
                                    QStringLiteral("Cliente"), QStringLiteral("CodArt"), QStringLiteral("EAN"), QStringLiteral("Articolo"),
                                    QStringLiteral("Qta"), QStringLiteral("CostoArt"), QStringLiteral("IndConsegna")}));
    while (rows[1].size() < 10)
        rows[1] << QString();   // the empty delivery address: no cell
    // The date is written as a spreadsheet day number counted from 1899-12-30.
    const QString serial = QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 5)));
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("12"), serial, QStringLiteral("C1"), QStringLiteral("Bar Centrale"), QStringLiteral("A1"),
                                    QStringLiteral("8001234567890"), QStringLiteral("Caffè in grani"), QStringLiteral("2.5"),
                                    QStringLiteral("27.5"), QString()}));
}

} // namespace
