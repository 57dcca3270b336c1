#pragma once
// What keeps a row of a look-up table from being deleted or recoded: the records of other tables that
// still use it. Each guard answers with the refusal the window shows, or an empty text when the row is
// free. Values are bound as parameters.
//
//   const QString refusal = lookupDeleteRefusal(db, LookupGuard::Bank, {{"IdBanca", 3}});
//   if (!refusal.isEmpty())
//       messages.warning(this, refusal);

#include <QtCore/QString>
#include <QtCore/QVariantHash>

namespace db {
class Database;
}

namespace masterdata {

enum class LookupGuard {
    None,
    ArticleCategory,   // CategorieArt: an article with the category text
    Topic,             // TabArgomenti: a visit report's topic with the code
    Bank,              // Banche: a commission invoice, then a client invoice, with the bank
    ClientType,        // TipoCliente: a client of the type
    PaymentTerms,      // TipoScadenze: a client's order, velina or invoice with the terms
};

// `record` holds the row's fields by name (the key and the texts the guard searches for).
QString lookupDeleteRefusal(db::Database& db, LookupGuard guard, const QVariantHash& record);

// Before an edited row is saved: the refusal when the guard freezes a code in use and the row's code
// differs from the one stored (only topics do so); else an empty text.
QString lookupChangeRefusal(db::Database& db, LookupGuard guard, const QVariantHash& record);

} // namespace masterdata
