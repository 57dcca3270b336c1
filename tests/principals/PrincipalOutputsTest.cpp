// The print and export menus of the principals window: the direct list print and the season dialog of
// principals with sizes and colours, the refusals while editing, and both workbooks read back.

#include "PriceListFixture.h"
#include "common/SheetCells.h"

#include "principals/Filtra_StagioneU.h"
#include "principals/Mandanti2Outputs.h"
#include "principals/Mandanti2U.h"
#include "principals/PrincipalsWindows.h"

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace principals;
using principals_test::PriceListFixture;

namespace {

// Opens the principals window on Alfa over the fixture's articles and finds its output helper,
// through which the tests read the list queries behind each print.
class OutputsFixture : public PriceListFixture {
protected:
    void SetUp() override
    {
        PriceListFixture::SetUp();
        registerPrincipalsWindows(c.dm().windows());
        window = std::make_unique<TMandanti2>(c.dm());
        window->tb_Mandante.locate(QStringLiteral("Idmand"), alfa);
        outputs = window->findChild<Mandanti2Outputs*>();
        // A fatal failure in SetUp skips the test body, so the tests can use outputs without
        // checking for null.
        ASSERT_NE(outputs, nullptr);
    }

    void trigger(const char* item)
    {
        // Finds the action by its object name. A missing action fails the test but returns only
        // from trigger, so the caller goes on.
        auto* action = window->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_NE(action, nullptr) << item;
        action->trigger();
    }

    // Lists each row of the list query as code=Espr1, for example A100=100.0000, in the dataset's
    // order.
    QStringList codes(PriceList list)
    {
        QStringList result;
        db::Dataset& d = outputs->reports.listQuery(list).dataset();
        for (d.first(); !d.eof(); d.next())
            result << d.field(QStringLiteral("CodiceArticolo")).asString() + QLatin1Char('=') +
                          d.field(QStringLiteral("Espr1")).asMoney().toPlainString();
        return result;
    }

    std::unique_ptr<TMandanti2> window;
    Mandanti2Outputs* outputs = nullptr;
};

// The refusal each print gives while a record is being edited, including its CR LF line break.
const QString kNoPrint = QStringLiteral("Se si è in modalità\r\nModifica la Stampa non è consentita.");

} // namespace

TEST_F(OutputsFixture, TheMenusHoldEveryPrintAndExport)
{
    QStringList prints;
    // std::function lets the lambda call itself on submenus. Each item is recorded with its menu
    // path joined by '/', and separators are skipped.
    const std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& path) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                walk(a->menu(), path + a->text() + QLatin1Char('/'));
            else if (!a->isSeparator())
                prints << path + a->text();
        }
    };
    walk(window->M_Stampe, {});
    // 13 prints: five lists (Base and 1 to 4), each with and without discounts, make 10, followed
    // by Tutti i listini and the two cards.
    EXPECT_EQ(prints.size(), 13);
    EXPECT_EQ(prints.first(), QStringLiteral("Listini/Listino Base/Con Sconti"));
    EXPECT_TRUE(prints.contains(QStringLiteral("Listini/Listino 4/Senza Sconti")));
    EXPECT_EQ(prints.mid(10), (QStringList{QStringLiteral("Listini/Tutti i listini"), QStringLiteral("Scheda Ditta"), QStringLiteral("Scheda Articolo")}));
    QStringList exports;
    // walk appends to prints, so the export items are whatever follows the first 13 entries.
    walk(window->Menu_Export, {});
    exports = prints.mid(13);
    EXPECT_EQ(exports, (QStringList{QStringLiteral("Esporta Anagrafiche Ditte in Excel"), QStringLiteral("Esporta Listino Base in Excel"),
                                    QStringLiteral("Esporta Listino 1 in Excel"), QStringLiteral("Esporta Listino 2 in Excel"),
                                    QStringLiteral("Esporta Listino 3 in Excel"), QStringLiteral("Esporta Listino 4 in Excel")}));
}

TEST_F(OutputsFixture, TheDirectListPrintAppliesThePackAndRemembersItsChoice)
{
    // S1 prints the base list without discounts. B200 shows its running offer times the pack, 1.5
    // × 6 = 9.
    trigger("S1");
    EXPECT_EQ(window->vMenuTag, 150);
    EXPECT_EQ(window->vSconto, QStringLiteral("N"));
    EXPECT_EQ(codes(PriceList::Base), (QStringList{QStringLiteral("A100=100.0000"), QStringLiteral("B200=9.0000"), QStringLiteral("C300=10.0000")}));
    trigger("C3");
    EXPECT_EQ(window->vMenuTag, 300);
    EXPECT_EQ(window->vSconto, QStringLiteral("S"));
    // For Alfa as created, both list prints open a modeless preview and no modal season dialog.
    EXPECT_EQ(c.fakes.windows.modelessClasses(), (QStringList{QStringLiteral("reports::ReportPreview"), QStringLiteral("reports::ReportPreview")}));
    EXPECT_TRUE(c.fakes.windows.modalClasses().isEmpty());

    for (const char* item : {"TuttiListini", "StampaSchedaDitta1", "StampaSchedaArticolo1"})
        trigger(item);
    // Each of the three further prints opens one more preview: 2 + 3 = 5, with no message shown.
    EXPECT_EQ(c.fakes.windows.modelessClasses().size(), 5);
    EXPECT_TRUE(c.fakes.messages.shown.empty()) << c.fakes.messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(OutputsFixture, APrincipalWithSizesPrintsEachSeasonPerPiece)
{
    // Flg_TaglieColori 'S' sends the list print through the season dialog. The requery lets the
    // window's principal dataset see the change.
    c.db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {alfa});
    window->tb_Mandante.requery();
    QStringList seasonsOffered;
    std::vector<QStringList> printed;
    std::vector<QString> discounts;
    // Stands in for running a modal dialog. Any other dialog is rejected at once; the season
    // dialog is driven by hand and then closed with Esci.
    c.fakes.windows.onModal = [&](QDialog& dialog) {
        auto* seasons = qobject_cast<TFiltra_Stagione*>(&dialog);
        if (!seasons)
            return int(QDialog::Rejected);
        EXPECT_EQ(seasons->windowTitle(), QStringLiteral("Selezionare Stagione"));
        for (int i = 0; i < seasons->CB_Stagione->count(); ++i)
            seasonsOffered << seasons->CB_Stagione->itemText(i);
        // Several seasons one after the other, the dialog staying open.
        for (const char* season : {"Tutte", "Inverno 2019", "Primavera 2020"}) {
            seasons->CB_Stagione->setCurrentText(QString::fromLatin1(season));
            seasons->Btn_Stampa->click();
            // The codes are read after each click, so each entry is the list query of that season.
            printed.push_back(codes(PriceList::L4));
            discounts.push_back(window->vSconto);
        }
        seasons->Btn_Esci->click();
        return int(QDialog::Rejected);
    };
    // S5 prints list 4; below, the dialog is checked to have printed it with vSconto N every time.
    trigger("S5");
    EXPECT_EQ(window->vMenuTag, 550);
    ASSERT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("principals::TFiltra_Stagione")});
    EXPECT_EQ(seasonsOffered.first(), QStringLiteral("Tutte"));
    EXPECT_TRUE(seasonsOffered.contains(QStringLiteral("Primavera 2020")));   // a season of another principal
    ASSERT_EQ(printed.size(), 3u);
    // List 4 has no prices of its own here: the running offer of B200 shows, for one piece.
    EXPECT_EQ(printed[0], (QStringList{QStringLiteral("A100=0.0000"), QStringLiteral("B200=1.5000"), QStringLiteral("C300=0.0000")}));
    // Inverno 2019 leaves only B200. Primavera 2020 belongs only to Beta, so Alfa's list is empty,
    // yet it still opens a preview, for 3 in all.
    EXPECT_EQ(printed[1], QStringList{QStringLiteral("B200=1.5000")});
    EXPECT_TRUE(printed[2].isEmpty());
    EXPECT_EQ(discounts, (std::vector<QString>{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_EQ(c.fakes.windows.modelessClasses().size(), 3);
}

TEST_F(OutputsFixture, NothingPrintsWhileARecordIsEdited)
{
    // While an article is being edited, the print button and each of the four menu prints are
    // refused, giving 1 + 4 = 5 messages.
    window->tb_Articoli.edit();
    window->Btn_Stampa->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{kNoPrint});
    for (const char* item : {"C1", "TuttiListini", "StampaSchedaDitta1", "StampaSchedaArticolo1"})
        trigger(item);
    EXPECT_EQ(c.fakes.messages.texts().size(), 5);
    EXPECT_EQ(c.fakes.messages.texts().last(), kNoPrint);
    window->tb_Articoli.cancel();
    // A commission reduction being edited stops the lists, not the cards.
    window->ProvvigioniSconti.edit();
    trigger("C2");
    EXPECT_EQ(c.fakes.messages.texts().last(), kNoPrint);
    trigger("StampaSchedaDitta1");
    // The count stays at 6 after C2's refusal: the principal card prints with no refusal and opens
    // the only preview.
    EXPECT_EQ(c.fakes.messages.texts().size(), 6);
    EXPECT_EQ(c.fakes.windows.modelessClasses(), QStringList{QStringLiteral("reports::ReportPreview")});
    window->ProvvigioniSconti.cancel();
}

TEST_F(OutputsFixture, TheWorkbooksReadBack)
{
    // All principals: the 24 titles, one row each.
    c.fakes.fileDialogs.saveResults = {c.dataDir() + QStringLiteral("/Elenco Ditte.xls")};
    // The dialog is given a .xls name, yet the workbook is read back as .xlsx, the name the export
    // writes.
    trigger("E1");
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Esportazione terminata.")});
    QList<QStringList> rows = testing_support::sheetRows(c.dataDir() + QStringLiteral("/Elenco Ditte.xlsx"));
    // The sheet holds the title row and one row per principal, Alfa and Beta. Row order is not
    // checked, so the names are sorted before comparing.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].size(), 24);
    EXPECT_EQ(rows[0].first(), QStringLiteral("Codice"));
    EXPECT_EQ(rows[0].mid(20), (QStringList{QStringLiteral("IBAN"), QStringLiteral("BIC"), QStringLiteral("Provvigione"), QStringLiteral("Budget")}));
    EXPECT_EQ(rows[0][4], QStringLiteral("Località"));
    QStringList names{rows[1][1], rows[2][1]};
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alfa Srl"), QStringLiteral("Beta Spa")}));

    // List 2 of Alfa: banner, titles, one article per row in code order, the price as stored.
    c.fakes.fileDialogs.saveResults = {c.dataDir() + QStringLiteral("/Listino 2")};
    // The list 2 export sets vTag to 30. The chosen name has no extension, and the file is read
    // back with .xlsx.
    trigger("EsportaListino2");
    EXPECT_EQ(window->vTag, 30);
    rows = testing_support::sheetRows(c.dataDir() + QStringLiteral("/Listino 2.xlsx"));
    // The sheet holds the banner, the titles and one row each for A100, B200 and C300.
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0], QStringList{QStringLiteral("Corvalto Rivova Modello Importazione")});
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("DITTA"), QStringLiteral("STAGIONE"), QStringLiteral("CATEGORIA"), QStringLiteral("CODICE ARTICOLO"),
                                    QStringLiteral("DESCRIZIONE"), QStringLiteral("PREZZO"), QStringLiteral("COLORE"), QStringLiteral("TAGLIE"),
                                    QStringLiteral("IVA"), QStringLiteral("UM"), QStringLiteral("PROVV"), QStringLiteral("SCONTO1"),
                                    QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3"), QStringLiteral("QMIN"), QStringLiteral("ACCISA"),
                                    QStringLiteral("QTACONF"), QStringLiteral("BARCODE"), QStringLiteral("GIACENZA"), QStringLiteral("MOLT_PRZ_QTA")}));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("Alfa Srl"));
    EXPECT_EQ(rows[2].value(1), QStringLiteral("Estate 2019"));
    EXPECT_EQ(rows[2].value(3), QStringLiteral("A100"));
    EXPECT_EQ(rows[2].value(5), QStringLiteral("80"));
    EXPECT_EQ(rows[2].value(11), QStringLiteral("20"));
    EXPECT_EQ(rows[3].value(3), QStringLiteral("B200"));
    EXPECT_EQ(rows[3].value(5), QStringLiteral("3"));   // neither the running offer nor the pack
    // Column 16 (QTACONF) holds the pack of 6, and column 19 (MOLT_PRZ_QTA) holds the multiplier
    // flag S.
    EXPECT_EQ(rows[3].value(16), QStringLiteral("6"));
    EXPECT_EQ(rows[3].value(19), QStringLiteral("S"));

    // A principal without articles: the banner and the titles only.
    window->tb_Mandante.locate(QStringLiteral("Idmand"), principals::createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("V1")},
                                                                                             {QStringLiteral("RagioneSociale"), QStringLiteral("Vuota")},
                                                                                             {QStringLiteral("Prov"), QStringLiteral("RM")}}));
    // The first locate runs before the new principal is in the window's dataset; after the requery
    // it is found by its code V1.
    window->tb_Mandante.requery();
    window->tb_Mandante.locate(QStringLiteral("CodDitta"), QStringLiteral("V1"));
    c.fakes.fileDialogs.saveResults = {c.dataDir() + QStringLiteral("/Vuoto.xlsx")};
    trigger("EsportaListino0");
    rows = testing_support::sheetRows(c.dataDir() + QStringLiteral("/Vuoto.xlsx"));
    // Only the banner and the 20 titles, the same count as the list 2 title row above.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].size(), 20);

    // Cancelled: nothing written; the principal in edit: refused.
    const int shown = int(c.fakes.messages.shown.size());
    // No save name is queued for this export, so it counts as cancelled and adds no message.
    trigger("E1");
    EXPECT_EQ(int(c.fakes.messages.shown.size()), shown);
    window->tb_Mandante.edit();
    c.fakes.fileDialogs.saveResults = {c.dataDir() + QStringLiteral("/Mai.xlsx")};
    // With the principal in edit, the export is refused and no file is written.
    trigger("EsportaListino1");
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Terminare prima le modifiche."));
    EXPECT_FALSE(QFile::exists(c.dataDir() + QStringLiteral("/Mai.xlsx")));
    window->tb_Mandante.cancel();
}
