/*
 * Builds the log line listing an import's refused record numbers. With 60 numbers it lists the
 * first 50, comma-separated, and then "... (60 in tutto)". With 50 or fewer it lists them all and
 * adds no count.
 */
#include "exchange/RefusedRecords.h"

#include <QtCore/QStringList>
#include <algorithm>

namespace exchange {

QString refusedRecordsLine(const QString& fileName, const std::vector<int>& records)
{
    constexpr size_t kNamed = 50;
    QStringList texts;
    for (size_t i = 0; i < std::min(records.size(), kNamed); ++i)
        texts << QString::number(records[i]);
    if (records.size() > kNamed)
        texts << QStringLiteral("... (%1 in tutto)").arg(records.size());
    return QStringLiteral("%1 non importati: record no. %2.").arg(fileName, texts.join(QStringLiteral(", ")));
}

} // namespace exchange
