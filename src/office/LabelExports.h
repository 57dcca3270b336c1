#pragma once
// The two exports of the labels window: the selected clients as a workbook (the first sheet, a row of
// the field names, then one row per client, from the top-left cell) and their e-mail addresses as a
// text file (UTF-8, one address per line, an empty line for a client without one, CRLF line ends).

#include "reports/XlsxWriter.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace db {
class Dataset;
}

namespace office {

// The table in memory of the labels (its fields and rows as they stand) as a sheet.
reports::XlsxSheet labelSheetOf(db::Dataset& labels);

struct TextFileResult {
    bool ok = false;
    QString error;   // Italian, when !ok
};

TextFileResult writeAddressList(const QString& path, const QStringList& addresses);

} // namespace office
