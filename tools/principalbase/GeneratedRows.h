#pragma once
// What the generators of yearly documents share: the keys a query lists, and a prepared insert run again
// with new values.

#include "db/Database.h"
#include "db/Statement.h"

#include <QtCore/QVariantList>
#include <vector>

namespace principalbase {

// The first column of every row of `sql`, as keys.
inline std::vector<qint64> keys(db::Database& db, const QString& sql)
{
    std::vector<qint64> result;
    db.forEach(sql, {}, [&result](const db::Statement& st) {
        result.push_back(st.value(0).toLongLong());
        return true;
    });
    return result;
}

inline void insertRow(db::Statement& st, const QVariantList& values)
{
    st.reset();
    st.bindAll(values);
    st.step();
}

} // namespace principalbase
