// "Ordina" of the article picker: the row each list gives, the commission rules, and the insertion tab
// by tab with its questions, its failures and the stock.

#include "OrderFixture.h"

#include "db/Database.h"
#include "orders/PickerInsert.h"
#include "orders/PickerLists.h"

using core::Money;
using orders::PickerListKind;
using orders::PickerTab;
using orders_test::money;
using principals::PriceList;

namespace {

// The values of one picker row by field name.
std::function<QVariant(const QString&)> values(const QVariantHash& row)
{
    return [row](const QString& name) { return row.value(name); };
}

PickerTab tabOf(PickerListKind kind, PriceList list = PriceList::Base)
{
    PickerTab tab;
    tab.kind = kind;
    tab.list = list;
    return tab;
}

// Rule A on the price lists (the list's own agent and sub-agent rates), rule B on the most-moved list
// (the sub-agent's rate at the principal, the article's own ignored).
TEST(PickerRow, CommissionRulesAAndB)
{
    struct Case {
        const char* name;
        PickerListKind kind;
        std::optional<double> subAgent;
        double q;
        double provvDitta;
        double provvAge;
    };
    const Case cases[] = {
        {"list, article sub rate 0", PickerListKind::PriceList, 3.0, 0, 3, 5},
        {"list, article sub rate 2", PickerListKind::PriceList, 3.0, 2, 2, 6},
        {"list, no sub-agent", PickerListKind::PriceList, std::nullopt, 2, 8, 0},
        {"most-moved", PickerListKind::MostMoved, 3.0, 2, 3, 5},
        {"most-moved, no sub-agent", PickerListKind::MostMoved, std::nullopt, 2, 8, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const QVariantHash row{{QStringLiteral("CodiceArticolo"), QStringLiteral("A")}, {QStringLiteral("ProvvProd_L3"), 8},
                               {QStringLiteral("ProvvProdSub_L3"), k.q},        {QStringLiteral("ProvvProdotto"), 8},
                               {QStringLiteral("ProvvProdottoSub"), k.q}};
        const auto r = orders::pickerRow(tabOf(k.kind, PriceList::L3), values(row), k.subAgent);
        EXPECT_EQ(r.provvDitta, k.provvDitta);
        EXPECT_EQ(r.provvAge, k.provvAge);
    }
}

// What each list puts into the row: the list's price and discounts, or on an offer the offer price with
// every discount 0 and the list price kept; an earlier line repeated as it was.
TEST(PickerRow, PricesAndDiscountsByList)
{
    const QVariantHash listRow{{QStringLiteral("CodiceArticolo"), QStringLiteral("A")}, {QStringLiteral("Stagione"), QStringLiteral("Estate")},
                               {QStringLiteral("QtaMinima"), 5},   {QStringLiteral("Prz_L1"), 10.0},
                               {QStringLiteral("Sc1_L1"), 12},     {QStringLiteral("Sc2_L1"), 5},
                               {QStringLiteral("Sc3_L1"), 0},      {QStringLiteral("Sconto4"), 2},
                               {QStringLiteral("UM"), QStringLiteral("KG")}, {QStringLiteral("AliquotaIVA"), 22},
                               {QStringLiteral("Accisa"), 0.6},    {QStringLiteral("FlagPeso"), QStringLiteral("V")},
                               {QStringLiteral("PesoProdotto"), 1.5}, {QStringLiteral("PrezzoOfferta"), 0}};
    auto r = orders::pickerRow(tabOf(PickerListKind::PriceList, PriceList::L1), values(listRow), std::nullopt);
    EXPECT_EQ(r.codArt, QStringLiteral("A"));
    EXPECT_EQ(r.stagione, QStringLiteral("Estate"));
    EXPECT_EQ(r.qta, 5);
    EXPECT_EQ(r.przUn, money("10"));
    EXPECT_EQ(r.flagOfferta, QStringLiteral("N"));
    EXPECT_EQ(std::vector<double>({r.sc1, r.sc2, r.sc3, double(r.sc4)}), (std::vector<double>{12, 5, 0, 2}));
    EXPECT_EQ(r.przListino, money("10"));
    EXPECT_EQ(r.przOfferta, Money());
    EXPECT_EQ(r.unMis, QStringLiteral("KG"));
    EXPECT_EQ(r.aliIva, 22);
    EXPECT_EQ(r.accisaArt, money("0.6"));
    EXPECT_EQ(r.flagPeso, QStringLiteral("V"));
    EXPECT_EQ(r.pesoProdotto, 1.5);
    EXPECT_EQ(r.flagConf, QStringLiteral("C"));
    EXPECT_TRUE(r.lowersStock);

    QVariantHash offerRow = listRow;
    offerRow.insert(QStringLiteral("PrezzoOfferta"), 8.0);
    r = orders::pickerRow(tabOf(PickerListKind::PriceList, PriceList::L1), values(offerRow), std::nullopt);
    EXPECT_EQ(r.przUn, money("8"));
    EXPECT_EQ(r.flagOfferta, QStringLiteral("O"));
    EXPECT_EQ(std::vector<double>({r.sc1, r.sc2, r.sc3, double(r.sc4)}), (std::vector<double>{0, 0, 0, 0}));
    EXPECT_EQ(r.przListino, money("10"));
    EXPECT_EQ(r.przOfferta, money("8"));

    const QVariantHash movedRow{{QStringLiteral("CodiceArticolo"), QStringLiteral("A")}, {QStringLiteral("UltPrezzo"), 6.5},
                                {QStringLiteral("Sconto1"), 3}, {QStringLiteral("PrezzoOfferta"), 0}};
    r = orders::pickerRow(tabOf(PickerListKind::MostMoved), values(movedRow), std::nullopt);
    EXPECT_EQ(r.przUn, money("6.5"));
    EXPECT_EQ(r.przListino, money("6.5"));
    EXPECT_EQ(r.sc1, 3);

    const QVariantHash oldLine{{QStringLiteral("CodArt"), QStringLiteral("A")}, {QStringLiteral("Qta"), 2.5},
                               {QStringLiteral("PrzUn"), 8.0}, {QStringLiteral("FlagOfferta"), QStringLiteral("O")},
                               {QStringLiteral("Sc1"), 4},  {QStringLiteral("Sc4"), 1},
                               {QStringLiteral("PrzListino"), 10.0}, {QStringLiteral("PrzOfferta"), 8.0},
                               {QStringLiteral("UnMis"), QStringLiteral("PZ")}, {QStringLiteral("AliIVA"), 10},
                               {QStringLiteral("ProvvDitta"), 7}, {QStringLiteral("ProvvAge"), 1},
                               {QStringLiteral("AccisaArt"), 0.2}};
    r = orders::pickerRow(tabOf(PickerListKind::PastOrder), values(oldLine), 3.0);
    EXPECT_EQ(r.qta, 2.5);
    EXPECT_EQ(r.przUn, money("8"));
    EXPECT_EQ(r.flagOfferta, QStringLiteral("O"));
    EXPECT_EQ(r.sc1, 4);
    EXPECT_EQ(r.sc4, 1);
    EXPECT_EQ(r.przListino, money("10"));
    EXPECT_EQ(r.provvDitta, 7);
    EXPECT_EQ(r.provvAge, 1);
    EXPECT_EQ(r.aliIva, 10);
    EXPECT_EQ(r.accisaArt, money("0.2"));
    EXPECT_EQ(r.qtaEvasa, 0);
}

class PickerInsert : public orders_test::OrderFixture {};

// Three tabs with selections: the base list confirmed (one row fails for its empty code, the next goes
// on), list 1 declined, an earlier order confirmed. Only saved rows lower the stock.
TEST_F(PickerInsert, TabsInOrderWithOneDeclinedAndOneFailingRow)
{
    article(QStringLiteral("A"), 10, {{QStringLiteral("Prz_L1"), 9.0}, {QStringLiteral("ProvvProdotto"), 8}});
    article(QStringLiteral("B"), 3);
    article(QStringLiteral("C"), 0);
    const qint64 old = order(1, {{QStringLiteral("DataOrd"), QStringLiteral("2019-03-15")}});
    append(old, row(QStringLiteral("B"), 2.5, 7));
    const qint64 current = order(2, {{QStringLiteral("CodSubAge"), QStringLiteral("LV")}});

    auto lists = orders::loadPriceLists(db(), idMand, 2, c.clock.now().date());
    db::Dataset& base = *lists[0];
    // The user corrects the quantity of A, and a code is emptied to make its row fail.
    ASSERT_TRUE(base.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("A")));
    base.edit();
    base.field(QStringLiteral("QtaMinima")).setValue(4);
    base.post();
    const db::Dataset::Bookmark a = base.bookmark();
    ASSERT_TRUE(base.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("C")));
    base.edit();
    base.field(QStringLiteral("CodiceArticolo")).setValue(QString());
    base.post();
    const db::Dataset::Bookmark empty = base.bookmark();
    ASSERT_TRUE(base.locate(QStringLiteral("CodiceArticolo"), QStringLiteral("B")));
    const db::Dataset::Bookmark b = base.bookmark();
    std::vector<orders::PastOrder> past = orders::loadLastOrders(db(), idMand, idCli);
    ASSERT_EQ(past.size(), 1u);

    std::vector<PickerTab> tabs(3);
    tabs[0] = tabOf(PickerListKind::PriceList);
    tabs[0].rows = &base;
    tabs[0].selected = {empty, b, a};   // inserted in the list's order: A, B, the emptied C
    tabs[1] = tabOf(PickerListKind::PriceList, PriceList::L1);
    tabs[1].rows = lists[1].get();
    tabs[1].selected = {lists[1]->bookmarkAt(0)};
    tabs[2] = tabOf(PickerListKind::PastOrder);
    tabs[2].caption = past.front().caption() + QStringLiteral("  ");
    tabs[2].rows = past.front().lines.get();
    tabs[2].selected = {past.front().lines->bookmarkAt(0)};

    QStringList questions;
    QStringList failures;
    QList<int> progress;
    orders::PickerInsertSteps steps;
    steps.confirm = [&questions](const QString& q) {
        questions << q;
        return !q.endsWith(QStringLiteral("dal Listino 1 ?"));
    };
    steps.progress = [&progress](int i) { progress << i; };
    steps.failed = [&failures](const QString& code, const QString&) { failures << code; };
    const auto sink = model().rowSink(current);
    const orders::PickerInsertResult result = orders::insertSelections(tabs, *sink, steps);

    EXPECT_EQ(questions, (QStringList{QStringLiteral("Confermi inserimento 3 Articoli selezionati\r\ndal Listino Base ?"),
                                      QStringLiteral("Confermi inserimento 1 Articoli selezionati\r\ndal Listino 1 ?"),
                                      QStringLiteral("Confermi inserimento 1 Articoli selezionati\r\nda Ord. 1 - 15/03/2019 ?")}));
    EXPECT_EQ(result.inserted, 3);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(failures, QStringList{QString()});
    EXPECT_EQ(progress, (QList<int>{0, 1, 2, 0}));
    const db::QueryResult rows = db().query(QStringLiteral("SELECT CodArt, Qta, PrzUn, ProvvDitta, ProvvAge FROM RigheOrdine WHERE CodOrd = ? ORDER BY PrgRiga"), {current});
    ASSERT_EQ(rows.rows.size(), 3u);
    EXPECT_EQ(rows.rows[0].at(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(rows.rows[0].at(1).toDouble(), 4);
    EXPECT_EQ(rows.rows[0].at(3).toDouble(), 3);   // the sub-agent's rate at the principal
    EXPECT_EQ(rows.rows[0].at(4).toDouble(), 5);
    EXPECT_EQ(rows.rows[1].at(0).toString(), QStringLiteral("B"));
    EXPECT_EQ(rows.rows[2].at(0).toString(), QStringLiteral("B"));
    EXPECT_EQ(rows.rows[2].at(1).toDouble(), 2.5);
    EXPECT_EQ(Money::fromDb(rows.rows[2].at(2)), money("7"));
    // A: 10 - 4; B: 3 - 1 = 2, then 2.5 taken as 2: 0; C kept its stock of 0.
    EXPECT_EQ(stock(QStringLiteral("A")), 6);
    EXPECT_EQ(stock(QStringLiteral("B")), 0);
    EXPECT_EQ(stock(QStringLiteral("C")), 0);
}

// A sink whose write fails for one article, as a full disk or a locked file would make it fail.
class FailingSink final : public masterdata::OrderRowSink {
public:
    FailingSink(masterdata::OrderRowSink& inner, QString failing) : inner_(inner), failing_(std::move(failing)) {}
    masterdata::SinkOrder order() override { return inner_.order(); }
    masterdata::AppendResult append(const masterdata::NewOrderRow& row) override
    {
        if (row.codArt == failing_)
            return {false, 0, QStringLiteral("disk I/O error")};
        return inner_.append(row);
    }

private:
    masterdata::OrderRowSink& inner_;
    QString failing_;
};

// A row that is not saved leaves the article's stock as it was; the rows after it go on.
TEST_F(PickerInsert, AFailedRowLeavesTheStock)
{
    article(QStringLiteral("A"), 7);
    article(QStringLiteral("B"), 7);
    const qint64 current = order(1);
    auto lists = orders::loadPriceLists(db(), idMand, 1, c.clock.now().date());
    PickerTab tab = tabOf(PickerListKind::PriceList);
    tab.rows = lists[0].get();
    tab.selected = {tab.rows->bookmarkAt(0), tab.rows->bookmarkAt(1)};
    const auto inner = model().rowSink(current);
    FailingSink sink(*inner, QStringLiteral("A"));
    QStringList failures;
    orders::PickerInsertSteps steps;
    steps.failed = [&failures](const QString& code, const QString& error) { failures << code + QStringLiteral(": ") + error; };
    const orders::PickerInsertResult result = orders::insertSelections({tab}, sink, steps);
    EXPECT_EQ(result.inserted, 1);
    EXPECT_EQ(failures, QStringList{QStringLiteral("A: disk I/O error")});
    EXPECT_EQ(stock(QStringLiteral("A")), 7);
    EXPECT_EQ(stock(QStringLiteral("B")), 6);
}

} // namespace
