#pragma once
// The rules of the sub-agents (table SubRivova) and of their commission per principal
// (SubRivova_Ditte). A sub-agent is named everywhere by its code: orders, veline and clients store
// it as CodSubAge. The code is frozen once an order carries it, and the sub-agent cannot be deleted
// while an order or a velina carries it. The sub-agent window shows the texts these return.

#include <QtCore/QString>

namespace core {
class Money;
}
namespace db {
class Database;
class Dataset;
}

namespace masterdata {

// --- sub-agents ---

// A new sub-agent: no withholding or pension contribution.
void setSubAgentDefaults(db::Dataset& subRivova);

// The checks before a sub-agent is saved, in order: code, name, and (for an existing sub-agent) a
// code that orders carry cannot change. The text of the first that fails, else "".
QString subAgentBeforePost(db::Database& db, db::Dataset& subRivova);

// Saves the sub-agent being edited or inserted. When an existing sub-agent's code changes, its
// clients and its commission rows follow the new code; the row and the changes are saved together or
// not at all. False when the save was refused silently (the record stays in edit); throws db::Error
// when the database fails and the dataset's OnPostError did not take it.
bool postSubAgent(db::Database& db, db::Dataset& subRivova);

// Before a sub-agent is deleted: the refusal when an order, then a velina, carries its code, else "".
QString subAgentDeleteRefusal(db::Database& db, const QString& code);

bool codeUsedInOrders(db::Database& db, const QString& code);

// --- commission rows of a sub-agent at a principal ---

// A new row: the sub-agent's code, rates 0.
void setRateDefaults(db::Dataset& ditte, const QString& subAgentCode);

// The highest rate a sub-agent may have at the principal: the principal's agent commission
// ProvvDittaAgente rounded to two decimals, halves away from zero.
core::Money rateLimit(db::Database& db, qint64 idMand);

// Before a row is saved: the refusal when it names no existing principal, or when its rate is above the
// principal's limit, else "".
QString rateBeforePost(db::Database& db, db::Dataset& ditte);

// Before a row is deleted: the refusal when an order of the sub-agent with that principal exists.
QString rateDeleteRefusal(db::Database& db, const QString& subAgentCode, qint64 idMand);

} // namespace masterdata
