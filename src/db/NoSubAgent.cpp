/*
 * Treats NULL, empty, blank and "--" codes alike, both for a value in C++ and in SQL, where IFNULL
 * turns NULL into '' before TRIM and the IN list.
 */
#include "db/NoSubAgent.h"

namespace db {

bool isNoSubAgent(const QVariant& code)
{
    if (!code.isValid() || code.isNull())
        return true;
    const QString text = code.toString().trimmed();
    return text.isEmpty() || text == QLatin1String("--");
}

QString noSubAgentSql(const QString& column)
{
    return QStringLiteral("(TRIM(IFNULL(%1, '')) IN ('', '--'))").arg(column);
}

QString hasSubAgentSql(const QString& column)
{
    return QStringLiteral("(TRIM(IFNULL(%1, '')) NOT IN ('', '--'))").arg(column);
}

} // namespace db
