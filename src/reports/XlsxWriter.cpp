/*
 * Builds whole workbooks from sheets held in memory. addRows fills a sheet's rows from a dataset
 * by reading each column's field, and writeWorkbook hands every sheet to an XlsxWorkbook in order,
 * beginning a sheet and then writing its rows, before it closes the book. Any failure turns into
 * XlsxWorkbook::failure, which removes what was written and leaves an older file of that name as
 * it was.
 */
#include "reports/XlsxWriter.h"

#include "db/Dataset.h"
#include "reports/XlsxWorkbook.h"

#include <QtCore/QFileInfo>

namespace reports {

void XlsxSheet::addRows(db::Dataset& data)
{
    if (!data.isActive() || data.isEmpty())
        return;
    std::vector<int> indexes;
    // -1 marks a column with no field, so every row gets a null value there, and writeCell leaves
    // that cell empty.
    for (const XlsxColumn& column : columns)
        indexes.push_back(column.field.isEmpty() ? -1 : data.fieldIndex(column.field));
    for (int position = 0; position < data.recordCount(); ++position) {
        QVariantList values;
        for (int index : indexes)
            values << (index >= 0 ? data.valueAt(position, index) : QVariant());
        rows.push_back(values);
    }
}

// Example: "Clienti.XLS" lowers to the suffix "xls" and becomes "Clienti.XLSx"; "conti.csv"
// becomes "conti.csv.xlsx".
QString xlsxFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xlsx"))
        return path;
    if (suffix == QStringLiteral("xls"))
        return path + QLatin1Char('x');
    return path + QStringLiteral(".xlsx");
}

XlsxResult writeWorkbook(const QString& path, const std::vector<XlsxSheet>& sheets, const XlsxProgress& progress)
{
    const QString file = xlsxFileName(path);
    // Only data rows are counted for progress; banners and title rows are not.
    qint64 total = 0;
    for (const XlsxSheet& sheet : sheets)
        total += qint64(sheet.rows.size());
    qint64 written = 0;
    XlsxWorkbook book(file);
    bool ok = book.isOpen();
    for (size_t i = 0; ok && i < sheets.size(); ++i) {
        ok = book.beginSheet(sheets[i], int(i));
        for (size_t r = 0; ok && r < sheets[i].rows.size(); ++r) {
            book.writeRow(sheets[i].rows[r]);
            // Progress is reported every 2000 rows: 5000 rows call it at 2000 and 4000, and then
            // once more with total, total after the close.
            if (progress && ++written % 2000 == 0)
                progress(written, total);
        }
    }
    // close is evaluated before `ok`, so it runs even after a failed sheet and the library always
    // gets to release the workbook; an earlier failure still wins through `&& ok`.
    if (book.isOpen())
        ok = book.close() && ok;
    if (!ok)
        return XlsxWorkbook::failure(file, book.failureCause());
    if (progress)
        progress(total, total);
    return {true, file, {}};
}

} // namespace reports
