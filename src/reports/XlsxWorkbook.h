#pragma once
// The workbook under the Excel writers: sheets begun one after the other, each taking its rows in
// order. Each row leaves for a temporary file as soon as the next one starts, with its texts inline,
// so a sheet of any length needs the memory of one row. Used by writeWorkbook and XlsxStream only.

#include "reports/XlsxWriter.h"

#include <QtCore/QByteArray>
#include <map>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace reports {

class XlsxWorkbook {
public:
    explicit XlsxWorkbook(const QString& path);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    bool isOpen() const { return book_ != nullptr; }
    // A new sheet with the banner and the titles of `head` (its rows are not written); false on failure.
    bool beginSheet(const XlsxSheet& head, int index);
    // One row of the current sheet: one value per column, null or missing values leave the cell empty.
    void writeRow(const QVariantList& values);
    // Writes the file under a temporary name, then gives it its name; false when it could not be written
    // whole (the file of that name, if any, stays as it was).
    bool close();

    // Why the workbook could not be opened or written, in Italian (found when it failed); "" when it did not.
    QString failureCause() const { return cause_; }
    // The result of a workbook that could not be written, with its cause (failureCause(), or what the file's
    // folder shows when it is ""); what was written is removed.
    static XlsxResult failure(const QString& path, const QString& cause);

private:
    lxw_format* formatFor(const QByteArray& code);
    bool failed(int errorNumber);

    QByteArray temporaryFolder_;
    QString path_;
    QString cause_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    std::vector<lxw_worksheet*> sheets_;
    std::vector<XlsxColumn> columns_;
    std::vector<lxw_format*> columnFormats_;
    unsigned row_ = 0;
    std::map<QByteArray, lxw_format*> formats_;
};

} // namespace reports
