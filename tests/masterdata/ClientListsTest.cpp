/*
 * Tests the list builders and fill functions of masterdata::lists directly against the test
 * database, with no dialogs. The fixture adds two client types and sub-agent S1. client() inserts
 * one client in province MI and returns its new id. order() inserts a header with Sc1Cli 10 and
 * one RigheOrdine row per tuple. names() reads one column from the rows a ListQuery returns. The
 * tests cover filtered lists and their sort clauses, active and inactive clients by ordered
 * amount, the last order per client and the two-year comparison.
 */
#include "common/TestContext.h"
#include "masterdata/ClientLists.h"

#include <gtest/gtest.h>

using namespace masterdata::lists;
using testing_support::TestContext;

namespace {

class ListsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        c.connected();
        exec("INSERT INTO TipoCliente (IdTipoCliente, DesTipoCliente) VALUES (1, 'Negozio'), (2, 'Ingrosso')");
        exec("INSERT INTO SubRivova (CodSubAgente, SubAgente) VALUES ('S1', 'Bruno Verdi')");
    }

    // Parameters are bound in order to the '?' placeholders of the statement.
    void exec(const char* sql, const QVariantList& params = {}) { c.db().exec(QString::fromUtf8(sql), params); }

    // The type defaults to 1 and the sub-agent and zone to NULL. Cap defaults to an empty string,
    // so it is never NULL.
    qint64 client(const QString& code, const QString& name, const QVariant& type = 1, const QVariant& sub = QVariant(),
                  const QVariant& zona = QVariant(), const QString& cap = QString())
    {
        exec("INSERT INTO Cliente (CodCli, RagioneSociale, IdTipoCliente, CodSubAge, Zona, Cap, Prov) VALUES (?, ?, ?, ?, ?, ?, 'MI')",
             {code, name, type, sub, zona, cap});
        return c.db().lastInsertId();
    }

    // An order with rows of the given values (TotArt, FlagSC, Stagione); discounts 10/0/0 on the header.
    void order(qint64 id, const QString& date, std::vector<std::tuple<double, const char*, const char*>> rows,
               const char* kind = "O", const QVariant& sub = QVariant())
    {
        // The counter is static, so CodOrd and NOrd_Ditta keep growing across every test in the
        // process and never repeat within one run.
        static int next = 1;
        const int codOrd = next++;
        exec("INSERT INTO TestaOrdine (CodOrd, DataOrd, IdMand, IdCli, NOrd_Ditta, FlagPreventivo, Sc1Cli, CodSubAge) "
             "VALUES (?, ?, 1, ?, ?, ?, 10, ?)",
             {codOrd, date, id, codOrd, QString::fromLatin1(kind), sub});
        // Each tuple (TotArt, FlagSC, Stagione) becomes one row of the same order, always with
        // article 'A' and no excise.
        for (const auto& [tot, flag, season] : rows)
            exec("INSERT INTO RigheOrdine (CodOrd, CodArt, Stagione, TotArt, TotAccisaArt, FlagSC) VALUES (?, 'A', ?, ?, 0, ?)",
                 {codOrd, QString::fromLatin1(season), tot, QString::fromLatin1(flag)});
    }

    // Column 1 is where these list queries return the client name, as the assertions below rely
    // on.
    QStringList names(const ListQuery& q, int column = 1)
    {
        QStringList list;
        for (const QVariantList& r : c.db().query(q.sql, q.params).rows)
            list << r.at(column).toString();
        return list;
    }

    TestContext c;
};

} // namespace

TEST_F(ListsFixture, FilteredListsAndTheirOrder)
{
    client(QStringLiteral("C1"), QStringLiteral("Zeta"), 1, QStringLiteral("S1"), QStringLiteral("Nord"), QStringLiteral("20100"));
    client(QStringLiteral("C2"), QStringLiteral("Alfa"), 2, QVariant(), QString(), QStringLiteral("10100"));
    // C3 carries a blank sub-agent and a NULL zone. C2 above has an empty-string zone.
    client(QStringLiteral("C3"), QStringLiteral("Beta"), 1, QStringLiteral(" "), QVariant(), QStringLiteral("30100"));
    // The apostrophe in O'Neil goes through bound parameters, and "--" is one more spelling of "no
    // sub-agent".
    client(QStringLiteral("C4"), QStringLiteral("O'Neil"), 1, QStringLiteral("--"), QStringLiteral("Nord"), QStringLiteral("00100"));

    // Type 1 returns its three clients sorted by name; C2, of type 2, is left out.
    EXPECT_EQ(names(byType(1)), (QStringList{QStringLiteral("Beta"), QStringLiteral("O'Neil"), QStringLiteral("Zeta")}));
    EXPECT_EQ(names(byProvince(QStringLiteral("MI"))).size(), 4);
    EXPECT_EQ(names(byZone(QStringLiteral("Nord"))), (QStringList{QStringLiteral("O'Neil"), QStringLiteral("Zeta")}));
    // An empty zone matches both the empty string (Alfa) and NULL (Beta).
    EXPECT_EQ(names(byZone(QString())), (QStringList{QStringLiteral("Alfa"), QStringLiteral("Beta")}));   // no zone at all
    // The agent's own clients, whatever spelling of "no sub-agent" they carry.
    EXPECT_EQ(names(bySubAgent(QString(), SortKey::Cap)),
              (QStringList{QStringLiteral("O'Neil"), QStringLiteral("Alfa"), QStringLiteral("Beta")}));
    // Only Zeta carries S1.
    EXPECT_EQ(names(bySubAgent(QStringLiteral("S1"))), QStringList{QStringLiteral("Zeta")});
    // orderBy emits the primary key, then the secondary, then RagioneSociale, each prefixed by the
    // given table name.
    EXPECT_EQ(orderBy(SortKey::Provincia, SortKey::Cap, QStringLiteral("Appo_Cli_Ordinato")),
              QStringLiteral(" ORDER BY Appo_Cli_Ordinato.Prov, Appo_Cli_Ordinato.Cap, Appo_Cli_Ordinato.RagioneSociale"));
    // A secondary key equal to the primary is written once, and without a table argument the
    // prefix is Cliente.
    EXPECT_EQ(orderBy(SortKey::Zona, SortKey::Zona), QStringLiteral(" ORDER BY Cliente.Zona, Cliente.RagioneSociale"));
}

TEST_F(ListsFixture, ActiveAndInactiveClientsAreToldApartByKey)
{
    const qint64 rossi1 = client(QStringLiteral("C1"), QStringLiteral("Rossi"));
    const qint64 rossi2 = client(QStringLiteral("C2"), QStringLiteral("Rossi"));   // same name, another client
    const qint64 quoted = client(QStringLiteral("C3"), QStringLiteral("Preventivi Srl"));
    client(QStringLiteral("C4"), QStringLiteral("Senza Tipo"), 99);
    order(rossi1, QStringLiteral("2019-03-01"), {{300, "S", ""}});
    order(quoted, QStringLiteral("2019-03-01"), {{500, "S", ""}}, "P");
    order(rossi2, QStringLiteral("2018-12-31"), {{100, "S", ""}});

    // Zero minimum and maximum pass the check, so only the period limits the active list.
    ActivityFilter f{QDate(2019, 1, 1), QDate(2019, 12, 31), core::Money(), core::Money(), true};
    EXPECT_EQ(checkActivityFilter(f), QString());
    // Only rossi1 is active. The quotation ('P') of "Preventivi Srl" does not count, and rossi2's
    // order falls on 2018-12-31, outside the period.
    const ListQuery active = byActivity(f);
    const db::QueryResult rows = c.db().query(active.sql, active.params);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows.front().at(0).toLongLong(), rossi1);
    // The last column is 300 even though FlagSC is 'S' and Sc1Cli is 10, so the amount is not
    // discounted.
    EXPECT_DOUBLE_EQ(rows.rows.front().last().toDouble(), 300);   // gross TotArt

    f.active = false;
    QStringList inactive;
    const ListQuery q = byActivity(f);
    for (const QVariantList& r : c.db().query(q.sql, q.params).rows)
        inactive << r.at(12).toString();
    // C4's type 99 has no TipoCliente row, so it appears in neither list. Telling the two Rossi
    // apart by key keeps C2 here although C1 is active.
    EXPECT_EQ(inactive, (QStringList{QStringLiteral("C3"), QStringLiteral("C2")}));   // the other Rossi stays; no type: out

    f.active = true;
    f.minimum = core::Money::fromInt(301);
    f.maximum = core::Money::fromInt(1000);
    // A minimum of 301 is above C1's total of 300, so nothing qualifies.
    EXPECT_TRUE(names(byActivity(f)).isEmpty());
    f.maximum = core::Money::fromInt(0);
    EXPECT_EQ(checkActivityFilter(f), QStringLiteral("Valori Ordinato non validi."));
    f.from = QDate(2020, 1, 1);
    // With both the period and the values invalid, the period message comes back, so the period is
    // checked first.
    EXPECT_EQ(checkActivityFilter(f), QStringLiteral("Periodo selezionato non valido."));
}

TEST_F(ListsFixture, LastOrderOfEachClientWithItsWholeAmount)
{
    const qint64 a = client(QStringLiteral("C1"), QStringLiteral("Rossi"));
    const qint64 b = client(QStringLiteral("C2"), QStringLiteral("Rossi"));
    const qint64 sub = client(QStringLiteral("C3"), QStringLiteral("Altro"), 1, QStringLiteral("S1"));
    order(a, QStringLiteral("2019-01-10"), {{50, "N", ""}});
    order(a, QStringLiteral("2019-05-10"), {{100, "S", "PE"}, {40, "N", "AI"}});   // two seasons: one order
    order(a, QStringLiteral("2019-06-10"), {{999, "N", ""}}, "P");                 // a quotation does not count
    order(b, QStringLiteral("2019-02-01"), {{70, "N", ""}});
    order(sub, QStringLiteral("2019-02-01"), {{10, "N", ""}});

    // The return value counts the clients written. Under an empty sub-agent these are a and b; the
    // S1 client is left out.
    EXPECT_EQ(fillLastOrders(c.db(), QString(), SortKey::None, SortKey::None), 2);
    // Ordering by Id returns the rows in the order they were written.
    const db::QueryResult rows = c.db().query(QStringLiteral("SELECT CodCli, DataOrd, TotaliArticoli FROM Appo_Ult_Ord_Cli ORDER BY Id"));
    ASSERT_EQ(rows.rows.size(), 2u);
    // The 'S' row takes the header's 10 % and the 'N' row does not: 100 × 0.90 + 40 = 130. The
    // later quotation is ignored, so the last order is 2019-05-10.
    EXPECT_EQ(rows.rows[0], (QVariantList{QStringLiteral("C1"), QStringLiteral("2019-05-10"), 130.0}));   // 100 less 10 % + 40
    EXPECT_EQ(rows.rows[1].at(0).toString(), QStringLiteral("C2"));
    // Under S1 only C3's order is taken.
    EXPECT_EQ(fillLastOrders(c.db(), QStringLiteral("S1"), SortKey::None, SortKey::None), 1);
}

TEST_F(ListsFixture, TwoYearsSideBySide)
{
    const qint64 a = client(QStringLiteral("A"), QStringLiteral("Anna"));
    const qint64 b = client(QStringLiteral("B"), QStringLiteral("Bice"));
    const qint64 cc = client(QStringLiteral("C"), QStringLiteral("Carla"));
    order(a, QStringLiteral("2018-04-01"), {{100, "N", ""}});
    order(b, QStringLiteral("2018-12-31"), {{50, "N", ""}});
    order(b, QStringLiteral("2019-01-01"), {{30, "N", ""}});
    order(cc, QStringLiteral("2019-09-12"), {{20, "N", ""}});
    order(cc, QStringLiteral("2019-09-13"), {{500, "N", ""}});                     // after today
    order(a, QStringLiteral("2019-02-01"), {{70, "N", ""}}, "O", QStringLiteral("S1"));   // a sub-agent's order

    // Passing 2019-09-12 as today fills one row per client with orders, three here.
    EXPECT_EQ(fillYearComparison(c.db(), QString(), QDate(2019, 9, 12)), 3);
    const ListQuery q = yearComparisonQuery(SortKey::None, SortKey::None);
    QStringList rows;
    // Column 12 is the client code, and 14 and 15 hold the previous-year and current-year totals.
    for (const QVariantList& r : c.db().query(q.sql, q.params).rows)
        rows << QStringLiteral("%1 %2/%3").arg(r.at(12).toString()).arg(r.at(14).toDouble()).arg(r.at(15).toDouble());
    // A's 2019 order carries sub-agent S1, so A shows 0 for 2019. C's order of 500 on 2019-09-13,
    // after the given day, is left out. B's orders on either side of New Year split as 50/30.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("A 100/0"), QStringLiteral("B 50/30"), QStringLiteral("C 0/20")}));
}
