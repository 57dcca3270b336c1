#pragma once
// Years of veline over a generated base of clients and principals (tools/clientbase,
// tools/principalbase), for the benchmarks and the tests that need many veline. Deterministic: the
// same options over the same clients and principals always give the same rows.
//
// Every year has the same number of veline spread over its days, each of one principal and one client
// drawn at random, numbered per principal and year in date order; every fifth is sold by one of two
// sub-agents (each with a rate of his own at every principal); every tenth is in manual VAT. Each has
// the same number of rows with an amount, a financial discount of 0 or 2 %, a VAT rate of 22, 10 or
// 4 %, now and then transport costs, its totals computed by the velina row arithmetic; the rows of past
// years are paid in full with their commission computed and split, and those veline are marked paid;
// in the last year about half of the rows are paid.

#include <cstdint>

namespace db {
class Database;
}

namespace velinabase {

struct Options {
    int years = 10;
    int lastYear = 2019;
    int velinePerYear = 3000;
    int rowsPerVelina = 2;
    std::uint64_t seed = 25;
};

// Adds the sub-agents the veline name (when missing), then the veline, one transaction per year. Needs
// clients and principals in the database.
void fillVelinaBase(db::Database& db, const Options& options = {});

} // namespace velinabase
