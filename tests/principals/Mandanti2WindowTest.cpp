/*
 * Drives the TMandanti2 window, which shows principals with their commission rows and articles in
 * tabs, through its navigators, buttons and actions. SetUp registers the principal windows and
 * creates Zeta (Z1, commission 8, no articles) and Alfa (A1, with an address and a padded e-mail)
 * with the two articles A100 and B200. window() builds the window only on first use, after the
 * data exist, and resetting window_ makes the next call build it again. Each test scripts message
 * answers, modal dialogs and file and folder choices through the context's fakes, then checks what
 * they recorded together with the database.
 */
#include "common/TestContext.h"
#include "principals/ArticleRules.h"
#include "principals/Import_ImmaginiU.h"
#include "masterdata/ListSearchDialog.h"
#include "principals/Mandanti2U.h"
#include "principals/PrincipalRules.h"
#include "principals/PrincipalsWindows.h"
#include "principals/SetColoriU.h"
#include "shell/FolderField.h"
#include "widgets/DbCheck.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using namespace principals;
using platform::MessageAnswer;
using widgets::DbNavigator;

namespace {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.connected();
        // The window registry is filled before any window is built, since several tests check
        // which modal windows were opened.
        registerPrincipalsWindows(c.dm().windows());
        zeta = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("Z1")}, {QStringLiteral("RagioneSociale"), QStringLiteral("Zeta Spa")},
                                        {QStringLiteral("Prov"), QStringLiteral("MI")}, {QStringLiteral("ProvvDittaAgente"), 8}});
        alfa = createPrincipal(c.db(), {{QStringLiteral("CodDitta"), QStringLiteral("A1")}, {QStringLiteral("RagioneSociale"), QStringLiteral("Alfa Srl")},
                                        {QStringLiteral("Prov"), QStringLiteral("BO")}, {QStringLiteral("Indirizzo"), QStringLiteral("Via Emilia 3")},
                                        {QStringLiteral("Località"), QStringLiteral("San Lazzaro")}, {QStringLiteral("EMail"), QStringLiteral(" ordini@alfa.it ")}});
        // Only Alfa gets articles, which the commission test relies on.
        for (const char* code : {"A100", "B200"})
            insertArticle(c.db(), alfa, {{QStringLiteral("CodiceArticolo"), QString::fromLatin1(code)},
                                         {QStringLiteral("DesArticolo"), QString(QStringLiteral("Articolo ") + QString::fromLatin1(code))},
                                         {QStringLiteral("UM"), QStringLiteral("PZ")}});
    }

    TMandanti2& window()
    {
        // Built lazily so it reads the rows added in SetUp; the prices test resets window_ to
        // rebuild it after changing a setting.
        if (!window_)
            window_ = std::make_unique<TMandanti2>(c.dm());
        return *window_;
    }

    // Reads a field of the principal currently shown.
    QString principal(const char* field) { return window().tb_Mandante.field(QString::fromUtf8(field)).asString(); }

    testing_support::TestContext c;
    qint64 zeta = 0;
    qint64 alfa = 0;
    std::unique_ptr<TMandanti2> window_;
};

} // namespace

TEST_F(WindowFixture, OpensReadOnlyOnTheFirstPrincipalWithItsListAndReductions)
{
    auto& w = window();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione Ditte / Listini"));
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Scheda Ditta Mandante (Lettura)"));
    // Alfa comes up first although Zeta was created first.
    EXPECT_EQ(principal("RagioneSociale"), QStringLiteral("Alfa Srl"));
    EXPECT_TRUE(w.CodDitta->isReadOnly());
    EXPECT_EQ(w.tb_Articoli.recordCount(), 2);
    EXPECT_EQ(w.ProvvigioniSconti.recordCount(), 1);
    EXPECT_EQ(w.Ed_DittaListino->text(), QStringLiteral("Alfa Srl"));
    // The price-list and last-article buttons stay disabled while the list tab is not shown; they
    // are enabled at the end, once it is.
    EXPECT_FALSE(w.Btn_Listini->isEnabled());
    EXPECT_FALSE(w.btn_UltArtIns->isEnabled());

    // Moving to Zeta reloads the articles for it: none.
    w.DBNScroll->run(DbNavigator::Next);
    EXPECT_EQ(principal("RagioneSociale"), QStringLiteral("Zeta Spa"));
    EXPECT_EQ(w.tb_Articoli.recordCount(), 0);

    // Editing any of the three tables: the title says so, no other tab, no closing.
    w.PC_Ditta->setCurrentWidget(w.TS_Provvigioni);
    // The edit navigator follows the dataset of the current tab.
    EXPECT_EQ(w.DBNEdit->dataset(), &w.ProvvigioniSconti);
    w.DBNEdit->run(DbNavigator::Insert);
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Scheda Ditta Mandante (Modifica)"));
    w.PC_Ditta->setCurrentWidget(w.TS_Anagrafica);
    // While inserting, the tab change is refused and the commission tab stays current.
    EXPECT_EQ(w.PC_Ditta->currentWidget(), w.TS_Provvigioni);
    // Closing while editing shows a message instead of closing.
    w.reject();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Terminare le modifiche prima di uscire")});
    w.DBNEdit->run(DbNavigator::Cancel);
    w.PC_Ditta->setCurrentWidget(w.TS_Listino);
    // Back in browse state, the list tab binds the navigator to the articles.
    EXPECT_EQ(w.DBNEdit->dataset(), &w.tb_Articoli);
    EXPECT_TRUE(w.Btn_Listini->isEnabled());
    EXPECT_TRUE(w.btn_UltArtIns->isEnabled());
}

TEST_F(WindowFixture, ANewPrincipalThroughTheNavigators)
{
    auto& w = window();
    w.DBNEdit->run(DbNavigator::Insert);
    w.DBNEdit->run(DbNavigator::Post);
    // Posting a principal without a code is refused with that one message.
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Manca Codice Ditta.")});
    w.tb_Mandante.field(QStringLiteral("CodDitta")).setValue(QStringLiteral("N1"));
    w.tb_Mandante.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Nuova"));
    w.tb_Mandante.field(QStringLiteral("Prov")).setValue(QStringLiteral("TO"));
    // With code, name and province the post succeeds and leaves edit mode.
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_FALSE(w.tb_Mandante.isEditing());
    EXPECT_EQ(principal("RagioneSociale"), QStringLiteral("Nuova"));
    // The new principal gets the default gift address text and one commission row.
    EXPECT_EQ(principal("Ind_Omaggio"), QStringLiteral("< Omaggio >"));
    EXPECT_EQ(w.ProvvigioniSconti.recordCount(), 1);
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("shell::TPromemoria")});   // the price-list hint

    // A duplicate code is told as such and the record stays in edit.
    w.DBNEdit->run(DbNavigator::Insert);
    // The lower-case a1 must clash with Alfa's A1, so the duplicate check ignores case.
    for (const auto& [field, value] : {std::pair{"CodDitta", "a1"}, std::pair{"RagioneSociale", "Doppia"}, std::pair{"Prov", "MI"}})
        w.tb_Mandante.field(QString::fromLatin1(field)).setValue(QString::fromLatin1(value));
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Si sta cercando di utilizzare un codice Ditta già esistente."));
    // The refused record stays in insert, with the duplicate message shown last.
    EXPECT_TRUE(w.tb_Mandante.isEditing());
}

TEST_F(WindowFixture, ACommissionChangeAsksOnlyForAPrincipalWithArticles)
{
    auto& w = window();
    // Alfa has articles: No leaves the new rate and shows nothing more.
    w.DBNEdit->run(DbNavigator::Edit);
    w.tb_Mandante.field(QStringLiteral("ProvvDittaAgente")).setValue(9);
    // One No answer is queued: the test expects exactly the question, no window, and the new rate
    // 9 stored.
    c.fakes.messages.answers = {MessageAnswer::No};
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(c.fakes.messages.texts(),
              QStringList{QStringLiteral("Il Valore della provvigione è cambito.\r\nSelezionare il listino su cui aggiornare \r\nla provvigione ?")});
    EXPECT_TRUE(c.fakes.windows.modalClasses().isEmpty());
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT ProvvDittaAgente FROM Mandante WHERE Idmand = ?"), {alfa}).toDouble(), 9);

    // Yes opens the commission change of the bulk tools.
    w.DBNEdit->run(DbNavigator::Edit);
    w.tb_Mandante.field(QStringLiteral("ProvvDittaAgente")).setValue(10);
    // The question is asked again, making two messages in all, and the commission-change window
    // opens before the reminder.
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(c.fakes.messages.texts().size(), 2);
    EXPECT_EQ(c.fakes.windows.modalClasses(),
              (QStringList{QStringLiteral("principals::TCambioProvvigione"), QStringLiteral("shell::TPromemoria")}));

    // Zeta has none: no question.
    c.fakes.messages.shown.clear();
    // Zeta has no articles, so a rate change posts without any message.
    w.DBNScroll->run(DbNavigator::Next);
    w.DBNEdit->run(DbNavigator::Edit);
    w.tb_Mandante.field(QStringLiteral("ProvvDittaAgente")).setValue(3);
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_TRUE(c.fakes.messages.shown.empty());
}

TEST_F(WindowFixture, ExclusiveFlagsAndDeleteGuard)
{
    auto& w = window();
    w.DBNEdit->run(DbNavigator::Edit);
    // Checking the excise flag disables the sizes-and-colours flag and shows the excise field;
    // unchecking enables it again.
    w.CK_Accisa->click();
    EXPECT_FALSE(w.CK_TaglieColori->isEnabled());
    EXPECT_FALSE(w.Accisa->isHidden());
    w.CK_Accisa->click();
    EXPECT_TRUE(w.CK_TaglieColori->isEnabled());
    // The reverse holds: the sizes-and-colours flag disables excise and shows its group box.
    w.CK_TaglieColori->click();
    EXPECT_FALSE(w.CK_Accisa->isEnabled());
    EXPECT_FALSE(w.GB_TaglieColori->isHidden());
    // Cancelling restores the stored flags, hiding the group again.
    w.DBNEdit->run(DbNavigator::Cancel);
    EXPECT_TRUE(w.GB_TaglieColori->isHidden());

    // A TestaVeline row tied to Alfa blocks the delete: one message, and both principals remain.
    c.db().exec(QStringLiteral("INSERT INTO TestaVeline (IdMand, IdCli, NumVelina, DataVelina) VALUES (?, 1, 'V1', '2019-09-01')"), {alfa});
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_EQ(c.fakes.messages.texts(),
              QStringList{QStringLiteral("Questa Ditta è associato ad altri archivi\r\nNon è possibile effettuarne la cancellazione.")});
    EXPECT_EQ(w.tb_Mandante.recordCount(), 2);
}

TEST_F(WindowFixture, ArticlesThroughTheWindow)
{
    auto& w = window();
    w.PC_Ditta->setCurrentWidget(w.TS_Listino);
    // A new article starts with Alfa's commission, 0 since SetUp set none, and 22 per cent VAT.
    w.DBNEdit->run(DbNavigator::Insert);
    EXPECT_EQ(w.tb_Articoli.field(QStringLiteral("ProvvProd_L3")).asDouble(), 0);   // Alfa's rate
    EXPECT_EQ(w.tb_Articoli.field(QStringLiteral("AliquotaIVA")).asDouble(), 22);
    w.tb_Articoli.field(QStringLiteral("CodiceArticolo")).setValue(QStringLiteral("C300"));
    w.tb_Articoli.field(QStringLiteral("DesArticolo")).setValue(QStringLiteral("Terzo"));
    w.tb_Articoli.field(QStringLiteral("UM")).setValue(QStringLiteral("PZ"));
    w.DBNEdit->run(DbNavigator::Post);
    // After posting, the grid holds three articles and C300 is current.
    EXPECT_EQ(w.tb_Articoli.recordCount(), 3);
    EXPECT_EQ(w.tb_Articoli.field(QStringLiteral("CodiceArticolo")).asString(), QStringLiteral("C300"));

    // An ordered article is not deleted; a free one goes after the question.
    c.db().exec(QStringLiteral("INSERT INTO RigheOrdine (IdMand, CodArt, Stagione) VALUES (?, 'C300', 'Art. non Stagionale')"), {alfa});
    // An order row for C300 makes the delete refuse, followed by the cancelled-operation message.
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_EQ(c.fakes.messages.texts(),
              (QStringList{QStringLiteral("Questo Articolo è associato ad altri archivi\r\nNon è possibile effettuare la cancellazione."),
                           QStringLiteral("Operazione annullata")}));
    // A100 has no order rows, so the delete goes through and two articles remain.
    w.tb_Articoli.first();
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_EQ(w.tb_Articoli.recordCount(), 2);

    // The code of an article of a principal may change only with the setting, after the question.
    c.fakes.messages.shown.clear();
    // With the setting on, changing C300 to C301 asks one question and the order row follows the
    // new code.
    c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool10 = 'S'"));
    ASSERT_TRUE(w.tb_Articoli.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("C300")));
    w.DBNEdit->run(DbNavigator::Edit);
    w.tb_Articoli.field(QStringLiteral("CodiceArticolo")).setValue(QStringLiteral("C301"));
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT CodArt FROM RigheOrdine")).toString(), QStringLiteral("C301"));

    // The last inserted article is told.
    c.fakes.messages.shown.clear();
    // The message title and text carry the last article posted, C301 with its description.
    w.btn_UltArtIns->click();
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].title, QStringLiteral("Ultimo Articolo inserito ...."));
    EXPECT_EQ(c.fakes.messages.shown[0].text, QStringLiteral("Codice Articolo.: C301\r\nTerzo"));
}

// Prices and the offer price read with the settings' price decimals and the euro sign, the excise with
// two; edited, they show the same decimals, as typed.
TEST_F(WindowFixture, PricesReadWithTheirDecimalsShownAndEdited)
{
    // Runs once for each decimal setting, rebuilding the window each time.
    for (const int decimals : {2, 3}) {
        SCOPED_TRACE(decimals);
        // Values are set again on each pass because the previous pass stored 2.5.
        c.db().exec(QStringLiteral("UPDATE Articoli SET PrezzoUnitario = 1.2, Prz_L2 = 1234.5, PrezzoOfferta = 0.9, Accisa = 0.25 "
                                   "WHERE CodiceArticolo = 'A100'"));
        c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num02 = ?"), {decimals});
        // Reset so the window is built again and reads the new decimals.
        window_.reset();
        TMandanti2& w = window();
        w.PC_Ditta->setCurrentWidget(w.TS_Listino);
        ASSERT_TRUE(w.tb_Articoli.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("A100")));
        const auto text = [&w](const char* field) { return w.findChild<widgets::DbEdit*>(QString::fromLatin1(field))->text(); };
        const bool three = decimals == 3;
        // Italian format: dot for thousands, comma for decimals, euro sign in front; with 3
        // decimals 1.2 shows as € 1,200.
        EXPECT_EQ(text("PrezzoUnitario"), three ? QStringLiteral("€ 1,200") : QStringLiteral("€ 1,20"));
        EXPECT_EQ(text("Prz_L2"), three ? QStringLiteral("€ 1.234,500") : QStringLiteral("€ 1.234,50"));
        EXPECT_EQ(text("PrezzoOfferta"), three ? QStringLiteral("€ 0,900") : QStringLiteral("€ 0,90"));
        // The excise keeps two decimals whatever the setting.
        EXPECT_EQ(text("Accisa"), QStringLiteral("€ 0,25"));
        ASSERT_EQ(w.DBNEdit->dataset(), &w.tb_Articoli);
        w.DBNEdit->button(DbNavigator::Edit)->click();
        ASSERT_EQ(w.tb_Articoli.state(), db::DatasetState::Edit);
        // In edit the euro sign is dropped but the set decimals stay.
        EXPECT_EQ(text("PrezzoUnitario"), three ? QStringLiteral("1,200") : QStringLiteral("1,20"));
        EXPECT_EQ(text("Accisa"), QStringLiteral("0,25"));
        auto* price = w.findChild<widgets::DbEdit*>(QStringLiteral("PrezzoUnitario"));
        price->selectAll();
        // The typed comma is read as the decimal separator: 2,5 is stored as 2.5 and shown with
        // the set decimals.
        QTest::keyClicks(price, QStringLiteral("2,5"));
        w.DBNEdit->button(DbNavigator::Post)->click();
        ASSERT_EQ(w.tb_Articoli.state(), db::DatasetState::Browse);
        EXPECT_EQ(text("PrezzoUnitario"), three ? QStringLiteral("€ 2,500") : QStringLiteral("€ 2,50"));
        EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT PrezzoUnitario FROM Articoli WHERE CodiceArticolo = 'A100'")).toDouble(), 2.5);
    }
}

TEST_F(WindowFixture, MediaOfAnArticle)
{
    auto& w = window();
    w.PC_Ditta->setCurrentWidget(w.TS_Listino);
    // An empty but real video file, so it exists when the window is asked to show it.
    const QString video = c.dataDir() + QStringLiteral("/presentazione.mp4");
    QFile file(video);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    QAction* loadVideo = w.findChild<QAction*>(QStringLiteral("act_CaricaVideo"));
    // In browse, loading a video is disabled and viewing is enabled; in edit it is the other way
    // round.
    EXPECT_FALSE(loadVideo->isEnabled());
    EXPECT_TRUE(w.Btn_VisVideo->isEnabled());
    w.Btn_VisVideo->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Per l'articolo non esistono video.")});
    c.fakes.fileDialogs.openResults = {video};
    // Triggering the disabled action does nothing, so the open-file result is still queued.
    loadVideo->trigger();   // browsing: nothing
    EXPECT_EQ(c.fakes.fileDialogs.openResults.size(), 1u);

    w.DBNEdit->run(DbNavigator::Edit);
    EXPECT_TRUE(loadVideo->isEnabled());
    EXPECT_FALSE(w.Btn_VisVideo->isEnabled());
    // In edit the load takes the queued video path.
    loadVideo->trigger();
    // The data sheet path points at a file that does not exist.
    w.tb_Articoli.field(QStringLiteral("SchedaTec")).setValue(QString(c.dataDir() + QStringLiteral("/sparita.pdf")));
    w.DBNEdit->run(DbNavigator::Post);
    w.Btn_VisVideo->click();
    // After posting, viewing hands the video file to the shell.
    EXPECT_EQ(c.fakes.shell.files, QStringList{video});
    c.fakes.messages.shown.clear();
    w.Btn_VisScheda->click();   // a stored path whose file is gone is refused
    EXPECT_EQ(c.fakes.messages.shown.size(), 1u);
    // No second file reaches the shell.
    EXPECT_EQ(c.fakes.shell.files.size(), 1);

    // Without a picture the label shows the not-available text and viewing only shows a message.
    EXPECT_EQ(w.L_Immagine->text(), QStringLiteral("Immagine non disponibile"));
    c.fakes.messages.shown.clear();
    w.Btn_VisImm->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Per l'articolo non esistono immagini.")});

    // The colour set, chosen in edit.
    for (const char* colour : {"Verde", "Blu", "Rosso", "Nero"})
        c.db().exec(QStringLiteral("INSERT INTO Colori (Colore) VALUES (?)"), {QString::fromLatin1(colour)});
    // The colour dialog ticks three of the four colours and confirms; its result becomes the modal
    // result.
    c.fakes.windows.onModal = [](QDialog& d) {
        auto& colours = dynamic_cast<TSetColori&>(d);
        for (const char* name : {"Blu", "Rosso", "Verde"})
            colours.Grid_Colori->findItems(QString::fromLatin1(name), Qt::MatchExactly).front()->setCheckState(Qt::Checked);
        colours.Btn_OK->click();
        return colours.result();
    };
    w.Btn_SetColori->click();   // browsing: nothing
    EXPECT_TRUE(c.fakes.windows.modalClasses().isEmpty());
    w.DBNEdit->run(DbNavigator::Edit);
    w.Btn_SetColori->click();
    // The ticked colours are stored joined with semicolons, without Nero.
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(w.tb_Articoli.field(QStringLiteral("SetColori")).asString(), QStringLiteral("Blu;Rosso;Verde"));
}

TEST_F(WindowFixture, MailMapAndLogoOfThePrincipal)
{
    auto& w = window();
    w.Btn_Mail->click();
    w.Btn_Mappa->click();
    ASSERT_EQ(c.fakes.shell.urls.size(), 2u);
    // The padded address is trimmed into the mailto link.
    EXPECT_EQ(c.fakes.shell.urls[0].toString(), QStringLiteral("mailto:ordini@alfa.it"));
    // The map link carries the street and the town, percent-encoded.
    EXPECT_TRUE(c.fakes.shell.urls[1].toString(QUrl::FullyEncoded).contains(QStringLiteral("Via%20Emilia%203%20San%20Lazzaro")));

    w.DBNScroll->run(DbNavigator::Next);   // Zeta: no mail, no address
    w.Btn_Mail->click();
    w.Btn_Mappa->click();
    w.findChild<QAction*>(QStringLiteral("act_VisualizzaLogo"))->trigger();
    // Each action only shows its own message for Zeta.
    EXPECT_EQ(c.fakes.messages.texts(), (QStringList{QStringLiteral("Indirizzo mail non valido."), QStringLiteral("Indirizzo non valido."),
                                                     QStringLiteral("Per la ditta non esistono immagini.")}));
    // Offline, Zeta's missing mail is not reported; only the connection message is shown, so the
    // connection is checked first.
    c.fakes.connectivity.online = false;
    c.fakes.messages.shown.clear();
    w.Btn_Mail->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Connessione ad Internet non presente.")});
}

TEST_F(WindowFixture, SearchesPositionThePrincipalAndTheArticle)
{
    auto& w = window();
    // The search dialog types ze into the principal list and b2 into the article list, telling
    // them apart by title, then picks the match.
    c.fakes.windows.onModal = [](QDialog& d) {
        auto& search = dynamic_cast<masterdata::ListSearchDialog&>(d);
        QTest::keyClicks(search.Edit_Cerca, search.windowTitle() == QStringLiteral("Elenco Ditte") ? QStringLiteral("ze") : QStringLiteral("b2"));
        search.btn_Seleziona->click();
        return search.result();
    };
    // On the first tab the search looks for principals; on the list tab, for the current
    // principal's articles.
    w.Btn_Cerca->click();
    EXPECT_EQ(principal("RagioneSociale"), QStringLiteral("Zeta Spa"));
    // Back to Alfa, since B200 is one of its articles.
    w.tb_Mandante.first();
    w.PC_Ditta->setCurrentWidget(w.TS_Listino);
    w.Btn_Cerca->click();
    EXPECT_EQ(w.tb_Articoli.field(QStringLiteral("CodiceArticolo")).asString(), QStringLiteral("B200"));

    w.DBNEdit->run(DbNavigator::Edit);
    c.fakes.messages.shown.clear();
    w.Btn_Cerca->click();
    // In edit the search is refused with a message and no dialog.
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Se si è in modalità\r\nModifica la Ricerca non è consentita.")});
    w.DBNEdit->run(DbNavigator::Cancel);
}

TEST_F(WindowFixture, PicturesImportedForTheCurrentPrincipal)
{
    auto& w = window();
    w.PC_Ditta->setCurrentWidget(w.TS_Listino);
    QTemporaryDir folder;
    for (const char* name : {"A100.jpg", "Z999.png"}) {
        QFile f(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The folder dialog returns the temporary folder when the import's browse button is pressed.
    c.fakes.folderDialog.results = {folder.path()};
    QString log;
    QString title;
    // The import dialog is driven from inside its modal call: browse, import, then read its log.
    c.fakes.windows.onModal = [&](QDialog& d) {
        auto& import = dynamic_cast<TImport_Immagini&>(d);
        title = import.windowTitle();
        import.Ed_Cartella->Btn_Sfoglia->click();
        import.btn_ImportaImmagini->click();
        log = import.Lst_Log->toPlainText();
        return 0;
    };
    w.findChild<QAction*>(QStringLiteral("act_ImportaImmagini"))->trigger();
    // The title carries the current principal's name.
    EXPECT_EQ(title, QStringLiteral("Importa Immagini Articoli < Alfa Srl >"));
    EXPECT_TRUE(log.contains(QStringLiteral("A100.jpg --> Articolo A100")));
    // Only A100.jpg links; Z999 matches no article of Alfa.
    EXPECT_TRUE(log.contains(QStringLiteral("***** Sono state associate 1 immagini *****")));
    ASSERT_TRUE(w.tb_Articoli.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("A100")));
    EXPECT_TRUE(w.tb_Articoli.field(QStringLiteral("ImmagineArt")).asString().endsWith(QStringLiteral("A100.jpg")));   // reloaded
    // With a picture now stored, the label no longer shows the not-available text.
    EXPECT_EQ(w.L_Immagine->text(), QString());

}
