// The printed price lists and cards: the rows and prices of the list queries, the page models of the
// reports (with and without discounts), and one PDF of each report read back.

#include "PriceListFixture.h"

#include "common/PdfText.h"
#include "principals/PriceListQueries.h"
#include "principals/PrincipalReports.h"
#include "reports/ReportOutput.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <optional>

using namespace principals;
using principals_test::PriceListFixture;

namespace {

// One expected row of a list query: the article code, the printed price in Espr1, whether FlagOff
// marks a running offer, and the net after the discount cascade, read from TF4.
struct Expected {
    const char* code;
    double espr1;
    bool offer;
    std::optional<double> tf4;
};

// Moves the dataset cursor from the first record to eof, so the caller's position is lost; the
// codes come back in the dataset's own order.
QStringList codesOf(db::Dataset& d)
{
    QStringList codes;
    for (d.first(); !d.eof(); d.next())
        codes << d.field(QStringLiteral("CodiceArticolo")).asString();
    return codes;
}

// A line of the read-back text holds every part.
bool hasLine(const QStringList& lines, const QStringList& parts)
{
    // Each part is a substring test, so a line may hold other text as well; an empty parts list
    // matches the first line, and no lines at all always give false.
    for (const QString& line : lines) {
        bool all = true;
        for (const QString& p : parts)
            all = all && line.contains(p);
        if (all)
            return true;
    }
    return false;
}

// Adds the report set on top of the price list data, with the principal dataset standing on Alfa
// and the article dataset on A100, the current records the lists and cards read.
class PrintFixture : public PriceListFixture {
protected:
    void SetUp() override
    {
        PriceListFixture::SetUp();
        principal = std::make_unique<db::Dataset>(c.db());
        principal->setTable(QStringLiteral("Mandante"), QStringLiteral("RagioneSociale"));
        principal->open();
        principal->locate(QStringLiteral("Idmand"), alfa);
        article = std::make_unique<db::Dataset>(c.db());
        article->setTable(QStringLiteral("Articoli"), QStringLiteral("CodiceArticolo"));
        article->open();
        article->locate(QStringLiteral("CodiceArticolo"), QStringLiteral("A100"));
        // The tests change vSconto after this point and expect the next prepare to follow the new
        // value. reports is declared after both datasets and vSconto, so it is destroyed before
        // them.
        reports = std::make_unique<PrincipalReports>(c.db(), *principal, *article, vSconto, PrintFormats{2, 0});
    }

    // Writes the report under its document name into the temporary directory and returns the text
    // lines read back from the file; a failed write is only an EXPECT, so the test still goes on
    // to the read-back.
    QStringList pdf(reports::Report& report)
    {
        const QString path = dir.filePath(report.documentName() + QStringLiteral(".pdf"));
        const reports::OutputResult written = reports::writePdf(report, path);
        EXPECT_TRUE(written.ok) << written.error.toStdString();
        return testing_support::pdfLines(path);
    }

    std::unique_ptr<db::Dataset> principal;
    std::unique_ptr<db::Dataset> article;
    QString vSconto = QStringLiteral("S");
    std::unique_ptr<PrincipalReports> reports;
    QTemporaryDir dir;
};

} // namespace

TEST_F(PriceListFixture, EveryListPricesItsArticlesByTheRuleOfItsUse)
{
    struct Case {
        PriceList list;
        PriceUse use;
        std::optional<QString> season;
        std::vector<Expected> rows;
    };
    // Worked numbers: A100 is 100 less 10% = 90, less 5% = 85.5. B200's offer of 1.5 runs until 12
    // September, the clock's day, so the printed list shows 1.5 × 6 = 9 and the season list shows
    // 1.5. C300's offer has no end date, so its list price of 10 stands. On list 2, A100 is 80
    // less 20% = 64, and C300 has no list 2 price, so it shows 0.
    const std::vector<Case> cases = {
        // Direct print: the offer (running until today) times the pack, discounts in cascade.
        {PriceList::Base, PriceUse::PrintedList, std::nullopt,
         {{"A100", 100, false, 85.5}, {"B200", 9, true, 9}, {"C300", 10, false, 10}}},
        // Through the season choice: the price of one piece.
        {PriceList::Base, PriceUse::PrintedSeasonList, std::nullopt,
         {{"A100", 100, false, 85.5}, {"B200", 1.5, true, 1.5}, {"C300", 10, false, 10}}},
        {PriceList::Base, PriceUse::PrintedSeasonList, QStringLiteral("Estate 2019"), {{"A100", 100, false, 85.5}, {"C300", 10, false, 10}}},
        // A season only the other principal uses: an empty list.
        {PriceList::Base, PriceUse::PrintedSeasonList, QStringLiteral("Primavera 2020"), {}},
        // List 2: its own price and discounts; the offer replaces its price too.
        {PriceList::L2, PriceUse::PrintedList, std::nullopt, {{"A100", 80, false, 64}, {"B200", 9, true, 9}, {"C300", 0, false, 0}}},
    };
    for (const Case& k : cases) {
        PriceListQuery query(c.db(), k.list);
        query.run({alfa, k.use, c.clock.today(), k.season});
        db::Dataset& d = query.dataset();
        // Puts the list name and the season, or Tutte, in each failure message, so the failing
        // case can be told apart.
        SCOPED_TRACE(priceListName(k.list).toStdString() + " " + k.season.value_or(QStringLiteral("Tutte")).toStdString());
        // ASSERT stops the test on a wrong count, so the row loop below never steps past the rows
        // the case expects.
        ASSERT_EQ(d.recordCount(), int(k.rows.size()));
        d.first();
        for (const Expected& e : k.rows) {
            EXPECT_EQ(d.field(QStringLiteral("CodiceArticolo")).asString(), QString::fromLatin1(e.code));
            EXPECT_EQ(d.field(QStringLiteral("Espr1")).asMoney(), core::Money::fromDouble(e.espr1)) << e.code;
            EXPECT_EQ(d.field(QStringLiteral("FlagOff")).asBool(), e.offer) << e.code;
            // Every expected row sets tf4, so the dereference reads a value.
            EXPECT_DOUBLE_EQ(d.field(QStringLiteral("TF4")).asDouble(), *e.tf4) << e.code;
            // Espr2 carries the date the query was run with, here the clock's day.
            EXPECT_EQ(d.field(QStringLiteral("Espr2")).asDate(), c.clock.today());
            d.next();
        }
    }

    // Further fields of A100 on the base list: TF1 and TF2 are the first two steps of the cascade
    // (90 and 85.5). PrzIvato is 85.5 × 1.22 = 104.31 and is compared within a tolerance because
    // it is a double.
    PriceListQuery base(c.db(), PriceList::Base);
    base.run({alfa, PriceUse::PrintedList, c.clock.today(), std::nullopt});
    db::Dataset& d = base.dataset();
    ASSERT_TRUE(d.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("A100")));
    EXPECT_DOUBLE_EQ(d.field(QStringLiteral("TF1")).asDouble(), 90);
    EXPECT_DOUBLE_EQ(d.field(QStringLiteral("TF2")).asDouble(), 85.5);
    EXPECT_NEAR(d.field(QStringLiteral("PrzIvato")).asDouble(), 104.31, 1e-9);
    EXPECT_DOUBLE_EQ(d.field(QStringLiteral("Sc1")).asDouble(), 10);
    EXPECT_DOUBLE_EQ(d.field(QStringLiteral("Sc2")).asDouble(), 5);
}

TEST_F(PriceListFixture, AllListsShowTheFivePricesTimesThePackWithoutOffers)
{
    AllListsQuery query(c.db());
    query.run(alfa);
    db::Dataset& d = query.dataset();
    // AllLists multiplies by the pack and applies no offer. B200 is 2 × 6 = 12 on the base list
    // and 3 × 6 = 18 on list 2, while C300 keeps its list price of 10.
    EXPECT_EQ(codesOf(d), (QStringList{QStringLiteral("A100"), QStringLiteral("B200"), QStringLiteral("C300")}));
    d.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("B200"));
    EXPECT_EQ(d.field(QStringLiteral("PrzBase")).asMoney(), core::Money::fromInt(12));
    EXPECT_EQ(d.field(QStringLiteral("PrzL2")).asMoney(), core::Money::fromInt(18));
    d.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("C300"));
    EXPECT_EQ(d.field(QStringLiteral("PrzBase")).asMoney(), core::Money::fromInt(10));   // its offer is not shown
}

TEST_F(PriceListFixture, TheSeasonChoiceOffersEverySeasonInUse)
{
    // The first choice is Tutte. The rest are sorted before the comparison because their order is
    // not checked, and they include Primavera 2020, which only Beta uses.
    QStringList seasons = seasonChoices(c.db());
    ASSERT_FALSE(seasons.isEmpty());
    EXPECT_EQ(seasons.takeFirst(), QStringLiteral("Tutte"));
    seasons.sort();
    EXPECT_EQ(seasons, (QStringList{QStringLiteral("Estate 2019"), QStringLiteral("Inverno 2019"), QStringLiteral("Primavera 2020")}));
}

TEST_F(PrintFixture, TheListHidesItsDiscountsOnlyWhilePrintedWithoutThem)
{
    reports::Report& r = reports->listReport(PriceList::Base);
    reports->listQuery(PriceList::Base).run({alfa, PriceUse::PrintedList, c.clock.today(), std::nullopt});
    // Each call prepares the report again, so a change of vSconto shows in the next page texts.
    const auto texts = [&] {
        r.prepare();
        EXPECT_EQ(r.pageCount(), 1);
        return r.page(0).texts();
    };
    // contains compares whole texts, so "10,00" (A100's Sc1) never matches "€ 100,00". Here 85,50
    // is A100's net, 9,00 is B200's offer times the pack and 0,25 is C300's excise.
    QStringList shown = texts();
    for (const char* t : {"Alfa Srl", "Listino Base", "Prz. scont.", "Sc1", "€ 100,00", "€ 85,50", "10,00", "5,00", "€ 9,00", "\u2611",
                          "€ 0,25", "Pagina 1 di 1"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;

    // Without discounts the column titles stay, but the net price and the discount values leave
    // the page.
    vSconto = QStringLiteral("N");
    shown = texts();
    EXPECT_FALSE(shown.contains(QStringLiteral("€ 85,50")));
    EXPECT_FALSE(shown.contains(QStringLiteral("10,00")));
    for (const char* t : {"Prz. scont.", "Sc1", "Sc3", "€ 100,00"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(t))) << t;

    vSconto = QStringLiteral("S");   // printed with discounts again
    shown = texts();
    EXPECT_TRUE(shown.contains(QStringLiteral("€ 85,50")));
    EXPECT_TRUE(shown.contains(QStringLiteral("10,00")));
}

TEST_F(PrintFixture, EachPriceListReportReadsBackFromItsPdf)
{
    // The list query runs before the report is written, because the report prints the rows that
    // query holds.
    reports->listQuery(PriceList::L2).run({alfa, PriceUse::PrintedList, c.clock.today(), std::nullopt});
    QStringList lines = pdf(reports->listReport(PriceList::L2));
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Alfa Srl")})) << testing_support::asText(lines);
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Listino 2")}));
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Cod. Articolo"), QStringLiteral("Prz. corr."), QStringLiteral("Tassa/Accisa")}));
    // The list 2 row of A100 must hold its price of 80, its discount of 20 and the net of 64 on
    // one line.
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("A100"), QStringLiteral("Camicia di lino"), QStringLiteral("€ 80,00"), QStringLiteral("20,00"),
                                QStringLiteral("€ 64,00")}))
        << testing_support::asText(lines);
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Pagina 1 di 1")}));

    // The all-lists report reads its own query, which is run first; B200 shows the pack prices 12
    // and 18.
    reports->Qry_TuttiListini.run(alfa);
    lines = pdf(reports->Rep_TuttiListini);
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Listini")}));
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Listino Base"), QStringLiteral("Listino 4"), QStringLiteral("Tassa/Accisa")}));
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("B200"), QStringLiteral("€ 12,00"), QStringLiteral("€ 18,00")}))
        << testing_support::asText(lines);
}

TEST_F(PrintFixture, TheCardsReadBackFromTheirPdf)
{
    // A 40 × 20 picture saved as PNG serves as the principal's logo here and later as the article
    // picture.
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(logo));
    c.db().exec(QStringLiteral("UPDATE Mandante SET Indirizzo = 'Via Emilia 3', Note_Piede = 'Consegna franco magazzino', LogoDitta = ? "
                               "WHERE Idmand = ?"),
                {logo, alfa});
    // The requery lets the principal dataset read the updated row before the card is loaded.
    principal->requery();
    reports->loadPrincipalCard();
    QStringList lines = pdf(reports->Rep_Scheda_Ditta);
    for (const QStringList& parts : {QStringList{QStringLiteral("Scheda Ditta")},
                                     QStringList{QStringLiteral("Rag. Sociale :"), QStringLiteral("Alfa Srl")},
                                     QStringList{QStringLiteral("Indirizzo :"), QStringLiteral("Via Emilia 3")},
                                     QStringList{QStringLiteral("Budget :"), QStringLiteral("€ 12.000,00")},
                                     QStringList{QStringLiteral("Note piè Pag. :"), QStringLiteral("Consegna franco magazzino")}})
        EXPECT_TRUE(hasLine(lines, parts)) << parts.front().toStdString() << "\n" << testing_support::asText(lines);
    // Counts only the picture items on the first page of a prepared report.
    const auto pictures = [](const reports::Report& r) {
        int n = 0;
        for (const reports::PageItem& item : r.page(0).items)
            n += item.kind == reports::PageItem::Kind::Picture ? 1 : 0;
        return n;
    };
    EXPECT_EQ(pictures(reports->Rep_Scheda_Ditta), 1);

    // The article card: the weight only for an article sold by weight; no picture file, no picture.
    reports->loadArticleCard();
    lines = pdf(reports->Rep_Articolo);
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Scheda articolo")}));
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Codice Articolo :"), QStringLiteral("A100")})) << testing_support::asText(lines);
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Listino Base :"), QStringLiteral("€ 100,00")}));
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Listino 2 :"), QStringLiteral("€ 80,00"), QStringLiteral("20,00")}));
    EXPECT_FALSE(hasLine(lines, {QStringLiteral("Peso (kg)")}));
    EXPECT_EQ(pictures(reports->Rep_Articolo), 0);

    // FlagPeso 'V' with a weight of 1.25 makes the card print the weight with three decimals, as
    // 1,250. The logo file is reused as the article picture, so the card now holds one picture.
    c.db().exec(QStringLiteral("UPDATE Articoli SET FlagPeso = 'V', PesoProdotto = 1.25, IniOfferta = '2019-09-01', ImmagineArt = ? "
                               "WHERE CodiceArticolo = 'A100'"),
                {logo});
    // The requery comes before loadArticleCard, so the card reads the updated article.
    article->requery();
    reports->loadArticleCard();
    lines = pdf(reports->Rep_Articolo);
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Peso (kg) :"), QStringLiteral("1,250")})) << testing_support::asText(lines);
    EXPECT_TRUE(hasLine(lines, {QStringLiteral("Inizio Offerta :"), QStringLiteral("01/09/2019")}));
    EXPECT_EQ(pictures(reports->Rep_Articolo), 1);
}
