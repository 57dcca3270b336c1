// The visit windows driven as a user does: the agenda from the client window, the reminder and the
// visit analysis.

#include "common/TestContext.h"
#include "masterdata/ClientiU.h"
#include "masterdata/MasterDataWindows.h"
#include "reports/ReportOutput.h"
#include "visits/AgendaCliU.h"
#include "visits/AnalisiVisiteU.h"
#include "visits/Riep_VisiteU.h"
#include "visits/VisitsFixture.h"
#include "visits/VisitsWindows.h"
#include "widgets/DbGrid.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QFile>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <gtest/gtest.h>

using namespace visits;
using visits_test::addClient;
using visits_test::addVisit;
using Nav = widgets::DbNavigator;

namespace {

// Each test starts from a fresh TestContext holding one client, "Rossi Srl", with a visit every 30
// days, last visit 2019-09-01, next visit 2019-10-01 and client type 1.
struct WindowsFixture : ::testing::Test {
    WindowsFixture()
    {
        c.connected();
        // Client type 1 has to exist before addClient points the client at it, and PRZ is the
        // topic code the topics test posts.
        c.db().execScript(QStringLiteral(
            "INSERT INTO TipoCliente (IdTipoCliente, CodTipoCliente, DesTipoCliente) VALUES (1, 'N', 'Negozio');"
            "INSERT INTO TabArgomenti (CodArg, DesArg) VALUES ('PRZ', 'Prezzi');"));
        client = addClient(c.db(), QStringLiteral("R"), QStringLiteral("Rossi Srl"), 30, QStringLiteral("2019-09-01"),
                           QStringLiteral("2019-10-01"), 1);
    }

    // Reads one column of the fixture's client from the database as text, so the checks see what
    // was posted rather than what a window shows; the name is spliced into the query, so only
    // column names are passed.
    QString clientValue(const char* field)
    {
        return c.db().scalar(QStringLiteral("SELECT ") + QString::fromLatin1(field) + QStringLiteral(" FROM Cliente WHERE IdCliente = ?"),
                             {client}).toString();
    }

    testing_support::TestContext c;
    qint64 client = 0;
};

TEST_F(WindowsFixture, AgendaFromTheClientWindowMovesTheVisitDates)
{
    masterdata::registerMasterDataWindows(c.dm().windows());
    registerVisitsWindows(c.dm().windows());
    QString shownName;
    QString clientWindowLastVisit;
    QString presetClient;
    // Every modal window the client window opens lands here. The handler tells the dialogs apart
    // by cast and answers Rejected to close each one, so the agenda and the analysis run nested
    // inside the client window's own modal run.
    c.fakes.windows.onModal = [&](QDialog& dialog) {
        if (auto* clients = qobject_cast<masterdata::TClienti*>(&dialog)) {
            // The client has to be the current record before the buttons are clicked, since the
            // agenda and the analysis take their client from it.
            clients->tb_Clienti.locate(QStringLiteral("IdCliente"), client);
            clients->Btn_AgendaCli->click();
            clients->Btn_AnalisiVisite->click();
            // This is read after the agenda has closed, so it shows whether the client window
            // reloaded the record that the agenda changed.
            clientWindowLastVisit = clients->tb_Clienti.field(QStringLiteral("UltimaVisita")).asString();
            return int(QDialog::Rejected);
        }
        if (auto* analysis = qobject_cast<TAnalisiVisite*>(&dialog)) {
            presetClient = analysis->cb_Cliente->currentText();
            return int(QDialog::Rejected);
        }
        auto* agenda = qobject_cast<TAgendaCli*>(&dialog);
        if (!agenda)
            return int(QDialog::Rejected);
        shownName = agenda->ed_Cliente->text();
        // The navigator drives the visits dataset only after this binding; without it, Insert and
        // Post would act on another part.
        agenda->bindNavigators(TAgendaCli::Part::Visits);
        agenda->DBNEdit->run(Nav::Insert);
        agenda->OggettoVisita->setEditText(QStringLiteral("Vetrina"));
        agenda->DBNEdit->run(Nav::Post);
        return int(QDialog::Rejected);
    };
    // Opening the client window runs the whole chain above before it returns, and only then do the
    // expectations below hold.
    c.dm().windows().open(QStringLiteral("TClienti"), nullptr, c.dm());
    EXPECT_EQ(shownName, QStringLiteral("Rossi Srl"));
    // The posted visit is expected to be dated 2019-09-12, with the next visit 30 days on, the
    // client's Freq_visite: 12/09 plus 30 days gives 12/10.
    EXPECT_EQ(clientValue("UltimaVisita"), QStringLiteral("2019-09-12"));
    EXPECT_EQ(clientValue("ProxVisita"), QStringLiteral("2019-10-12"));
    EXPECT_EQ(clientWindowLastVisit, QStringLiteral("12/09/2019"));   // the client window read it again
    EXPECT_EQ(presetClient, QStringLiteral("Rossi Srl"));
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT OggettoVisita FROM AgendaCli WHERE IdCli = ?"), {client}).toString(),
              QStringLiteral("Vetrina"));
}

TEST_F(WindowsFixture, AgendaVisitsTopicsAndRefusals)
{
    TAgendaCli w(c.dm());
    w.setClient(client, QStringLiteral("Rossi Srl"));
    // While nothing is edited the title ends in Lettura; the Insert below turns it into Modifica.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rapporti Visite e Gestione Appuntamenti Cliente (Lettura)"));

    // A topic needs a visit.
    w.bindNavigators(TAgendaCli::Part::Topics);
    // With no visit yet, the insert is refused with one message and the topics dataset never
    // leaves browsing.
    w.DBNEdit->run(Nav::Insert);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Mancano i dati della Visita da registrare.")});
    EXPECT_FALSE(w.tb_CliEleArgomenti.isEditing());

    // An earlier visit leaves the client's dates alone; the project is offered until it is closed.
    w.bindNavigators(TAgendaCli::Part::Visits);
    w.DBNEdit->run(Nav::Insert);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Rapporti Visite e Gestione Appuntamenti Cliente (Modifica)"));
    // The topics grid stays disabled while a visit is being inserted.
    EXPECT_FALSE(w.Grid_Argomenti->isEnabled());
    // 01/08/2019 falls before the client's UltimaVisita of 01/09/2019, so neither of the client's
    // visit dates is expected to change.
    w.tb_AgendaCli.field(QStringLiteral("DataVisita")).setValue(QDate(2019, 8, 1));
    w.OggettoVisita->setEditText(QStringLiteral("Nuovo listino"));
    w.DBNEdit->run(Nav::Post);
    EXPECT_EQ(clientValue("UltimaVisita"), QStringLiteral("2019-09-01"));
    // projectChoices lists the subjects of visits still open; setting StatoVisita to C below is
    // expected to empty it.
    EXPECT_EQ(w.projectChoices(), QStringList{QStringLiteral("Nuovo listino")});

    w.bindNavigators(TAgendaCli::Part::Topics);
    w.DBNEdit->run(Nav::Insert);
    w.tb_CliEleArgomenti.field(QStringLiteral("CodArg")).setValue(QStringLiteral("PRZ"));
    w.DBNEdit->run(Nav::Post);
    // The topic is posted under the visit just made, so exactly one row is counted for this
    // client.
    EXPECT_EQ(c.db().scalar(QStringLiteral("SELECT count(*) FROM CliEleArgomenti WHERE IdCli = ?"), {client}).toInt(), 1);

    w.bindNavigators(TAgendaCli::Part::Visits);
    w.DBNEdit->run(Nav::Edit);
    w.tb_AgendaCli.field(QStringLiteral("StatoVisita")).setValue(QStringLiteral("C"));
    w.DBNEdit->run(Nav::Post);
    EXPECT_TRUE(w.projectChoices().isEmpty());

    // A visit without a date is refused; a refused delete says so and keeps the visit.
    c.fakes.messages.shown.clear();
    w.DBNEdit->run(Nav::Insert);
    // The date is cleared after Insert, since Insert fills one in. Post is then refused and the
    // record stays in edit, so Cancel is needed before the delete.
    w.tb_AgendaCli.field(QStringLiteral("DataVisita")).clear();
    w.DBNEdit->run(Nav::Post);
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Manca data della visita.")});
    EXPECT_TRUE(w.tb_AgendaCli.isEditing());
    w.DBNEdit->run(Nav::Cancel);
    c.fakes.messages.shown.clear();
    // The queued No answers the delete confirmation; the window then reports the cancellation and
    // keeps the one visit.
    c.fakes.messages.answers = {platform::MessageAnswer::No};
    w.DBNEdit->run(Nav::Delete);
    EXPECT_EQ(c.fakes.messages.texts(), (QStringList{QStringLiteral("Confermi la cancellazione della visita\r\ndel < 01/08/2019 >"),
                                                     QStringLiteral("Operazione annullata")}));
    EXPECT_EQ(w.tb_AgendaCli.recordCount(), 1);
}

TEST_F(WindowsFixture, AgendaCardAndProjectHistory)
{
    addVisit(c.db(), client, QStringLiteral("2019-09-02"), QStringLiteral("Vetrina"), QStringLiteral("A"), QStringLiteral("Visto"));
    TAgendaCli w(c.dm());
    // The trailing space in the name is deliberate input: the visit card's subject shows one space
    // before the dash and the project history shows two.
    w.setClient(client, QStringLiteral("Rossi Srl "));
    w.stampaReport();
    ASSERT_NE(w.lastReport(), nullptr);
    // The subject is built from the visit added above: 02/09/2019 at 10:30, the time addVisit
    // stores.
    EXPECT_EQ(w.lastReport()->email.subject, QStringLiteral("Cliente : Rossi Srl - Report visita del 02/09/2019 ore : 10:30"));
    EXPECT_TRUE(w.lastReport()->email.recipients.isEmpty());
    const QString path = c.dataDir() + QStringLiteral("/scheda.pdf");
    // The report the window kept must also be written out as a PDF into the context's data
    // directory.
    EXPECT_TRUE(reports::writePdf(*w.lastReport(), path).ok);

    w.storicoProgetto();
    EXPECT_EQ(w.lastReport()->email.subject, QStringLiteral("Cliente : Rossi Srl  - Storico progetto Vetrina"));

    // While a visit is edited nothing prints.
    c.fakes.messages.shown.clear();
    w.bindNavigators(TAgendaCli::Part::Visits);
    // With the visits dataset in edit, stampaReport only shows a message, and Cancel puts the
    // dataset back to browsing.
    w.DBNEdit->run(Nav::Edit);
    w.stampaReport();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Terminare prima le modifiche.")});
    w.DBNEdit->run(Nav::Cancel);
}

TEST_F(WindowsFixture, AppointmentsFeedTheReminderText)
{
    TAgendaCli1 w(c.dm());
    w.setClient(client, QStringLiteral("Rossi Srl"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Gestione Appuntamenti Cliente (Lettura)"));
    // The window opens on its appointments page with the navigator bound to the appointments
    // dataset, so the Insert below adds an appointment.
    EXPECT_EQ(w.PageControl1->currentWidget(), w.Tab_Appuntamenti);
    EXPECT_EQ(w.DBNEdit->dataset(), &w.tb_AppuntamCli);
    w.DBNEdit->run(Nav::Insert);
    w.tb_AppuntamCli.field(QStringLiteral("DataApp")).setValue(QDate(2019, 9, 20));
    w.DBNEdit->run(Nav::Post);
    const QString text = w.Memo_Promemoria->toPlainText();
    // 01/10/2019 is the client's ProxVisita set by the fixture; the second line carries the
    // appointment date just posted.
    EXPECT_TRUE(text.contains(QStringLiteral("                01/10/2019"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("   20/09/2019   alle : 15:07"))) << text.toStdString();
}

TEST_F(WindowsFixture, ReminderCaptionAndMemoFollowTheSettings)
{
    // The 10 in P_Num01 is expected to appear in the caption as the number of days ahead.
    c.db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool07 = 'T', P_Num01 = 10"));
    // With the next visit due on 01/09/2019, the client is overdue and the memo is expected to
    // show 11 days of delay.
    c.db().exec(QStringLiteral("UPDATE Cliente SET ProxVisita = '2019-09-01'"));
    {
        TRiep_Visite w(c.dm());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pagamenti e Appuntamenti in programmazione prossimi 10 giorni"));
        const QString memo = w.Memo1->toPlainText();
        EXPECT_TRUE(memo.contains(QStringLiteral("Rossi Srl - Via Roma 1 Torino (TO)  *** Ultima Visita 01/09/2019 ( 11 gg di ritardo ) ***")))
            << memo.toStdString();
        EXPECT_TRUE(memo.contains(QStringLiteral("NESSUN PAGAMENTO IN SCADENZA")));
    }
    // Every edition but the visit organizer lists the payments.
    c.dm().TipoVEX = QStringLiteral("X");
    {
        // Any TipoVEX other than "O", "X" among them, is expected to list the payments.
        TRiep_Visite other(c.dm());
        EXPECT_TRUE(other.Memo1->toPlainText().contains(QStringLiteral("NESSUN PAGAMENTO IN SCADENZA")));
    }
    c.dm().TipoVEX = QStringLiteral("O");
    // Under TipoVEX "O" the caption and the memo both drop the payments.
    TRiep_Visite organizer(c.dm());
    EXPECT_EQ(organizer.windowTitle(), QStringLiteral("Appuntamenti in programmazione prossimi 10 giorni"));
    EXPECT_FALSE(organizer.Memo1->toPlainText().contains(QStringLiteral("PAGAMENTO")));
}

TEST_F(WindowsFixture, AnalysisChecksThePeriodAndExports)
{
    addVisit(c.db(), client, QStringLiteral("2019-09-02"));
    TAnalisiVisite w(c.dm());
    // The one visit added falls in the window's starting period, so the query opens with one row
    // and the total label counts it.
    EXPECT_EQ(w.Qry_Analisi.recordCount(), 1);
    EXPECT_EQ(w.lbl_TotaleVisite->text(), QStringLiteral("Totale visite :  1"));

    const QString path = c.dataDir() + QStringLiteral("/Analisi Visite.xls");
    // The faked save dialog answers with a path ending in .xls, while the file expected on disk
    // ends in .xlsx.
    c.fakes.fileDialogs.saveResults = {path};
    w.btn_Export->click();
    EXPECT_TRUE(QFile::exists(c.dataDir() + QStringLiteral("/Analisi Visite.xlsx")));
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Esportazione terminata.")});

    c.fakes.messages.shown.clear();
    // A period starting on 01/01/2020 is refused, and the message is the only outcome checked.
    w.DataDa->setDate(QDate(2020, 1, 1));
    w.btn_Analisi->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Periodo selezionato non valido.")});

    c.fakes.messages.shown.clear();
    // From 01/10/2019 on, the only visit, dated 02/09/2019, falls outside the period, so the
    // export finds no rows.
    w.DataDa->setDate(QDate(2019, 10, 1));
    w.btn_Analisi->click();
    w.btn_Export->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Nessun dato estratto.")});

    // The topics page keeps only the period and the client.
    w.PageControl1->setCurrentIndex(1);
    // The second page relabels the run button and disables the zone choice, while the client
    // choice stays enabled.
    EXPECT_EQ(w.btn_Analisi->text(), QStringLiteral("Storico Argomenti"));
    EXPECT_FALSE(w.cb_Zona->isEnabled());
    EXPECT_TRUE(w.cb_Cliente->isEnabled());
}

} // namespace
