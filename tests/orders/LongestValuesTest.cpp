#include "clientbase/ClientBase.h"
#include "common/Golden.h"
#include "common/LayoutCheck.h"
#include "common/TestContext.h"
#include "masterdata/FirstStartData.h"
#include "orderbase/OrderBase.h"
#include "principalbase/PrincipalBase.h"
#include "principals/ExamplePrincipal.h"
#include "velinabase/VelinaBase.h"

#include <gtest/gtest.h>

using testing_support::LongestValues;

// The longest value of every column in the example base (what a new database holds) and in a
// generated base of clients, price lists, orders and veline: what the layout check of every report
// puts into each field. Smaller than the ten-year base, with values of the same lengths (codes, names
// and amounts do not grow with the number of years).
TEST(LongestValues, OfTheExampleBaseAndOfAGeneratedBase)
{
    testing_support::TestContext example;
    db::Database& first = example.connected().cnTarsello();
    masterdata::createFirstStartData(first, example.clock.today());
    principals::createExamplePrincipal(first);
    LongestValues longest = LongestValues::scan(first);

    testing_support::TestContext generated;
    db::Database& base = generated.connected().cnTarsello();
    clientbase::fillClientBase(base, 300);
    principalbase::fillPrincipalBase(base, {20, 2000, 300});
    orderbase::fillOrderBase(base, {2, 2019, 400, 6, 18});
    velinabase::fillVelinaBase(base, {2, 2019, 300, 2, 25});
    longest.merge(LongestValues::scan(base));

    EXPECT_TRUE(testing_support::matchesGoldenFile(QStringLiteral(CORVALTO_TESTS_DIR "/common/longest-values.txt"), longest.toText()));
}
