// The order search: its list with TotOrdine, its checks and choices, the last-search file, and the
// link that moves the order window onto an order.

#include "OrderListsFixture.h"

#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "masterdata/OrderValues.h"
#include "db/Database.h"
#include "orders/CercaOrdiniU.h"
#include "orders/OrderSearch.h"
#include "orders/OrdersWindows.h"
#include "orders/OrdiniU.h"
#include "widgets/ChoiceBox.h"
#include "widgets/DbGrid.h"
#include "widgets/DbLookupCombo.h"

#include <QtCore/QFile>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QRadioButton>
#include <map>

namespace {

using orders::OrderCriteria;

// Runs the order search against the fixture's orders and reads the list back as pairs of order
// number and total.
class OrderSearch : public orders_test::OrderListsFixture {
protected:
    // The whole calendar year 2024, with the principal and client criteria left at their defaults.
    OrderCriteria year2024() const
    {
        OrderCriteria k;
        k.start = QDate(2024, 1, 1);
        k.end = QDate(2024, 12, 31);
        return k;
    }

    // NOrd_Ditta -> TotOrdine of the found orders, in the list's order.
    QList<std::pair<int, QString>> found(const OrderCriteria& k)
    {
        // Uses the same SQL and parameters the search builds. The order number comes from column 3
        // and TotOrdine from column 8, rounded to cents half away from zero.
        const db::QueryResult r = db().query(orders::orderSearchSql(k), orders::orderSearchParams(k));
        QList<std::pair<int, QString>> list;
        for (const QVariantList& row : r.rows)
            list.append({row.at(3).toInt(), core::Money::fromDb(row.at(8)).roundedHalfAwayFromZero(2).toPlainString()});
        return list;
    }

    // The last-search file, resolved through the paths of the fixture's data module.
    QString lastSearchPath() { return c.dm().paths().file(orders::kOrderLastSearchFile); }
};

TEST_F(OrderSearch, TotOrdineIsTheValueNetOfTheClientDiscountsWithTheExciseNeverDiscounted)
{
    // The client discounts of 10%, 5% and 0% apply in sequence, giving a factor of 0.855. P_SCFin
    // 3 does not enter TotOrdine, as the 85.5000 case shows.
    const QVariantHash discounts{{QStringLiteral("Sc1Cli"), 10}, {QStringLiteral("Sc2Cli"), 5}, {QStringLiteral("Sc3Cli"), 0},
                                 {QStringLiteral("P_SCFin"), 3}};
    struct Case {
        const char* flagSC;
        double excise;
        const char* expected;
    } cases[] = {
        {"S", 0, "85.5000"},    // 100 x 0.90 x 0.95
        {"N", 0, "100.0000"},   // a net row counts whole
        {"S", 10, "86.9500"},   // (100 - 10) x 0.855 + 10
        {"N", 10, "100.0000"},
    };
    int number = 0;
    for (const Case& k : cases) {
        ++number;
        // Orders 1 to 4 fall on 1 to 4 March 2024 with the same principal and client, so the list
        // keeps them in number order.
        const qint64 codOrd = header(number, QDate(2024, 3, number), discounts);
        // Two rows of 60 and 40 make 100, with the excise split 0.6 / 0.4 so that it sums to the
        // case's figure.
        line(codOrd, QStringLiteral("A"), 60, {{QStringLiteral("FlagSC"), QString::fromUtf8(k.flagSC)}, {QStringLiteral("TotAccisaArt"), k.excise * 0.6}});
        line(codOrd, QStringLiteral("B"), 40, {{QStringLiteral("FlagSC"), QString::fromUtf8(k.flagSC)}, {QStringLiteral("TotAccisaArt"), k.excise * 0.4}});
    }
    header(99, QDate(2024, 3, 20));   // no rows: never listed
    const QList<std::pair<int, QString>> list = found(year2024());
    ASSERT_EQ(list.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(list[i].first, i + 1);
        EXPECT_EQ(list[i].second, QString::fromUtf8(cases[i].expected)) << cases[i].flagSC << " excise " << cases[i].excise;
    }
}

// The search reads each order's total from TotaliOrdine, which the database keeps: after every kind of
// change, made through the order model or straight on the tables, it holds exactly the orders with rows,
// each with the sum of its rows' NettoRigaSenzaScFin.
TEST_F(OrderSearch, TheKeptTotalOfEveryOrderIsTheSumOfItsRowsAfterEveryKindOfChange)
{
    // Maps each order code to a total turned into Money and then into text, so both sides are
    // compared at Money's precision rather than as raw doubles.
    const auto totals = [this](const QString& sql) {
        std::map<qint64, QString> m;
        for (const QVariantList& r : db().query(sql).rows)
            m[r.at(0).toLongLong()] = core::Money::fromDouble(r.at(1).toDouble()).toPlainString();
        return m;
    };
    // The inner join leaves out orders without rows, which TotaliOrdine must leave out too.
    const QString summed = QStringLiteral("SELECT TestaOrdine.CodOrd, Sum(") + masterdata::nettoRigaSenzaScFinSql()
        + QStringLiteral(") FROM TestaOrdine INNER JOIN RigheOrdine ON TestaOrdine.CodOrd = RigheOrdine.CodOrd GROUP BY TestaOrdine.CodOrd");
    // First checks how many orders have rows, then checks that TotaliOrdine matches the summed map
    // key for key.
    const auto expectKept = [&](const char* after, size_t orders) {
        const std::map<qint64, QString> sums = totals(summed);
        EXPECT_EQ(sums.size(), orders) << after;
        EXPECT_EQ(totals(QStringLiteral("SELECT CodOrd, SommaTotOrdine FROM TotaliOrdine")), sums) << after;
    };
    article(QStringLiteral("A1"), 100);
    article(QStringLiteral("A2"), 100);
    const qint64 first = order(1, {{QStringLiteral("Sc1Cli"), 10}, {QStringLiteral("Sc2Cli"), 5}});
    const qint64 second = order(2);
    expectKept("headers without rows", 0);
    const qint64 a = append(first, row(QStringLiteral("A1"), 3, 12.35));
    const qint64 b = append(first, row(QStringLiteral("A2"), 2, 7.1));
    append(second, row(QStringLiteral("A1"), 1, 99.99));
    expectKept("rows added", 2);
    ASSERT_TRUE(model().saveRow(a, {{QStringLiteral("Qta"), 5}}).saved());
    expectKept("a row's quantity changed", 2);
    // Raw SQL bypasses the model, so only the database's own upkeep can bring TotaliOrdine up to
    // date.
    db().exec(QStringLiteral("UPDATE RigheOrdine SET FlagSC = 'N', TotAccisaArt = 2.5 WHERE PrgRiga = ?"), {b});
    expectKept("a row made net, with excise", 2);
    // One header change goes through the model and the next goes straight to the table.
    ASSERT_TRUE(model().saveHeader(first, {{QStringLiteral("Sc3Cli"), 7.5}}).saved());
    db().exec(QStringLiteral("UPDATE TestaOrdine SET Sc1Cli = 20 WHERE CodOrd = ?"), {first});
    expectKept("the header's discounts changed", 2);
    // Moving b leaves the first order with only a, so deleting a empties it.
    db().exec(QStringLiteral("UPDATE RigheOrdine SET CodOrd = ? WHERE PrgRiga = ?"), {second, b});
    expectKept("a row moved to another order", 2);
    model().deleteRow(a);
    expectKept("the first order's last row deleted", 1);
    // The first order gets a row back before the second order is deleted with its rows.
    append(first, row(QStringLiteral("A2"), 4, 3.33));
    model().deleteOrder(second);
    expectKept("an order deleted with its rows", 1);
    db().exec(QStringLiteral("DELETE FROM RigheOrdine WHERE CodOrd = ?"), {first});
    expectKept("every row deleted", 0);
}

TEST_F(OrderSearch, ThePeriodPrincipalAndClientNarrowTheListAndQuotationsAreListedToo)
{
    // Order 4 gets this second client, and order 5 uses the fixture's other principal.
    db().exec(QStringLiteral("INSERT INTO Cliente (CodCli, RagioneSociale) VALUES ('C2', 'Albergo Mare')"));
    const qint64 otherCli = db().lastInsertId();
    // Orders 1 and 2 sit on the edges of 2024 and order 3 just past it. Order 2 is a quotation and
    // is still listed.
    line(header(1, QDate(2024, 1, 1)), QStringLiteral("A"), 10);
    line(header(2, QDate(2024, 12, 31), {{QStringLiteral("FlagPreventivo"), QStringLiteral("P")}}), QStringLiteral("A"), 10);
    line(header(3, QDate(2025, 1, 1)), QStringLiteral("A"), 10);
    line(header(4, QDate(2024, 6, 1), {{QStringLiteral("IdCli"), otherCli}}), QStringLiteral("A"), 10);
    line(header(5, QDate(2024, 6, 2), {{QStringLiteral("IdMand"), otherMand}}), QStringLiteral("A"), 10);

    auto numbers = [&](const OrderCriteria& k) {
        QList<int> n;
        for (const auto& [number, total] : found(k))
            n << number;
        return n;
    };
    // By principal name ("Ditta Due" before "Ditta Uno"), then client name, then date.
    EXPECT_EQ(numbers(year2024()), (QList<int>{5, 4, 1, 2}));
    OrderCriteria k = year2024();
    k.singlePrincipal = true;
    k.idMand = idMand;
    // Narrowing to the fixture's principal drops order 5, and narrowing to its client as well
    // drops order 4.
    EXPECT_EQ(numbers(k), (QList<int>{4, 1, 2}));
    k.singleClient = true;
    k.idCli = idCli;
    EXPECT_EQ(numbers(k), (QList<int>{1, 2}));
}

TEST_F(OrderSearch, TheChecksComeInTheirOrder)
{
    // The start is after the end, and a single principal is chosen with no idMand: the period is
    // reported first.
    OrderCriteria k;
    k.start = QDate(2024, 12, 31);
    k.end = QDate(2024, 1, 1);
    k.singlePrincipal = true;
    EXPECT_EQ(k.refusal(), QStringLiteral("Periodo selezionato non valido."));
    // A one-day period is valid, so the next check is reached.
    k.end = k.start;
    EXPECT_EQ(k.refusal(), QStringLiteral("Nessuna ditta selezionata."));
    k.idMand = idMand;
    k.singleClient = true;
    EXPECT_EQ(k.refusal(), QStringLiteral("Nessun cliente selezionato."));
    k.idCli = idCli;
    // Once every check passes, the refusal is empty.
    EXPECT_EQ(k.refusal(), QString());
}

TEST_F(OrderSearch, ClosingKeepsTheCriteriaAndUltimaRicercaReopensWithThemAndSearches)
{
    line(header(7, QDate(2019, 5, 5)), QStringLiteral("A"), 10);
    {
        orders::TCercaOrdini w(c.dm());
        // A new search window opens on the whole of 2019, with principal and client both set to
        // all and the principal choice disabled.
        EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 1, 1));
        EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));
        EXPECT_FALSE(w.RG_Ditta->combo->isEnabled());
        EXPECT_EQ(w.RG_Clienti->Tutte->text(), QStringLiteral("Tutti"));
        w.DT_Ini->setDate(QDate(2019, 5, 1));
        w.reject();   // "Tutte" and "Tutti": no search was run
    }
    // Closing the window, even without a search, writes the criteria to the last-search file.
    core::IniFile ini(lastSearchPath());
    ASSERT_TRUE(ini.load());
    // An "all" choice is written as 0, and dates are written as day/month/year.
    EXPECT_EQ(ini.readString(QStringLiteral("ParametriRicerca"), QStringLiteral("CodiceDitta")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("ParametriRicerca"), QStringLiteral("CodiceCliente")), QStringLiteral("0"));
    EXPECT_EQ(ini.readString(QStringLiteral("ParametriRicerca"), QStringLiteral("DTInizio")), QStringLiteral("01/05/2019"));

    orders::TOrdini ordini(c.dm());
    // Tag 2 on the order window makes the next search window reload the file and search at once.
    ordini.vRicercaOrdTag = 2;
    orders::TCercaOrdini again(c.dm(), &ordini);
    EXPECT_EQ(again.DT_Ini->date(), QDate(2019, 5, 1));
    EXPECT_FALSE(again.RG_Ditta->single());
    EXPECT_FALSE(again.RG_Clienti->single());
    // The moved start date still includes order 7 of 5 May.
    EXPECT_EQ(again.QryCercaOrdini.recordCount(), 1);   // searched at once
}

TEST_F(OrderSearch, AMissingDateReadsAsTodayAndABadNumberAsAll)
{
    core::IniFile ini(lastSearchPath());
    // Only DTFine is written, so DTInizio is missing from the file.
    ini.writeString(QStringLiteral("ParametriRicerca"), QStringLiteral("DTFine"), QStringLiteral("31/12/2019"));
    ini.writeString(QStringLiteral("ParametriRicerca"), QStringLiteral("CodiceDitta"), QStringLiteral("abc"));
    ini.writeString(QStringLiteral("ParametriRicerca"), QStringLiteral("CodiceCliente"), QString::number(idCli));
    ASSERT_TRUE(ini.save());
    orders::TOrdini ordini(c.dm());
    ordini.vRicercaOrdTag = 2;
    orders::TCercaOrdini w(c.dm(), &ordini);
    // The missing start date reads as the fixture's today, 12 September 2019. "abc" does not read
    // as a principal code, so all principals are searched.
    EXPECT_EQ(w.DT_Ini->date(), QDate(2019, 9, 12));
    EXPECT_EQ(w.DT_Fin->date(), QDate(2019, 12, 31));
    EXPECT_FALSE(w.RG_Ditta->single());
    // A readable client code selects that client.
    EXPECT_TRUE(w.RG_Clienti->single());
    EXPECT_EQ(w.RG_Clienti->key().toLongLong(), idCli);
}

TEST_F(OrderSearch, ALinkAsksAndMovesTheOrderWindowOntoTheOrder)
{
    const qint64 first = header(1, QDate(2019, 2, 1));
    line(first, QStringLiteral("A"), 10);
    const qint64 second = header(2, QDate(2019, 3, 1));
    line(second, QStringLiteral("A"), 20);
    orders::TOrdini ordini(c.dm());
    // Tag 1 here, so the search runs only when the button is pressed.
    ordini.vRicercaOrdTag = 1;
    orders::TCercaOrdini w(c.dm(), &ordini);
    // Both 2019 orders are found, and order 1 of 1 February is row 0.
    ASSERT_TRUE(w.Btn_EseguiClick());
    ASSERT_EQ(w.QryCercaOrdini.recordCount(), 2);

    // Answering No leaves the order window where it was and closes the search as rejected.
    c.fakes.messages.answers = {platform::MessageAnswer::No};
    w.Grid_OrdiniURLOpen(0);
    EXPECT_EQ(c.fakes.messages.texts().last(), QStringLiteral("Vado all'ordine n° < 1 > ? "));
    EXPECT_EQ(w.result(), int(QDialog::Rejected));

    // Answering Yes moves the order window's header onto the first order and accepts the dialog.
    c.fakes.messages.answers = {platform::MessageAnswer::Yes};
    w.Grid_OrdiniURLOpen(0);
    EXPECT_EQ(ordini.TestaOrdine.field(QStringLiteral("CodOrd")).asInteger(), first);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
}

TEST_F(OrderSearch, TheOrderWindowOffersUltimaRicercaOnceASearchHasClosed)
{
    // The search window has to be registered before cercaOrdini can open it.
    orders::registerOrdersWindows(c.dm().windows());
    orders::TOrdini ordini(c.dm());
    // Before any search has closed, there is no last search to offer.
    EXPECT_FALSE(ordini.act_UltimaRicerca->isEnabled());
    // The fake modal loop closes the dialog at once without searching.
    c.fakes.windows.onModal = [](QDialog& d) {
        d.reject();
        return d.result();
    };
    ordini.cercaOrdini(1);
    // The file written on closing is what enables the last-search action.
    EXPECT_TRUE(QFile::exists(lastSearchPath()));
    EXPECT_TRUE(ordini.act_UltimaRicerca->isEnabled());
}

} // namespace
