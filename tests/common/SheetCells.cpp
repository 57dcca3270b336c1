/*
 * Unpacks the shared-string table and the first worksheet of an .xlsx with unzip and parses both
 * with QXmlStreamReader. The shared texts are gathered first, in index order, so cells of type "s"
 * can be resolved as the sheet is read.
 */
#include "common/SheetCells.h"

#include <QtCore/QProcess>
#include <QtCore/QXmlStreamReader>

namespace testing_support {

namespace {

QByteArray member(const QString& path, const QString& name)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// "C12" -> 2 (0-based column).
int columnOf(const QString& reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        // "C12": C gives 3, '1' stops the loop, and the result is 2; "AB3": A gives 1, then B
        // gives 1*26+2 = 28, and the result is 27.
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

} // namespace

QList<QStringList> sheetRows(const QString& workbook)
{
    QStringList shared;
    QXmlStreamReader strings(member(workbook, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    bool inItem = false;
    while (!strings.atEnd()) {
        strings.readNext();
        if (strings.isStartElement() && strings.name() == QLatin1String("si")) {
            inItem = true;
            current.clear();
        } else if (inItem && strings.isStartElement() && strings.name() == QLatin1String("t")) {
            // An item may split its text over several <t> runs, which are joined until </si>
            // closes it.
            current += strings.readElementText();
        } else if (strings.isEndElement() && strings.name() == QLatin1String("si")) {
            shared << current;
            inItem = false;
        }
    }

    QList<QStringList> rows;
    QXmlStreamReader sheet(member(workbook, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString type;
    int column = 0;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("row")) {
            rows.append(QStringList());
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            // Kept for the <v> or <t> that follows inside this cell.
            type = sheet.attributes().value(QStringLiteral("t")).toString();
            column = columnOf(sheet.attributes().value(QStringLiteral("r")).toString());
        } else if (sheet.isStartElement() && (sheet.name() == QLatin1String("v") || sheet.name() == QLatin1String("t"))) {
            // <v> holds a number or the index of a shared text; <is><t> a text written inline.
            const bool inlineText = sheet.name() == QLatin1String("t");
            const QString value = sheet.readElementText();
            QStringList& row = rows.last();
            // Pads with empty texts so skipped cells keep their places: a row with A1 and C1
            // leaves B empty.
            while (row.size() <= column)
                row << QString();
            // Only a <v> in a cell typed "s" is a shared-text index; an index past the table gives
            // an empty text.
            row[column] = !inlineText && type == QLatin1String("s") ? shared.value(value.toInt()) : value;
        }
    }
    return rows;
}

} // namespace testing_support
