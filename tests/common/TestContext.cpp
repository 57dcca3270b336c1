/*
 * Builds one data module per test on a temporary folder, with its own fixed clock, fixed-seed
 * random source and fake platform layers; connected() opens the database on demand.
 */
#include "common/TestContext.h"

#include "common/LayoutCheck.h"

#include <stdexcept>

namespace testing_support {

TestContext::TestContext()
    : clock(QDateTime(QDate(2019, 9, 12), QTime(15, 7))), random(core::seededRandom(42))
{
    if (!dir_.isValid())
        throw std::runtime_error("no temporary folder");
    checkEveryPreparedReport();
    dm_ = std::make_unique<app::TDM_Tarsello>(core::AppPaths(dir_.path()), clock, *random, fakes.layers());
}

TestContext::~TestContext() = default;

app::TDM_Tarsello& TestContext::connected()
{
    // Creation runs only when the module is not connected yet, and anything other than Ready
    // aborts the test by exception.
    if (!dm_->isConnected() && dm_->DataModuleCreate() != app::TDM_Tarsello::CreateResult::Ready)
        throw std::runtime_error("the test database did not open");
    return *dm_;
}

} // namespace testing_support
