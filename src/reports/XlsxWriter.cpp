#include "reports/XlsxWriter.h"

#include "core/Format.h"
#include "core/Money.h"
#include "core/SystemError.h"
#include "db/Dataset.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <xlsxwriter.h>

namespace reports {

namespace {

// Excel's own format codes ('.' decimals, ',' thousands); Excel shows them in the user's language.
QByteArray numberFormat(const XlsxColumn& column)
{
    switch (column.kind) {
    case CellKind::Currency:
        return QByteArrayLiteral("\"\xE2\x82\xAC\" #,##0.00;-\"\xE2\x82\xAC\" #,##0.00");
    case CellKind::Number:
        return column.decimals > 0 ? "#,##0." + QByteArray(column.decimals, '0') : QByteArrayLiteral("#,##0");
    case CellKind::Integer:
        return QByteArrayLiteral("0");
    case CellKind::Date:
        return QByteArrayLiteral("dd/mm/yyyy");
    case CellKind::Text:
        break;
    }
    return {};
}

QByteArray sheetName(const QString& name, int index)
{
    QString clean;
    for (const QChar c : name) {
        if (!QStringLiteral("[]:*?/\\").contains(c))
            clean += c;
    }
    clean = clean.trimmed().left(31);
    if (clean.isEmpty())
        clean = QStringLiteral("Foglio%1").arg(index + 1);
    return clean.toUtf8();
}

QDate dateOf(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return core::fmt::parseDate(value.toString().left(10));
}

class Workbook {
public:
    explicit Workbook(const QString& path) : path_(QFile::encodeName(path)), book_(workbook_new(path_.constData())) {}
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    bool isOpen() const { return book_ != nullptr; }

    bool addSheet(const XlsxSheet& sheet, int index)
    {
        const QByteArray name = sheetName(sheet.name, index);
        lxw_worksheet* ws = workbook_add_worksheet(book_, name.constData());
        if (!ws)
            return false;
        lxw_format* bold = workbook_add_format(book_);
        format_set_bold(bold);
        std::vector<lxw_format*> formats;
        for (size_t c = 0; c < sheet.columns.size(); ++c) {
            const XlsxColumn& column = sheet.columns[c];
            lxw_format* format = nullptr;
            const QByteArray code = numberFormat(column);
            if (!code.isEmpty()) {
                format = workbook_add_format(book_);
                format_set_num_format(format, code.constData());
            }
            formats.push_back(format);
            if (column.width > 0)
                worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), column.width, nullptr);
        }

        lxw_row_t row = 0;
        if (!sheet.banner.isEmpty())
            worksheet_write_string(ws, row++, 0, sheet.banner.toUtf8().constData(), bold);
        for (size_t c = 0; c < sheet.columns.size(); ++c)
            worksheet_write_string(ws, row, lxw_col_t(c), sheet.columns[c].title.toUtf8().constData(), bold);
        ++row;
        for (const QVariantList& values : sheet.rows) {
            for (size_t c = 0; c < sheet.columns.size() && qsizetype(c) < values.size(); ++c)
                writeCell(ws, row, lxw_col_t(c), sheet.columns[c].kind, values[qsizetype(c)], formats[c]);
            ++row;
        }
        return true;
    }

    lxw_error close()
    {
        const lxw_error result = workbook_close(book_);
        book_ = nullptr;
        return result;
    }

private:
    static void writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, CellKind kind, const QVariant& value,
                          lxw_format* format)
    {
        if (value.isNull() || !value.isValid() || (kind != CellKind::Text && value.toString().isEmpty()))
            return;
        switch (kind) {
        case CellKind::Text:
            worksheet_write_string(ws, row, col, value.toString().toUtf8().constData(), nullptr);
            break;
        case CellKind::Currency:
            worksheet_write_number(ws, row, col, core::Money::fromDb(value).toDouble(), format);
            break;
        case CellKind::Number:
        case CellKind::Integer:
            worksheet_write_number(ws, row, col, value.toDouble(), format);
            break;
        case CellKind::Date: {
            const QDate date = dateOf(value);
            if (!date.isValid())
                return;
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0.0};
            worksheet_write_datetime(ws, row, col, &when, format);
            break;
        }
        }
    }

    QByteArray path_;
    lxw_workbook* book_;
};

} // namespace

void XlsxSheet::addRows(db::Dataset& data)
{
    if (!data.isActive() || data.isEmpty())
        return;
    std::vector<int> indexes;
    for (const XlsxColumn& column : columns)
        indexes.push_back(column.field.isEmpty() ? -1 : data.fieldIndex(column.field));
    for (int position = 0; position < data.recordCount(); ++position) {
        QVariantList values;
        for (int index : indexes)
            values << (index >= 0 ? data.valueAt(position, index) : QVariant());
        rows.push_back(values);
    }
}

QString xlsxFileName(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("xlsx"))
        return path;
    if (suffix == QStringLiteral("xls"))
        return path + QLatin1Char('x');
    return path + QStringLiteral(".xlsx");
}

XlsxResult writeWorkbook(const QString& path, const std::vector<XlsxSheet>& sheets)
{
    XlsxResult result;
    result.path = xlsxFileName(path);
    Workbook book(result.path);
    bool written = book.isOpen();
    for (size_t i = 0; written && i < sheets.size(); ++i)
        written = book.addSheet(sheets[i], int(i));
    if (book.isOpen())
        written = book.close() == LXW_NO_ERROR && written;
    if (!written) {
        QFile::remove(result.path);   // never leave half a workbook
        result.error = core::withCause(QStringLiteral("Impossibile scrivere il file Excel \"%1\"").arg(QDir::toNativeSeparators(result.path)),
                                       core::fileWriteCause(result.path));
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace reports
