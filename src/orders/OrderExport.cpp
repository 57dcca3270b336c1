/*
 * Defines the fixed list of export columns, reads and writes their ticks in an ini file, and turns
 * the ticks into the SELECT of an order's lines and an xlsx sheet. The ticks are a vector of bools
 * matched to the column list by index. Functions that take both stop at the shorter of the two,
 * while writeExportColumns writes "clear" for columns past the end of ticks. orderExportSheet
 * chains orderExportSql and exportSheet, so an order with no ticked column yields a sheet with
 * neither columns nor rows.
 */
#include "orders/OrderExport.h"

#include "core/IniFile.h"
#include "db/Database.h"

#include <QtCore/QStringList>

namespace orders {

namespace {

using reports::CellKind;

// ticked defaults to false and kind to Text, so most entries give only caption, select and alias.
ExportColumn col(const char* caption, const char* select, const char* alias, bool ticked = false, CellKind kind = CellKind::Text)
{
    return {QString::fromUtf8(caption), QString::fromUtf8(select), QString::fromUtf8(alias), ticked, kind};
}

} // namespace

const std::vector<ExportColumn>& orderExportColumns()
{
    // Built once on first use and shared. A column's position is the position of its tick in every
    // tick vector, while the file keys by caption.
    static const std::vector<ExportColumn> columns{
        col("N° Ordine", "TestaOrdine.NOrd_Ditta", "NrOrdine", true, CellKind::Integer),
        col("Data Ordine", "TestaOrdine.DataOrd", "DataOrdine", true, CellKind::Date),
        col("Data Consegna", "TestaOrdine.DataCons", "DataConsegna", false, CellKind::Date),
        col("Ditta", "Mandante.RagioneSociale", "Ditta"),
        col("Cod. cliente", "Cliente.CodCli", "CodCliente", true),
        col("Cliente", "Cliente.RagioneSociale", "Cliente", true),
        col("Indirizzo cliente", "Cliente.Indirizzo", "Indirizzo"),
        col("Località cliente", "Cliente.Località", "Località"),
        col("CAP cliente", "Cliente.Cap", "CAP"),
        col("Provincia cliente", "Cliente.Prov", "Provincia"),
        col("Nazione cliente", "Cliente.Naz", "Nazione"),
        col("P.Iva cliente", "Cliente.PartitaIVA", "PIVA"),
        col("Cod.Fiscale cliente", "Cliente.CodiceFiscale", "CodFisc"),
        col("IBAN cliente", "Cliente.IBANCli", "IBAN"),
        col("BIC cliente", "Cliente.BIC", "BIC"),
        col("Sconto1 cliente", "TestaOrdine.Sc1Cli", "Sconto1Cli", false, CellKind::Number),
        col("Sconto2 cliente", "TestaOrdine.Sc2Cli", "Sconto2Cli", false, CellKind::Number),
        col("Sconto3 cliente", "TestaOrdine.Sc3Cli", "Sconto3Cli", false, CellKind::Number),
        col("Tipo pagamento", "TestaOrdine.Pagamento", "Pagamento"),
        col("Sconto finanziario", "TestaOrdine.D_SCFin", "ScontoFin"),
        col("Trasporto", "TestaOrdine.Trasporto", "Trasporto"),
        col("SubAgente", "SubRivova.SubAgente", "SubAgente"),
        col("Cod. Articolo", "RigheOrdine.CodArt", "CodArt", true),
        col("Cod. EAN", "Articoli.CodEAN", "EAN", true),
        col("Articolo", "Articoli.DesArticolo", "Articolo", true),
        col("UM", "RigheOrdine.UnMis", "UM"),
        col("Qta", "RigheOrdine.Qta", "Qta", true, CellKind::Number),
        col("Prezzo", "RigheOrdine.PrzUn", "Prezzo", false, CellKind::Currency),
        col("IVA", "RigheOrdine.AliIVA", "IVA", false, CellKind::Number),
        col("Sconto1 Art.", "RigheOrdine.Sc1", "Sconto1Art", false, CellKind::Number),
        col("Sconto2 Art.", "RigheOrdine.Sc2", "Sconto2Art", false, CellKind::Number),
        col("Sconto3 Art.", "RigheOrdine.Sc3", "Sconto3Art", false, CellKind::Number),
        col("Costo Articolo", "RigheOrdine.TotArt", "CostoArt", true, CellKind::Currency),
        col("Costo Articolo ivato", "RigheOrdine.TotArtIvato", "CostArtIvato", false, CellKind::Currency),
        col("Descrizione consegna", "DestCliente.Destinaz", "Consegna"),
        col("Indirizzo consegna", "DestCliente.DestInd", "IndConsegna"),
        col("Località consegna", "DestCliente.DestLoc", "LocConsegna"),
        col("CAP consegna", "DestCliente.DestCAP", "CAPConsegna"),
        col("Provincia consegna", "DestCliente.DestProv", "ProvConsegna"),
        col("Codice cliente Ditta", "ClienteDitta.CodCliDitta", "CodCliDitta"),
        col("Qta Evasa", "RigheOrdine.QtaEvasa", "QtaEvasa", false, CellKind::Number),
        col("Provvigione Ditta", "RigheOrdine.ProvvDitta", "ProvvDitta", false, CellKind::Number),
    };
    return columns;
}

std::vector<bool> readExportColumns(const QString& path, const std::vector<ExportColumn>& columns)
{
    // A missing file or key gives the column's own ticked default through readBool.
    core::IniFile ini(path);
    ini.load();
    std::vector<bool> ticks;
    for (const ExportColumn& c : columns)
        ticks.push_back(ini.readBool(kExportColumnsSection, c.caption, c.ticked));
    return ticks;
}

core::WriteResult writeExportColumns(const QString& path, const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks)
{
    core::IniFile ini(path);
    // The file is loaded before writing, so the save keeps what it already held besides these
    // keys.
    ini.load();
    for (size_t i = 0; i < columns.size(); ++i)
        ini.writeBool(kExportColumnsSection, columns[i].caption, i < ticks.size() && ticks[i]);
    return ini.save();
}

std::vector<bool> readExportColumns(const QString& path)
{
    return readExportColumns(path, orderExportColumns());
}

core::WriteResult writeExportColumns(const QString& path, const std::vector<bool>& ticks)
{
    return writeExportColumns(path, orderExportColumns(), ticks);
}

QString exportSelectSql(const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks)
{
    QStringList items;
    // Ticked columns appear in list order as select AS "alias". For example, ticking only the
    // first two gives SELECT TestaOrdine.NOrd_Ditta AS "NrOrdine", TestaOrdine.DataOrd AS
    // "DataOrdine" FROM ...
    for (size_t i = 0; i < columns.size() && i < ticks.size(); ++i) {
        if (ticks[i])
            items << QString(columns[i].select + QStringLiteral(" AS \"") + columns[i].alias + QStringLiteral("\""));
    }
    // An empty string is the signal for "no column ticked", and the callers below test for it.
    if (items.isEmpty())
        return {};
    // Client, principal and article are inner joins, so a row whose article is not found under
    // principal, code and season yields no line. Sub-agent, delivery place and the client's code
    // at the principal are left joins and come out null when absent.
    return QStringLiteral("SELECT ") + items.join(QStringLiteral(", "))
        + QStringLiteral(
              " FROM ((((Cliente INNER JOIN (TestaOrdine INNER JOIN Mandante ON TestaOrdine.IdMand = Mandante.Idmand) "
              "ON Cliente.IdCliente = TestaOrdine.IdCli) LEFT JOIN SubRivova ON TestaOrdine.CodSubAge = SubRivova.CodSubAgente) "
              "LEFT JOIN DestCliente ON TestaOrdine.IdDest = DestCliente.IdDest) "
              "INNER JOIN (Articoli INNER JOIN RigheOrdine ON (Articoli.CodiceArticolo = RigheOrdine.CodArt) "
              "AND (Articoli.IdMand = RigheOrdine.IdMand) AND (Articoli.Stagione = RigheOrdine.Stagione)) "
              "ON TestaOrdine.CodOrd = RigheOrdine.CodOrd) LEFT JOIN ClienteDitta ON (TestaOrdine.IdMand = ClienteDitta.IdMan) "
              "AND (TestaOrdine.IdCli = ClienteDitta.IdCli)");
}

// Adds one parameter, the order's CodOrd, and sorts the lines by row number.
QString orderExportSql(const std::vector<bool>& ticks)
{
    const QString select = exportSelectSql(orderExportColumns(), ticks);
    if (select.isEmpty())
        return {};
    return select + QStringLiteral(" WHERE TestaOrdine.CodOrd = ? ORDER BY RigheOrdine.PrgRiga");
}

reports::XlsxSheet exportSheetHead(const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks)
{
    reports::XlsxSheet sheet;
    // The same index rule as in exportSelectSql keeps the sheet's columns in the SELECT's order,
    // so each query row lines up with the heading. The alias is passed twice, together with the
    // column's kind.
    for (size_t i = 0; i < columns.size() && i < ticks.size(); ++i) {
        if (ticks[i])
            sheet.columns.push_back({columns[i].alias, columns[i].alias, columns[i].kind});
    }
    return sheet;
}

reports::XlsxSheet exportSheet(db::Database& db, const std::vector<ExportColumn>& columns, const std::vector<bool>& ticks, const QString& sql,
                               const QVariantList& params)
{
    reports::XlsxSheet sheet = exportSheetHead(columns, ticks);
    // With no ticked column no query runs, and the sheet has no rows.
    if (sql.isEmpty())
        return sheet;
    db::QueryResult result = db.query(sql, params);
    // The query's rows are moved into the sheet as they come.
    sheet.rows = std::move(result.rows);
    return sheet;
}

reports::XlsxSheet orderExportSheet(db::Database& db, qint64 codOrd, const std::vector<bool>& ticks)
{
    return exportSheet(db, orderExportColumns(), ticks, orderExportSql(ticks), {codOrd});
}

QString orderExportFileName(const QVariant& nOrdDitta, const QDate& dataOrd)
{
    // The number is trimmed and the date is written as dd-MM-yyyy. For example, " 12" gives
    // "Ordine n° 12 del <date>.xlsx".
    return QStringLiteral("Ordine n° ") + nOrdDitta.toString().trimmed() + QStringLiteral(" del ")
        + dataOrd.toString(QStringLiteral("dd-MM-yyyy")) + QStringLiteral(".xlsx");
}

} // namespace orders
