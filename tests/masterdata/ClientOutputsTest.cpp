/*
 * Tests the client window's outputs: map and mail links opened through the fake shell, the
 * spreadsheet export, the client card and list reports, the principals-used report, and the list
 * dialogs and advanced search opened from the window's actions. ClientWindowFixture supplies
 * addClient, addOrder, addRow, the window and the fakes. Rendered PDFs are turned back into text
 * with pdftotext and the xlsx is read with unzip, so both tools must be on the path. Reports are
 * judged by their text, and previews also by the pages they keep.
 */
#include "ClientWindowFixture.h"

#include "masterdata/ClientListDialogs.h"
#include "masterdata/Cliente_RicercaU.h"
#include "masterdata/MasterDataWindows.h"
#include "reports/ReportOutput.h"
#include "reports/ReportPreview.h"
#include "shell/WebMap.h"
#include "widgets/DbNavigator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using clients_test::ClientWindowFixture;

namespace {

// pdftotext keeps the layout and writes to stdout ("-").
QString pdfText(const QString& path)
{
    QString text = clients_test::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Runs of spaces and tabs collapse to one space, so expected strings can use single spaces
    // whatever padding the layout adds. Newlines are kept.
    static const QRegularExpression blanks(QStringLiteral("[ \\t]+"));
    return text.replace(blanks, QStringLiteral(" "));
}

} // namespace

TEST_F(ClientWindowFixture, TheMapAndTheMailOpenEncodedAddresses)
{
    struct Case {
        // The fourth field, Prov, is not inserted by addClient below and is set by the UPDATE
        // instead.
        QVariantList address;   // Indirizzo, Località, Cap, Prov, Naz
        const char* query;
    };
    // The five parts are joined with spaces, so empty parts still leave separators: "Via Roma 1"
    // plus four spaces. Surrounding blanks are trimmed, '&' and '#' are escaped, and accented
    // letters are UTF-8 encoded (ì as %C3%AC).
    const std::vector<Case> cases = {
        {{QStringLiteral("Via Roma 1"), QVariant(), QVariant(), QVariant(), QVariant()}, "Via%20Roma%201%20%20%20%20"},
        {{QStringLiteral(" Corso Italia 5 & C "), QStringLiteral("Forlì"), QStringLiteral("47121"), QStringLiteral("FC"), QStringLiteral("IT")},
         "Corso%20Italia%205%20%26%20C%20Forl%C3%AC%2047121%20FC%20IT"},
        {{QStringLiteral("Piazza #2"), QStringLiteral("Città"), QStringLiteral("00100"), QStringLiteral("RM"), QStringLiteral("IT")},
         "Piazza%20%232%20Citt%C3%A0%2000100%20RM%20IT"},
    };
    // The index in the vector names the clients C0, C1 and C2, and all three share one e-mail
    // address.
    for (const Case& k : cases)
        addClient(QStringLiteral("C") + QString::number(&k - cases.data()), QStringLiteral("Cliente ") + QString::number(&k - cases.data()),
                  QStringLiteral(", Indirizzo, Località, Cap, Naz, EMail"),
                  {k.address[0], k.address[1], k.address[2], k.address[4], QStringLiteral("uff.acquisti@cliente.it")});
    // This sets Prov per client: NULL, FC and RM, matching each case's fourth field.
    c.db().exec(QStringLiteral("UPDATE Cliente SET Prov = CASE CodCli WHEN 'C0' THEN NULL WHEN 'C1' THEN 'FC' ELSE 'RM' END"));

    auto& w = window();
    // The loop assumes the window steps through the clients in the order C0, C1, C2.
    for (const Case& k : cases) {
        c.fakes.shell.urls.clear();
        w.Btn_Mappa->click();
        // Any message shown is printed with the failure, so a refused link shows why.
        ASSERT_EQ(c.fakes.shell.urls.size(), 1u) << c.fakes.messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(c.fakes.shell.urls[0].toEncoded(),
                  QByteArray("https://www.google.com/maps?hl=it&f=q&q=") + QByteArray(k.query));
        w.tb_Clienti.next();
    }
    c.fakes.shell.urls.clear();
    // The mail link opens for the current client (C2) and is just mailto: plus its address.
    w.Btn_Mail->click();
    ASSERT_EQ(c.fakes.shell.urls.size(), 1u);
    EXPECT_EQ(c.fakes.shell.urls[0].toEncoded(), QByteArray("mailto:uff.acquisti@cliente.it"));
    EXPECT_TRUE(c.fakes.messages.shown.empty());

    // The service is a setting.
    QFile ini(c.dataDir() + QStringLiteral("/Contatti.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The Mappe key in Contatti.ini replaces the base address, and the same query string is still
    // appended. The file is written after the window opened, so the setting is read at click time.
    ini.write("[Contatti]\r\nMappe=https://mappe.example.org/maps\r\n");
    ini.close();
    c.fakes.shell.urls.clear();
    w.Btn_Mappa->click();
    ASSERT_EQ(c.fakes.shell.urls.size(), 1u);
    EXPECT_TRUE(c.fakes.shell.urls[0].toString().startsWith(QStringLiteral("https://mappe.example.org/maps?hl=it&f=q&q=")));
}

TEST_F(ClientWindowFixture, TheMapAndTheMailStopAtTheFirstFailingTest)
{
    addClient(QStringLiteral("C1"), QStringLiteral("Senza indirizzo"));
    auto& w = window();
    const auto texts = [&](const std::function<void()>& action) {
        c.fakes.messages.shown.clear();
        action();
        return c.fakes.messages.texts();
    };
    // While offline, both buttons stop at the connectivity message, although this client has
    // neither an address nor an e-mail. The window is in edit mode meanwhile.
    c.fakes.connectivity.online = false;
    w.DBNEdit->run(widgets::DbNavigator::Edit);
    EXPECT_EQ(texts([&] { w.Btn_Mappa->click(); }), QStringList{QStringLiteral("Connessione ad Internet non presente.")});
    EXPECT_EQ(texts([&] { w.Btn_Mail->click(); }), QStringList{QStringLiteral("Connessione ad Internet non presente.")});
    c.fakes.connectivity.online = true;
    w.DBNEdit->run(widgets::DbNavigator::Cancel);
    // Once online, each button fails on its own missing field, and no link is ever opened.
    EXPECT_EQ(texts([&] { w.Btn_Mappa->click(); }), QStringList{QStringLiteral("Indirizzo non valido.")});
    EXPECT_EQ(texts([&] { w.Btn_Mail->click(); }), QStringList{QStringLiteral("Indirizzo mail non valido.")});
    EXPECT_TRUE(c.fakes.shell.urls.empty());
}

TEST_F(ClientWindowFixture, TheExcelExportHasTheTitlesAndARowPerClient)
{
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa Spa"), QStringLiteral(", UltimaVisita, Freq_visite"),
              {QStringLiteral("2019-09-01"), 30});
    addClient(QStringLiteral("B1"), QStringLiteral("Beta & Figli"));
    c.db().exec(QStringLiteral("UPDATE Cliente SET IdTipoCliente = NULL WHERE CodCli = 'B1'"));   // no type: still exported
    auto& w = window();

    // With no save result queued, the fake file dialog returns nothing and no message is shown.
    w.btn_Export->click();   // the dialog cancelled: nothing
    EXPECT_TRUE(c.fakes.messages.shown.empty());

    // The path is chosen as .xls, but the file is written as .xlsx.
    c.fakes.fileDialogs.saveResults = {c.dataDir() + QStringLiteral("/Clienti.xls")};
    w.btn_Export->click();
    EXPECT_EQ(c.fakes.messages.texts(), QStringList{QStringLiteral("Esportazione terminata.")});
    EXPECT_EQ(c.fakes.messages.shown.back().icon, platform::MessageIcon::Information);
    const QString file = c.dataDir() + QStringLiteral("/Clienti.xlsx");
    ASSERT_TRUE(QFile::exists(file));
    const QString sheet = clients_test::run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
    // No shared-strings part is read, because titles and texts sit inline in the sheet.
    const QString& strings = sheet;   // texts are written inline in their cells
    // Three rows: the title row plus one per client, including B1 without a type.
    EXPECT_EQ(sheet.count(QStringLiteral("<row ")), 3);
    const QString firstRow = sheet.section(QStringLiteral("<row "), 1, 1);
    // The title row has 28 cells.
    EXPECT_EQ(firstRow.count(QStringLiteral("<c ")), 28);
    for (const char* title : {"Codice", "RagioneSociale", "Agenzia", "IBAN", "Frequenza", "UltimaVisita", "ProxVisita", "Chiusura",
                              "Tipologia", "Qualità"})
        EXPECT_TRUE(strings.contains(QStringLiteral(">") + QString::fromUtf8(title) + QStringLiteral("<"))) << title;
    // The ampersand must come out as an XML entity.
    EXPECT_TRUE(strings.contains(QStringLiteral("Beta &amp; Figli")));
}

TEST_F(ClientWindowFixture, TheCardPrintsTheClientWithItsListsAndHours)
{
    // Lun 1 with OLun and OLunFM gives the Monday hours that are checked as "08:30 12:30".
    const qint64 id = addClient(QStringLiteral("A1"), QStringLiteral("Alfa Spa"), QStringLiteral(", Lun, OLun, OLunFM, Zona"),
                                {1, QStringLiteral("2019-09-12 08:30:00"), QStringLiteral("2019-09-12 12:30:00"), QStringLiteral("Nord")});
    // The principal code and base discount print as "X-77 12,50", with a decimal comma.
    c.db().exec(QStringLiteral("INSERT INTO ClienteDitta (IdCli, IdMan, CodCliDitta, Sc1Cli) VALUES (?, 1, 'X-77', 12.5)"), {id});
    c.db().exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz, DestLoc) VALUES (?, 'Magazzino', 'Lodi')"), {id});
    c.db().exec(QStringLiteral("INSERT INTO Rubrica (IdCli, Referente, Cel1, Email) VALUES (?, 'Bianchi', '333 1234567', "
                               "'amministrazione.contabilita@ferramenta-esempio.it')"),
                {id});
    auto& w = window();
    // The action fills Rep_Cliente, which is then written to PDF.
    w.findChild<QAction*>(QStringLiteral("act_SchedaCliente"))->trigger();
    const QString pdf = c.dataDir() + QStringLiteral("/scheda.pdf");
    ASSERT_TRUE(reports::writePdf(w.reports.Rep_Cliente, pdf).ok);
    const QString text = pdfText(pdf);
    for (const char* expected : {"Scheda Cliente", "Alfa Spa", "Negozio", "Nord", "Codici assegnati dalle ditte al cliente e Sconti base",
                                 "Ditta Uno X-77 12,50", "Destinazioni merce diverse da indirizzo cliente", "Magazzino", "Rubrica Referenti",
                                 "Bianchi", "333 1234567", "08:30 12:30"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // A long e-mail address is printed whole, on as many lines as it needs.
    QString joined = text;
    // All whitespace is removed, so the address matches even when it is wrapped across lines.
    joined.remove(QRegularExpression(QStringLiteral("\\s")));
    EXPECT_TRUE(joined.contains(QStringLiteral("amministrazione.contabilita@ferramenta-esempio.it"))) << text.toStdString();
}

// A list's preview left open keeps the pages it shows while the window reads the list's rows again for
// another list (a client renamed meanwhile), and saves them as shown; the window closes with its previews
// open.
TEST_F(ClientWindowFixture, AnOpenListPreviewKeepsItsPagesWhenItsRowsAreReadAgain)
{
    addClient(QStringLiteral("Z1"), QStringLiteral("Zeta Srl"), QStringLiteral(", Cap"), {QStringLiteral("10100")});
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa Spa"), QStringLiteral(", Cap"), {QStringLiteral("20100")});
    auto& w = window();
    // The action opens a preview, found among the window's children by its document being
    // Rep_Elenco_Alfa.
    w.findChild<QAction*>(QStringLiteral("act_OrdAlfabetico"))->trigger();
    reports::ReportPreview* alfa = nullptr;
    for (reports::ReportPreview* p : w.findChildren<reports::ReportPreview*>()) {
        if (&p->document() == &w.reports.Rep_Elenco_Alfa)
            alfa = p;
    }
    ASSERT_NE(alfa, nullptr);
    // The texts of the first page are taken as shown, before any re-read.
    const QStringList shown = w.reports.Rep_Elenco_Alfa.page(0).texts();
    ASSERT_TRUE(shown.contains(QStringLiteral("Alfa Spa")));

    c.db().exec(QStringLiteral("UPDATE Cliente SET RagioneSociale = 'Alfa Nuova Spa' WHERE CodCli = 'A1'"));
    // The compact print re-reads Qry_Ele_Cli, which now holds the new name, as the next two
    // assertions show.
    w.printCompact(masterdata::lists::allClients(masterdata::lists::SortKey::Cap), QStringLiteral("Elenco compatto"));
    ASSERT_TRUE(w.reports.Qry_Ele_Cli.locate(QStringLiteral("CodCli"), QStringLiteral("A1")));
    ASSERT_EQ(w.reports.Qry_Ele_Cli.field(QStringLiteral("RagioneSociale")).asString(), QStringLiteral("Alfa Nuova Spa"));
    // The open preview's page still holds the old texts.
    EXPECT_EQ(w.reports.Rep_Elenco_Alfa.page(0).texts(), shown);

    const QString pdf = c.dataDir() + QStringLiteral("/elenco.pdf");
    // savePdf takes its path from the fake save dialog.
    c.fakes.fileDialogs.saveResults = {pdf};
    ASSERT_TRUE(alfa->savePdf().ok);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Alfa Spa"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Nuova"))) << text.toStdString();
    // Alfa comes before Zeta, so the alphabetical order survives in the saved pages.
    EXPECT_LT(text.indexOf(QStringLiteral("Alfa Spa")), text.indexOf(QStringLiteral("Zeta Srl")));

    // Destroying the window with previews open must not fail. Sending deferred-delete events
    // actually destroys the objects queued for deletion within this test.
    window_.reset();   // with both previews open
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ClientWindowFixture, TheClientListKeepsItsTitleRuleAndOrders)
{
    addClient(QStringLiteral("Z1"), QStringLiteral("Zeta Srl"), QStringLiteral(", Cap, Indirizzo, Località"),
              {QStringLiteral("10100"), QStringLiteral("Via Po 2"), QStringLiteral("Torino")});
    addClient(QStringLiteral("A1"), QStringLiteral("Alfa Spa"), QStringLiteral(", Cap, Indirizzo, Località"),
              {QStringLiteral("20100"), QStringLiteral("Via Roma 1"), QStringLiteral("Milano")});
    auto& w = window();
    const QString pdf = c.dataDir() + QStringLiteral("/elenco.pdf");
    // Each call overwrites the same PDF and returns its text.
    const auto print = [&](reports::Report& r) {
        EXPECT_TRUE(reports::writePdf(r, pdf).ok);
        return pdfText(pdf);
    };

    w.findChild<QAction*>(QStringLiteral("act_OrdAlfabetico"))->trigger();
    QString text = print(w.reports.Rep_Elenco_Alfa);
    // The plain title is followed directly by a newline, with no count.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Elenco Clienti\n"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Alfa Spa")), text.indexOf(QStringLiteral("Zeta Srl")));
    EXPECT_TRUE(text.contains(QStringLiteral("Cod. Cliente : A1")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pagina 1 di 1")));

    // By Cap, Zeta (10100) comes before Alfa (20100).
    w.findChild<QAction*>(QStringLiteral("act_OrdCap"))->trigger();
    text = print(w.reports.Rep_Elenco_Alfa);
    EXPECT_LT(text.indexOf(QStringLiteral("Zeta Srl")), text.indexOf(QStringLiteral("Alfa Spa")));

    // The ordered-amount kind titles one list, then the plain title comes back.
    w.setStampaTag(masterdata::clients::kOrderedAmountList, false);
    w.printList(masterdata::ClientList::Elenco_Alfa);
    EXPECT_EQ(w.vStampaTag(), 0);
    EXPECT_TRUE(print(w.reports.Rep_Elenco_Alfa).startsWith(QStringLiteral("Elenco Clienti Non Attivi (2)")));
    w.findChild<QAction*>(QStringLiteral("act_OrdZona"))->trigger();
    EXPECT_TRUE(print(w.reports.Rep_Elenco_Alfa).startsWith(QStringLiteral("Elenco Clienti\n")));

    // An explicit title replaces the default one.
    w.printList(masterdata::ClientList::Elenco_Compatto, QStringLiteral("Elenco Clienti di ( Rossi )"));
    text = print(w.reports.Rep_Elenco_Compatto);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Elenco Clienti di ( Rossi )"))) << text.toStdString();
    // The compact address line reads "Indirizzo - Cap - Località (Prov)".
    EXPECT_TRUE(text.contains(QStringLiteral("Via Roma 1 - 20100 - Milano (MI)")));
}

TEST_F(ClientWindowFixture, ThePrincipalsUsedSumTheNetRowsOfOrdersAndQuotations)
{
    const qint64 id = addClient(QStringLiteral("A1"), QStringLiteral("Alfa Spa"));
    const qint64 other = addClient(QStringLiteral("B1"), QStringLiteral("Beta"));
    // Principal 1, an order ('O'), with header discounts 10 and 5.
    const qint64 order = addOrder(id, 1, QStringLiteral("O"), 10, 5, 0);
    addRow(order, QStringLiteral("S"), 100, 0, 5);    // 100 x 0,90 x 0,95 = 85,50
    addRow(order, QStringLiteral("N"), 50, 10, 2);    // net of excise, no discounts: 40
    // The quotation's row of 10 adds to principal 1: 85.50 + 40 + 10 = 135.50. Commissions 5 + 2 +
    // 1 = 8.
    addRow(addOrder(id, 1, QStringLiteral("P")), QStringLiteral("S"), 10, 0, 1);   // a quotation counts too
    addRow(addOrder(id, 2, QStringLiteral("O"), 50), QStringLiteral("S"), 20, 4, 0);   // (20 - 4) x 0,50 = 8
    // Another client's row must not reach Alfa's report, which is why 999 is checked absent below.
    addRow(addOrder(other, 1), QStringLiteral("S"), 999, 0, 99);

    auto& w = window();
    w.findChild<QAction*>(QStringLiteral("act_DitteUtilizzate"))->trigger();
    const QString pdf = c.dataDir() + QStringLiteral("/ditte.pdf");
    ASSERT_TRUE(reports::writePdf(w.reports.Rep_DitteUtilizzate, pdf).ok);
    db::Dataset& q = w.reports.QryDitteUtilizzate;
    ASSERT_EQ(q.recordCount(), 2);
    q.first();
    // Ditta Due, the principal 2 order worth 8, comes first.
    EXPECT_EQ(q.field(QStringLiteral("RagioneSociale")).asString(), QStringLiteral("Ditta Due"));
    EXPECT_EQ(q.field(QStringLiteral("SommaDiTotArt")).asMoney(), core::Money::fromDb(8.0));
    q.next();
    EXPECT_EQ(q.field(QStringLiteral("SommaDiTotArt")).asMoney(), core::Money::fromDb(135.5));
    EXPECT_EQ(q.field(QStringLiteral("SommaDiTotProvv")).asMoney(), core::Money::fromDb(8.0));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Elenco ditte utilizzate dal cliente : Alfa Spa"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tot. ordinato : € 135,50")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tot. provvigione : € 8,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("999")));
}

TEST_F(ClientWindowFixture, TheListDialogsAndTheSearchWorkThroughTheClientWindow)
{
    const qint64 rossi = addClient(QStringLiteral("C1"), QStringLiteral("Rossi Srl"), QStringLiteral(", Contatto"), {QStringLiteral("Mario")});
    addClient(QStringLiteral("C2"), QStringLiteral("Bianchi Spa"));
    addRow(addOrder(rossi, 1), QStringLiteral("N"), 250, 0, 10);
    // The master-data windows are registered so the window's actions can open their dialogs.
    masterdata::registerMasterDataWindows(c.dm().windows());
    masterdata::TClienti& w = window();

    // The agent's list with the last order of each client, printed by the client window.
    c.fakes.windows.onModal = [&](QDialog& d) {
        auto& dialog = dynamic_cast<masterdata::TFiltra_SubAgente&>(d);
        // The dialog prints through the client window itself.
        EXPECT_EQ(dialog.printer, static_cast<masterdata::ClientListPrinter*>(&w));
        dialog.CB_TipoStampa->setCurrentIndex(2);
        dialog.Btn_Stampa->click();
        return dialog.result();
    };
    w.findChild<QAction*>(QStringLiteral("act_PerSubAgente"))->trigger();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ultimi.pdf"));
    ASSERT_TRUE(reports::writePdf(w.reports.Rep_Elenco_Compatto_UO, pdf).ok);
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Tot Ult Ord")));
    EXPECT_TRUE(text.contains(QStringLiteral("Rossi Srl")));
    // 250 is Rossi's order row, with no discount applied.
    EXPECT_TRUE(text.contains(QStringLiteral("€ 250,00")));
    // Bianchi has no order, so the last-order list leaves it out.
    EXPECT_FALSE(text.contains(QStringLiteral("Bianchi Spa")));   // no order

    // The advanced search moves the client window to the client chosen.
    c.fakes.windows.onModal = [&](QDialog& d) {
        auto& search = dynamic_cast<masterdata::TCliente_Ricerca&>(d);
        // Selecting C1 in the search's dataset and pressing Btn_Posiziona moves the window's table
        // to it.
        search.Clienti.locate(QStringLiteral("CodCli"), QStringLiteral("C1"));
        search.Btn_Posiziona->click();
        return search.result();
    };
    w.findChild<QAction*>(QStringLiteral("act_RicercaAvanzata"))->trigger();
    EXPECT_EQ(w.tb_Clienti.field(QStringLiteral("CodCli")).asString(), QStringLiteral("C1"));
}

// Each kind of the agent's list, printed through the client window with a client that has orders in both
// years: every report is rendered with its rows, so that a value computed per row is really read.
TEST_F(ClientWindowFixture, EveryKindOfTheAgentListIsRenderedWithItsRows)
{
    const qint64 rossi = addClient(QStringLiteral("C1"), QStringLiteral("Rossi Srl"), QStringLiteral(", Indirizzo, Cap, Località, Zona"),
                                   {QStringLiteral("Via Roma 1"), QStringLiteral("20100"), QStringLiteral("Milano"), QStringLiteral("Nord")});
    addRow(addOrder(rossi, 1), QStringLiteral("N"), 250, 0, 10);   // 1 September 2019, the current year
    // A second order is inserted by hand to date it 2018.
    c.db().exec(QStringLiteral("INSERT INTO TestaOrdine (DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo) VALUES ('2018-03-05', 1, ?, 2, 'O')"),
                {rossi});
    // lastInsertId still holds the header just inserted.
    addRow(c.db().lastInsertId(), QStringLiteral("N"), 75, 0, 3);
    masterdata::registerMasterDataWindows(c.dm().windows());
    masterdata::TClienti& w = window();

    const struct {
        int kind;
        reports::Report* report;
        QStringList expected;
    } kinds[] = {
        {0, &w.reports.Rep_Elenco_Alfa, {QStringLiteral("Rag. Sociale : Rossi Srl"), QStringLiteral("Via Roma 1")}},
        {1, &w.reports.Rep_Elenco_Compatto, {QStringLiteral("Rossi Srl"), QStringLiteral("Via Roma 1 - 20100 - Milano (MI)")}},
        {2, &w.reports.Rep_Elenco_Compatto_UO, {QStringLiteral("Via Roma 1 - 20100 - Milano (MI)"), QStringLiteral("€ 250,00")}},
        {3, &w.reports.Rep_Ele_Comp_Ord, {QStringLiteral("C1 Rossi Srl Via Roma 1 - 20100 - Milano (MI) Nord"), QStringLiteral("€ 75,00 € 250,00")}},
    };
    QTemporaryDir dir;
    for (const auto& k : kinds) {
        // The callback captures k by reference and is replaced on each round. Any other modal
        // dialog just returns its result.
        c.fakes.windows.onModal = [&](QDialog& d) {
            if (auto* dialog = dynamic_cast<masterdata::TFiltra_SubAgente*>(&d)) {
                dialog->CB_TipoStampa->setCurrentIndex(k.kind);
                dialog->Btn_Stampa->click();
            }
            return d.result();
        };
        w.findChild<QAction*>(QStringLiteral("act_PerSubAgente"))->trigger();
        const QString pdf = dir.filePath(QStringLiteral("elenco%1.pdf").arg(k.kind));
        // The kind is printed with a failure to tell the rounds apart.
        ASSERT_TRUE(reports::writePdf(*k.report, pdf).ok) << k.kind;
        const QString text = pdfText(pdf);
        for (const QString& expected : k.expected)
            EXPECT_TRUE(text.contains(expected)) << k.kind << ": " << expected.toStdString() << "\n" << text.toStdString();
    }
}
