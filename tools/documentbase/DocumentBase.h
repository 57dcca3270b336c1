#pragma once
// Years of the agent's other documents over a generated base of clients and principals
// (tools/clientbase, tools/principalbase): invoices to clients, commission invoices to principals,
// expense notes, visit reports and appointments. Deterministic: the same options over the same clients
// and principals always give the same rows.
//
// Every year has the same number of each, spread over its days: client invoices numbered in date order
// with rows priced by the client-invoice row rule (VAT 22, 10 or 4 %, now and then a discount), those of
// past years paid; a commission invoice per principal in every quarter, numbered in date order, with two
// rows settled by the commission row arithmetic (VAT 22 %, the contribution and withholding rates of
// the parameters); expense notes of three cost types; visit reports of clients drawn at random (in
// person or by telephone, a topic, a state) and appointments, those of past years kept.

#include <cstdint>

namespace db {
class Database;
}

namespace documentbase {

struct Options {
    int years = 10;
    int lastYear = 2019;
    int clientInvoicesPerYear = 2000;
    int rowsPerClientInvoice = 3;
    int commissionInvoicesPerPrincipalAndYear = 4;
    int expensesPerYear = 1500;
    int visitsPerYear = 6000;
    int appointmentsPerYear = 1500;
    std::uint64_t seed = 31;
};

// Adds the look-up entries the documents name (when missing), then the documents, one transaction per
// year. Needs clients and principals in the database.
void fillDocumentBase(db::Database& db, const Options& options = {});

} // namespace documentbase
