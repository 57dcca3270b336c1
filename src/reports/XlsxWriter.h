#pragma once
// Excel workbooks (.xlsx) over libxlsxwriter: one sheet per XlsxSheet, each with an optional banner in
// A1, a title row in bold, then one row per data row with typed cells: text, number with its format,
// money, integer, date (a real date, shown dd/mm/yyyy). The file is always an .xlsx workbook. Rows go to
// the file one by one as they are written (texts inline in their cells), so a sheet of a year of order
// lines needs no more memory than its rows already take.
//
//   reports::XlsxSheet sheet;
//   sheet.banner = "Elenco clienti al 12/09/2019";
//   sheet.columns = {{"Ragione sociale", "RagioneSociale", reports::CellKind::Text, 0, 40},
//                    {"Fido", "Fido", reports::CellKind::Currency}};
//   sheet.addRows(clients);   // a db::Dataset, in its current filter and order
//   reports::writeWorkbook(path, {sheet});

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <vector>

namespace db {
class Dataset;
}

namespace reports {

enum class CellKind { Text, Number, Currency, Integer, Date };

struct XlsxColumn {
    QString title;
    QString field;                 // for addRows
    CellKind kind = CellKind::Text;
    int decimals = 2;              // Number: "#,##0.00" with this many decimals
    double width = 0;              // in characters; 0 leaves Excel's default
};

struct XlsxSheet {
    QString name = QStringLiteral("Foglio1");
    QString banner;                // A1 when not empty; the titles follow in row 2
    std::vector<XlsxColumn> columns;
    std::vector<QVariantList> rows;   // one value per column; null or missing values leave the cell empty

    // Appends every row of the dataset (its filter and order), reading the columns' fields.
    void addRows(db::Dataset& data);
};

struct XlsxResult {
    bool ok = false;
    QString path;    // the file written (with its ".xlsx")
    QString error;   // Italian, when !ok
};

// Called now and then while the rows are written: rows written so far, rows of every sheet.
using XlsxProgress = std::function<void(qint64 written, qint64 total)>;

XlsxResult writeWorkbook(const QString& path, const std::vector<XlsxSheet>& sheets, const XlsxProgress& progress = {});

// "Clienti" and "Clienti.xls" give "Clienti.xlsx"; a name ending ".xlsx" stays.
QString xlsxFileName(const QString& path);

} // namespace reports
