#include "reports/XlsxWorkbook.h"

#include "core/Format.h"
#include "core/Money.h"
#include "core/SystemError.h"
#include "core/WholeFile.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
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

void writeCell(lxw_worksheet* ws, lxw_row_t row, lxw_col_t col, CellKind kind, const QVariant& value, lxw_format* format)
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

// The name the workbook is written under until it is whole.
QString unfinishedName(const QString& path)
{
    return path + QStringLiteral(".incompleto");
}

// The sizes of the members of a zip file, by name, from its central directory; empty when it cannot be
// read. A size the 32-bit field cannot hold reads as the largest value (the zip64 field is not read).
std::map<QByteArray, quint64> zipMemberSizes(const QString& path)
{
    QFile zip(path);
    if (!zip.open(QIODevice::ReadOnly) || zip.size() < 22)
        return {};
    const auto u16 = [](const char* p) { return quint32(quint8(p[0])) | quint32(quint8(p[1])) << 8; };
    const auto u32 = [&u16](const char* p) { return u16(p) | u16(p + 2) << 16; };
    // The end record: the last 22 bytes (the workbook library writes no comment).
    zip.seek(zip.size() - 22);
    const QByteArray end = zip.read(22);
    if (end.size() != 22 || u32(end.constData()) != 0x06054b50u)
        return {};
    const quint32 count = u16(end.constData() + 10);
    const quint32 length = u32(end.constData() + 12);
    const quint32 offset = u32(end.constData() + 16);
    if (!zip.seek(offset))
        return {};
    const QByteArray directory = zip.read(length);
    std::map<QByteArray, quint64> sizes;
    qsizetype at = 0;
    for (quint32 i = 0; i < count; ++i) {
        if (at + 46 > directory.size() || u32(directory.constData() + at) != 0x02014b50u)
            return {};
        const char* entry = directory.constData() + at;
        const quint32 nameLength = u16(entry + 28);
        if (at + 46 + nameLength > directory.size())
            return {};
        sizes[QByteArray(entry + 46, nameLength)] = u32(entry + 24);
        at += 46 + nameLength + u16(entry + 30) + u16(entry + 32);
    }
    return sizes;
}

// The written file on the disk, then under its own name, then that name on the disk; the system's error
// number of the step that fails, 0 when none does.
int putInPlace(const QString& written, const QString& path)
{
    const QByteArray from = QFile::encodeName(written);
    const int fd = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int synced = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (synced != 0)
        return synced;
    if (std::rename(from.constData(), QFile::encodeName(path).constData()) != 0)
        return errno;
    return core::syncFolderOf(path);
}

} // namespace

XlsxWorkbook::XlsxWorkbook(const QString& path) : temporaryFolder_(QFile::encodeName(QDir::tempPath())), path_(path)
{
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;   // rows to a temporary file, texts inline
    options.tmpdir = temporaryFolder_.data();   // the user's own, not the system's default
    // Written under another name: a workbook that cannot be finished never replaces the old one.
    errno = 0;
    book_ = workbook_new_opt(QFile::encodeName(unfinishedName(path)).constData(), &options);
    if (!book_)
        failed(errno);
}

XlsxWorkbook::~XlsxWorkbook()
{
    if (book_)
        workbook_close(book_);
}

bool XlsxWorkbook::beginSheet(const XlsxSheet& head, int index)
{
    const QByteArray name = sheetName(head.name, index);
    sheet_ = workbook_add_worksheet(book_, name.constData());
    if (!sheet_)
        return false;
    sheets_.push_back(sheet_);
    columns_ = head.columns;
    columnFormats_.clear();
    lxw_format* bold = workbook_add_format(book_);
    format_set_bold(bold);
    for (size_t c = 0; c < columns_.size(); ++c) {
        columnFormats_.push_back(formatFor(numberFormat(columns_[c])));
        if (columns_[c].width > 0)
            worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), columns_[c].width, nullptr);
    }
    row_ = 0;
    if (!head.banner.isEmpty())
        worksheet_write_string(sheet_, row_++, 0, head.banner.toUtf8().constData(), bold);
    for (size_t c = 0; c < columns_.size(); ++c)
        worksheet_write_string(sheet_, row_, lxw_col_t(c), columns_[c].title.toUtf8().constData(), bold);
    ++row_;
    return true;
}

void XlsxWorkbook::writeRow(const QVariantList& values)
{
    for (size_t c = 0; c < columns_.size() && qsizetype(c) < values.size(); ++c)
        writeCell(sheet_, row_, lxw_col_t(c), columns_[c].kind, values[qsizetype(c)], columnFormats_[c]);
    ++row_;
}

// The library does not see a failed write of the temporary files that hold each sheet's rows (a full
// disk): those files are checked before the workbook is closed, and each sheet of the closed file must
// hold at least their bytes.
bool XlsxWorkbook::close()
{
    std::vector<quint64> rowBytes;
    bool rowsWhole = true;
    int rowsError = 0;
    for (lxw_worksheet* sheet : sheets_) {
        FILE* rows = sheet->optimize_tmpfile;
        errno = 0;
        rowsWhole = rowsWhole && rows && std::fflush(rows) == 0 && !std::ferror(rows);
        if (!rowsWhole && rowsError == 0)
            rowsError = errno;
        const long size = rows ? std::ftell(rows) : -1;
        rowsWhole = rowsWhole && size >= 0;
        rowBytes.push_back(quint64(qMax(0L, size)));
    }
    errno = 0;
    const lxw_error result = workbook_close(book_);
    const int closeError = errno;
    book_ = nullptr;
    if (!rowsWhole)
        return failed(rowsError);
    if (result != LXW_NO_ERROR)
        return failed(closeError);
    const QString written = unfinishedName(path_);
    const std::map<QByteArray, quint64> members = zipMemberSizes(written);
    for (size_t i = 0; i < rowBytes.size(); ++i) {
        const auto member = members.find("xl/worksheets/sheet" + QByteArray::number(qulonglong(i + 1)) + ".xml");
        if (member == members.end() || member->second < rowBytes[i])
            return failed(0);
    }
    if (const int error = putInPlace(written, path_); error != 0)
        return failed(error);
    return true;
}

// Why it failed, found while what was written still takes its room on the disk.
bool XlsxWorkbook::failed(int errorNumber)
{
    if (cause_.isEmpty())
        cause_ = core::writeFailureCause(path_, errorNumber);
    return false;
}

// One format per number format: the library looks a format up on every cell until it has given it its
// index, and a second format equal to an earlier one never gets its own.
lxw_format* XlsxWorkbook::formatFor(const QByteArray& code)
{
    if (code.isEmpty())
        return nullptr;
    lxw_format*& format = formats_[code];
    if (!format) {
        format = workbook_add_format(book_);
        format_set_num_format(format, code.constData());
    }
    return format;
}

XlsxResult XlsxWorkbook::failure(const QString& path, const QString& cause)
{
    const QString why = cause.isEmpty() ? core::fileWriteCause(path) : cause;
    QFile::remove(unfinishedName(path));   // never leave half a workbook; the old one stays
    XlsxResult result;
    result.path = path;
    result.error = core::WriteResult{false, path, why, {}}.message(QStringLiteral("Excel"));
    return result;
}

} // namespace reports
