#pragma once
// The rules of the agent's record (table Rivova): one row only, the defaults of a new row, the checks
// before it is saved and the refusal to delete it. The agent window shows the texts these return.

#include <QtCore/QList>
#include <QtCore/QString>

namespace db {
class Dataset;
}

namespace masterdata {

// "Non è possibile aggiungere più di un Agente" when the table already holds the agent, else "".
QString agentInsertRefusal(const db::Dataset& rivova);

// A new row: no withholding or pension contribution, electronic-invoice counter 0, natural person,
// the two usual legal references for the VAT exemptions.
void setAgentDefaults(db::Dataset& rivova);

// The checks before the row is saved, in order (code, name, the two legal references): the text of the
// first that fails, else "". When all pass, the person type is stored upper-case ("F" or "G"), as the
// electronic invoice reads it.
QString agentBeforePost(db::Dataset& rivova);

// The agent cannot be deleted: a new agent row would restart the counter of the electronic-invoice
// files and reuse names of files already sent.
QString agentDeleteRefusal();

// The tax regimes an agent may declare in the electronic invoice (code and description).
struct TaxRegime {
    QString code;
    QString description;
};
const QList<TaxRegime>& taxRegimes();

} // namespace masterdata
