/*
 * Builds the one-sheet client workbook. The export query is opened once, and each of its fields
 * becomes a column whose kind is chosen by the field's name; the query's rows follow.
 * exportClients only hands that sheet to the workbook writer.
 */
#include "masterdata/ClientExport.h"

#include "db/Dataset.h"
#include "masterdata/ClientQueries.h"

namespace masterdata::clients {

reports::XlsxSheet clientExportSheet(db::Database& db)
{
    db::Dataset query(db);
    query.setQuery(clientExportSql());
    query.open();
    reports::XlsxSheet sheet;
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::FieldDef& def = query.fieldDef(i);
        // Frequenza is written as an integer, UltimaVisita and ProxVisita as dates, and every
        // other field as text.
        reports::CellKind kind = reports::CellKind::Text;
        if (def.name == QLatin1String("Frequenza"))
            kind = reports::CellKind::Integer;
        else if (def.name == QLatin1String("UltimaVisita") || def.name == QLatin1String("ProxVisita"))
            kind = reports::CellKind::Date;
        sheet.columns.push_back({def.name, def.name, kind, 0, 0});
    }
    sheet.addRows(query);
    return sheet;
}

reports::XlsxResult exportClients(db::Database& db, const QString& path)
{
    return reports::writeWorkbook(path, {clientExportSheet(db)});
}

} // namespace masterdata::clients
