#pragma once
// The rules of a principal (Mandante), run by the principals window's dataset events and by every
// other writer of principals: the defaults of a new one, the checks before a save in their order,
// the reduction row 0/0 every principal keeps, the one way a principal is created outside the window,
// the delete guard, and the commission question after a change of the principal's rate.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantHash>

namespace db {
class Database;
class Dataset;
class Error;
}

namespace principals {

// A new principal: commission 0, no sizes and colours, no excise, "< Omaggio >" for a zero price,
// budget 0.
void applyNewPrincipalDefaults(db::Dataset& principal);

// Before a principal is saved, in this order: "Manca Codice Ditta.", "Manca Ragione Sociale.",
// "Indicare Provincia Ditta.", a commission outside 0 to 100, then (an existing principal only) its code frozen once an order row
// names it. Returns the first refusal, or "" when the record may be saved.
QString checkPrincipalBeforePost(db::Database& db, db::Dataset& principal);

// The message for a save the database refused; "" when it is not a duplicate principal code.
QString principalPostErrorMessage(const db::Error& error);

// Every principal keeps the reduction row Sconto 0 / DiffProvv 0; adds it when missing (idempotent).
void AssicuraScontoZero(db::Database& db, qint64 idMand);

// Creates a principal from the given Mandante fields with the defaults of a new one (a field given
// wins over its default) and its reduction row 0/0, in one transaction; returns its Idmand. The
// window's save checks are not applied (an imported principal may lack a province: it is stored
// empty). Throws db::Error when the database refuses the row (a duplicate CodDitta).
qint64 createPrincipal(db::Database& db, const QVariantHash& fields);

// Before a principal is deleted: the refusal when an order, a sub-agent's order, a velina or a
// commission invoice names it, else "". Its articles and reductions go with it in the same statement.
QString principalDeleteRefusal(db::Database& db, qint64 idMand);

// After a save that changed the agent commission: true when the principal has articles, whose
// commissions the user may then bring in line (the question below).
bool asksCommissionChange(db::Database& db, qint64 idMand, double oldProvv, double newProvv);
QString commissionQuestion();

// The principal's last inserted article: "Codice Articolo.: <code>\r\n<description>", or "" when it
// has none.
QString lastArticleText(db::Database& db, qint64 idMand);

} // namespace principals
