// Every report this test program computes goes through the layout check (common/LayoutCheck.h).

#include "common/LayoutCheck.h"

namespace {

[[maybe_unused]] const bool checked = (testing_support::checkEveryPreparedReport(), true);

} // namespace
