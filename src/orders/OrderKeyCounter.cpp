/*
 * Takes order keys from Progressivi.PrgOrd using four statements prepared once in the constructor
 * and reused by every take. Each take runs in its own transaction. It finds the first counter row,
 * creating one at 0 when the table is empty, steps past keys that TestaOrdine already holds, and
 * writes the chosen key back.
 */
#include "orders/OrderKeyCounter.h"

#include "db/Database.h"

#include <algorithm>

namespace orders {

OrderKeyCounter::OrderKeyCounter(db::Database& db)
    : db_(db), counterRow_(db.handle(), QStringLiteral("SELECT ID FROM Progressivi ORDER BY ID LIMIT 1")),
      counter_(db.handle(), QStringLiteral("SELECT PrgOrd FROM Progressivi WHERE ID = ?")),
      taken_(db.handle(), QStringLiteral("SELECT 1 FROM TestaOrdine WHERE CodOrd = ?")),
      update_(db.handle(), QStringLiteral("UPDATE Progressivi SET PrgOrd = ? WHERE ID = ?"))
{
}

QVariant OrderKeyCounter::first(db::Statement& st, std::initializer_list<QVariant> values)
{
    // The first reset clears any state an earlier call left behind. The reset after the read
    // closes the result. When there is no row, the result is a null QVariant.
    st.reset();
    int i = 0;
    for (const QVariant& v : values)
        st.bind(++i, v);
    const QVariant value = st.step() ? st.value(0) : QVariant();
    st.reset();
    return value;
}

qint64 OrderKeyCounter::take()
{
    db::Transaction tx(db_);
    QVariant id = first(counterRow_, {});
    if (id.isNull()) {
        db_.exec(QStringLiteral("INSERT INTO Progressivi (Anno, PrgOrd) VALUES ('', 0)"));
        id = db_.lastInsertId();
    }
    // A null or negative counter counts as 0, so the first key is 1. A counter of 41 gives 42, or
    // 43 when a header already has 42.
    qint64 next = std::max<qint64>(first(counter_, {id}).toLongLong(), 0) + 1;
    while (!first(taken_, {next}).isNull())
        ++next;
    first(update_, {next, id});
    tx.commit();
    return next;
}

} // namespace orders
