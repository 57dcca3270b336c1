#pragma once
// The log's line of an import's refused records: "Qry_Righe.xml non importati: record no. 3, 7.", the
// first fifty numbers and then how many in all (the log names each one above).

#include <QtCore/QString>
#include <vector>

namespace exchange {

QString refusedRecordsLine(const QString& fileName, const std::vector<int>& records);

} // namespace exchange
