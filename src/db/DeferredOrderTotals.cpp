/*
 * Sets the order-totals insert trigger aside when constructed and puts it back in finish(). Before
 * putting it back, finish() recomputes the totals of each order recorded by rowsAdded, using the
 * trigger's own delete-then-insert pair. The constructor refuses to run outside a transaction and
 * saves the trigger's SQL from sqlite_master before dropping it. finish() runs that saved SQL
 * again to recreate the trigger.
 */
#include "db/DeferredOrderTotals.h"

#include "db/Database.h"
#include "db/Errors.h"
#include "db/Statement.h"

namespace db {

namespace {

const QString kInsertTrigger = QStringLiteral("RigheOrdine_Totali_Insert");

} // namespace

DeferredOrderTotals::DeferredOrderTotals(Database& db) : db_(db)
{
    // Both the drop here and the re-creation in finish() must happen in the caller's transaction,
    // so a rollback keeps the trigger.
    if (db.transactionDepth() == 0)
        throw Error(QStringLiteral("Operazione non eseguita: i totali degli ordini si rinviano solo in una transazione."));
    // No matching trigger gives a null result whose text is empty, which marks "nothing to put
    // back".
    trigger_ = db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?"), {kInsertTrigger}).toString();
    if (!trigger_.isEmpty())
        db.exec(QStringLiteral("DROP TRIGGER ") + quoteIdentifier(kInsertTrigger));
}

void DeferredOrderTotals::finish()
{
    if (trigger_.isEmpty())
        return;
    // The trigger's own statements, once per order.
    Statement drop(db_.handle(), QStringLiteral("DELETE FROM TotaliOrdine WHERE CodOrd = ?"));
    Statement sum(db_.handle(), QStringLiteral("INSERT INTO TotaliOrdine (CodOrd, SommaTotOrdine) "
                                               "SELECT CodOrd, SommaTotOrdine FROM SommeOrdini WHERE CodOrd = ?"));
    for (const qint64 codOrd : orders_) {
        for (Statement* st : {&drop, &sum}) {
            // The two statements are reused for every order, so each is reset before the next code
            // is bound.
            st->reset();
            st->bind(1, codOrd);
            while (st->step()) {
            }
        }
    }
    orders_.clear();
    db_.exec(trigger_);
    // Cleared so a second finish() returns at once.
    trigger_.clear();
}

} // namespace db
