/*
 * Drives the client window masterdata::TClienti through its navigators, buttons and detail
 * datasets over the fixture's data. Messages, file dialogs, the shell and modal windows are
 * answered by the test context's fakes. The tests cover how the window orders and loads clients,
 * applies the save rules, guards deletion and closing, and enables the opening-hour pickers. They
 * also cover how it adapts to the organizer edition, blocks other areas during edits and moves the
 * navigators with focus. Checks read the fakes afterwards: c.fakes.messages for texts shown,
 * c.fakes.windows for modal classes, and c.fakes.shell for files and URLs opened.
 */
#include "ClientWindowFixture.h"

#include "masterdata/ListSearchDialog.h"
#include "masterdata/MasterDataWindows.h"
#include "widgets/DbCheck.h"
#include "widgets/DbEdit.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"
#include "widgets/DbNavigator.h"
#include "widgets/DbSearchBox.h"

#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QToolButton>

using clients_test::ClientWindowFixture;
using platform::MessageAnswer;
using widgets::DbNavigator;

namespace {

// The refusal expected when another area is opened while something is edited.
const QString kTerminare = QStringLiteral("Terminare prima le modifiche.");

QString current(masterdata::TClienti& w, const char* field)
{
    return w.tb_Clienti.field(QString::fromUtf8(field)).asString();
}

} // namespace

TEST_F(ClientWindowFixture, OpensReadOnlyOnTheFirstClientByNameWithItsOwnDetails)
{
    // Zeta is inserted first, but Alfa opens the window, so the list is ordered by name.
    const qint64 zeta = addClient(QStringLiteral("Z1"), QStringLiteral("Zeta Srl"));
    const qint64 alfa = addClient(QStringLiteral("A1"), QStringLiteral("Alfa Spa"));
    // One contact each, to show that Rubrica follows the current client.
    c.db().exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente) VALUES (?, 'Rossi'), (?, 'Bianchi')"), {zeta, alfa});

    auto& w = window();
    EXPECT_EQ(w.PanTitolo->text(), QStringLiteral("Gestione Schede Clienti (Lettura)"));
    EXPECT_EQ(current(w, "RagioneSociale"), QStringLiteral("Alfa Spa"));
    EXPECT_TRUE(w.CodCli->isReadOnly());
    // Both navigators start on the client table.
    EXPECT_EQ(w.DBNEdit->dataset(), &w.tb_Clienti);
    EXPECT_EQ(w.DBNScroll->dataset(), &w.tb_Clienti);
    QStringList tabs;
    for (int i = 0; i < w.PC_Dati->count(); ++i)
        tabs << w.PC_Dati->tabText(i);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Dati contabili"), QStringLiteral("Destinazioni merce"),
                                 QStringLiteral("Note e Qualità Cliente"), QStringLiteral("Ass.ne Cod. Cliente della Ditta e Sconti base"),
                                 QStringLiteral("Agenda visite"), QStringLiteral("Altri Referenti/Rubrica"), QStringLiteral("Allegati"),
                                 QStringLiteral("Trasporto in Ordine")}));
    // Opens on the first data page and on the morning hours.
    EXPECT_EQ(w.PC_Dati->currentIndex(), 0);
    EXPECT_EQ(w.PC_Orari->tabText(w.PC_Orari->currentIndex()), QStringLiteral("Mattina"));
    ASSERT_EQ(w.Rubrica.recordCount(), 1);
    EXPECT_EQ(w.Rubrica.field(QStringLiteral("Referente")).asString(), QStringLiteral("Bianchi"));
    w.DBNScroll->run(DbNavigator::Next);
    EXPECT_EQ(current(w, "RagioneSociale"), QStringLiteral("Zeta Srl"));
    // Moving to another client also reloads its contacts.
    EXPECT_EQ(w.Rubrica.field(QStringLiteral("Referente")).asString(), QStringLiteral("Rossi"));

    // A new name takes the client to its place in the list.
    w.DBNEdit->run(DbNavigator::Edit);
    w.tb_Clienti.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Aaa Zeta"));
    w.DBNEdit->run(DbNavigator::Post);
    // Renamed to Aaa Zeta, the client moves from position 1 to 0 (zero-based) and stays current.
    EXPECT_EQ(w.tb_Clienti.recNo(), 0);
    EXPECT_EQ(current(w, "CodCli"), QStringLiteral("Z1"));
}

TEST_F(ClientWindowFixture, ANewClientSavedThroughTheWindowGetsTheRules)
{
    // The client shown before the insert, with a row in each detail table.
    const qint64 before = addClient(QStringLiteral("P1"), QStringLiteral("Precedente Srl"));
    c.db().exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz) VALUES (?, 'Magazzino')"), {before});
    c.db().exec(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta) VALUES (?, 1, 'X1')"), {before});
    c.db().exec(QStringLiteral("INSERT INTO ClienteTraspOrd (IdCli, IdMan, TrasportoOrd, IvaCostoTraspOrd) VALUES (?, 1, 'Franco', 22)"), {before});
    c.db().exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente) VALUES (?, 'Rossi')"), {before});
    c.db().exec(QStringLiteral("INSERT INTO AllegatiCliente (IdCli, DocAllegato) VALUES (?, 'contratto.pdf')"), {before});
    auto& w = window();
    w.show();
    // All five detail datasets start with the previous client's row.
    db::Dataset* details[] = {&w.DestCliente, &w.ClienteDitta, &w.ClienteTraspOrd, &w.Rubrica, &w.AllegatiCliente};
    for (db::Dataset* d : details)
        ASSERT_EQ(d->recordCount(), 1) << d->objectName().toStdString();
    w.DBNEdit->run(DbNavigator::Insert);
    // The new client has no places, codes, transports, contacts or attachments until it is saved.
    for (db::Dataset* d : details)
        EXPECT_EQ(d->recordCount(), 0) << d->objectName().toStdString();
    EXPECT_EQ(w.PanTitolo->text(), QStringLiteral("Gestione Schede Clienti (Modifica)"));
    // The pages of places, codes, contacts and attachments are off while the client is edited.
    for (int page = 0; page < w.PC_Dati->count(); ++page)
        EXPECT_EQ(w.PC_Dati->widget(page)->isEnabled(), page != 1 && page != 3 && page != 5 && page != 6) << page;

    // Posting the empty record shows only the first refusal and keeps the window in edit.
    w.DBNEdit->run(DbNavigator::Post);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Manca Codice Cliente.")});
    EXPECT_TRUE(w.tb_Clienti.isEditing());

    // Typed through the edit widgets, so the values reach the record as a user's would.
    QTest::keyClicks(w.CodCli, QStringLiteral("C01"));
    QTest::keyClicks(w.RagioneSociale, QStringLiteral("Nuovo Cliente"));
    w.tb_Clienti.field(QStringLiteral("IdTipoCliente")).setValue(1);
    w.tb_Clienti.field(QStringLiteral("Prov")).setValue(QStringLiteral("MI"));
    w.tb_Clienti.field(QStringLiteral("Contatto")).setValue(QStringLiteral("Sig. Verdi"));
    w.tb_Clienti.field(QStringLiteral("EMail")).setValue(QStringLiteral("info@nuovo.it"));
    w.DBNEdit->run(DbNavigator::Post);

    ASSERT_FALSE(w.tb_Clienti.isEditing());
    EXPECT_EQ(w.PanTitolo->text(), QStringLiteral("Gestione Schede Clienti (Lettura)"));
    // The contacts page is enabled again after the save.
    EXPECT_TRUE(w.PC_Dati->widget(5)->isEnabled());
    const qint64 id = w.tb_Clienti.field(QStringLiteral("IdCliente")).asInteger();
    EXPECT_EQ(clientValue(id, "CodCli"), QStringLiteral("C01"));
    // The same defaults the rules give: 30 days, the context's today 2019-09-12, and 2019-10-12 as
    // the next visit.
    EXPECT_EQ(clientValue(id, "Freq_visite"), QStringLiteral("30"));
    EXPECT_EQ(clientValue(id, "UltimaVisita"), QStringLiteral("2019-09-12"));
    EXPECT_EQ(clientValue(id, "ProxVisita"), QStringLiteral("2019-10-12"));
    EXPECT_EQ(clientValue(id, "Destinaz"), QStringLiteral("Intestazione"));
    ASSERT_EQ(w.Rubrica.recordCount(), 2);   // the detail shows the rows copied after the save
    // Direzione first, then the contact person, both with the client's email, in Prg order.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT group_concat(Referente || '/' || Email, ';') FROM (SELECT * FROM Rubrica "
                                           "WHERE IdCli = ? ORDER BY Prg)"),
                            {id})
                  .toString(),
              QStringLiteral("Direzione/info@nuovo.it;Sig. Verdi/info@nuovo.it"));
}

TEST_F(ClientWindowFixture, DeleteIsRefusedWhileAnOrderNamesTheClient)
{
    const qint64 id = addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    c.db().exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz) VALUES (?, 'Magazzino')"), {id});
    // An order naming the client blocks deletion.
    const qint64 order = addOrder(id, 1);
    auto& w = window();
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_TRUE(c.fakes.messages.texts().contains(
        QStringLiteral("Questo Cliente è associato ad altri archivi\r\nNon è possibile effettuarne la cancellazione.")));
    // The refused delete leaves the client in place.
    EXPECT_EQ(w.tb_Clienti.recordCount(), 1);

    c.db().exec(QStringLiteral("DELETE FROM TestaOrdine WHERE CodOrd = ?"), {order});
    c.fakes.messages.shown.clear();
    // Without the order, the delete asks for confirmation, and the queued Yes answers it.
    c.fakes.messages.answers = {MessageAnswer::Yes};
    w.DBNEdit->run(DbNavigator::Delete);
    EXPECT_TRUE(c.fakes.messages.texts().contains(QStringLiteral("Confermi la cancellazione di\r\n< Alfa >")));
    EXPECT_TRUE(w.tb_Clienti.isEmpty());
    // Deleting the client also removed its place row.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM DestCliente")).toInt(), 0);
}

TEST_F(ClientWindowFixture, OpeningHoursFollowTheirBoxOnlyWhileTheClientIsEdited)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    auto& w = window();
    w.show();
    // Box 0 is Monday morning, and pickers [0][0] and [0][1] are its two times.
    widgets::DbCheck* monday = w.hourBoxes[0];
    QTimeEdit* opens = w.hourPickers[0][0];
    QTest::mouseClick(monday, Qt::LeftButton);   // browsing: the box is off
    EXPECT_TRUE(w.tb_Clienti.field(QStringLiteral("OLun")).isNull());
    EXPECT_FALSE(opens->isEnabled());

    w.DBNEdit->run(DbNavigator::Edit);
    EXPECT_FALSE(opens->isEnabled());   // only ticking opens the pickers
    monday->click();
    // Ticking stamps both Monday morning fields with the fake clock's time and enables both
    // pickers, marked red.
    const QDateTime now = c.clock.now();
    EXPECT_EQ(w.tb_Clienti.field(QStringLiteral("OLun")).asDateTime(), now);
    EXPECT_EQ(w.tb_Clienti.field(QStringLiteral("OLunFM")).asDateTime(), now);
    EXPECT_TRUE(opens->isEnabled());
    EXPECT_TRUE(w.hourPickers[0][1]->isEnabled());
    EXPECT_TRUE(opens->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(w.hourPickers[7][0]->styleSheet().isEmpty());   // the afternoon stays as it was

    // Unticking nulls both fields, disables the pickers and clears their style.
    monday->click();
    EXPECT_TRUE(w.tb_Clienti.field(QStringLiteral("OLun")).isNull());
    EXPECT_TRUE(w.tb_Clienti.field(QStringLiteral("OLunFM")).isNull());
    EXPECT_FALSE(opens->isEnabled());
    EXPECT_TRUE(opens->styleSheet().isEmpty());

    w.hourBoxes[7]->click();   // Monday afternoon, saved
    w.DBNEdit->run(DbNavigator::Post);
    // After the save, the pickers are off again, but the set afternoon time keeps its red mark.
    EXPECT_FALSE(w.hourPickers[7][0]->isEnabled());
    EXPECT_TRUE(w.hourPickers[7][0]->styleSheet().contains(QStringLiteral("red")));
    EXPECT_EQ(w.tb_Clienti.field(QStringLiteral("OLunPI")).asDateTime(), now);
}

TEST_F(ClientWindowFixture, TheOrganizerEditionHidesThreePagesTheExposureAndThreePrintItems)
{
    struct Case {
        const char* flag;
        bool organizer;
    };
    for (const Case& k : {Case{"A", false}, Case{"O", true}}) {
        SCOPED_TRACE(k.flag);
        // The edition flag is set before each pass builds its own window; "O" is the organizer
        // case.
        c.dm().TipoVEX = QString::fromLatin1(k.flag);
        masterdata::TClienti w(c.dm());
        for (int page = 0; page < w.PC_Dati->count(); ++page)
            EXPECT_EQ(w.PC_Dati->isTabVisible(page), !(k.organizer && (page == 1 || page == 3 || page == 7))) << page;
        EXPECT_EQ(w.Btn_Esposizione->isHidden(), k.organizer);
        for (const char* item : {"act_DitteUtilizzate", "act_PerSubAgente", "act_PerFatturato"})
            EXPECT_EQ(w.findChild<QAction*>(QString::fromLatin1(item))->isVisible(), !k.organizer) << item;
        // The client sheet print stays in both editions.
        EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("act_SchedaCliente"))->isVisible());
    }
}

TEST_F(ClientWindowFixture, WindowsOfOtherAreasAreRefusedWhileTheClientIsEdited)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    auto& w = window();
    // Nine routes out of the window, each expected to refuse with kTerminare alone.
    const std::vector<std::pair<const char*, std::function<void()>>> actions = {
        {"agenda", [&] { w.Btn_AgendaCli->click(); }},
        {"analisi", [&] { w.Btn_AnalisiVisite->click(); }},
        {"esposizione", [&] { w.Btn_Esposizione->click(); }},
        {"luoghi", [&] { w.Btn_AltreDestClick(); }},
        {"stampe", [&] { w.Btn_Stampa->click(); }},
        {"ricerca", [&] { w.Btn_Cerca->click(); }},
        {"excel", [&] { w.btn_Export->click(); }},
        {"mappa", [&] { w.Btn_Mappa->click(); }},
        {"mail", [&] { w.Btn_Mail->click(); }},
    };
    // The client being edited, or only a contact row of it: both refuse the same way.
    for (db::Dataset* edited : {&w.tb_Clienti, &w.Rubrica}) {
        // Appending a contact row is enough to count as editing.
        if (edited == &w.Rubrica)
            w.Rubrica.append();
        else
            w.DBNEdit->run(DbNavigator::Edit);
        for (const auto& [name, action] : actions) {
            c.fakes.messages.shown.clear();
            action();
            EXPECT_EQ(c.fakes.messages.texts(), QStringList{kTerminare}) << name;
        }
        // Ends the edit so the next pass starts from browsing.
        edited->cancel();
    }
    // No refused route opened a modal window or a URL.
    EXPECT_TRUE(c.fakes.windows.modal.empty());
    EXPECT_TRUE(c.fakes.shell.urls.empty());

    // Browsing, they go through the registry, which answers for the windows not built yet.
    c.fakes.messages.shown.clear();
    w.Btn_AgendaCli->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{app::WindowRegistry::notAvailableMessage(QStringLiteral("TAgendaCli"))});
    w.reject();   // closing is refused only while editing
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(ClientWindowFixture, ClosingIsRefusedWhileEditing)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    auto& w = window();
    w.show();
    w.DBNEdit->run(DbNavigator::Edit);
    w.Btn_Esci->click();
    // Exit while editing keeps the window visible and shows its own message, not kTerminare.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Terminare le modifiche prima di uscire")});
    w.DBNEdit->run(DbNavigator::Cancel);
    w.Btn_Esci->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ClientWindowFixture, NoOtherPageWhileACodeRowIsEdited)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    auto& w = window();
    // Page 3 holds the code association grid.
    w.PC_Dati->setCurrentIndex(3);
    w.ClienteDitta.append();
    // The new code row takes the client's code, A1.
    EXPECT_EQ(w.ClienteDitta.field(QStringLiteral("CodCliDitta")).asString(), QStringLiteral("A1"));
    w.PC_Dati->setCurrentIndex(5);
    // The switch is refused while the row is being added, and the page stays at 3.
    EXPECT_EQ(w.PC_Dati->currentIndex(), 3);
    w.ClienteDitta.cancel();
    w.PC_Dati->setCurrentIndex(5);
    EXPECT_EQ(w.PC_Dati->currentIndex(), 5);
}

TEST_F(ClientWindowFixture, TheNavigatorsActOnTheTableInFocus)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    auto& w = window();
    w.show();
    w.activateWindow();
    // Focus changes reach only an active window, so the test waits for activation first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("shell::TPromemoria")});   // once per opening
    // Page 5 shows the contacts grid.
    w.PC_Dati->setCurrentIndex(5);
    w.Grid_Rubrica->setFocus();
    // Focus on the contacts grid moves both navigators to Rubrica.
    EXPECT_EQ(w.DBNEdit->dataset(), &w.Rubrica);
    EXPECT_EQ(w.DBNScroll->dataset(), &w.Rubrica);
    w.CodCli->setFocus();
    // Focus back on a client field returns the edit navigator to tb_Clienti.
    EXPECT_EQ(w.DBNEdit->dataset(), &w.tb_Clienti);
    w.Grid_Rubrica->setFocus();
    w.PC_Dati->setFocus();   // leaving the contacts grid
    EXPECT_EQ(w.DBNEdit->dataset(), &w.tb_Clienti);
}

TEST_F(ClientWindowFixture, TheNormalSearchPositionsTheWindowOnTheChosenClient)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    // Zeta also gets a town, through the extra column.
    addClient(QStringLiteral("Z1"), QStringLiteral("Zeta"), QStringLiteral(", Località"), {QStringLiteral("Lodi")});
    auto& w = window();
    c.fakes.windows.onModal = [](QDialog& d) {
        auto& search = dynamic_cast<masterdata::ListSearchDialog&>(d);
        EXPECT_EQ(search.windowTitle(), QStringLiteral("Elenco Clienti"));
        // Typing "ze" and selecting picks Zeta, and the window then moves to it.
        QTest::keyClicks(search.Edit_Cerca, QStringLiteral("ze"));
        search.btn_Seleziona->click();
        return search.result();
    };
    w.findChild<QAction*>(QStringLiteral("act_RicercaNormale"))->trigger();
    EXPECT_EQ(current(w, "RagioneSociale"), QStringLiteral("Zeta"));
}

// The window reads a client whole only when it shows it: over more clients than it reads at once, each
// move of the navigator, the search and a save show the whole client the window is on, with its own town,
// type and contacts.
TEST_F(ClientWindowFixture, OverManyClientsEachMoveShowsTheWholeClientItIsOn)
{
    // Pads to three digits (7 becomes 007), so name order equals number order.
    const auto number = [](int i) -> QString { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); };
    // Inserted from 149 down to 0, so insertion order is the reverse of name order.
    for (int i = 149; i >= 0; --i) {
        const qint64 id = addClient(QString(QStringLiteral("C") + number(i)), QString(QStringLiteral("Cliente ") + number(i)), QStringLiteral(", Località"),
                                    {QString(QStringLiteral("Paese ") + number(i))});
        // Only client 120 has a contact, to show that the search reloads details.
        if (i == 120)
            c.db().exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente) VALUES (?, 'Referente 120')"), {id});
    }
    auto& w = window();
    const auto shown = [&w]() -> QString {
        return w.RagioneSociale->text() + QStringLiteral(" / ") + w.findChild<widgets::DbEdit*>(QStringLiteral("Località"))->text();
    };
    EXPECT_EQ(shown(), QStringLiteral("Cliente 000 / Paese 000"));
    // The type combo shows the lookup name of type 1.
    EXPECT_EQ(w.CBTipoCliente->currentText(), QStringLiteral("Negozio"));
    // The count covers all 150 clients.
    EXPECT_EQ(w.tb_Clienti.recordCount(), 150);
    w.DBNScroll->run(DbNavigator::Last);
    EXPECT_EQ(shown(), QStringLiteral("Cliente 149 / Paese 149"));
    w.DBNScroll->run(DbNavigator::Prior);
    EXPECT_EQ(shown(), QStringLiteral("Cliente 148 / Paese 148"));

    c.fakes.windows.onModal = [](QDialog& d) {
        auto& search = dynamic_cast<masterdata::ListSearchDialog&>(d);
        QTest::keyClicks(search.Edit_Cerca, QStringLiteral("cliente 120"));
        search.btn_Seleziona->click();
        return search.result();
    };
    w.findChild<QAction*>(QStringLiteral("act_RicercaNormale"))->trigger();
    EXPECT_EQ(shown(), QStringLiteral("Cliente 120 / Paese 120"));
    // Client 120's own contact row came with it.
    ASSERT_EQ(w.Rubrica.recordCount(), 1);
    EXPECT_EQ(w.Rubrica.field(QStringLiteral("Referente")).asString(), QStringLiteral("Referente 120"));

    // A new name takes the client, whole, to its place among clients not read yet.
    w.DBNScroll->run(DbNavigator::Next);
    w.DBNEdit->run(DbNavigator::Edit);
    // Client 121 is renamed. "Cliente 010 bis" sorts after "Cliente 010", its shorter prefix, and
    // before "Cliente 011", since a space sorts before 1. So it lands after indices 0–10, at recNo
    // 11.
    w.tb_Clienti.field(QStringLiteral("RagioneSociale")).setValue(QStringLiteral("Cliente 010 bis"));
    w.DBNEdit->run(DbNavigator::Post);
    // The town stays Paese 121, because only the name changed.
    EXPECT_EQ(shown(), QStringLiteral("Cliente 010 bis / Paese 121"));
    EXPECT_EQ(w.tb_Clienti.recNo(), 11);
    EXPECT_EQ(clientValue(w.tb_Clienti.field(QStringLiteral("IdCliente")).asInteger(), "RagioneSociale"), QStringLiteral("Cliente 010 bis"));
    w.DBNScroll->run(DbNavigator::Next);
    // The next client is 011 at index 12, and the count is still 150.
    EXPECT_EQ(shown(), QStringLiteral("Cliente 011 / Paese 011"));
    EXPECT_EQ(w.tb_Clienti.recordCount(), 150);
}

TEST_F(ClientWindowFixture, TheLastInsertedClientIsToldWithoutMovingTheWindow)
{
    addClient(QStringLiteral("B1"), QStringLiteral("Beta"));
    // Alfa is inserted last, though it sorts first by name.
    addClient(QStringLiteral("A7"), QStringLiteral("Alfa"));
    auto& w = window();
    // Last by name is Beta.
    w.DBNScroll->run(DbNavigator::Last);
    w.btn_UltCliIns->click();
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_EQ(c.fakes.messages.shown[0].title, QStringLiteral("Ultimo Cliente inserito ...."));
    EXPECT_EQ(c.fakes.messages.shown[0].text, QStringLiteral("Codice Cliente.: A7\r\nAlfa"));
    // Reporting the last insertion does not move the window off Beta.
    EXPECT_EQ(current(w, "RagioneSociale"), QStringLiteral("Beta"));
}

TEST_F(ClientWindowFixture, AnAttachmentIsChosenInEditAndOpensOnlyWhenItExists)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    auto& w = window();
    // A real file, so the existence check finds it.
    const QString existing = c.dataDir() + QStringLiteral("/Contratto.pdf");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4");
    file.close();

    w.AllegatiCliente.append();
    c.fakes.fileDialogs.openResults = {existing};
    // A click on the DocAllegato title opens the file dialog; the fake hands back the path, which
    // fills the row's file name and full path.
    emit w.Grid_Allegati->titleClicked(QStringLiteral("DocAllegato"));
    EXPECT_EQ(w.AllegatiCliente.field(QStringLiteral("DocAllegato")).asString(), QStringLiteral("Contratto.pdf"));
    EXPECT_EQ(w.AllegatiCliente.field(QStringLiteral("PathAllegato")).asString(), existing);
    w.AllegatiCliente.post();
    w.AllegatiCliente.append();
    // A second row points to a file that was never written.
    w.AllegatiCliente.field(QStringLiteral("DocAllegato")).setValue(QStringLiteral("Perso.doc"));
    w.AllegatiCliente.field(QStringLiteral("PathAllegato")).setValue(QString(c.dataDir() + QStringLiteral("/Perso.doc")));
    w.AllegatiCliente.post();

    // Links on rows 0 and 1 are clicked: only the existing file goes to the shell, and the missing
    // one gives one message.
    emit w.Grid_Allegati->linkClicked(0, QStringLiteral("DocAllegato"));
    emit w.Grid_Allegati->linkClicked(1, QStringLiteral("DocAllegato"));
    EXPECT_EQ(c.fakes.shell.files, QStringList{existing});
    ASSERT_EQ(c.fakes.messages.shown.size(), 1u);
    EXPECT_TRUE(c.fakes.messages.texts().front().contains(QStringLiteral("non esiste")));
}

TEST_F(ClientWindowFixture, TheRegistryOpensTheWindowThatLendsTheCurrentClient)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    masterdata::registerMasterDataWindows(c.dm().windows());
    QString seen;
    // While TClienti is open modally, openClientWindow finds it and lends its current client;
    // returning Rejected closes it.
    c.fakes.windows.onModal = [&](QDialog&) {
        masterdata::ClientWindowView* view = masterdata::openClientWindow(c.dm());
        if (view)
            seen = view->currentClient().field(QStringLiteral("RagioneSociale")).asString();
        return int(QDialog::Rejected);
    };
    c.dm().windows().open(QStringLiteral("TClienti"), nullptr, c.dm());
    EXPECT_EQ(c.fakes.windows.modalClasses().value(0), QStringLiteral("masterdata::TClienti"));
    EXPECT_EQ(seen, QStringLiteral("Alfa"));
    // Once the window is closed, there is no window to lend.
    EXPECT_EQ(masterdata::openClientWindow(c.dm()), nullptr);
}

TEST_F(ClientWindowFixture, DetailRowsOfTheClientFollowTheirRules)
{
    // A transport type for the row below.
    c.db().exec(QStringLiteral("INSERT INTO TipoTraspOrd (TrasportoOrd) VALUES ('Corriere')"));
    const qint64 id = addClient(QStringLiteral("A1"), QStringLiteral("Alfa"));
    auto& w = window();

    // Transport: the principal is required, looked up by its key.
    w.ClienteTraspOrd.append();
    // A new transport row starts with a zero cost.
    EXPECT_EQ(w.ClienteTraspOrd.field(QStringLiteral("CostoTraspOrd")).asDouble(), 0.0);
    w.ClienteTraspOrd.field(QStringLiteral("TrasportoOrd")).setValue(QStringLiteral("Corriere"));
    w.ClienteTraspOrd.field(QStringLiteral("IvaCostoTraspOrd")).setValue(22);
    // IdMan is not set yet, so the save stops at the principal check.
    EXPECT_FALSE(w.ClienteTraspOrd.post());
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Manca Ditta.")});
    w.ClienteTraspOrd.field(QStringLiteral("IdMan")).setValue(2);
    ASSERT_TRUE(w.ClienteTraspOrd.post());
    // After the save, the principal's name and the VAT label are filled from their lookups: IdMan
    // 2 gives Ditta Due, and 22 gives IVA 22%.
    EXPECT_EQ(w.ClienteTraspOrd.field(QStringLiteral("Ditta")).asString(), QStringLiteral("Ditta Due"));
    EXPECT_EQ(w.ClienteTraspOrd.field(QStringLiteral("Iva")).asString(), QStringLiteral("IVA 22%"));

    // Contacts: one name per client.
    c.fakes.messages.shown.clear();
    // The second Rossi is refused: one message, the row left in edit, and only one row saved.
    for (int i = 0; i < 2; ++i) {
        w.Rubrica.append();
        w.Rubrica.field(QStringLiteral("Referente")).setValue(QStringLiteral("Rossi"));
        w.Rubrica.post();
    }
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Si sta cercando di registrare un referente già esistente.")});
    EXPECT_TRUE(w.Rubrica.isEditing());
    w.Rubrica.cancel();
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM Rubrica WHERE IdCli = ?"), {id}).toInt(), 1);

    // The copy of the main contact adds what is missing, only while nothing is edited.
    c.db().exec(QStringLiteral("UPDATE Cliente SET Contatto = 'Verdi' WHERE IdCliente = ?"), {id});
    // The contact was changed by SQL, so the dataset is read again before the copy.
    w.tb_Clienti.requery();
    w.DBNEdit->run(DbNavigator::Edit);
    w.btn_Referente->click();
    // While the client is in edit, the copy adds nothing: still one row.
    EXPECT_EQ(w.Rubrica.recordCount(), 1);
    w.DBNEdit->run(DbNavigator::Cancel);
    w.btn_Referente->click();
    // After cancel, the copy adds Direzione and Verdi beside Rossi: 1 + 2 = 3.
    EXPECT_EQ(w.Rubrica.recordCount(), 3);
}

TEST_F(ClientWindowFixture, ThePlacesWindowOpensAfterTheOldAddressBecameAPlace)
{
    // The client's only delivery address is its own LocConsegna, Lodi.
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa"), QStringLiteral(", LocConsegna"), {QStringLiteral("Lodi")});
    auto& w = window();
    EXPECT_TRUE(w.DestCliente.isEmpty());
    // The click opens the places window and leaves DestCliente with one row built from the
    // client's address.
    w.Btn_AltreDest->click();
    EXPECT_EQ(c.fakes.windows.modalClasses(), QStringList{QStringLiteral("masterdata::TClienti_LuoghiCons")});
    ASSERT_EQ(w.DestCliente.recordCount(), 1);
    EXPECT_EQ(w.DestCliente.field(QStringLiteral("Destinaz")).asString(), QStringLiteral("Intestazione"));
    EXPECT_EQ(w.DestCliente.field(QStringLiteral("DestLoc")).asString(), QStringLiteral("Lodi"));
}
