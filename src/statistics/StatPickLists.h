#pragma once
// The pick lists of the order statistics' windows, read once when a window is created.

#include <QtCore/QList>
#include <QtCore/QStringList>

namespace db {
class Database;
}

namespace statistics {

// CBStagione: "Tutte", then every season of an article, by name.
QStringList seasonItems(db::Database& db);
// CBZone: "Tutte", then every zone of a client, by name.
QStringList zoneItems(db::Database& db);
// CBAgeSubAge: "Agente", "Tutti i SubRivova", "Agente e SubRivova", then every sub-agent's name.
QStringList subAgentItems(db::Database& db);
// CB_Anno: the years of the documents (quotations included), oldest first.
QList<int> orderYears(db::Database& db);

inline const QString kTutte = QStringLiteral("Tutte");

} // namespace statistics
