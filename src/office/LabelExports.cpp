/*
 * Turns the labels table into a workbook sheet, with one column per field in field order, and
 * writes the e-mail addresses as a text file.
 */
#include "office/LabelExports.h"

#include "core/WholeFile.h"
#include "db/Dataset.h"


namespace office {

reports::XlsxSheet labelSheetOf(db::Dataset& labels)
{
    reports::XlsxSheet sheet;
    for (int i = 0; i < labels.fieldCount(); ++i) {
        const db::FieldDef& def = labels.fieldDef(i);
        reports::CellKind kind = reports::CellKind::Text;
        // Currency fields become number cells, integer fields become integer cells, and every
        // other type becomes text.
        if (def.type == db::FieldType::Currency)
            kind = reports::CellKind::Number;
        else if (def.type == db::FieldType::Integer)
            kind = reports::CellKind::Integer;
        sheet.columns.push_back({def.name, def.name, kind, 2, 0});
    }
    sheet.addRows(labels);
    return sheet;
}

TextFileResult writeAddressList(const QString& path, const QStringList& addresses)
{
    QByteArray text;
    for (const QString& address : addresses)
        text += address.toUtf8() + "\r\n";
    if (const core::WriteResult written = core::writeWholeFile(path, text); !written)
        return {false, written.message()};
    return {true, {}};
}

} // namespace office
