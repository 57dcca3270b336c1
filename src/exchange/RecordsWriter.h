#pragma once
// ScrivoFileXML: writes the rows of a query as a "Records" document: the document element named after
// the source ("Qry_Testa"), one "Records" element per row in the query's order, one element per value
// named after its column, its text by the value-text rules (ExchangeValues.h). UTF-8, no indentation,
// markup characters escaped; a carriage return of a memo is written as a character reference so that
// it comes back as it was. A text longer than the import accepts (kMaxTextLength) is not written: the
// export fails instead.

#include "exchange/OrderExchangeLayout.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>

class QIODevice;

namespace db {
class Database;
}

namespace exchange {

// Told after every 1000 rows and at the end; the number of rows written so far.
using RowsWritten = std::function<void(int rows)>;

// Runs the query, whose columns must be `columns` in their order, and writes its rows to `out`.
// Returns the number of rows written. Throws db::Error when the query fails (before anything is
// written, or while its rows are read) and std::system_error when the device refuses the data.
int writeRecords(QIODevice& out, const QString& root, const std::vector<ExchangeColumn>& columns, db::Database& db,
                 const QString& sql, const QVariantList& params, const RowsWritten& progress = {});

} // namespace exchange
