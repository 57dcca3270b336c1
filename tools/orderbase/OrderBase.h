#pragma once
// Years of orders over a generated base of clients and principals (tools/clientbase,
// tools/principalbase), for the benchmarks and the tests that need many orders. Deterministic: the
// same options over the same clients and articles always give the same rows.
//
// Every year has the same number of headers spread over its days, each of one principal (with
// articles) and one client drawn at random, numbered per principal and year in date order; every
// tenth or so is a quotation, every fifth has one of three sub-agents (each with a rate at every
// principal), client discounts of 0, 5 or 10 and 0 or 2 points, and every seventh a financial
// discount. Each has the same number of rows, articles of its principal at their base-list price,
// discounts and commission rates (split with the sub-agent as the article picker splits them), and
// its stored totals computed by the order line computation. Rows of past years are fulfilled. The
// order counter ends on the last key; the stock is not touched.

#include <cstdint>

namespace db {
class Database;
}

namespace orderbase {

struct Options {
    int years = 10;
    int lastYear = 2019;
    int ordersPerYear = 20000;
    int rowsPerOrder = 10;
    std::uint64_t seed = 18;
};

// Adds the sub-agents, payment terms and financial discount the orders name, then the orders, one
// transaction per year. Needs clients and principals with articles in the database.
void fillOrderBase(db::Database& db, const Options& options = {});

} // namespace orderbase
