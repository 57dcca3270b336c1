#pragma once
// "No sub-agent": the program's own writers store NULL in CodSubAge and its kin, but older data and
// exchange files carry every spelling (empty, blanks, "--"). Every reader asks through these two, so
// that all spellings mean the same.

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace db {

// True for NULL, "", blanks and "--".
bool isNoSubAgent(const QVariant& code);

// The SQL condition that is true when `column` holds no sub-agent. `column` is an identifier or
// qualified column the program supplies ("TestaOrdine.CodSubAge"), never outside text.
QString noSubAgentSql(const QString& column);
// Its opposite: the column names a sub-agent.
QString hasSubAgentSql(const QString& column);

} // namespace db
