#pragma once
// Computes a report's pages from its layout and data: runs the handlers, breaks groups, keeps the
// running sums, moves to a new page when a band no longer fits, and numbers the pages once their count
// is known.

#include "reports/Document.h"
#include "reports/PageStore.h"

namespace reports {

class Report;

// Lays the pages out into `pages`, which holds the pages made so far while `step` is told (their page
// numbers read "Pagina 3 di …" until the count is known). Throws db::Error when the report's data are
// being edited, LayoutCancelled when `step` answers false, and whatever a handler throws; then the
// data's cursor is put back and `pages` holds no page.
void computePages(Report& report, PageStore& pages, const LayoutStep& step = {});

} // namespace reports
