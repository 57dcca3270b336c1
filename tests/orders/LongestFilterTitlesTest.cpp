// The order lists with the longest filters their headings name: a principal, a client and a sub-agent as
// long as their fields hold. Nothing is cut or overprinted (the layout check of every printed report).

#include "OrderListsFixture.h"

#include "common/LayoutCheck.h"
#include "db/Database.h"
#include "orders/Rapp_EvasoU.h"
#include "orders/ScadenzarioU.h"
#include "widgets/ChoiceBox.h"

namespace {

using testing_support::LongestFilters;

// Fixture whose SetUp rewrites every principal, client and sub-agent name to the longest filter
// values, since the updates carry no WHERE. Any heading that names a filter then has the widest
// text to lay out.
class LongestFilterTitles : public orders_test::OrderListsFixture {
protected:
    void SetUp() override
    {
        OrderListsFixture::SetUp();
        db().exec(QStringLiteral("UPDATE Mandante SET RagioneSociale = ?"), {LongestFilters::principal()});
        db().exec(QStringLiteral("UPDATE Cliente SET RagioneSociale = ?"), {LongestFilters::client()});
        db().exec(QStringLiteral("UPDATE SubRivova SET SubAgente = ?"), {LongestFilters::subAgent()});
        // The clock is fixed before the line is made, so dates the reports derive from today stay
        // the same on every run.
        c.clock.set(QDateTime(QDate(2019, 4, 10), QTime(9, 0)));
        // Adds one header numbered 7, dated 1 April 2019, with delivery on 15 April and sub-agent
        // code LV, and a single line on it. The fulfilment window's sub-agent filter below uses
        // that same LV code.
        line(header(7, QDate(2019, 4, 1), {{QStringLiteral("DataCons"), QStringLiteral("2019-04-15")}, {QStringLiteral("CodSubAge"), QStringLiteral("LV")}}),
             QStringLiteral("A"), 1234.5, {{QStringLiteral("FlagConf"), QStringLiteral("C")}});
    }
};

TEST_F(LongestFilterTitles, OrderLists)
{
    // Each window is narrowed to one principal and one client, so its heading prints their names
    // between the captions checked below. setKey must accept the fixture's keys, or the heading
    // would lack the name.
    orders::TScadenzario schedule(c.dm());
    schedule.RG_Ditta->setSingle(true);
    ASSERT_TRUE(schedule.RG_Ditta->setKey(idMand));
    schedule.RG_Clienti->setSingle(true);
    ASSERT_TRUE(schedule.RG_Clienti->setKey(idCli));
    ASSERT_TRUE(schedule.prepareReport());
    testing_support::expectLaidOutWhole(schedule.Rep_Scadenzario, {QStringLiteral("Ditta < ") + LongestFilters::principal() + QStringLiteral(" >"),
                                                                    QStringLiteral("Cliente < ") + LongestFilters::client() + QStringLiteral(" >")});

    // The fulfilment list also filters by sub-agent, so its heading carries three names, and they
    // sit after colon captions instead of between angle brackets.
    orders::TRapp_Evaso fulfilment(c.dm());
    fulfilment.RG_Ditta->setSingle(true);
    ASSERT_TRUE(fulfilment.RG_Ditta->setKey(idMand));
    fulfilment.RG_Clienti->setSingle(true);
    ASSERT_TRUE(fulfilment.RG_Clienti->setKey(idCli));
    fulfilment.RG_SubAge->setSingle(true);
    ASSERT_TRUE(fulfilment.RG_SubAge->setKey(QStringLiteral("LV")));
    ASSERT_TRUE(fulfilment.prepareReport());
    testing_support::expectLaidOutWhole(fulfilment.Rep_DistintaEvaso, {QStringLiteral("SubAgente : ") + LongestFilters::subAgent(),
                                                                       QStringLiteral("Ditta : ") + LongestFilters::principal(),
                                                                       QStringLiteral("Cliente : ") + LongestFilters::client()});
}

} // namespace
