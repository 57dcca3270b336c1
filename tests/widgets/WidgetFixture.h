#pragma once
// Small in-memory tables for the control tests: clients with a sub-agent code, and the sub-agents.

#include "db/Dataset.h"

#include <memory>

namespace widget_tests {

// IdCliente, RagioneSociale (text 20), Prov (text 2), Fido (double), Attivo (Boolean), DataIns (date),
// Note (memo), CodSubAge (text 5), FlagSC (text 1); rows Bianchi, Rossi, Verdi in that order.
std::unique_ptr<db::Dataset> makeClients();
// CodSubAgente, SubAgente; rows S01 "Anna", S02 "Bruno".
std::unique_ptr<db::Dataset> makeSubAgents();

QString nameAt(db::Dataset& d);

} // namespace widget_tests
