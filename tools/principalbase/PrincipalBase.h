#pragma once
// A large base of principals and price lists for the benchmarks and the tests that time windows over
// many articles. Deterministic: the same options always give the same rows.
//
// Every principal is made through createPrincipal (defaults and the reduction row 0/0) and has two
// more reductions; every tenth principal has sizes and colours, and its articles carry seasons, size
// and colour sets. Articles have prices on all five lists, discounts, commissions, a category and a
// bar code; every tenth has an offer running through September 2019, every seventh comes in packs of
// six (every fourteenth priced per piece with the pack multiplier), every fifth has 10% VAT and every
// twentieth a variable weight.

#include <QtCore/QString>

namespace db {
class Database;
}

namespace principalbase {

struct Options {
    int principals = 200;
    int articles = 50000;
    // The articles of the first principal (code "P0001"); the others share the rest evenly.
    int largestList = 5000;
};

// Adds the principals (codes "P0001" ...) and their articles in one transaction, with the unit "PZ"
// and the categories they refer to.
void fillPrincipalBase(db::Database& db, const Options& options = {});

QString principalCode(int number);   // "P0001"

} // namespace principalbase
