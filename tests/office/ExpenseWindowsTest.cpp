/*
 * Drives the agent expense window, its print selection dialogs, its search and reminder dialogs,
 * and the frames that open the office windows, all through the fakes of a TestContext. Each test
 * builds an ExpenseFixture, which connects the context, registers the master-data and office
 * windows, and seeds two cost types and one party. Notes are then added as SQL rows. No dialog is
 * ever shown: scripted answers in fakes.messages and an onModal callback in fakes.windows act for
 * the user. The fakes record each message, modal window, shell-opened file and help context, so
 * the tests compare those records afterwards.
 */
#include "common/PdfText.h"
#include "common/TestContext.h"
#include "masterdata/Ges_LookupU.h"
#include "masterdata/MasterDataWindows.h"
#include "office/OfficeLookups.h"
#include "office/OfficeWindows.h"
#include "office/SelSpeseAgenteU.h"
#include "office/SelectionControls.h"
#include "office/SpeseAgenteU.h"
#include "office/Trova_NoteSpesaU.h"
#include "shell/Frames.h"
#include "widgets/DbCheck.h"
#include "widgets/DbDate.h"
#include "widgets/DbEdit.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::asText;
using testing_support::TestContext;
using Nav = widgets::DbNavigator;
using office::TSpeseAgente;

namespace {

struct ExpenseFixture {
    ExpenseFixture()
    {
        // Connect first, since the seed script below runs on this context's database.
        c.connected();
        // Both groups of windows are registered on the context's data module before any window in
        // a test is built.
        masterdata::registerMasterDataWindows(c.dm().windows());
        office::registerOfficeWindows(c.dm().windows());
        // Cost types 1 and 2 and party 1 exist in every test. A note given another cost type id,
        // such as 9 in the search test, has no matching type and reads with an empty type.
        c.db().execScript(QStringLiteral(
            "INSERT INTO TipoCostiSpese (IdTipoCosto, TipoCosto) VALUES (1, 'Carburante'), (2, 'Pranzi');"
            "INSERT INTO SogPertinenze (IdPertin, Pertinenze) VALUES (1, 'Ditta Alfa');"));
    }

    // The caller's text is appended after a fixed column list, so it passes one or more
    // comma-separated SQL tuples in the order DataSpesa, Intestatario, IdTipoCosto, DesCosto,
    // ValSpesa, Deducib; for example a tuple ending in 'Pieno', 200, 40 adds one note of 200 at 40
    // %.
    void note(const char* values)
    {
        c.db().exec(QStringLiteral("INSERT INTO NotaSpese (DataSpesa, Intestatario, IdTipoCosto, DesCosto, ValSpesa, Deducib) VALUES ")
                    + QString::fromUtf8(values));
    }

    // Texts of every message shown since the fixture started, or since a test last cleared
    // fakes.messages.shown.
    QStringList messages() const { return c.fakes.messages.texts(); }

    // Declared in each test before its windows, so it outlives every window built on c.dm().
    TestContext c;
};

// Asserts the button is enabled before clicking, so a disabled button fails the test instead of
// being clicked with no effect; the button number is printed on failure. ASSERT_TRUE inside this
// helper ends only the helper, not the calling test.
void press(TSpeseAgente& w, Nav::Button b)
{
    // Buttons up to Nav::Last belong to the moving navigator Nav_Sposta; those ordered after it,
    // such as Delete, are on Nav_Modifica.
    Nav* nav = b <= Nav::Last ? w.Nav_Sposta : w.Nav_Modifica;
    ASSERT_TRUE(nav->button(b)->isEnabled()) << int(b);
    QTest::mouseClick(nav->button(b), Qt::LeftButton);
}

} // namespace

// A new note takes today, 100 %, zero amounts; ticking "Rimborsabile" warns once and opens the party,
// "Rimborsato" opens the date, and clearing "Rimborsabile" empties both again.
TEST(ExpenseWindow, NewNoteAndReimbursementBoxes)
{
    ExpenseFixture f;
    // The window opens browsing, which its title marks with "(Lettura)"; Insert switches the title
    // to "(Modifica)".
    TSpeseAgente w(f.c.dm());
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Spese Agente (Lettura)"));
    press(w, Nav::Insert);
    EXPECT_EQ(w.Pan_Titolo->text(), QStringLiteral("Gestione Spese Agente (Modifica)"));
    EXPECT_EQ(w.DataSpesa->value(), QDate(2019, 9, 12));
    EXPECT_EQ(w.Deducib->text(), QStringLiteral("100"));
    // Until Rimborsabile is ticked, neither the party combo nor Rimborsato accepts input.
    EXPECT_FALSE(w.CB_Pertinenze->isEnabled());
    EXPECT_FALSE(w.Flg_Rimborsato->isEnabled());

    // The first tick shows one warning about deductibility and stores 'S'. The refund date stays
    // disabled until Rimborsato is ticked as well.
    QTest::mouseClick(w.Flg_Rimborsabile, Qt::LeftButton);
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("La spesa è rimborsabile controlla la deducibilità.")}));
    EXPECT_EQ(w.tb_NotaSpese.field(QStringLiteral("Flg_Rimborsabile")).asString(), QStringLiteral("S"));
    EXPECT_TRUE(w.CB_Pertinenze->isEnabled());
    EXPECT_TRUE(w.Flg_Rimborsato->isEnabled());
    EXPECT_FALSE(w.DataRimborso->isEnabled());
    // Setting the key field alone makes the look-up combo show the party's name.
    w.tb_NotaSpese.field(QStringLiteral("IdPertin")).setValue(1);
    EXPECT_EQ(w.CB_Pertinenze->currentText(), QStringLiteral("Ditta Alfa"));
    QTest::mouseClick(w.Flg_Rimborsato, Qt::LeftButton);
    EXPECT_TRUE(w.DataRimborso->isEnabled());
    w.tb_NotaSpese.field(QStringLiteral("DataRimborso")).setValue(QDate(2019, 10, 1));

    // Unticking shows no second warning, so the count stays 1. It also resets the dependent
    // fields: party and refund date become null, Rimborsato goes back to 'N', unchecked and
    // disabled, and the combo loses its current row.
    QTest::mouseClick(w.Flg_Rimborsabile, Qt::LeftButton);
    EXPECT_EQ(f.messages().size(), 1);
    EXPECT_TRUE(w.tb_NotaSpese.field(QStringLiteral("IdPertin")).isNull());
    EXPECT_TRUE(w.tb_NotaSpese.field(QStringLiteral("DataRimborso")).isNull());
    EXPECT_EQ(w.tb_NotaSpese.field(QStringLiteral("Flg_Rimborsato")).asString(), QStringLiteral("N"));
    EXPECT_FALSE(w.Flg_Rimborsato->isChecked());
    EXPECT_FALSE(w.Flg_Rimborsato->isEnabled());
    EXPECT_EQ(w.CB_Pertinenze->currentIndex(), -1);

    // The Delete key empties a look-up.
    w.tb_NotaSpese.field(QStringLiteral("IdTipoCosto")).setValue(2);
    // Delete on the cost type combo nulls IdTipoCosto, so the note is posted with no type.
    QTest::keyClick(w.CB_TipoCosto, Qt::Key_Delete);
    EXPECT_TRUE(w.tb_NotaSpese.field(QStringLiteral("IdTipoCosto")).isNull());

    w.tb_NotaSpese.field(QStringLiteral("ValSpesa")).setValue(1234.5);
    press(w, Nav::Post);
    // Deducib reads back as 100.0, a real value. Both flags are 'N' because Rimborsabile was
    // unticked before posting.
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT Deducib || '/' || ValSpesa || '/' || Flg_Rimborsabile || Flg_Rimborsato FROM NotaSpese")).toString(),
              QStringLiteral("100.0/1234.5/NN"));
    // Amounts read as money while browsing.
    EXPECT_EQ(w.ValSpesa->text(), QStringLiteral("€ 1.234,50"));
    // CostoKM was never set and is still formatted as money, € 0,00.
    EXPECT_EQ(w.CostoKM->text(), QStringLiteral("€ 0,00"));
}

// "Cancella" asks like every other delete: "No" keeps the note and says so, "Sì" deletes it.
TEST(ExpenseWindow, DeleteAsks)
{
    ExpenseFixture f;
    f.note("('2019-03-15', 'Rossi', 1, 'Pieno', 200, 40)");
    TSpeseAgente w(f.c.dm());
    // The scripted No answers the confirmation. The window then reports the cancel and keeps the
    // row. The question names the note by its date as dd/MM/yyyy and its description, separated by
    // CRLF.
    f.c.fakes.messages.answers = {platform::MessageAnswer::No};
    press(w, Nav::Delete);
    EXPECT_EQ(asText(f.messages()), asText((QStringList{QStringLiteral("Confermi la cancellazione di\r\n< 15/03/2019 - Pieno >"),
                                         QStringLiteral("Operazione annullata")})));
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT count(*) FROM NotaSpese")).toInt(), 1);
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    // With Yes the only row is deleted and the window's dataset is left empty.
    press(w, Nav::Delete);
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT count(*) FROM NotaSpese")).toInt(), 0);
    EXPECT_TRUE(w.tb_NotaSpese.isEmpty());
}

// While a note is edited: no print menu, no list, no search, no closing; a percentage out of range
// is refused and the note stays in edit. Browsing, the lists open by their class names.
TEST(ExpenseWindow, RefusalsWhileEditingAndTheLists)
{
    ExpenseFixture f;
    f.note("('2019-03-15', 'Rossi', 1, 'Pieno', 200, 40)");
    TSpeseAgente w(f.c.dm());
    // In edit mode, printing, the list action, the search and closing are each tried once. Each is
    // refused with a message instead of opening anything.
    press(w, Nav::Edit);
    QTest::mouseClick(w.BTNStampa, Qt::LeftButton);
    w.ElencoSpese->trigger();
    QTest::mouseClick(w.Btn_Cerca, Qt::LeftButton);
    w.reject();
    const QString finish = QStringLiteral("Terminare prima le modifiche.");
    // The three identical refusals come from print, list and search; the fourth, different text
    // comes from reject().
    EXPECT_EQ(asText(f.messages()), asText((QStringList{finish, finish, finish, QStringLiteral("Terminare le modifiche prima di uscire")})));
    // None of the refused attempts opened a modal window.
    EXPECT_TRUE(f.c.fakes.windows.modal.empty());

    // Cleared so that only the range message of the coming post is compared.
    f.c.fakes.messages.shown.clear();
    w.Deducib->clear();
    // Typing 150 makes Post fail. The message writes the value with two decimals and a decimal
    // comma, and the dataset stays in edit.
    QTest::keyClicks(w.Deducib, QStringLiteral("150"));
    press(w, Nav::Post);
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("Il valore 150,00 del campo \"Deducibilità %\" non è compreso tra 0 e 100.")}));
    EXPECT_TRUE(w.tb_NotaSpese.isEditing());
    // Cancel returns to browsing, where both list actions open their dialogs modally.
    press(w, Nav::Cancel);

    w.ElencoSpese->trigger();
    w.ElencoRimborsi->trigger();
    EXPECT_EQ(f.c.fakes.windows.modalClasses(), (QStringList{QStringLiteral("office::TSelSpeseAgente"),
                                                            QStringLiteral("office::TSelSpeseAgenteRim")}));
}

// The receipt is attached by path (the file is not copied) and opened through the shell's checks.
TEST(ExpenseWindow, AttachedDocument)
{
    ExpenseFixture f;
    f.note("('2019-03-15', 'Rossi', 1, 'Pieno', 200, 40)");
    // The receipt is a real file in the context's data directory, because opening it later goes
    // through the shell's checks on the stored path.
    const QString receipt = f.c.dataDir() + QStringLiteral("/scontrino.pdf");
    QFile file(receipt);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Any content is enough; the test only checks the path handed to the shell.
    file.write("%PDF-1.4\n");
    file.close();

    TSpeseAgente w(f.c.dm());
    // Without an attachment, the view button only reports that none exists.
    QTest::mouseClick(w.Btn_VisualizzaDoc, Qt::LeftButton);
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("Non esistono Documenti Allegati.")}));
    // One queued answer for the next open-file dialog. The browsing click below leaves it queued,
    // which shows that no dialog was asked for.
    f.c.fakes.fileDialogs.openResults = {receipt};
    QTest::mouseClick(w.Btn_CaricaDoc, Qt::LeftButton);   // browsing: nothing happens
    EXPECT_EQ(f.c.fakes.fileDialogs.openResults.size(), 1u);
    press(w, Nav::Edit);
    // In edit mode the queued path is taken: DocAllegato keeps the file name only and PathAllegato
    // the full path.
    QTest::mouseClick(w.Btn_CaricaDoc, Qt::LeftButton);
    EXPECT_EQ(w.DocAllegato->text(), QStringLiteral("scontrino.pdf"));
    EXPECT_EQ(w.PathAllegato->text(), receipt);
    press(w, Nav::Post);
    // After posting, viewing hands the stored full path to the shell.
    QTest::mouseClick(w.Btn_VisualizzaDoc, Qt::LeftButton);
    EXPECT_EQ(f.c.fakes.shell.files, QStringList{receipt});

    // A stored path that no longer exists is refused with the shell's reason.
    ASSERT_TRUE(QFile::remove(receipt));
    f.c.fakes.messages.shown.clear();
    // With the file gone, one message is shown and the shell receives no second path.
    QTest::mouseClick(w.Btn_VisualizzaDoc, Qt::LeftButton);
    EXPECT_EQ(f.messages().size(), 1);
    EXPECT_EQ(f.c.fakes.shell.files.size(), 1);
}

// "Cerca nota spesa" lists every note and moves the window to the one chosen.
TEST(ExpenseWindow, SearchMovesToTheChosenNote)
{
    ExpenseFixture f;
    f.note("('2019-03-15', 'Rossi', 1, 'Pieno', 200, 40), ('2019-01-02', 'Verdi', 2, 'Cena', 80, 50), "
           "('2019-05-20', 'Bianchi', 9, 'Taxi', 30, 100)");
    TSpeseAgente w(f.c.dm());
    // The window opens on the "Pieno" note, so a later move to "Taxi" is visible.
    ASSERT_EQ(w.tb_NotaSpese.field(QStringLiteral("DesCosto")).asString(), QStringLiteral("Pieno"));
    QStringList typeColumn;
    // Runs in place of showing the search dialog. It reads the whole list, types "ta" into the
    // search box and presses Seleziona, then returns the dialog's own result so the window acts on
    // that choice.
    f.c.fakes.windows.onModal = [&typeColumn](QDialog& d) {
        auto& search = dynamic_cast<office::Trova_NoteSpesa&>(d);
        EXPECT_EQ(search.windowTitle(), QStringLiteral("Elenco Spese"));
        // Walks the list's dataset from first to eof, collecting the cost type column in list
        // order.
        for (search.tb_CercaNote.first(); !search.tb_CercaNote.eof(); search.tb_CercaNote.next())
            typeColumn << search.tb_CercaNote.field(QStringLiteral("TipoCosto")).asString();
        QTest::keyClicks(search.Edit_Cerca, QStringLiteral("ta"));
        QTest::mouseClick(search.btn_Seleziona, Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(w.Btn_Cerca, Qt::LeftButton);
    // In the order of the day; a deleted cost type reads empty.
    EXPECT_EQ(typeColumn, (QStringList{QStringLiteral("Pranzi"), QStringLiteral("Carburante"), QString()}));
    // The window's dataset has moved to the chosen note.
    EXPECT_EQ(w.tb_NotaSpese.field(QStringLiteral("DesCosto")).asString(), QStringLiteral("Taxi"));
}

// The reminder shows at each activation until its marker exists.
TEST(ExpenseWindow, Reminder)
{
    ExpenseFixture f;
    TSpeseAgente w(f.c.dm());
    QString caption;
    // Answers the reminder by ticking CK_Ricordo and accepting, after keeping its caption.
    f.c.fakes.windows.onModal = [&caption](QDialog& d) {
        caption = d.windowTitle();
        d.findChild<QCheckBox*>(QStringLiteral("CK_Ricordo"))->setChecked(true);
        d.accept();
        return 1;
    };
    // The first activation shows the reminder, and once the box is ticked the PromNotaSpesa.txt
    // marker exists.
    w.FormActivate();
    EXPECT_EQ(caption, QStringLiteral("Gestione Note Spese Agente"));
    EXPECT_TRUE(f.c.dm().paths().markerExists(QStringLiteral("PromNotaSpesa.txt")));
    // With the marker present, the second activation opens no dialog, so only one modal was
    // recorded.
    w.FormActivate();
    EXPECT_EQ(f.c.fakes.windows.modal.size(), 1u);
}

// The print dialogs check the period first, then each "Singolo" without a choice; an empty result is
// said; the party and "Spesa rimborsata" take input only for the reimbursable notes, and going back
// to "Tutti" empties a combo.
TEST(ExpenseWindow, PrintDialogsCheckTheirChoices)
{
    ExpenseFixture f;
    // A new dialog proposes the whole year of the context's today as its period.
    office::TSelSpeseAgente dialog(f.c.dm());
    EXPECT_EQ(dialog.DT_Ini->date(), QDate(2019, 1, 1));
    EXPECT_EQ(dialog.DT_Fin->date(), QDate(2019, 12, 31));
    EXPECT_FALSE(dialog.RG_Rimborsata->isEnabled());
    EXPECT_FALSE(dialog.RG_SogPertinenza->isEnabled());
    // Choosing index 2 of RG_Rimborsabile enables both dependent groups.
    dialog.RG_Rimborsabile->setIndex(2);
    EXPECT_TRUE(dialog.RG_Rimborsata->isEnabled());
    EXPECT_TRUE(dialog.RG_SogPertinenza->isEnabled());

    // Index 1 picks "Singolo" for party and cost type. That enables each combo but leaves it
    // without a choice.
    dialog.RG_SogPertinenza->group->setIndex(1);
    dialog.RG_TipoCosto->group->setIndex(1);
    EXPECT_TRUE(dialog.RG_TipoCosto->combo->isEnabled());
    // stampa() is called after each repair and each time refuses with the next check. The order is
    // period first (start after end), then party, then cost type, and last the empty result, since
    // no notes were seeded.
    dialog.DT_Ini->setDate(QDate(2020, 1, 1));
    EXPECT_FALSE(dialog.stampa());
    dialog.DT_Ini->setDate(QDate(2019, 1, 1));
    EXPECT_FALSE(dialog.stampa());
    dialog.RG_SogPertinenza->combo->setCurrentKey(1);
    EXPECT_FALSE(dialog.stampa());
    dialog.RG_TipoCosto->combo->setCurrentKey(2);
    EXPECT_FALSE(dialog.stampa());
    EXPECT_EQ(asText(f.messages()), asText((QStringList{QStringLiteral("Periodo selezionato non valido."), QStringLiteral("Selezionare soggetto di pertinenza."),
                                         QStringLiteral("Selezionare tipo costo."), QStringLiteral("Nessun elenco da stampare.")})));
    // Going back to index 0 disables the combo, clears its selection, and makes the filter's cost
    // type not single.
    dialog.RG_TipoCosto->group->setIndex(0);
    EXPECT_FALSE(dialog.RG_TipoCosto->combo->isEnabled());
    EXPECT_EQ(dialog.RG_TipoCosto->combo->currentIndex(), -1);
    EXPECT_EQ(dialog.filter().costType.single, false);

    f.c.fakes.messages.shown.clear();
    // The refunds dialog applies the same party check.
    office::TSelSpeseAgenteRim mileage(f.c.dm());
    mileage.RG_SogPertinenza->group->setIndex(1);
    EXPECT_FALSE(mileage.stampa());
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("Selezionare soggetto di pertinenza.")}));
}

// The expense frame opens the four windows by the class names it knows; the look-up windows show
// their lists, caption and help page, and a cost type used by notes is deleted after the question,
// leaving those notes with an empty type.
TEST(ExpenseWindow, FramesOpenTheOfficeWindows)
{
    ExpenseFixture f;
    f.note("('2019-03-15', 'Rossi', 1, 'Pieno', 200, 40)");
    struct Seen {
        QString objectName;
        QString caption;
        QString panel;
    };
    std::vector<Seen> seen;
    // Records each modal's object name, caption and Pan_Titolo text, presses its help button if it
    // has one, and closes it with 0.
    f.c.fakes.windows.onModal = [&seen](QDialog& d) {
        Seen s{d.objectName(), d.windowTitle(), {}};
        if (auto* panel = d.findChild<QLabel*>(QStringLiteral("Pan_Titolo")))
            s.panel = panel->text();
        if (auto* help = d.findChild<QToolButton*>(QStringLiteral("Btn_Guida")))
            QTest::mouseClick(help, Qt::LeftButton);
        seen.push_back(s);
        return 0;
    };
    shell::TFrameSpese spese(f.c.dm());
    // Four buttons of the expense frame and one of the document frame each open a window.
    for (const char* button : {"B_GesTipoCosto", "B_ModPagam", "Btn_Ges_Soggetti", "Btn_Exp_Veline"})
        QTest::mouseClick(spese.findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    shell::TFrameGestDoc documenti(f.c.dm());
    QTest::mouseClick(documenti.findChild<QPushButton*>(QStringLiteral("B_GestDoc")), Qt::LeftButton);

    // The hook also sees dialogs with these reminder names. They are dropped so that only the
    // windows are compared, in opening order.
    const QStringList reminders{QStringLiteral("PromemoriaNotaSpesa"), QStringLiteral("PromemoriaTestaRegDoc")};
    std::vector<Seen> windows;
    for (const Seen& s : seen) {
        if (!reminders.contains(s.objectName))
            windows.push_back(s);
    }
    ASSERT_EQ(windows.size(), 5u);
    const struct {
        const char* objectName;
        const char* caption;
        const char* panel;
    } expected[] = {
        {"Ges_TipoCostiSpese", "Gestione Tipologia Costo", "Gestione Tipo Costo (Lettura)"},
        {"Ges_TipoMetodoPagam", "Gestione Modo Pagamento", "Gestione Metodo Pagamento (Lettura)"},
        {"Ges_SogPertinenti", "Gest. Soggetti di pertinenza della spesa", "Gest. Soggetti di pertinenza della spesa (Lettura)"},
        {"SpeseAgente", "Gestione Spese Agente", "Gestione Spese Agente (Lettura)"},
        {"Gest_Documentale", "Gestione Documentale", "Gestione Documentale (Lettura)"},
    };
    for (size_t i = 0; i < windows.size(); ++i) {
        EXPECT_EQ(windows[i].objectName, QString::fromUtf8(expected[i].objectName));
        EXPECT_EQ(windows[i].caption, QString::fromUtf8(expected[i].caption));
        EXPECT_EQ(windows[i].panel, QString::fromUtf8(expected[i].panel));
    }
    // Three help clicks were recorded, all with the same context.
    EXPECT_EQ(f.c.fakes.help.contexts, (std::vector<int>{2700, 2700, 2700}));
    EXPECT_TRUE(f.messages().isEmpty()) << f.messages().join(QLatin1Char('|')).toStdString();

    // The cost type of the note goes after the question; the note keeps its key and shows no type.
    f.c.fakes.windows.onModal = nullptr;
    const masterdata::LookupTable* costs = nullptr;
    // Keeps the last table whose class name matches. If none does, costs stays null and the
    // assertion stops the test.
    for (const masterdata::LookupTable& t : office::expenseLookupTables())
        costs = t.className == QStringLiteral("TGes_TipoCostiSpese") ? &t : costs;
    ASSERT_NE(costs, nullptr);
    // A look-up window built directly from that table, outside any frame.
    masterdata::TGes_Lookup lookup(*costs, f.c.dm());
    ASSERT_TRUE(lookup.dataset().locate(QStringLiteral("TipoCosto"), QStringLiteral("Carburante")));
    f.c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    // Delete asks with the type's name. The Yes answer removes it even though a note still refers
    // to id 1.
    QTest::mouseClick(lookup.Nav_Modifica->button(Nav::Delete), Qt::LeftButton);
    EXPECT_EQ(asText(f.messages()), asText(QStringList{QStringLiteral("Confermi la cancellazione di\r\n< Carburante >")}));
    EXPECT_EQ(f.c.db().scalar(QStringLiteral("SELECT count(*) FROM TipoCostiSpese")).toInt(), 1);
    TSpeseAgente w(f.c.dm());
    // The note still holds key 1, but the combo finds no type for it and shows an empty text.
    EXPECT_EQ(w.tb_NotaSpese.field(QStringLiteral("IdTipoCosto")).asInteger(), 1);
    EXPECT_EQ(w.CB_TipoCosto->currentText(), QString());
}
