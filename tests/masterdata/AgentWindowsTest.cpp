/*
 * Drives the agent and sub-agent windows through their navigators, edits and the fake message and
 * window services. The windows open by class name through the registry, read-only until Insert or
 * Edit. The agent window keeps one row and refuses deletion and closing while editing. The
 * sub-agent window carries a changed code into clients and rate rows, bounds a rate by the
 * principal's, and switches the part its navigators act on according to where the user clicks.
 */
#include "common/TestContext.h"
#include "masterdata/MasterDataWindows.h"
#include "masterdata/RivovaU.h"
#include "masterdata/SubRivovaU.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>

using testing_support::TestContext;
using Nav = widgets::DbNavigator;

namespace {

widgets::DbEdit* edit(QWidget& w, const char* name)
{
    // Looks a widget up by object name; the result is null when no such child exists.
    return w.findChild<widgets::DbEdit*>(QString::fromLatin1(name));
}

TEST(AgentWindows, OpenByClassNameReadOnlyUntilModifica)
{
    TestContext c;
    c.connected();
    masterdata::registerMasterDataWindows(c.dm().windows());
    struct Case {
        QString className;
        QString title;
        const char* codeEdit;
    };
    const Case cases[] = {
        {QStringLiteral("TRivova"), QStringLiteral("Gestione Schede Rivova"), "CodAgente"},
        {QStringLiteral("TSubRivova"), QStringLiteral("Gestione Schede SubRivova"), "CodSubAgente"},
    };
    for (const Case& k : cases) {
        QString titleWhileBrowsing;
        QString titleWhileEditing;
        bool readOnlyWhileBrowsing = false;
        bool editableAfterNew = false;
        // The fake runs this in place of the dialog's own loop, records the window's state and
        // returns 0, which open passes back.
        c.fakes.windows.onModal = [&](QDialog& w) {
            auto* title = w.findChild<QLabel*>(QStringLiteral("Pan_Titolo"));
            titleWhileBrowsing = title->text();
            readOnlyWhileBrowsing = edit(w, k.codeEdit)->isReadOnly();
            w.findChild<Nav*>(QStringLiteral("Nav_Modifica"))->run(Nav::Insert);
            titleWhileEditing = title->text();
            editableAfterNew = !edit(w, k.codeEdit)->isReadOnly();
            // Cancel leaves no new row, so the next case starts clean.
            w.findChild<Nav*>(QStringLiteral("Nav_Modifica"))->run(Nav::Cancel);
            return 0;
        };
        EXPECT_EQ(c.dm().windows().open(k.className, nullptr, c.dm()), 0) << k.className.toStdString();
        EXPECT_EQ(titleWhileBrowsing, k.title + QStringLiteral(" (Lettura)"));
        EXPECT_EQ(titleWhileEditing, k.title + QStringLiteral(" (Modifica)"));
        EXPECT_TRUE(readOnlyWhileBrowsing);
        EXPECT_TRUE(editableAfterNew);
    }
    // Modal windows are recorded in opening order with their namespaces.
    EXPECT_EQ(c.fakes.windows.modalClasses(),
              QStringList({QStringLiteral("masterdata::TRivova"), QStringLiteral("masterdata::TSubRivova")}));
}

TEST(AgentWindows, AgentOneRowNoDeleteAndNoClosingWhileEditing)
{
    TestContext c;
    c.connected();
    masterdata::TRivova w(c.dm());
    Nav& nav = *w.Nav_Modifica;

    // A failed check keeps the record in edit with its message.
    nav.run(Nav::Insert);
    // Posting with no code fails the first check.
    nav.run(Nav::Post);
    EXPECT_TRUE(w.tb_Rivova.isEditing());
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Manca Codice Agente."));

    QTest::keyClicks(w.CodAgente, QStringLiteral("A1"));
    QTest::keyClicks(edit(w, "Agente"), QStringLiteral("Mario Rossi"));
    w.FA_Age_FisGiur->clear();
    // Typing "x" then "g" leaves only "G", upper-cased.
    QTest::keyClicks(w.FA_Age_FisGiur, QStringLiteral("xg"));
    EXPECT_EQ(w.FA_Age_FisGiur->text(), QStringLiteral("G"));

    // The refusal message is checked; the record is still posted afterwards.
    w.reject();   // refused while editing
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Terminare le modifiche prima di uscire"));
    nav.run(Nav::Post);
    ASSERT_FALSE(w.tb_Rivova.isEditing());
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT FA_Age_FisGiur FROM Rivova")).toString(), QStringLiteral("G"));

    nav.run(Nav::Insert);
    // A second insert is refused and the dataset never enters edit.
    EXPECT_FALSE(w.tb_Rivova.isEditing());
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Non è possibile aggiungere più di un Agente"));

    nav.run(Nav::Delete);
    EXPECT_TRUE(c.fakes.messages.texts().last().startsWith(QStringLiteral("Non è possibile cancellare l'Agente")));
    // The delete is refused, and the row count stays 1.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Rivova")).toInt(), 1);

    QTest::mouseClick(w.BTNStampa, Qt::LeftButton);
    // Print opens the report preview modeless.
    EXPECT_EQ(c.fakes.windows.modelessClasses(), QStringList{QStringLiteral("reports::ReportPreview")});
}

TEST(AgentWindows, AgentReminderAtActivationUntilDismissed)
{
    TestContext c;
    c.connected();
    masterdata::TRivova w(c.dm());
    // Activating the window opens the reminder as a modal window.
    w.FormActivate();
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("shell::TPromemoria")});
}

TEST(AgentWindows, SubAgentGridDisabledWhileEditingAndHiddenInOrganizer)
{
    TestContext c;
    c.connected();
    {
        masterdata::TSubRivova w(c.dm());
        EXPECT_TRUE(w.Grid_DitteProv->isEnabled());
        w.Nav_Modifica->run(Nav::Insert);
        // The rates grid is disabled while the sub-agent is being inserted.
        EXPECT_FALSE(w.Grid_DitteProv->isEnabled());
        EXPECT_FALSE(w.GB_Ditte->isHidden());
        w.Nav_Modifica->run(Nav::Cancel);
    }
    // With TipoVEX "O" the principals' box is hidden when the window is built.
    c.dm().TipoVEX = QStringLiteral("O");
    masterdata::TSubRivova w(c.dm());
    EXPECT_TRUE(w.GB_Ditte->isHidden());
}

TEST(AgentWindows, SubAgentSaveCarriesTheNewCodeAndRatesAreBounded)
{
    TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S01', 'Anna')"));
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, CodSubAge) VALUES ('C1', 'Rossi', 'S01')"));
    // The principal's own rate is 8.126; it bounds the sub-agent's rate below.
    c.db().exec(QStringLiteral("INSERT INTO Mandante (RagioneSociale, Prov, CodDitta, ProvvDittaAgente) "
                               "VALUES ('Ditta', 'MI', 'DX1', 8.126)"));
    const qint64 idMand = c.db().lastInsertId();
    masterdata::TSubRivova w(c.dm());
    ASSERT_TRUE(w.SubRivova.locate(QStringLiteral("CodSubAgente"), QStringLiteral("S01")));

    w.Nav_Modifica->run(Nav::Edit);
    w.CodSubAgente->clear();
    QTest::keyClicks(w.CodSubAgente, QStringLiteral("S07"));
    // Saving the changed code rewrites the client's CodSubAge from S01 to S07.
    w.Nav_Modifica->run(Nav::Post);
    ASSERT_FALSE(w.SubRivova.isEditing());
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT CodSubAge FROM Cliente WHERE CodCli = 'C1'")).toString(),
              QStringLiteral("S07"));

    // Points the navigator at the rate rows; the new row takes the sub-agent's current code.
    w.parts.selectRows();
    w.Nav_Modifica->run(Nav::Insert);
    EXPECT_EQ(w.SubRivova_Ditte.field(QStringLiteral("CodSubAgente")).asString(), QStringLiteral("S07"));
    w.SubRivova_Ditte.field(QStringLiteral("IdMand")).setValue(idMand);
    w.SubRivova_Ditte.field(QStringLiteral("ProvDitta")).setValue(8.131);
    w.Nav_Modifica->run(Nav::Post);
    // A refused rate keeps the row in edit with its message.
    EXPECT_TRUE(w.SubRivova_Ditte.isEditing());
    EXPECT_EQ(c.fakes.messages.texts().last(),
              QStringLiteral("Impossibile inserire una provvigione \r\nsuperiore a quella delle Ditta selezionata."));
    w.SubRivova_Ditte.field(QStringLiteral("ProvDitta")).setValue(8.13);
    w.Nav_Modifica->run(Nav::Post);
    EXPECT_FALSE(w.SubRivova_Ditte.isEditing());
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM SubRivova_Ditte WHERE CodSubAgente = 'S07'")).toInt(), 1);
}

} // namespace

TEST(AgentWindows, MovingAwayFromAChangedCodeCarriesItToo)
{
    TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S01', 'Anna'), ('S02', 'Bruno')"));
    c.db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale, CodSubAge) VALUES ('C1', 'Rossi', 'S01')"));
    masterdata::TSubRivova w(c.dm());
    ASSERT_TRUE(w.SubRivova.locate(QStringLiteral("CodSubAgente"), QStringLiteral("S01")));
    w.Nav_Modifica->run(Nav::Edit);
    w.SubRivova.field(QStringLiteral("CodSubAgente")).setValue(QStringLiteral("S09"));
    // Moving to another record while editing posts the change first, and that post carries the new
    // code to the client.
    w.Nav_Sposta->run(Nav::Last);
    EXPECT_FALSE(w.SubRivova.isEditing());
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT CodSubAge FROM Cliente WHERE CodCli = 'C1'")).toString(), QStringLiteral("S09"));
}

// The sub-agent's card names the part its navigators act on: a click in "Ditte gestite" turns them to the
// principals' rates, and "Crea Nuovo" then adds a rate; a click on the sub-agent's data turns them back.
TEST(AgentWindows, TheSubAgentCardNamesThePartItsNavigatorsActOn)
{
    TestContext c;
    c.connected();
    c.db().exec(QStringLiteral("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S01', 'Anna')"));
    masterdata::TSubRivova w(c.dm());
    // The window must be shown and exposed so that the clicks reach it and label visibility means
    // something.
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Joins the texts of the visible table labels; exactly one is expected at a time.
    const auto shownTable = [&w] {
        QStringList shown;
        for (QLabel* label : w.findChildren<QLabel*>(QStringLiteral("lbl_Tabella"))) {
            if (label->isVisible())
                shown << label->text();
        }
        return shown.join(QLatin1Char('|'));
    };
    EXPECT_EQ(shownTable(), QStringLiteral("Tabella: <b>SubAgente</b>"));
    QWidget* rates = w.Grid_DitteProv->viewport();
    // A click in the rates grid turns the navigators to the rate rows.
    QTest::mouseClick(rates, Qt::LeftButton, {}, rates->rect().center());
    EXPECT_EQ(shownTable(), QStringLiteral("Tabella: <b>Ditte gestite</b>"));
    QTest::mouseClick(w.Nav_Modifica->button(Nav::Insert), Qt::LeftButton);
    EXPECT_EQ(w.SubRivova_Ditte.state(), db::DatasetState::Insert);
    // Insert acts on the rates dataset and leaves the sub-agent untouched.
    EXPECT_FALSE(w.SubRivova.isEditing());
    QTest::mouseClick(w.Nav_Modifica->button(Nav::Cancel), Qt::LeftButton);
    QTest::mouseClick(w.CodSubAgente, Qt::LeftButton);
    EXPECT_EQ(shownTable(), QStringLiteral("Tabella: <b>SubAgente</b>"));
    // Clicking the sub-agent's code edit turns the navigator back to SubRivova.
    EXPECT_EQ(w.Nav_Modifica->dataset(), &w.SubRivova);
}
