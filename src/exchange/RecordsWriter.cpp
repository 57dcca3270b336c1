/*
 * Streams the rows of a query as XML text into an in-memory buffer. Output converts that buffer to
 * UTF-8 and writes it to the device once it passes a megabyte, so the whole document is never held
 * at once. writeRecords writes the prolog and the root start tag and builds each column's tags
 * once. For each row the database hands over, it appends a Records element of escaped value texts
 * and asks the buffer to flush. The root end tag and a forced flush close the document.
 */
#include "exchange/RecordsWriter.h"

#include "db/Database.h"
#include "db/Errors.h"

#include <QtCore/QIODevice>
#include <QtCore/QStringList>
#include <system_error>

namespace exchange {

namespace {

// Threshold counted in QChars, the UTF-16 units of QString::size(). The extra 64 K reserved in
// Output takes the row that carries the buffer past it, as long as that row's text fits in 64 K.
constexpr qsizetype kFlushBytes = 1 << 20;

// Escapes only &, < and >, which is enough for element content because quotes need no escaping
// there. A carriage return becomes a reference because an XML parser normalises a raw CR or CRLF
// to LF, so a memo's CRLF would otherwise come back as a bare LF.
void appendEscaped(QString& out, const QString& text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break;
        default:
            out += c;
        }
    }
}

class Output {
public:
    explicit Output(QIODevice& device) : device_(device) { text_.reserve(kFlushBytes + 64 * 1024); }

    QString& text() { return text_; }

    // Without force, nothing happens below kFlushBytes QChars. The UTF-8 written can be larger
    // than that count when the text is not ASCII. A short write throws and leaves the buffer as it
    // was.
    void flush(bool force = false)
    {
        if (!force && text_.size() < kFlushBytes)
            return;
        const QByteArray bytes = text_.toUtf8();
        if (device_.write(bytes) != bytes.size())
            throw std::system_error(std::make_error_code(std::errc::io_error), device_.errorString().toStdString());
        text_.resize(0);   // keeps its memory for the next block
    }

private:
    QIODevice& device_;
    QString text_;
};

} // namespace

int writeRecords(QIODevice& out, const QString& root, const std::vector<ExchangeColumn>& columns, db::Database& db,
                 const QString& sql, const QVariantList& params, const RowsWritten& progress)
{
    Output output(out);
    QString& text = output.text();
    // The root name goes in unescaped, and so do the column names below, so each must already be a
    // valid element name.
    text += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><") + root + QLatin1Char('>');
    // The start and end tags of every column, built once.
    QStringList opens;
    QStringList closes;
    for (const ExchangeColumn& column : columns) {
        opens << QLatin1Char('<') + column.name + QLatin1Char('>');
        closes << QStringLiteral("</") + column.name + QLatin1Char('>');
    }
    int rows = 0;
    db.forEach(sql, params, [&](const db::Statement& row) {
        // Checked on the first row only, since every row of one query has the same columns. A
        // query with no rows is never checked and yields an empty root element.
        if (rows == 0 && row.columnCount() != int(columns.size()))
            throw db::Error(QStringLiteral("La query di esportazione ha %1 colonne invece di %2.").arg(row.columnCount()).arg(columns.size()));
        text += QLatin1String("<Records>");
        for (int i = 0; i < int(columns.size()); ++i) {
            text += opens[i];
            const QString value = valueText(columns[size_t(i)].kind, row.value(i));
            // Measured on the value text before escaping, so "&" counts as one character here even
            // though it is written as five.
            if (value.size() > kMaxTextLength)
                throw db::Error(QStringLiteral("Il valore %1 del record no. %2 supera %3 caratteri: l'importazione non lo accetterebbe.")
                                    .arg(columns[size_t(i)].name)
                                    .arg(rows + 1)
                                    .arg(kMaxTextLength));
            appendEscaped(text, value);
            text += closes[i];
        }
        text += QLatin1String("</Records>");
        ++rows;
        // Called after each whole row, so a flush never splits a Records element.
        output.flush();
        // With 2500 rows the callback hears 1000 and 2000 here and 2500 after the loop. A total
        // that is a multiple of 1000 is reported twice, here and at the end.
        if (progress && rows % 1000 == 0)
            progress(rows);
        return true;
    });
    text += QStringLiteral("</") + root + QLatin1Char('>');
    // Forced, so the tail is written even when it is under a megabyte.
    output.flush(true);
    if (progress)
        progress(rows);
    return rows;
}

} // namespace exchange
