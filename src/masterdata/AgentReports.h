#pragma once
// The printed cards of the agent ("Scheda Agente") and of the sub-agents ("Schede SubRivova"): one
// card per row of the window's table, a label and a value per line, page n of N at the bottom.

namespace db {
class Dataset;
}
namespace reports {
class Report;
}

namespace masterdata {

// The agent's card over Rivova: the logo (when its file exists), name, code, address, contacts, fiscal
// data, the free lines and the recipient code of the electronic invoice.
void declareAgentReport(reports::Report& report, db::Dataset& rivova);

// One card per sub-agent over SubRivova: name, code, contacts and fiscal data.
void declareSubAgentReport(reports::Report& report, db::Dataset& subRivova);

} // namespace masterdata
