#pragma once
// Computes a report's pages from its layout and data: runs the handlers, breaks groups, keeps the
// running sums, moves to a new page when a band no longer fits, and numbers the pages once their count
// is known.

#include "reports/PageModel.h"

namespace reports {

class Report;

// Throws db::Error when the report's data are being edited, and whatever a handler throws.
PageModel computePages(Report& report);

} // namespace reports
