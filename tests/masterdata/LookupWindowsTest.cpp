/*
 * Drives the look-up windows through their navigators and checks titles, editability, messages and
 * the rows left in the database. LookupFixture gives each test or case its own connected
 * TestContext, opens a TGes_Lookup by class name from the registry, and runs SQL and counts
 * directly. press() clicks a navigator button only after asserting it is enabled. The fake message
 * box records each message and icon, so every step checks exactly which messages appeared. Other
 * fakes catch modal windows and help contexts.
 */
#include "common/TestContext.h"
#include "masterdata/Ges_LookupU.h"
#include "masterdata/MasterDataWindows.h"
#include "widgets/DatasetModel.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>
#include <memory>

using masterdata::TGes_Lookup;
using testing_support::TestContext;
using Nav = widgets::DbNavigator;

namespace {

// Both texts use CR LF, as the shown messages do; delete refusals expect them in this order.
const QString kInUse = QStringLiteral("Questo elemento è associato ad altri archivi\r\nNon è possibile effettuare la cancellazione.");
const QString kCancelled = QStringLiteral("Operazione annullata");

// Connects in its constructor, so every test or case that makes its own fixture starts from a
// fresh database.
struct LookupFixture {
    LookupFixture() { c.connected(); }

    // Throws with the class name when the registry lacks it, so an unknown name fails the test
    // instead of dereferencing null.
    std::unique_ptr<TGes_Lookup> open(const char* className)
    {
        const masterdata::LookupTable* table = masterdata::findLookupTable(QString::fromUtf8(className));
        if (!table)
            throw std::runtime_error(className);
        return std::make_unique<TGes_Lookup>(*table, c.dm());
    }

    void sql(const char* statement) { c.db().exec(QString::fromUtf8(statement)); }
    qlonglong count(const QString& sqlText) { return c.db().scalar(sqlText).toLongLong(); }

    TestContext c;
};

// Buttons up to Nav::Last belong to the movement navigator and the rest to the edit one. The
// ASSERT ends only this helper, with the failure recorded, before a click on a disabled button
// could be taken for a refusal.
void press(TGes_Lookup& w, Nav::Button b)
{
    Nav* nav = b <= Nav::Last ? w.Nav_Sposta : w.Nav_Modifica;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << int(b);
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

// Reads the model's flags, so it checks what the grid lets the user edit, not the state of a
// widget.
bool cellEditable(TGes_Lookup& w, int row, int column)
{
    return w.Grid->model()->flags(w.Grid->model()->index(row, column)).testFlag(Qt::ItemIsEditable);
}

} // namespace

TEST(LookupWindow, BrowsesReadOnlyUntilModificaAndTheTitleFollowsTheState)
{
    LookupFixture f;
    auto w = f.open("TAliquoteIVA");
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w->Pan_Titolo->text(), QStringLiteral("Gestione Tabella Aliquote IVA (Lettura)"));
    // The shipped rates, in the order of their value.
    ASSERT_EQ(w->dataset().recordCount(), 5);
    EXPECT_EQ(w->Grid->model()->index(0, 0).data().toString(), QStringLiteral("0,00"));
    EXPECT_EQ(w->Grid->model()->index(4, 0).data().toString(), QStringLiteral("22,00"));
    EXPECT_EQ(w->Grid->model()->index(4, 1).data().toString(), QStringLiteral("IVA 22%"));
    // In browse mode no cell is editable.
    EXPECT_FALSE(cellEditable(*w, 0, 1));

    // Edit makes only the current row editable: row 0 can be changed, row 1 cannot.
    press(*w, Nav::Edit);
    EXPECT_EQ(w->Pan_Titolo->text(), QStringLiteral("Gestione Tabella Aliquote IVA (Modifica)"));
    EXPECT_TRUE(cellEditable(*w, 0, 1));
    EXPECT_FALSE(cellEditable(*w, 1, 1));

    // Leaving while editing is refused.
    w->close();
    // Closing while editing shows exactly one message and leaves the dataset in edit.
    EXPECT_EQ(f.c.fakes.messages.texts(), QStringList{QStringLiteral("Terminare le modifiche prima di uscire")});
    EXPECT_TRUE(w->dataset().isEditing());

    press(*w, Nav::Cancel);
    EXPECT_EQ(w->Pan_Titolo->text(), QStringLiteral("Gestione Tabella Aliquote IVA (Lettura)"));
    EXPECT_FALSE(cellEditable(*w, 0, 1));
    // Insert makes the new row current; row 0 stops being editable because only the current row
    // is.
    press(*w, Nav::Insert);
    EXPECT_EQ(w->Pan_Titolo->text(), QStringLiteral("Gestione Tabella Aliquote IVA (Modifica)"));
    const QModelIndex current = w->Grid->currentIndex();
    EXPECT_TRUE(cellEditable(*w, current.row(), 1));
    EXPECT_FALSE(cellEditable(*w, 0, 1));
}

// Every look-up window opens by its class name from the registry, with its title and its help page.
TEST(LookupWindow, EveryClassNameIsRegistered)
{
    struct Case {
        const char* className;
        const char* title;
        // 0 means the window has no help page of its own and must open kOtherTablesHelpContext.
        int help;   // 0: none of its own, the page of the other tables
    };
    const std::vector<Case> cases{
        {"TAliquoteIVA", "Gestione Tabella Aliquote IVA", 2300},
        {"TUnitaMisure", "Gestione Tabella Unità di Misure", 2400},
        {"TTipoClienti", "Gestione Tipologia Clienti", 2500},
        {"TTipoScadenze", "Gestione Tipologia Pagamenti", 2700},
        {"TTaglie", "Gestione Taglie", 2500},
        {"TColori", "Gestione Tabella Colori", 2500},
        {"TCategorieProdotti", "Gestione Categorie Prodotti", 2400},
        {"TTipoQualClienti", "Gestione Tipologia Qualità Clienti", 0},
        {"TGes_Vettori", "Gestione Vettori", 0},
        {"TGes_Trasporti", "Gestione Tipi Trasporto", 0},
        {"TGes_TipoBeni", "Gestione Tipi Aspetto Beni", 0},
        {"TGes_TipiCausTrasp", "Gestione Causali Trasporto", 0},
        {"TGes_TipiPorto", "Gestione Tipi Porto", 0},
        {"TGes_NumerazioniFatt", "Gestione Numerazioni Fatture", 0},
        {"TGes_TabArgomenti", "Gestione Tabella Argomenti di Interesse", 0},
        {"TGes_TipoDocumenti", "Gestione Tabella Tipi Documenti", 0},
        {"TGes_ScontiFinanziari", "Gestione Tabella Sconti Finanziari", 0},
        {"TGes_Banche", "Gestione Tabella Banche", 0},
        {"TGes_TipiTraspOrd", "Gestione Tabella Tipo Trasporto in Ordine", 0},
    };
    LookupFixture f;
    // Registration lets windows().open() build each window from its class name.
    masterdata::registerMasterDataWindows(f.c.dm().windows());
    QWidget owner;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.className);
        f.c.fakes.help.contexts.clear();
        QString objectName;
        QString panel;
        // Records the dialog's object name and title, checks its parent and clicks its help button
        // if it has one. It returns 0, which open() must pass back.
        f.c.fakes.windows.onModal = [&](QDialog& d) {
            objectName = d.objectName();
            EXPECT_EQ(d.parentWidget(), &owner);
            if (auto* title = d.findChild<QLabel*>(QStringLiteral("Pan_Titolo")))
                panel = title->text();
            if (auto* help = d.findChild<QToolButton*>(QStringLiteral("Btn_Guida")))
                QTest::mouseClick(help, Qt::LeftButton);
            return 0;
        };
        EXPECT_EQ(f.c.dm().windows().open(QString::fromUtf8(k.className), &owner, f.c.dm()), 0);
        // The object name is the class name without its first letter, e.g. "TColori" gives
        // "Colori".
        EXPECT_EQ(objectName, QString::fromUtf8(k.className).mid(1));
        EXPECT_EQ(panel, QString::fromUtf8(k.title) + QStringLiteral(" (Lettura)"));
        // The contexts are cleared on each pass, so exactly the one page opened by this window is
        // expected.
        EXPECT_EQ(f.c.fakes.help.contexts, std::vector<int>{k.help ? k.help : masterdata::kOtherTablesHelpContext});
    }
    EXPECT_TRUE(f.c.fakes.messages.shown.empty());
}

// A row still used elsewhere is not deleted; once it is free, the delete asks for confirmation.
TEST(LookupWindow, DeleteGuardsRefuseRowsInUse)
{
    struct Case {
        const char* name;
        const char* className;
        const char* row;          // the look-up row
        const char* dependent;    // a record that uses it
        const char* release;      // frees the row again
        const char* description;  // the row, as the confirmation names it
        QStringList refusal;      // the messages of the refusal
        // The count(*) query over the look-up table, which must read 1 after the refusal and 0
        // after the delete.
        QString rowsLeft;         // counts the look-up row
    };
    const QString category = QStringLiteral("Questo Brand/Categoria è associato ad altri archivi\r\n"
                                            "Non è possibile effettuarne la cancellazione.");
    const QString clientType = QStringLiteral("Questa tipologia è associata ad uno o più clienti\r\n"
                                              "Non è possibile effettuarne la cancellazione.");
    const QString terms = QStringLiteral("Questo tipo di pagamento è usato in ordini, veline o fatture di clienti\r\n"
                                         "Non è possibile effettuarne la cancellazione.");
    // Some dependents differ only in case, 'scarpe' for 'Scarpe' and 'rb 30 GG' for 'RB 30 gg',
    // and must still count as uses. Banks are checked against both commission and client invoices.
    const std::vector<Case> cases{
        {"category of an article", "TCategorieProdotti", "INSERT INTO CategorieArt (Categoria) VALUES ('Scarpe')",
         "INSERT INTO Articoli (CodiceArticolo, DesArticolo, UM, Categoria) VALUES ('A1', 'Mocassino', 'PZ', 'scarpe')",
         "UPDATE Articoli SET Categoria = 'Borse'", "Scarpe", {category},
         QStringLiteral("SELECT count(*) FROM CategorieArt")},
        {"topic of a visit report", "TGes_TabArgomenti", "INSERT INTO TabArgomenti (CodArg, DesArg) VALUES ('PRZ', 'Prezzi')",
         "INSERT INTO CliEleArgomenti (IdCli, CodArg) VALUES (1, 'PRZ')", "DELETE FROM CliEleArgomenti", "Prezzi",
         {kInUse, kCancelled}, QStringLiteral("SELECT count(*) FROM TabArgomenti")},
        {"bank of a commission invoice", "TGes_Banche", "INSERT INTO Banche (Banca) VALUES ('Banca Uno')",
         "INSERT INTO TestaFattura (NFatt, DataFatt, IdMand, Pagamento, AnnoCompet, IdBanca) "
         "VALUES (1, '2019-02-01', 1, 'Rimessa diretta', 2019, (SELECT IdBanca FROM Banche))",
         "DELETE FROM TestaFattura", "Banca Uno", {kInUse, kCancelled}, QStringLiteral("SELECT count(*) FROM Banche")},
        {"bank of a client invoice only", "TGes_Banche", "INSERT INTO Banche (Banca) VALUES ('Banca Uno')",
         "INSERT INTO TestaFattAcc (NDoc, DataDoc, IdCli, Pagamento, IdBanca) "
         "VALUES (1, '2019-02-01', 1, 'Rimessa diretta', (SELECT IdBanca FROM Banche))",
         "DELETE FROM TestaFattAcc", "Banca Uno", {kInUse, kCancelled}, QStringLiteral("SELECT count(*) FROM Banche")},
        {"client type of a client", "TTipoClienti", "INSERT INTO TipoCliente (DesTipoCliente) VALUES ('Dettaglio')",
         "INSERT INTO Cliente (CodCli, RagioneSociale, IdTipoCliente) VALUES ('C1', 'Rossi', (SELECT IdTipoCliente FROM TipoCliente))",
         "UPDATE Cliente SET IdTipoCliente = 99", "Dettaglio", {clientType, kCancelled},
         QStringLiteral("SELECT count(*) FROM TipoCliente")},
        {"payment terms of a velina", "TTipoScadenze", "INSERT INTO TipoScadenze (Scadenza) VALUES ('RB 30 gg')",
         "INSERT INTO TestaVeline (IdMand, IdCli, NumVelina, DataVelina, IdTipScad) "
         "VALUES (1, 1, 'V1', '2019-02-01', (SELECT IdTpScad FROM TipoScadenze))",
         "UPDATE TestaVeline SET IdTipScad = 0", "RB 30 gg", {terms, kCancelled},
         QStringLiteral("SELECT count(*) FROM TipoScadenze")},
        {"payment terms of an order", "TTipoScadenze", "INSERT INTO TipoScadenze (Scadenza) VALUES ('RB 30 gg')",
         "INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, Pagamento) VALUES (1, '2019-02-01', 1, 1, 1, 'rb 30 GG')",
         "UPDATE TestaOrdine SET Pagamento = 'Contanti'", "RB 30 gg", {terms, kCancelled},
         QStringLiteral("SELECT count(*) FROM TipoScadenze")},
        {"payment terms of a client invoice", "TTipoScadenze", "INSERT INTO TipoScadenze (Scadenza) VALUES ('RB 30 gg')",
         "INSERT INTO TestaFattAcc (NDoc, DataDoc, IdCli, Pagamento) VALUES (1, '2019-02-01', 1, 'RB 30 gg')",
         "DELETE FROM TestaFattAcc", "RB 30 gg", {terms, kCancelled}, QStringLiteral("SELECT count(*) FROM TipoScadenze")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LookupFixture f;
        f.sql(k.row);
        f.sql(k.dependent);
        auto w = f.open(k.className);
        // Each case seeds exactly one look-up row, so the counts after each delete are 1 or 0.
        ASSERT_EQ(w->dataset().recordCount(), 1);

        // The first delete must show only the refusal messages and leave the row both in the table
        // and in the dataset.
        press(*w, Nav::Delete);
        EXPECT_EQ(f.c.fakes.messages.texts(), k.refusal);
        EXPECT_EQ(f.count(k.rowsLeft), 1);
        EXPECT_EQ(w->dataset().recordCount(), 1);

        // Frees the row and clears the earlier messages, so the second delete must show only the
        // confirmation. The counts of 0 after it show the delete went ahead.
        f.sql(k.release);
        f.c.fakes.messages.shown.clear();
        press(*w, Nav::Delete);
        EXPECT_EQ(f.c.fakes.messages.texts(),
                  QStringList{QStringLiteral("Confermi la cancellazione di\r\n< ") + QString::fromUtf8(k.description)
                              + QStringLiteral(" >")});
        EXPECT_EQ(f.count(k.rowsLeft), 0);
        EXPECT_EQ(w->dataset().recordCount(), 0);
    }
}

TEST(LookupWindow, FinancialDiscountsAndOrderTransportsAreDeletedWithoutAQuestion)
{
    const std::vector<std::pair<const char*, const char*>> cases{
        {"TGes_ScontiFinanziari", "INSERT INTO ScontiFinanziari (D_ScontoFin, P_ScontoFin) VALUES ('Pronta cassa', 2)"},
        {"TGes_TipiTraspOrd", "INSERT INTO TipoTraspOrd (TrasportoOrd) VALUES ('Franco destino')"},
    };
    for (const auto& [className, row] : cases) {
        SCOPED_TRACE(className);
        LookupFixture f;
        f.sql(row);
        auto w = f.open(className);
        ASSERT_EQ(w->dataset().recordCount(), 1);
        // A No is queued; since no message appears and the row is gone, the delete never asked.
        f.c.fakes.messages.answers = {platform::MessageAnswer::No};   // would refuse, if asked
        press(*w, Nav::Delete);
        EXPECT_TRUE(f.c.fakes.messages.shown.empty());
        EXPECT_EQ(w->dataset().recordCount(), 0);
        EXPECT_EQ(f.count(QStringLiteral("SELECT count(*) FROM ") + w->lookupTable().table), 0);
    }
}

// A refused save shows the member's message and leaves the row in edit, unsaved.
TEST(LookupWindow, RefusedSavesStayInEdit)
{
    struct Case {
        const char* name;
        const char* className;
        const char* setup;
        bool edit;   // edit the first row, else create a new one
        const char* field;
        QVariant value;
        platform::MessageIcon icon;
        QString message;
    };
    // "SELECT 1" changes nothing, so the VAT cases start from the rows as connected. The duplicate
    // "bartolini" differs from 'Bartolini' only in case and must still be refused. 150 is echoed
    // as "150,00". An edit to a code in use gives a Warning, the other cases an Error.
    const std::vector<Case> cases{
        {"duplicate carrier", "TGes_Vettori", "INSERT INTO Vettori (Vettore) VALUES ('Bartolini')", false, "Vettore",
         QStringLiteral("bartolini"), platform::MessageIcon::Error,
         QStringLiteral("Si sta cercando di utilizzare un elemento già esistente.")},
        {"VAT rate above 100", "TAliquoteIVA", "SELECT 1", false, "Valore", 150.0, platform::MessageIcon::Error,
         QStringLiteral("Il valore 150,00 del campo \"Valore\" non è compreso tra 0 e 100.")},
        {"VAT rate that is no number", "TAliquoteIVA", "SELECT 1", true, "Valore", QStringLiteral("2,2,5"),
         platform::MessageIcon::Error, QStringLiteral("Il valore \"2,2,5\" del campo \"Valore\" non è un numero.")},
        {"code of a topic in use", "TGes_TabArgomenti",
         "INSERT INTO TabArgomenti (CodArg, DesArg) VALUES ('PRZ', 'Prezzi'); "
         "INSERT INTO CliEleArgomenti (IdCli, CodArg) VALUES (1, 'PRZ')",
         true, "CodArg", QStringLiteral("LIST"), platform::MessageIcon::Warning,
         QStringLiteral("Argomento già utilizzato in Agenda. Il codice non è modificabile.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        LookupFixture f;
        f.c.db().execScript(QString::fromUtf8(k.setup));
        auto w = f.open(k.className);
        const QString countRows = QStringLiteral("SELECT count(*) FROM ") + w->lookupTable().table;
        // The count before and after the post shows that nothing was inserted.
        const qlonglong before = f.count(countRows);
        press(*w, k.edit ? Nav::Edit : Nav::Insert);
        w->dataset().field(QString::fromUtf8(k.field)).setValue(k.value);
        press(*w, Nav::Post);
        // Exactly one message per refused save; a second would mean two checks fired.
        ASSERT_EQ(f.c.fakes.messages.shown.size(), 1u);
        EXPECT_EQ(f.c.fakes.messages.shown[0].text, k.message);
        EXPECT_EQ(f.c.fakes.messages.shown[0].icon, k.icon);
        EXPECT_TRUE(w->dataset().isEditing());
        EXPECT_TRUE(w->Pan_Titolo->text().endsWith(QStringLiteral(" (Modifica)")));
        EXPECT_EQ(f.count(countRows), before);
        // For an edited row, the value stored under its key must still differ from the one
        // refused.
        if (k.edit) {
            const masterdata::LookupTable& t = w->lookupTable();
            const QVariant key = w->dataset().field(t.key).value();
            EXPECT_NE(f.c.db().scalar(QStringLiteral("SELECT ") + QString::fromUtf8(k.field) + QStringLiteral(" FROM ") + t.table
                                          + QStringLiteral(" WHERE ") + t.key + QStringLiteral(" = ?"),
                                      {key}).toString(),
                      k.value.toString());
        }
    }
}

// The description of a topic in use can be changed, and its code can be changed once no visit
// report uses it, with no message in either step.
TEST(LookupWindow, TopicCodeIsFrozenOnlyWhileAVisitReportUsesIt)
{
    LookupFixture f;
    f.c.db().execScript(QStringLiteral("INSERT INTO TabArgomenti (CodArg, DesArg) VALUES ('PRZ', 'Prezzi');"
                                       "INSERT INTO CliEleArgomenti (IdCli, CodArg) VALUES (1, 'PRZ');"));
    auto w = f.open("TGes_TabArgomenti");
    press(*w, Nav::Edit);
    w->dataset().field(QStringLiteral("DesArg")).setValue(QStringLiteral("Prezzi e listini"));
    press(*w, Nav::Post);
    EXPECT_FALSE(w->dataset().isEditing());
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT DesArg FROM TabArgomenti")).toString(), QStringLiteral("Prezzi e listini"));

    f.sql("DELETE FROM CliEleArgomenti");
    press(*w, Nav::Edit);
    w->dataset().field(QStringLiteral("CodArg")).setValue(QStringLiteral("LIST"));
    press(*w, Nav::Post);
    EXPECT_FALSE(w->dataset().isEditing());
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT CodArg FROM TabArgomenti")).toString(), QStringLiteral("LIST"));
    EXPECT_TRUE(f.c.fakes.messages.shown.empty());
}

// Every look-up whose table keeps a value unique refuses a duplicate with the Italian message, leaving
// the row in edit; the database's own text goes only to error.log.
TEST(LookupWindow, EveryUniqueValueRefusesItsDuplicateInItalian)
{
    int checked = 0;
    for (const masterdata::LookupTable& t : masterdata::lookupTables()) {
        LookupFixture f;
        const QVariant uniqueField = f.c.db().scalar(
            QStringLiteral("SELECT ii.name FROM pragma_index_list(?) AS il, pragma_index_info(il.name) AS ii "
                           "WHERE il.\"unique\" = 1 AND il.origin = 'c' LIMIT 1"),
            {t.table});
        // Tables without such an index are skipped and do not count towards the total.
        if (uniqueField.isNull())
            continue;
        SCOPED_TRACE(t.className.toStdString());
        ++checked;
        const QString field = uniqueField.toString();
        auto w = f.open(t.className.toUtf8().constData());
        // Two inserts of "ZZ": the first saves, the second hits the index, so exactly one message
        // is expected.
        for (int attempt = 0; attempt < 2; ++attempt) {
            press(*w, Nav::Insert);
            w->dataset().field(field).setValue(QStringLiteral("ZZ"));
            press(*w, Nav::Post);
        }
        ASSERT_EQ(f.c.fakes.messages.shown.size(), 1u);
        EXPECT_EQ(f.c.fakes.messages.shown[0].text, QStringLiteral("Si sta cercando di utilizzare un elemento già esistente."));
        EXPECT_EQ(f.c.fakes.messages.shown[0].icon, platform::MessageIcon::Error);
        EXPECT_TRUE(w->dataset().isEditing());
        // Only the first "ZZ" row reached the table.
        EXPECT_EQ(f.count(QStringLiteral("SELECT count(*) FROM ") + t.table + QStringLiteral(" WHERE ") + field + QStringLiteral(" = 'ZZ'")), 1);
        // Cancel leaves the refused insert before the fixture is dropped.
        press(*w, Nav::Cancel);
    }
    // The total is fixed at 17, so a table that gains or loses its unique index changes the result
    // of this test.
    EXPECT_EQ(checked, 17);
}
