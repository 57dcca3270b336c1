// The lists of the article picker: prices, the most-moved articles and the client's last orders.

#include "OrderFixture.h"

#include "db/Database.h"
#include "orders/PickerLists.h"

#include <QtCore/QDate>

using core::Money;
using orders_test::money;

namespace {

class PickerLists : public orders_test::OrderFixture {
protected:
    QDate today() const { return c.clock.now().date(); }   // 12/09/2019

    // The values of the rows of a list, as text, for one field.
    static QStringList column(db::Dataset& list, const QString& field)
    {
        QStringList values;
        const int f = list.fieldIndex(field);
        for (int r = 0; r < list.recordCount(); ++r)
            values << list.valueAt(r, f).toString();
        return values;
    }

    static QVariant value(db::Dataset& list, int row, const QString& field) { return list.valueAt(row, list.fieldIndex(field)); }
};

// The price a list shows: the pack multiplies the list price and the excise, not the offer; the offer
// runs from its first to its last day, both included; an offer of 0 is none.
TEST_F(PickerLists, RowPricesFollowThePackAndTheOfferDays)
{
    struct Case {
        const char* code;
        QVariantHash fields;
        const char* price;
        const char* excise;
        const char* offer;
    };
    const QVariantHash pack{{QStringLiteral("FlagMoltiplicatore"), QStringLiteral("S")}, {QStringLiteral("QtaConfezione"), 6},
                            {QStringLiteral("PrezzoUnitario"), 2.0}, {QStringLiteral("Accisa"), 0.10}};
    const auto with = [](QVariantHash base, const QVariantHash& more) {
        for (auto it = more.begin(); it != more.end(); ++it)
            base.insert(it.key(), it.value());
        return base;
    };
    const QVariantHash offer{{QStringLiteral("PrezzoOfferta"), 10.0}};
    const std::vector<Case> cases{
        {"PACK", with(with(pack, offer), {{QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")},
                                          {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-30")}}),
         "12.00", "0.60", "10.00"},
        {"FIRSTDAY", with(offer, {{QStringLiteral("IniOfferta"), QStringLiteral("2019-09-12")}, {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-20")}}),
         "10.00", "0.00", "10.00"},
        {"LASTDAY", with(offer, {{QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")}, {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-12")}}),
         "10.00", "0.00", "10.00"},
        {"ENDED", with(offer, {{QStringLiteral("IniOfferta"), QStringLiteral("2019-09-01")}, {QStringLiteral("FinOfferta"), QStringLiteral("2019-09-11")}}),
         "10.00", "0.00", "0.00"},
        {"NODATES", offer, "10.00", "0.00", "0.00"},
        {"PLAIN", pack, "12.00", "0.60", "0.00"},
    };
    for (const Case& k : cases)
        article(QString::fromUtf8(k.code), 0, k.fields);
    auto lists = orders::loadPriceLists(db(), idMand, 1, today());
    ASSERT_TRUE(lists[0]);
    db::Dataset& base = *lists[0];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        ASSERT_TRUE(base.locate(QStringLiteral("CodiceArticolo"), QString::fromUtf8(k.code)));
        EXPECT_EQ(base.field(QStringLiteral("PrezzoUnitario")).asMoney(), money(k.price));
        EXPECT_EQ(base.field(QStringLiteral("Accisa")).asMoney(), money(k.excise));
        EXPECT_EQ(base.field(QStringLiteral("PrezzoOfferta")).asMoney(), money(k.offer));
        EXPECT_EQ(base.field(QStringLiteral("Offerta")).asString(), QStringLiteral("N"));
    }
    // One list in use: the lists 1 to 4 are not loaded.
    for (int l = 1; l < 5; ++l)
        EXPECT_FALSE(lists[size_t(l)]) << l;
}

// Lists 1 to 4 carry their own price, discounts and rates; every list is ordered by code and gives each
// article its position among all articles of all principals.
TEST_F(PickerLists, ListsInUseCarryTheirOwnFieldsAndThePositionOfCreation)
{
    article(QStringLiteral("B"), 4, {{QStringLiteral("Prz_L2"), 7.5}, {QStringLiteral("Sc1_L2"), 12}, {QStringLiteral("ProvvProd_L2"), 6},
                                     {QStringLiteral("ProvvProdSub_L2"), 2}, {QStringLiteral("Categoria"), QStringLiteral("Bibite")}});
    article(QStringLiteral("X"), 0, {}, otherMand);
    article(QStringLiteral("A"), 0, {{QStringLiteral("ImmagineArt"), QStringLiteral("/foto/a.png")}});
    auto lists = orders::loadPriceLists(db(), idMand, 3, today());
    ASSERT_TRUE(lists[2]);
    EXPECT_FALSE(lists[3]);
    db::Dataset& l2 = *lists[2];
    EXPECT_EQ(column(l2, QStringLiteral("CodiceArticolo")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(column(l2, QStringLiteral("PosizioneArt")), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(column(l2, QStringLiteral("Immagine")).first(), QStringLiteral("/foto/a.png"));
    EXPECT_EQ(Money::fromDb(value(l2, 1, QStringLiteral("Prz_L2"))), money("7.5"));
    EXPECT_EQ(value(l2, 1, QStringLiteral("Sc1_L2")).toDouble(), 12);
    EXPECT_EQ(value(l2, 1, QStringLiteral("ProvvProd_L2")).toDouble(), 6);
    EXPECT_EQ(value(l2, 1, QStringLiteral("ProvvProdSub_L2")).toDouble(), 2);
    EXPECT_EQ(value(l2, 1, QStringLiteral("Giacenza")).toInt(), 4);
    EXPECT_EQ(value(l2, 1, QStringLiteral("Categoria")).toString(), QStringLiteral("Bibite"));
    EXPECT_FALSE(l2.hasField(QStringLiteral("PrezzoUnitario")));
}

// The client's history: the most-moved list sums every line of a code (orders and quotations), gives
// one row per season of the code with the same total, and the price of the last line or the list's; the
// work table holds one row per code.
TEST_F(PickerLists, MostMovedSumsTheClientsLinesAndTakesTheLastPrice)
{
    article(QStringLiteral("A"), 5, {{QStringLiteral("PrezzoUnitario"), 9.0}});
    article(QStringLiteral("A"), 2, {{QStringLiteral("Stagione"), QStringLiteral("Estate")}, {QStringLiteral("PrezzoUnitario"), 9.0}});
    article(QStringLiteral("B"), 0);
    const qint64 first = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2019-01-10")}});
    const qint64 quote = order(2, {{QStringLiteral("DataOrd"), QStringLiteral("2019-02-10")}, {QStringLiteral("FlagPreventivo"), QStringLiteral("P")}});
    const qint64 last = order(3, {{QStringLiteral("DataOrd"), QStringLiteral("2019-03-10")}});
    append(first, row(QStringLiteral("A"), 2, 8.0));
    append(quote, row(QStringLiteral("A"), 3, 7.0));
    append(last, row(QStringLiteral("A"), 5, 6.5));
    append(last, row(QStringLiteral("B"), 1, 10));
    append(last, row(QStringLiteral("GONE"), 40, 1));   // no longer in the price list

    for (const bool lastPrice : {true, false}) {
        SCOPED_TRACE(lastPrice);
        auto moved = orders::loadMostMoved(db(), idMand, idCli, lastPrice, today());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Appo_UltProd")), 3);
        EXPECT_EQ(column(*moved, QStringLiteral("CodiceArticolo")), (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("B")}));
        EXPECT_EQ(column(*moved, QStringLiteral("QtaMovim")), (QStringList{QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1")}));
        EXPECT_EQ(column(*moved, QStringLiteral("Stagione")).first(2), (QStringList{QStringLiteral("Art. non Stagionale"), QStringLiteral("Estate")}));
        EXPECT_EQ(column(*moved, QStringLiteral("Giacenza")).first(2), (QStringList{QStringLiteral("5"), QStringLiteral("2")}));
        EXPECT_EQ(Money::fromDb(value(*moved, 0, QStringLiteral("UltPrezzo"))), lastPrice ? money("6.5") : money("9"));
    }
    // Another client has no history.
    EXPECT_EQ(orders::loadMostMoved(db(), idMand, idCli + 1, true, today())->recordCount(), 0);
}

// The last ten orders: orders only, with lines, newest first and the higher number first on one day;
// a line whose article is gone is left out, and an order left without lines gets no page.
TEST_F(PickerLists, LastTenOrdersNewestFirstWithTheirLinesStillInTheList)
{
    article(QStringLiteral("A"), 0);
    article(QStringLiteral("B"), 0);
    for (int n = 1; n <= 12; ++n) {
        const QString date = QStringLiteral("2019-03-%1").arg(n <= 2 ? 1 : n, 2, 10, QLatin1Char('0'));
        const qint64 codOrd = order(n, {{QStringLiteral("DataOrd"), date}});
        append(codOrd, row(QStringLiteral("A"), n, 10));
    }
    // The newest, dated the same day as order 12, has only a line of a deleted article.
    const qint64 gone = order(13, {{QStringLiteral("DataOrd"), QStringLiteral("2019-03-12")}});
    append(gone, row(QStringLiteral("OLD"), 1, 1));
    const qint64 quote = order(14, {{QStringLiteral("DataOrd"), QStringLiteral("2019-04-01")}, {QStringLiteral("FlagPreventivo"), QStringLiteral("P")}});
    append(quote, row(QStringLiteral("A"), 1, 1));
    order(15, {{QStringLiteral("DataOrd"), QStringLiteral("2019-05-01")}});   // no lines
    const qint64 twelve = db().scalar(QStringLiteral("SELECT CodOrd FROM TestaOrdine WHERE NOrd_Ditta = 12")).toLongLong();
    append(twelve, row(QStringLiteral("B"), 1, 3));

    const std::vector<orders::PastOrder> past = orders::loadLastOrders(db(), idMand, idCli);
    QStringList captions;
    QList<int> positions;
    for (const orders::PastOrder& o : past) {
        captions << o.caption();
        positions << o.position;
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Ord. 12 - 12/03/2019"), QStringLiteral("Ord. 11 - 11/03/2019"),
                                     QStringLiteral("Ord. 10 - 10/03/2019"), QStringLiteral("Ord. 9 - 09/03/2019"),
                                     QStringLiteral("Ord. 8 - 08/03/2019"), QStringLiteral("Ord. 7 - 07/03/2019"),
                                     QStringLiteral("Ord. 6 - 06/03/2019"), QStringLiteral("Ord. 5 - 05/03/2019"),
                                     QStringLiteral("Ord. 4 - 04/03/2019")}));
    EXPECT_EQ(positions, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
    db::Dataset& lines = *past.front().lines;
    EXPECT_EQ(column(lines, QStringLiteral("CodArt")), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(column(lines, QStringLiteral("DesArticolo")), (QStringList{QStringLiteral("Articolo A"), QStringLiteral("Articolo B")}));
    EXPECT_EQ(value(lines, 0, QStringLiteral("Qta")).toDouble(), 12);
    // A principal without orders of the client.
    EXPECT_TRUE(orders::loadLastOrders(db(), otherMand, idCli).empty());
}

} // namespace
