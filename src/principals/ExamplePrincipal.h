#pragma once
// The example principal of a new database: one firm, clearly marked as an example, with a few
// articles on its price lists, so that a new user sees how a principal and its lists look. It is an
// ordinary principal: the user may change or delete it.

#include <QtCore/QtGlobal>

namespace db {
class Database;
}

namespace principals {

// Creates the example principal "ESEMPIO" through createPrincipal (defaults and the reduction row
// 0/0) with four articles on the five lists, and the unit "PZ" when the units table lacks it; all in
// one transaction. Does nothing when a principal coded "ESEMPIO" exists. Returns its Idmand, or 0
// when nothing was created.
qint64 createExamplePrincipal(db::Database& db);

} // namespace principals
