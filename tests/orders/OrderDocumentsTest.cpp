/*
 * Tests the printed documents OrderDocuments builds from the database: the order sheet in each
 * print kind, the order with commissions, the VAT-inclusive order and the two size/colour
 * matrices. SetUp adds an agent, addresses and e-mails for the fixture's principal and client, and
 * two wine articles. exampleOrder builds the worked example that the totals are checked against.
 * Each test picks an order with setOrder, and for the order sheet a kind with setKind. It then
 * reads either the page model through pageTexts or the text of a written PDF through pdfOf.
 * Further tests cover logos, the print dialog outcome, a missing order and the layout of long
 * client details.
 */
#include "OrderFixture.h"
#include "common/Golden.h"
#include "common/PdfText.h"
#include "db/Database.h"
#include "orders/OrderDocuments.h"
#include "reports/ReportOutput.h"

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtPrintSupport/QPrinter>
#include <gtest/gtest.h>

using namespace orders;
using orders_test::OrderFixture;

namespace {

// Prepares the report anew on each call, so the texts reflect the order and kind set just before.
// It gathers the texts of every page in page order. QStringList::contains matches whole items, so
// each expected string must equal one item exactly.
QStringList pageTexts(reports::Report& r)
{
    r.prepare();
    QStringList texts;
    for (int page = 0; page < r.pageCount(); ++page)
        texts << r.page(page).texts();
    return texts;
}

class OrderDocumentsTest : public OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        // The only agent row supplies the phone, fax and e-mail line checked in the first PDF
        // test.
        db().exec(QStringLiteral("INSERT INTO Rivova (Agente, CodAgente, IndAgente, TelAgente, FaxAgente, EmailAgente) "
                                 "VALUES ('Mario Rossi', 'A1', 'Via Roma 1, Bologna', '051 111', '051 222', 'mario@rossi.it')"));
        // The principal's address is the mail recipient for order kinds, and the client's is the
        // recipient for offers, as the kind test checks.
        db().exec(QStringLiteral("UPDATE Mandante SET EMail = 'ordini@dittauno.it', Indirizzo = 'Via Emilia 5', Cap = '40100', "
                                 "\"Località\" = 'Bologna' WHERE Idmand = ?"),
                  {idMand});
        db().exec(QStringLiteral("UPDATE Cliente SET EMail = 'bar@centrale.it', Indirizzo = 'Piazza Grande 2', Cap = '41100', "
                                 "\"Località\" = 'Modena', Prov = 'MO', PEC = 'bar@pec.it' WHERE IdCliente = ?"),
                  {idCli});
        article(QStringLiteral("A1"), 0, {{QStringLiteral("DesArticolo"), QStringLiteral("Vino rosso")}});
        article(QStringLiteral("A2"), 0, {{QStringLiteral("DesArticolo"), QStringLiteral("Vino bianco")}});
    }

    // The order of the worked example: client discount 10, financial discount 2, one row worth 100
    // of which 10 is excise.
    qint64 exampleOrder(const QVariantHash& fields = {})
    {
        // Any field passed in replaces the default with the same key, and other keys are added.
        // The order is number 12.
        QVariantHash values{{QStringLiteral("Sc1Cli"), 10},
                            {QStringLiteral("Sc2Cli"), 0},
                            {QStringLiteral("Sc3Cli"), 0},
                            {QStringLiteral("D_SCFin"), QStringLiteral("Sconto cassa")},
                            {QStringLiteral("P_SCFin"), 2},
                            {QStringLiteral("Ind_Omaggio"), QStringLiteral("Omaggio Uno")},
                            {QStringLiteral("Note_Piede"), QStringLiteral("Porto franco")}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            values.insert(it.key(), it.value());
        const qint64 o = order(12, values);
        NewOrderRow r = row(QStringLiteral("A1"), 1, 90);
        // The excise is set after row() builds the row, so the single A1 row costs 90 + 10 = 100
        // while the client discount applies to 90 only.
        r.accisaArt = core::Money::fromInt(10);
        append(o, r);
        return o;
    }

    QString pdfOf(reports::Report& r, const QString& name)
    {
        // The PDF is written into the context's data directory. A failed write is reported with
        // its error, and the lines read back from the path are still returned.
        const QString path = QDir(c.dataDir()).filePath(name);
        const reports::OutputResult written = reports::writePdf(r, path);
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        return testing_support::pdfLines(path).join(u'\n');
    }
};

} // namespace

TEST_F(OrderDocumentsTest, TotalsBlockOfTheExampleRowReadBackFromThePdf)
{
    // 90 less 10% is 81,00, and 2% of 81 is 1,62. Then 81 − 1,62 + 10 of excise gives 89,38, which
    // is 109,04 with 22% VAT.
    OrderDocuments docs(db(), QStringLiteral("051 1"));
    docs.setOrder(exampleOrder());
    docs.setKind(PrintKind::order());
    const QString text = pdfOf(docs.Rep_Ordini, QStringLiteral("ordine.pdf"));
    for (const char* line : {"Netto Ordine : € 81,00", "Sc. Cliente (10%) : € 9,00", "Totale Accise : € 10,00", "Sconto cassa : € 1,62",
                             "Totale imponibile : € 89,38", "Totale ordine IVA comp.: € 109,04", "N° ord.: 12 del 12/09/2019",
                             "Sc.Cli.: 10", "Spett.le : Ditta Uno Spa", "Vino rosso", "Porto franco", "Pagina 1 di 1",
                             "Tel./Fax. 051 111 / 051 222 - e-mail : mario@rossi.it"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_EQ(docs.Rep_Ordini.documentName(), QStringLiteral("Ordine n° 12 del 12/09/2019"));
    EXPECT_EQ(documentPdfName(docs.Rep_Ordini.documentName()), QStringLiteral("Ordine n° 12 del 12-09-2019.pdf"));
    // The mail goes to the principal, and its subject ends with the client's name.
    EXPECT_EQ(docs.Rep_Ordini.email.recipients, QStringList{QStringLiteral("ordini@dittauno.it")});
    EXPECT_EQ(docs.Rep_Ordini.email.subject, QStringLiteral("Ordine n° 12 del 12/09/2019 - Bar Centrale"));
}

// Each print states its kind: what one print hides never leaks into the next.
TEST_F(OrderDocumentsTest, BlocksHiddenByKindOverConsecutivePrints)
{
    OrderDocuments docs(db(), {});
    docs.setOrder(exampleOrder());
    // Each step records whether prices, the VAT column and the offer blocks should show for its
    // kind.
    struct Step {
        PrintKind kind;
        bool prices;
        bool vatColumn;
        bool offer;
    };
    // The same docs object prints every step, and kinds recur after others. A block hidden by one
    // kind must therefore come back on the next print that shows it.
    const Step steps[] = {
        {PrintKind::orderWithoutPrices(), false, true, false},
        {PrintKind::offerToClient(), true, true, true},
        {PrintKind::orderExcludingVat(), true, false, false},
        {PrintKind::order(), true, true, false},
        {PrintKind::orderWithoutPrices(), false, true, false},
        {PrintKind::offerToClient(), true, true, true},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(++n);
        docs.setKind(s.kind);
        const QStringList texts = pageTexts(docs.Rep_Ordini);
        EXPECT_EQ(texts.contains(QStringLiteral("€ 90,00")), s.prices);                       // unit price
        EXPECT_EQ(texts.contains(QStringLiteral("€ 100,00")), s.prices);                      // row cost
        EXPECT_EQ(texts.contains(QStringLiteral("Totale imponibile :  € 89,38")), s.prices);
        EXPECT_EQ(texts.contains(QStringLiteral("Netto Ordine : € 81,00")), s.prices);
        // The VAT-inclusive total needs both prices and the VAT column, so it is missing for
        // orders without prices and for orders excluding VAT.
        EXPECT_EQ(texts.contains(QStringLiteral("Totale ordine IVA comp.:  € 109,04")), s.prices && s.vatColumn);
        EXPECT_EQ(texts.contains(QStringLiteral("IVA")), s.vatColumn);
        EXPECT_EQ(texts.contains(QStringLiteral("22")), s.prices && s.vatColumn);             // the row's VAT rate
        EXPECT_EQ(texts.contains(QStringLiteral("P R E V E N T I V O  /  O F F E R T A")), s.offer);
        EXPECT_EQ(texts.contains(QStringLiteral("Per accettazione ___________________________")), s.offer);
        EXPECT_EQ(texts.contains(QStringLiteral("Spett.le :")), !s.offer);
        EXPECT_EQ(texts.contains(QStringLiteral("Offerta:")), s.offer);
        EXPECT_EQ(texts.contains(QStringLiteral("Porto franco")), true);                      // footer notes always
        // Offers mail the client and every other kind mails the principal. Only offer titles start
        // with "Offerta n° 12".
        EXPECT_EQ(docs.Rep_Ordini.email.recipients.value(0), s.offer ? QStringLiteral("bar@centrale.it") : QStringLiteral("ordini@dittauno.it"));
        EXPECT_EQ(docs.Rep_Ordini.documentName().startsWith(QStringLiteral("Offerta n° 12")), s.offer);
    }
}

TEST_F(OrderDocumentsTest, NetRowQuotationFreeRowTransportAndSubAgent)
{
    // A delivery address for the client, whose printed lines are checked below.
    db().exec(QStringLiteral("INSERT INTO DestCliente (IdCliente, Destinaz, DestInd, DestCAP, DestLoc, DestProv) "
                             "VALUES (?, 'Magazzino', 'Via Po 3', '41012', 'Carpi', 'MO')"),
              {idCli});
    const qint64 dest = db().lastInsertId();
    // The P flag makes the heading a quotation. DataCons is null, so no "Consegna :" line prints.
    const qint64 o = order(7, {{QStringLiteral("FlagPreventivo"), QStringLiteral("P")},
                               {QStringLiteral("Sc1Cli"), 10},
                               {QStringLiteral("D_SCFin"), QStringLiteral("Sconto cassa")},
                               {QStringLiteral("P_SCFin"), 2},
                               {QStringLiteral("IdTrasp"), 3},
                               {QStringLiteral("CostoTrasportoIvato"), 12.2},
                               {QStringLiteral("IdDest"), dest},
                               {QStringLiteral("CodSubAge"), QStringLiteral("LV")},
                               {QStringLiteral("Ind_Omaggio"), QStringLiteral("Omaggio Uno")},
                               {QStringLiteral("DataCons"), QVariant()}});
    NewOrderRow net = row(QStringLiteral("A1"), 1, 90);
    net.accisaArt = core::Money::fromInt(10);
    // flagSC "N" makes the row net. With the only priced row net, no Sc.Cli., Netto Ordine or Sc.
    // Cliente text prints, although Sc1Cli is 10.
    net.flagSC = QStringLiteral("N");
    append(o, net);
    // The price-0 row prints as a gift, with the order's Ind_Omaggio text before the description
    // and size/colour text. Its note prints as a separate item.
    NewOrderRow gift = row(QStringLiteral("A2"), 2, 0);
    gift.notaArt = QStringLiteral("Confezione regalo");
    gift.tgColore = QStringLiteral("75 cl / Bianco");
    append(o, gift);

    OrderDocuments docs(db(), {});
    docs.setOrder(o);
    docs.setKind(PrintKind::order());
    const QStringList texts = pageTexts(docs.Rep_Ordini);
    const std::string all = texts.join(u'\n').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("P R E V E N T I V O   D' O R D I N E"))) << all;
    EXPECT_FALSE(texts.contains(QStringLiteral("Sc.Cli.:"))) << all;
    EXPECT_FALSE(texts.filter(QStringLiteral("Netto Ordine")).size()) << all;
    EXPECT_FALSE(texts.filter(QStringLiteral("Sc. Cliente")).size()) << all;
    // The net row takes no client discount: 2 % of 90, the model's own net value 98,20.
    EXPECT_TRUE(texts.contains(QStringLiteral("Sconto cassa : € 1,80"))) << all;
    EXPECT_TRUE(texts.contains(QStringLiteral("Totale imponibile :  € 98,20"))) << all;
    EXPECT_TRUE(texts.contains(QStringLiteral("Trasporto IVA comp.:  € 12,20"))) << all;
    EXPECT_TRUE(texts.contains(QStringLiteral("Omaggio Uno Vino bianco - 75 cl / Bianco"))) << all;
    EXPECT_TRUE(texts.contains(QStringLiteral("Confezione regalo"))) << all;
    EXPECT_TRUE(texts.contains(QStringLiteral("Luigi Verdi"))) << all;
    EXPECT_TRUE(texts.contains(QStringLiteral("Magazzino  Via Po 3"))) << all;
    EXPECT_TRUE(texts.contains(QStringLiteral("41012  Carpi  MO"))) << all;
    EXPECT_FALSE(texts.contains(QStringLiteral("Consegna :"))) << all;   // no delivery date
    EXPECT_FALSE(texts.contains(QStringLiteral("DISTINTA ARTICOLI IN ORDINE"))) << all;
}

TEST_F(OrderDocumentsTest, ExciseListUnitPriceDecimalsAndPacks)
{
    // With these settings the order prints the excise list after the totals, and the unit price
    // 1,2345 shows as 1,235. The pack of 6 set on A1 gives the per-piece value.
    db().exec(QStringLiteral("UPDATE Mandante SET Flg_Accisa = 'S' WHERE Idmand = ?"), {idMand});
    db().exec(QStringLiteral("UPDATE Articoli SET QtaConfezione = 6 WHERE CodiceArticolo = 'A1'"));
    db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num02 = 3, P_Bool09 = 'N'"));
    const qint64 o = order(3);
    NewOrderRow r = row(QStringLiteral("A1"), 2, 1.2345);
    r.accisaArt = core::Money::fromDouble(0.5);
    append(o, r);

    OrderDocuments docs(db(), {});
    docs.setOrder(o);
    const QString text = pdfOf(docs.Rep_Ordini, QStringLiteral("accise.pdf"));
    // 2 x 1,235 + 2 x 0,50 = 3,47: per unit sold 1,735, per piece of its pack of 6 0,289.
    for (const char* line : {"€ 1,235", "€ 3,47", "DISTINTA ARTICOLI IN ORDINE", "Descrizione Articolo", "Qta x Conf",
                             "Vino rosso € 0,50 6 € 1,74 € 0,29"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Tot. colli"))) << text.toStdString();   // packs total only in pieces
    EXPECT_LT(text.indexOf(QStringLiteral("Totale imponibile")), text.indexOf(QStringLiteral("DISTINTA ARTICOLI IN ORDINE")));
}

TEST_F(OrderDocumentsTest, AnOrderWithoutRowsAndALongOneOverPages)
{
    OrderDocuments docs(db(), {});
    // An order with no rows still prints the totals block, at zero.
    docs.setOrder(order(1));
    QStringList texts = pageTexts(docs.Rep_Ordini);
    EXPECT_TRUE(texts.contains(QStringLiteral("Totale imponibile :  € 0,00"))) << texts.join(u'\n').toStdString();

    const qint64 o = order(2);
    // 50 rows alternating A2 and A1, with quantities from 1 to 50, force at least two pages.
    for (int i = 0; i < 50; ++i)
        append(o, row(i % 2 ? QStringLiteral("A1") : QStringLiteral("A2"), 1 + i, 2.5));
    docs.setOrder(o);
    texts = pageTexts(docs.Rep_Ordini);
    const int pages = docs.Rep_Ordini.pageCount();
    EXPECT_GE(pages, 2);
    // The last page number appears as "Pagina n di n", so the page count is known while the pages
    // are printed. Each page repeats the column titles once.
    EXPECT_TRUE(texts.contains(QStringLiteral("Pagina %1 di %1").arg(pages))) << texts.join(u'\n').toStdString();
    EXPECT_EQ(texts.count(QStringLiteral("Cod. Articolo")), pages);   // the column titles on every page
}

TEST_F(OrderDocumentsTest, CommissionAndVatInclusiveDocuments)
{
    // The example order loses its sub-agent and gains a gift row and a row with its own discounts
    // and an 8% commission.
    const qint64 o = exampleOrder({{QStringLiteral("CodSubAge"), QVariant()}});
    NewOrderRow gift = row(QStringLiteral("A2"), 1, 0);
    gift.tgColore = QStringLiteral("75 cl / Bianco");
    append(o, gift);
    NewOrderRow withCommission = row(QStringLiteral("A2"), 4, 5);
    withCommission.provvDitta = 8;
    withCommission.sc1 = 10;
    withCommission.scontoProv = 2.5;
    append(o, withCommission);

    OrderDocuments docs(db(), {});
    docs.setOrder(o);
    // The commission document gives the client's place without the nation. Its mail subject has no
    // client name, and its body is empty.
    const QString provv = pdfOf(docs.Rep_Ord_Provv, QStringLiteral("provv.pdf"));
    // 4 x 5 less 10 % and 2,5 % = 17,55; after the client's 10 % 15,795; 8 % of it 1,26.
    for (const char* line : {"< OMAGGIO > Vino bianco", "Tot. Provvigione : € 1,26", "Prz. Unitario", "Provvigioni",
                             "Sconto cli. : 10", "Data Ordine : 12/09/2019", "41100 Modena MO"})
        EXPECT_TRUE(provv.contains(QString::fromUtf8(line))) << line << "\n" << provv.toStdString();
    EXPECT_FALSE(provv.contains(QStringLiteral("Italia")));
    EXPECT_EQ(docs.Rep_Ord_Provv.email.subject, QStringLiteral("Ordine n° 12 del 12/09/2019"));
    EXPECT_TRUE(docs.Rep_Ord_Provv.email.body.isEmpty());

    // The VAT-inclusive document prints no taxable-total line and no PEC line.
    const QString ivato = pdfOf(docs.Rep_Ord_Ivato, QStringLiteral("ivato.pdf"));
    // 122,00 and 21,41 after the client and financial discounts (the excise undiscounted): 109,04 + 18,88.
    for (const char* line : {"Costo con IVA", "€ 122,00", "Omaggio Uno Vino bianco - 75 cl / Bianco", "10+2,5",
                             "Totale ordine IVA Comp. : € 127,93", "Sc.Cli.: 10"})
        EXPECT_TRUE(ivato.contains(QString::fromUtf8(line))) << line << "\n" << ivato.toStdString();
    EXPECT_FALSE(ivato.contains(QStringLiteral("PEC :")));
    EXPECT_FALSE(ivato.contains(QStringLiteral("Totale imponibile")));
}

TEST_F(OrderDocumentsTest, SizeColourDocumentsInLandscape)
{
    // The principal's size/colour flag and the article's size set S;M;L;XL give the matrix its
    // columns.
    db().exec(QStringLiteral("UPDATE Mandante SET Flg_TaglieColori = 'S' WHERE Idmand = ?"), {idMand});
    db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Num03 = 1"));
    article(QStringLiteral("MAGLIA"), 0, {{QStringLiteral("SetTaglie"), QStringLiteral("S;M;L;XL")},
                                          {QStringLiteral("DesArticolo"), QStringLiteral("Maglia cotone")}});
    const qint64 o = order(5, {{QStringLiteral("Sc1Cli"), 5}});
    // Three rows of one article in Rosso, sizes L, S and XL, with 2, 1 and 3 pieces at 10 each.
    // The matrix lists the sizes in set order S L XL, with 1,0 2,0 3,0 and a total of 6,0.
    for (const auto& [size, qta] : {std::pair{"L", 2.0}, std::pair{"S", 1.0}, std::pair{"XL", 3.0}}) {
        NewOrderRow r = row(QStringLiteral("MAGLIA"), qta, 10);
        r.tgColore = QString::fromUtf8(size) + QStringLiteral(" / Rosso");
        append(o, r);
    }

    OrderDocuments docs(db(), {});
    docs.setOrder(o);
    // buildSizeColourGrid must return false before either matrix report is printed.
    ASSERT_FALSE(docs.buildSizeColourGrid());
    for (reports::Report* r : {&docs.Rep_Ord_TGC, &docs.Rep_Ord_TGC2}) {
        // Rep_Ord_TGC prints costs with VAT and Rep_Ord_TGC2 without: 60,00 becomes 73,20 with
        // 22%. After the 5% client discount, 57,00 is taxable and 69,54 includes VAT.
        const bool withVat = r == &docs.Rep_Ord_TGC;
        const QString text = pdfOf(*r, withVat ? QStringLiteral("tgc.pdf") : QStringLiteral("tgc2.pdf"));
        // Both matrices are landscape pages of 842 by 595 points.
        EXPECT_EQ(r->pageSize(), QSizeF(842, 595));
        for (const char* line : {"MAGLIA - Maglia cotone", "Misure e Taglie", "S L XL", "1,0 2,0 3,0", "Rosso PZ", "6,0",
                                 withVat ? "Costo Iva incl." : "Costo Iva escl.", withVat ? "€ 73,20" : "€ 60,00",
                                 "Totale imponibile : € 57,00", "Totale ordine con IVA : € 69,54", "Tot. quantità : 6,00",
                                 "Netto Ordine : € 57,00", "Sc. Cliente (5%) : € 3,00", "Sc.Cli.: 5"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    }
}

// The page model of one order, reviewed: tests/orders/golden/ordine-12.txt.
TEST_F(OrderDocumentsTest, GoldenPageModelOfOneOrder)
{
    db().exec(QStringLiteral("UPDATE Parametri_Vex SET P_Bool01 = 'T'"));
    const qint64 o = exampleOrder({{QStringLiteral("CodSubAge"), QStringLiteral("LV")},
                                   {QStringLiteral("Pagamento"), QStringLiteral("30 gg d.f.")},
                                   {QStringLiteral("Annotazioni"), QStringLiteral("Chiuso il lunedì")}});
    // A second row of 6 pieces at 4,5, with its own 10% discount and a note.
    NewOrderRow second = row(QStringLiteral("A2"), 6, 4.5);
    second.sc1 = 10;
    second.notaArt = QStringLiteral("Consegna al mattino");
    append(o, second);
    OrderDocuments docs(db(), {});
    docs.setOrder(o);
    // The joined page texts, ending with a newline, must equal the stored golden file.
    EXPECT_TRUE(testing_support::matchesGoldenFile(QStringLiteral(QT_TESTCASE_SOURCEDIR "/golden/ordine-12.txt"),
                                                   pageTexts(docs.Rep_Ordini).join(u'\n') + u'\n'));
}

TEST_F(OrderDocumentsTest, LogosOfPrincipalAndAgentOnlyWhenTheirFilesExist)
{
    const QString logo = QDir(c.dataDir()).filePath(QStringLiteral("logo.png"));
    // A small solid image is saved as a real file, so an existing logo path can be told from a
    // missing one.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(logo));
    const qint64 o = exampleOrder();
    OrderDocuments docs(db(), {});
    docs.setOrder(o);
    // Prepares the report again and collects the picture paths found on its first page.
    const auto pictures = [&docs](reports::Report& r) {
        r.prepare();
        QStringList paths;
        for (const reports::PageItem& item : r.page(0).items) {
            if (item.kind == reports::PageItem::Kind::Picture)
                paths << item.picturePath;
        }
        return paths;
    };
    // The agent's logo path names no file, so the order sheet shows only the principal's logo.
    // Next, the principal's logo is blank and the agent's exists, so the VAT-inclusive and
    // commission documents show the agent's logo.
    db().exec(QStringLiteral("UPDATE Mandante SET LogoDitta = ?"), {logo});
    db().exec(QStringLiteral("UPDATE Rivova SET LogoAgente = '/non/esiste.png'"));
    EXPECT_EQ(pictures(docs.Rep_Ordini), QStringList{logo});
    db().exec(QStringLiteral("UPDATE Mandante SET LogoDitta = ''"));
    db().exec(QStringLiteral("UPDATE Rivova SET LogoAgente = ?"), {logo});
    EXPECT_EQ(pictures(docs.Rep_Ord_Ivato), QStringList{logo});
    EXPECT_EQ(pictures(docs.Rep_Ord_Provv), QStringList{logo});
}

// The order sheet and the matrix remember how their last print went: a cancelled dialog, the printer.
TEST_F(OrderDocumentsTest, PrintingTellsTheDialogsOutcomeAndThePrinter)
{
    OrderDocuments docs(db(), {});
    docs.setOrder(exampleOrder());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QDir(c.dataDir()).filePath(QStringLiteral("stampa.pdf")));
    // Flag_ModalResult is 0 before any print, 2 after a cancelled dialog and 1 after a completed
    // print. The printer name stays empty until a print goes through.
    EXPECT_EQ(docs.Flag_ModalResult, 0);
    EXPECT_TRUE(reports::print(docs.Rep_Ordini, c.fakes.printing, printer, nullptr).cancelled);
    EXPECT_EQ(docs.Flag_ModalResult, 2);
    EXPECT_TRUE(docs.NomeStampanteInUso.isEmpty());

    // The fake dialog now accepts, so the second print reaches the PDF printer and takes the
    // fake's printer name.
    c.fakes.printing.accept = true;
    ASSERT_FALSE(docs.buildSizeColourGrid());
    EXPECT_TRUE(reports::print(docs.Rep_Ord_TGC2, c.fakes.printing, printer, nullptr).printed);
    EXPECT_EQ(docs.Flag_ModalResult, 1);
    EXPECT_EQ(docs.NomeStampanteInUso, QStringLiteral("Stampante di prova"));
    EXPECT_TRUE(testing_support::pdfLines(printer.outputFileName()).join(u'\n').contains(QStringLiteral("Costo Iva escl.")));
}

TEST_F(OrderDocumentsTest, AMissingOrderIsRefusedWithAMessage)
{
    OrderDocuments docs(db(), {});
    // Key 999 names no order, so preparing yields this message instead of pages.
    docs.setOrder(999);
    const std::optional<QString> failure = reports::prepareFailure(docs.Rep_Ordini);
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, QStringLiteral("L'ordine da stampare non esiste più."));
}

// A client's name and e-mail as long as their fields hold: in the order with commissions they go on in
// a second line beside their captions, whole, and the rows below move down (before, the name was cut at
// "P.IVA :" and the e-mail ran into "Referente :"; the layout check of every printed report tells).
TEST_F(OrderDocumentsTest, LongClientNameAndEmailWrapWholeInTheOrderWithCommissions)
{
    // A name and an e-mail as long as their fields hold, plus a contact so the Referente caption
    // prints.
    const QString name = QStringLiteral("Boutique Aurora (Esempio di cliente con una ragione sociale lunga) S.r.l.");
    const QString mail = QStringLiteral("amministrazione.ordini@boutique-aurora-esempio.example");
    db().exec(QStringLiteral("UPDATE Cliente SET RagioneSociale = ?, EMail = ?, Contatto = 'Anna Verdi' WHERE IdCliente = ?"),
              {name, mail, idCli});
    OrderDocuments docs(db(), {});
    docs.setOrder(exampleOrder());
    // Positions are read from the prepared page model. Each long text must end before the caption
    // to its right, and the name must be taller than one line (over 12). The destination row must
    // start below the e-mail.
    docs.Rep_Ord_Provv.prepare();
    const reports::Page page = docs.Rep_Ord_Provv.page(0);
    const auto item = [&](const QString& text) -> const reports::PageItem* {
        for (const reports::PageItem& i : page.items) {
            if (i.text.contains(text))
                return &i;
        }
        return nullptr;
    };
    const reports::PageItem* client = item(name);
    const reports::PageItem* email = item(mail);
    const reports::PageItem* vat = item(QStringLiteral("P.IVA :"));
    const reports::PageItem* contact = item(QStringLiteral("Referente :"));
    const reports::PageItem* destination = item(QStringLiteral("Destinaz. :"));
    ASSERT_TRUE(client && email && vat && contact && destination);
    EXPECT_LE(client->rect.right(), vat->rect.left());
    EXPECT_LE(email->rect.right(), contact->rect.left());
    EXPECT_GT(client->rect.height(), 12);   // more than one line
    EXPECT_GE(destination->rect.top(), email->rect.bottom());
    // simplified() collapses the PDF's line breaks and runs of spaces, so each checked piece reads
    // across the wrapped line and the caption beside it.
    const QString text = pdfOf(docs.Rep_Ord_Provv, QStringLiteral("provv-lungo.pdf")).simplified();
    // Line by line, beside the captions of the same row.
    for (const char* part : {"Cliente : Boutique Aurora P.IVA :", "(Esempio di cliente con una ragione sociale lunga) S.r.l.",
                             "E-Mail : amministrazione.ordini Referente : Anna Verdi", "@boutique-aurora-ese"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
}
