/*
 * Checks how order rows with a "size / colour" value become print lines. sizeColourRows reads an
 * order's rows, each with its size's position in the article's list. sizeColourGrid turns those
 * rows into lines per article and colour, with the sizes as columns. Its second argument is the
 * number quoted in the refusal when one article uses more than 13 sizes. The fixture's sized()
 * writes size and colour as one string, the form splitTGColore takes apart.
 */
#include "OrderFixture.h"
#include "orders/SizeColourMatrix.h"

#include <gtest/gtest.h>

using namespace orders;
using orders_test::OrderFixture;

namespace {

// Reads only the first `columns` entries of tgc, the ones the line fills.
QStringList sizesOf(const MemAppoTGColFinale& line)
{
    QStringList sizes;
    for (int i = 0; i < line.columns; ++i)
        sizes << line.tgc[size_t(i)];
    return sizes;
}

class SizeColourMatrix : public OrderFixture {
protected:
    // A row of the article `code` in size and colour "size / colour".
    qint64 sized(qint64 codOrd, const QString& code, const QString& size, const QString& colour, double qta, double price = 10)
    {
        // row() sets the article, quantity and price; only tgColore is added here, in the " / "
        // form that splitTGColore splits.
        NewOrderRow r = row(code, qta, price);
        r.tgColore = size + QStringLiteral(" / ") + colour;
        return append(codOrd, r);
    }
};

} // namespace

TEST(SizeColourMatrixRules, SplitAndPositionOfSizes)
{
    EXPECT_EQ(splitTGColore(QStringLiteral("L / Rosso")).size, QStringLiteral("L"));
    EXPECT_EQ(splitTGColore(QStringLiteral("L / Rosso")).colour, QStringLiteral("Rosso"));
    EXPECT_EQ(splitTGColore(QStringLiteral("42 / Blu notte")).colour, QStringLiteral("Blu notte"));
    EXPECT_TRUE(splitTGColore({}).size.isEmpty());
    EXPECT_TRUE(splitTGColore({}).colour.isEmpty());

    struct Case {
        const char* list;
        const char* size;
        int position;
    };
    // Positions count from 1 and match a whole size, trimmed and ignoring case; 0 means the size
    // is absent, and an empty list puts any size first.
    const Case cases[] = {
        {"S;M;L;XL", "L", 3},
        {"XS;M;S", "S", 3},      // a whole size: "S" is not the S inside "XS"
        {"XS;M;S", "XS", 1},
        {"XS;M;S", " M ", 2},
        {"XS;M;S", "XXL", 0},    // not in the list
        {"", "L", 1},            // no list
        {"s;m;l", "M", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(posizioneTaglia(QString::fromUtf8(c.list), QString::fromUtf8(c.size)), c.position) << c.list << " " << c.size;
}

TEST_F(SizeColourMatrix, SizesInTheOrderOfTheArticlesListOneLinePerColour)
{
    article(QStringLiteral("MAGLIA"), 0, {{QStringLiteral("SetTaglie"), QStringLiteral("S;M;L;XL")},
                                          {QStringLiteral("DesArticolo"), QStringLiteral("Maglia cotone ")}});
    article(QStringLiteral("GONNA"), 0, {{QStringLiteral("SetTaglie"), QStringLiteral("XS;M;S")}});
    const qint64 o = order(1);
    sized(o, QStringLiteral("MAGLIA"), QStringLiteral("L"), QStringLiteral("Rosso"), 2, 10);
    sized(o, QStringLiteral("MAGLIA"), QStringLiteral("S"), QStringLiteral("Rosso"), 1, 11);
    sized(o, QStringLiteral("MAGLIA"), QStringLiteral("XL"), QStringLiteral("Rosso"), 3, 12);
    sized(o, QStringLiteral("MAGLIA"), QStringLiteral("M"), QStringLiteral("Blu"), 4, 10);
    sized(o, QStringLiteral("GONNA"), QStringLiteral("S"), QStringLiteral("Nero"), 1);
    sized(o, QStringLiteral("GONNA"), QStringLiteral("M"), QStringLiteral("Nero"), 1);
    sized(o, QStringLiteral("GONNA"), QStringLiteral("XS"), QStringLiteral("Nero"), 1);
    sized(o, QStringLiteral("GONNA"), QStringLiteral("M"), QStringLiteral("Nero"), 2);   // the same size twice: two columns

    // The lines come out GONNA first, then MAGLIA's colours Blu and Rosso. Within a line the sizes
    // follow the article's list, so GONNA reads XS, M, M, S with quantity 1+1+1+2 = 5.
    const SizeColourGrid grid = sizeColourGrid(sizeColourRows(db(), o), QStringLiteral("051 1"));
    ASSERT_FALSE(grid.refusal);
    ASSERT_EQ(grid.lines.size(), 3u);
    const MemAppoTGColFinale& gonna = grid.lines[0];
    EXPECT_EQ(gonna.codArt, QStringLiteral("GONNA"));
    EXPECT_EQ(sizesOf(gonna), (QStringList{QStringLiteral("XS"), QStringLiteral("M"), QStringLiteral("M"), QStringLiteral("S")}));
    EXPECT_EQ(gonna.qta, 5);

    const MemAppoTGColFinale& blu = grid.lines[1];
    const MemAppoTGColFinale& rosso = grid.lines[2];
    EXPECT_EQ(blu.colore, QStringLiteral("Blu"));
    EXPECT_EQ(rosso.colore, QStringLiteral("Rosso"));
    // Rosso's S, L and XL carry quantities 1, 2, 3 and prices 11, 10, 12, so one column index
    // holds the quantity and price of the same size.
    EXPECT_EQ(sizesOf(rosso), (QStringList{QStringLiteral("S"), QStringLiteral("L"), QStringLiteral("XL")}));
    EXPECT_EQ(rosso.qtgc[0], 1);
    EXPECT_EQ(rosso.qtgc[1], 2);
    EXPECT_EQ(rosso.ptgc[2], core::Money::fromInt(12));
    EXPECT_EQ(rosso.qta, 6);
    // The sums: 11 + 20 + 36, and the same plus 22 % VAT row by row.
    EXPECT_EQ(rosso.totArt, core::Money::fromInt(67));
    EXPECT_EQ(rosso.totArtIvato, orders_test::money("81.74"));
    // The trailing space of the article's description is dropped before it is joined to the code.
    EXPECT_EQ(rosso.desArtCompleto, QStringLiteral("MAGLIA - Maglia cotone"));
    EXPECT_EQ(rosso.sconto, QStringLiteral("0"));
}

TEST_F(SizeColourMatrix, ThirteenSizesPrintAFourteenthIsRefused)
{
    article(QStringLiteral("CALZA"));
    const qint64 o = order(1);
    // Sizes 31 to 43 fill exactly 13 columns; the 44 added afterwards is the fourteenth and turns
    // the grid into a refusal that quotes the number passed in.
    for (int i = 1; i <= 13; ++i)
        sized(o, QStringLiteral("CALZA"), QString::number(30 + i), QStringLiteral("Bianco"), 1);
    SizeColourGrid grid = sizeColourGrid(sizeColourRows(db(), o), QStringLiteral("051 1"));
    ASSERT_FALSE(grid.refusal);
    EXPECT_EQ(grid.lines.at(0).columns, 13);

    sized(o, QStringLiteral("CALZA"), QStringLiteral("44"), QStringLiteral("Bianco"), 1);
    grid = sizeColourGrid(sizeColourRows(db(), o), QStringLiteral("051 1"));
    ASSERT_TRUE(grid.refusal);
    EXPECT_EQ(*grid.refusal, QStringLiteral("Sono state utilizzate più di 13 Taglie/misure \r\nper uno stesso Articolo. La Stampa "
                                            "richiesta non è consentita. \r\nContattare il Servizio Clienti al 051 1"));
}

TEST_F(SizeColourMatrix, RowsWithoutSizesOrArticleStillHaveTheirLine)
{
    article(QStringLiteral("A1"), 0, {{QStringLiteral("ImmagineArt"), QStringLiteral("/foto/a1.jpg")}});
    const qint64 o = order(1);
    append(o, row(QStringLiteral("A1"), 2, 5));
    append(o, row(QStringLiteral("A1"), 3, 5));
    NewOrderRow gone = row(QStringLiteral("SPARITO"), 1, 7);
    // These discounts come back as "10+2,5": sc1 first, then scontoProv, written with a decimal
    // comma.
    gone.scontoProv = 2.5;
    gone.sc1 = 10;
    append(o, gone);

    const std::vector<MemAppoTGC> rows = sizeColourRows(db(), o);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].posizione, 1);
    EXPECT_EQ(rows[0].immagineArt, QStringLiteral("/foto/a1.jpg"));
    // -1 marks a row whose article was never created; A1 exists but has no size list, and gets 1
    // like any size against an empty list.
    EXPECT_EQ(rows[2].posizione, -1);
    EXPECT_TRUE(rows[2].immagineArt.isEmpty());
    EXPECT_EQ(rows[2].sconto, QStringLiteral("10+2,5"));

    const SizeColourGrid grid = sizeColourGrid(rows, {});
    ASSERT_EQ(grid.lines.size(), 2u);
    // With no sizes to order by, the rows fill the columns one after another, so A1's quantities
    // add up to 2+3 = 5.
    EXPECT_EQ(grid.lines[0].columns, 2);   // the rows of one article side by side, with empty sizes
    EXPECT_EQ(sizesOf(grid.lines[0]), (QStringList{QString(), QString()}));
    EXPECT_EQ(grid.lines[0].qta, 5);
    // A missing article still gets a description, made of its code and an empty name.
    EXPECT_EQ(grid.lines[1].desArtCompleto, QStringLiteral("SPARITO - "));

    // An order with no rows gives no lines and no refusal.
    EXPECT_TRUE(sizeColourGrid(sizeColourRows(db(), order(2)), {}).lines.empty());
}
