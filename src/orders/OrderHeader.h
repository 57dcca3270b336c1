#pragma once
// The rules of an order header (TestaOrdine): the defaults of a new one, its key from the order
// counter, its number per principal and calendar year, the sub-agent's rate its rows read, the checks
// before a save in their order, and the questions and refusals of the header's life.
//
// A header is saved through HeaderSave (OrderSave.h), which runs the checks and takes the key inside
// the transaction that writes it.

#include "platform/Messages.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <optional>

namespace db {
class Database;
}

namespace orders {

class Record;

// A message of the order rules, titled "ATTENZIONE".
platform::Message orderMessage(platform::MessageIcon icon, const QString& text);

// TestaOrdineNewRecord: today as order and delivery date, an order ("O") not sent and not turned into
// a velina, every discount and the transport cost 0. The key is given when the header is first saved.
void applyNewHeaderDefaults(Record& header, const QDate& today);

// The calendar year of an order date as stored ('YYYY-MM-DD', a QDate or a date-time); invalid when empty.
QDate orderDate(const QVariant& stored);

// btn_Num_Ordine: 1 when the principal has no header (order or quotation) dated in the year of
// `date`, else the highest number among them + 1 (the header being edited counts too).
int proposeOrderNumber(db::Database& db, qint64 idMand, const QDate& date);
// The refusal of the proposal when the header has no principal.
platform::Message missingPrincipalMessage();

// Whether another header than `ownKey` of the principal, dated in the year of `date`, carries `number`.
bool orderNumberTaken(db::Database& db, qint64 idMand, const QDate& date, qint64 number, qint64 ownKey);

// NuovoCodOrd: the next key of the counter Progressivi.PrgOrd, written back at once. Run it inside the
// transaction that inserts the header, so that a header that is not saved takes no key. Never 0, and
// never a key that a header already has.
qint64 takeNextOrderKey(db::Database& db);
// What the user reads when the counter is held by another program.
platform::Message counterLockedMessage();

// Whether the principal of the order `codOrd` sells by sizes and colours (Flg_TaglieColori "S"); false
// for no order.
bool orderSellsSizes(db::Database& db, qint64 codOrd);

// ProvvSubAge: the rate of the order's sub-agent at the principal (SubRivova_Ditte.ProvDitta); empty
// when the order has no sub-agent or the sub-agent has no rate there.
std::optional<double> provvSubAge(db::Database& db, qint64 idMand, const QVariant& codSubAge);

// TestaOrdineBeforePost: the checks, in order; the first that fails is returned (its icon as the
// original shows it) and nothing else changes. Principal, client, number, date; then ScontoCli made 0
// when empty; then a sub-agent without a rate at the principal; then the number already used by
// another header (`ownKey`, 0 for a new one) of the principal in the same calendar year, at every
// save; when all pass, P_SCFin is made 0 when no financial discount is chosen and the empty client
// discounts 0. Runs inside the saving transaction.
std::optional<platform::Message> checkHeaderBeforePost(db::Database& db, Record& header, qint64 ownKey);

// FlagInviato ticked: DataTrasm today; unticked: cleared.
void applySentFlag(Record& header, bool sent, const QDate& today);

// Whether the order has rows: its principal and sub-agent cannot change then.
bool orderHasRows(db::Database& db, qint64 codOrd);
QString principalChangeRefusal();   // "Ci sono Articoli già inseriti. Impossibile cambiare Ditta."
QString subAgentChangeRefusal();    // "... Impossibile cambiare SubAgente."

// TestaOrdineBeforeDelete: the question before an order is deleted (its stock is not given back).
QString orderDeleteQuestion(const QVariant& nOrdDitta);

// The text of a refused confirmation.
QString operationCancelled();   // "Operazione annullata"

} // namespace orders
