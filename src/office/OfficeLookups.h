#pragma once
// The three look-up lists of the expense notes (cost types, payment methods, reimbursing parties),
// each kept in the generic look-up window: one column, the delete asked for without a check of the
// notes (a deleted entry leaves its key in the notes, which then show it empty), the list report.

#include "masterdata/LookupTables.h"

#include <vector>

namespace office {

const std::vector<masterdata::LookupTable>& expenseLookupTables();

} // namespace office
